/*
 * Runs a floating bar of tool buttons for one chart panel: a click goes to the panel as a menu
 * command, and the panel's update handler decides which buttons are enabled and checked. That
 * state is read on showing, on a timer, after a click and when the owner changes. Layout, hit
 * testing and painting all follow from the buttons' wrapped flags. The owner is held as a pointer
 * and a window handle, and the handle is tested before the stored pointer is called.
 */
#include "app/frame/floating/DrawToolBar.h"

#include <algorithm>

#include "app/frame/floating/DrawToolGlyphs.h"
#include "app/frame/floating/MiniDockFrame.h"
#include "charts/pic/BlockPic.h"
#include "core/util/ColorScheme.h"
#include "panels/base/BlockWnd.h"
#include "panels/base/PanelHost.h"
#include "panels/tips/TipSmall.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr UINT_PTR kStateTimer = 1;
// Asks the bar to read its chart's state once the chart's command that showed it is done.
constexpr UINT kUpdateStates = WM_APP + 0x2C1;
constexpr UINT kStatePeriod = 250;
// The scheme's tool-bar colours: background, edge, text, highlighted text.
constexpr int kBarBack = 42;
constexpr int kBarEdge = 43;
constexpr int kBarText = 44;
constexpr int kBarHot = 45;

struct ToolEntry {
  UINT id;
  const char* name;
};
constexpr ToolEntry kTools[] = {
    {34951, "选择画线"},     {34952, "速度阻力线"}, {34953, "甘氏线"},     {34954, "线段"},
    {34955, "趋势线"},       {34956, "平行线"},     {34957, "黄金分割"},   {34958, "波段线"},
    {34959, "百分比线"},     {34960, "线性回归"},   {34961, "线性回归带"}, {34962, "回归射线"},
    {34963, "周期线"},       {34964, "费波拉契线"}, {34965, "文字工具"},   {34966, "矩形"},
    {34967, "圆弧"},         {34968, "费波拉契圆弧"}, {34969, "上箭头"},   {34970, "下箭头"},
    {34971, "删除画线"},
};

// What the owner's update handler said of one button.
class CBarButtonUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    enabled = on != FALSE;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int check) override { checked = check != 0; }
  void SetRadio(BOOL on) override { checked = on != FALSE; }
  // The owner's wording for a command is dropped; the names shown in tips come from kTools.
  void SetText(const std::string&) override {}
  bool enabled = true;
  bool checked = false;
};

}  // namespace

CDrawToolBar::CDrawToolBar() {
  OnMessage(kUpdateStates, [this](WPARAM, LPARAM) -> LRESULT {
    UpdateButtonStates();
    return 0;
  });
  std::vector<UINT> ids;
  for (const ToolEntry& t : kTools) ids.push_back(t.id);
  // No window exists yet, so this only fills the list and sets the wrapped flags. With the default
  // wrap count of 3 the 21 buttons make 7 rows, and the bar measures 79 by 164 pixels.
  SetButtons(ids.data(), static_cast<int>(ids.size()));
}

const char* CDrawToolBar::ToolName(UINT id) {
  for (const ToolEntry& t : kTools)
    if (t.id == id) return t.name;
  return "";
}

BOOL CDrawToolBar::CreateBar(CWnd* frame, UINT id) {
  const CSize size = CalcFixedLayout(FALSE, TRUE);
  SetBarStyle(CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_FIXED);
  return Create(nullptr, "画线", WS_CHILD, CRect(0, 0, size.cx, size.cy), frame, id);
}

int CDrawToolBar::OnCreate(LPCREATESTRUCT cs) {
  if (CControlBar::OnCreate(cs) == -1) return -1;
  // The timer needs the window, so it starts only once the base class has accepted the creation.
  SetTimer(kStateTimer, kStatePeriod);
  return 0;
}

void CDrawToolBar::SetButtons(const UINT* ids, int count) {
  m_buttons.clear();
  for (int i = 0; i < count; ++i) m_buttons.push_back({ids[i]});
  // Fresh buttons have no wrapped flag, so the current wrap count is applied again.
  SetWrapCount(m_nWrapCount);
}

void CDrawToolBar::SetWrapCount(int n) {
  m_nWrapCount = n;
  // With n = 3 the buttons at index 2, 5, 8 and so on end a row. Zero or a negative n gives a
  // single row, and testing n > 0 first keeps the remainder from dividing by zero.
  for (std::size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i].wrapped = n > 0 && (i + 1) % static_cast<std::size_t>(n) == 0;
  if (GetSafeHwnd() == nullptr) return;
  const CSize size = CalcFixedLayout(FALSE, TRUE);
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate(TRUE);
  // The bar has its new size by now; the frame is laid out last so that it can follow it.
  if (auto* frame = dynamic_cast<CMyMiniDockFrameWnd*>(GetParent())) frame->RecalcLayout();
}

std::vector<int> CDrawToolBar::RowLengths() const {
  std::vector<int> rows;
  int n = 0;
  for (const Button& b : m_buttons) {
    ++n;
    if (b.wrapped) {
      rows.push_back(n);
      n = 0;
    }
  }
  // A last row that is not full has no wrapped button to close it: 21 buttons at 4 to a row give
  // five rows of 4 and one of 1.
  if (n > 0) rows.push_back(n);
  return rows;
}

// Walks the buttons before the index and starts a new row after each wrapped one. With 3 to a row,
// index 4 lands in row 1, column 1, so its rectangle starts at x = 5 + 23 = 28 and y = 5 + 22 =
// 27.
CRect CDrawToolBar::GetButtonRect(int index) const {
  int row = 0, column = 0;
  for (int i = 0; i < index; ++i) {
    ++column;
    if (m_buttons[static_cast<std::size_t>(i)].wrapped) {
      ++row;
      column = 0;
    }
  }
  const int x = kBorder + column * kButtonWidth, y = kBorder + row * kButtonHeight;
  return CRect(x, y, x + kButtonWidth, y + kButtonHeight);
}

int CDrawToolBar::HitButton(CPoint point) const {
  for (int i = 0; i < GetButtonCount(); ++i)
    if (GetButtonRect(i).PtInRect(point)) return i;
  // The border and the empty places of a short last row belong to no button.
  return -1;
}

CSize CDrawToolBar::CalcFixedLayout(BOOL, BOOL) {
  const std::vector<int> rows = RowLengths();
  const int widest = rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end());
  return CSize(2 * kBorder + widest * kButtonWidth, 2 * kBorder + static_cast<int>(rows.size()) * kButtonHeight);
}

void CDrawToolBar::SetOwnerPanel(CBlockWnd* panel) {
  m_pOwnerPanel = panel;
  // The handle is kept beside the pointer because IsWindow can test it after the panel is gone,
  // when the pointer must not be touched.
  m_hOwner = panel != nullptr ? panel->GetSafeHwnd() : nullptr;
  UpdateButtonStates();
}

void CDrawToolBar::TellOwnerHidden() {
  if (m_pOwnerPanel != nullptr && m_hOwner != nullptr && IsWindow(m_hOwner))
    m_pOwnerPanel->OnNotify(UM_TOOLBAR_HIDDEN, 0, 0);
}

void CDrawToolBar::UpdateButtonStates() {
  const bool owned = m_pOwnerPanel != nullptr && m_hOwner != nullptr && IsWindow(m_hOwner);
  for (int i = 0; i < GetButtonCount(); ++i) {
    Button& b = m_buttons[static_cast<std::size_t>(i)];
    // Each button starts from enabled and unchecked, so a command the owner's handler leaves alone
    // ends up that way. Without a living owner the button is greyed instead.
    CBarButtonUI ui;
    ui.m_nID = b.id;
    ui.m_pOther = this;
    if (owned) m_pOwnerPanel->OnUpdateCmdUI(&ui);
    else ui.enabled = false;
    // This runs several times a second, so an unchanged button is skipped and causes no repaint.
    if (ui.enabled == b.enabled && ui.checked == b.checked) continue;
    b.enabled = ui.enabled;
    b.checked = ui.checked;
    if (GetSafeHwnd() != nullptr) {
      const CRect r = GetButtonRect(i);
      InvalidateRect(&r, FALSE);
    }
  }
}

void CDrawToolBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const COLORREF* scheme = GetColorScheme();
  CMemDC mem(&dc, &client);
  CDC& out = mem.GetDC();
  // The corners stay the floating frame's see-through colour: the bar floats as a rounded plate.
  out.FillSolidRect(&client, kFloatingKeyColor);
  CBrush back(scheme[kBarBack]);
  CPen edge(PS_SOLID, 1, scheme[kBarEdge]);
  CBrush* oldBrush = out.SelectObject(&back);
  CPen* oldPen = out.SelectObject(&edge);
  out.RoundRect(client.left, client.top, client.right, client.bottom, 9, 9);
  out.SelectObject(oldPen);
  out.SelectObject(oldBrush);
  for (int i = 0; i < GetButtonCount(); ++i) {
    const Button& b = m_buttons[static_cast<std::size_t>(i)];
    CRect r = GetButtonRect(i);
    r.DeflateRect(1, 1);
    // A button looks pressed while it is checked, or while the mouse is held on it and still over
    // it; dragging off clears m_nHot and lifts it again.
    const bool pressed = b.enabled && (b.checked || (i == m_nPressed && i == m_nHot));
    if (pressed) {
      out.FillSolidRect(&r, scheme[kColorSelection]);
      out.Draw3dRect(&r, scheme[kBarEdge], scheme[kBarHot]);
    } else if (b.enabled && i == m_nHot) {
      // The two edge colours are swapped against the pressed case, which makes the hovered button
      // look raised instead of sunken.
      out.Draw3dRect(&r, scheme[kBarHot], scheme[kBarEdge]);
    }
    CRect glyph(r.left + 3, r.top + 2, r.left + 3 + 16, r.top + 2 + 16);
    if (pressed) glyph.OffsetRect(1, 1);
    DrawToolGlyph(out, b.id, glyph, b.enabled ? (pressed || i == m_nHot ? scheme[kBarHot] : scheme[kBarText]) : scheme[kBarEdge]);
  }
}

void CDrawToolBar::OnShowWindow(BOOL show, UINT status) {
  CControlBar::OnShowWindow(show, status);
  if (show) {
    UpdateButtonStates();
    PostMessage(kUpdateStates);
    return;
  }
  // A hidden bar may get no mouse-leave message, so the tip and the highlight are cleared here.
  HideTip();
  SetHot(-1);
  TellOwnerHidden();
}

void CDrawToolBar::OnTimer(UINT_PTR id) {
  // A hidden bar does not poll; OnShowWindow reads the state afresh when it appears.
  if (id != kStateTimer || !IsWindowVisible()) return;
  if (m_pOwnerPanel != nullptr && !IsWindow(m_hOwner)) {
    // The owner is dropped before the frame is hidden, because hiding the bar runs OnShowWindow
    // and TellOwnerHidden, which should find no panel by then.
    SetOwnerPanel(nullptr);
    if (auto* frame = dynamic_cast<CMyMiniDockFrameWnd*>(GetParent())) frame->ShowBar(false);
    return;
  }
  UpdateButtonStates();
}

void CDrawToolBar::SetHot(int index) {
  if (index == m_nHot) return;
  // Both the button losing the highlight and the one gaining it need a repaint; -1 stands for no
  // button on either side.
  for (int i : {m_nHot, index}) {
    if (i < 0) continue;
    const CRect r = GetButtonRect(i);
    InvalidateRect(&r, FALSE);
  }
  m_nHot = index;
}

void CDrawToolBar::OnMouseMove(UINT, CPoint point) {
  // Leave tracking ends with each leave message, so it is requested again on the first move after
  // one. A failed request leaves the flag false and is retried on the next move.
  if (!m_bTracking) m_bTracking = TrackMouseLeave(m_hWnd) != FALSE;
  const int hit = HitButton(point);
  if (hit != m_nHot) {
    SetHot(hit);
    if (hit >= 0) ShowTip(hit);
    else HideTip();
  }
}

void CDrawToolBar::OnMouseLeave() {
  m_bTracking = false;
  SetHot(-1);
  HideTip();
}

void CDrawToolBar::OnLButtonDown(UINT flags, CPoint point) {
  HideTip();
  const int hit = HitButton(point);
  if (hit < 0) {
    // The border drags the bar with its floating frame.
    CControlBar::OnLButtonDown(flags, point);
    return;
  }
  // A disabled button swallows the press: it neither sends a command nor drags the frame as the
  // border does.
  if (!m_buttons[static_cast<std::size_t>(hit)].enabled) return;
  m_nPressed = hit;
  // With the capture, the release arrives here even when it happens outside the bar, so m_nPressed
  // cannot stay set after a drag away.
  SetCapture();
  const CRect r = GetButtonRect(hit);
  InvalidateRect(&r, FALSE);
}

void CDrawToolBar::OnLButtonUp(UINT, CPoint point) {
  const int pressed = m_nPressed;
  if (pressed < 0) return;
  m_nPressed = -1;
  ReleaseCapture();
  const CRect r = GetButtonRect(pressed);
  InvalidateRect(&r, FALSE);
  // A click counts when the button is released over the button it was pressed on.
  if (HitButton(point) != pressed) return;
  if (m_pOwnerPanel == nullptr || m_hOwner == nullptr || !IsWindow(m_hOwner)) return;
  const UINT id = m_buttons[static_cast<std::size_t>(pressed)].id;
  m_pOwnerPanel->OnMenuCommand(id, 0);
  // The command may have changed the checked tool, or even closed the panel; the update tests the
  // handle again and shows the result without waiting for the timer.
  UpdateButtonStates();
}

void CDrawToolBar::ShowTip(int index) {
  CTipSmall* tip = PanelPopups().GetTipSmall(0);
  if (tip == nullptr || tip->GetSafeHwnd() == nullptr) return;
  const std::string text = ToolName(GetButtonId(index));
  CClientDC dc(tip);
  CFont* old = dc.SelectObject(SharedFonts().Font(CSharedFonts::kSmallNumberFont));
  const CSize extent = dc.GetTextExtent(text);
  dc.SelectObject(old);
  CRect r = GetButtonRect(index);
  // SetWindowPos below takes screen coordinates for the tip, while the button's rectangle is
  // relative to the bar.
  ClientToScreen(&r);
  tip->SetText(text);
  // Marks the tip as this bar's. HideTip leaves the tip alone when another owner has taken it
  // since.
  tip->m_pOwner = this;
  tip->SetWindowPos(nullptr, r.left, r.bottom + 2, extent.cx + 8, extent.cy + 4,
                    SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
}

void CDrawToolBar::HideTip() {
  CTipSmall* tip = PanelPopups().GetTipSmall(0);
  if (tip == nullptr || tip->GetSafeHwnd() == nullptr || tip->m_pOwner != this) return;
  if (tip->IsWindowVisible()) tip->ShowWindow(SW_HIDE);
  tip->m_pOwner = nullptr;
}
