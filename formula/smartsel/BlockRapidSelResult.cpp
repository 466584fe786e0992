/*
 * Lays out, paints and serves a strip of chosen conditions that ends in two buttons. LayoutContent
 * asks for the current choice and rebuilds m_entries, and the painting and mouse code work on the
 * rectangles it leaves there. When anything is chosen, the last two entries stand for the buttons;
 * otherwise there are no entries at all. The strip changes no choice itself but sends its parent a
 * message to remove or save.
 */
#include "formula/smartsel/BlockRapidSelResult.h"

#include <algorithm>

#include "core/paint/DrawHelpers.h"
#include "core/util/ColorScheme.h"
#include "formula/dialogs/small/DlgInputCondName.h"
#include "formula/smartsel/SelMessages.h"
#include "platform/base/Encoding.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/MessageBox.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"

namespace {

// In the order of the enum Image, since LoadSkin uses one index for both.
constexpr const char* kImageKeys[] = {"SelResultBk", "CloseUp", "CloseOver", "CloseDown", "DelUp", "DelOver", "DelDown"};
constexpr const char* kButtonTexts[2] = {"清空", "保存"};
constexpr COLORREF kConditionColor = RGB(158, 168, 158);

std::string BoxText(const CXGCondSel& e) { return e.filter.empty() ? e.condition : e.condition + " : " + e.filter; }

}  // namespace

CBlockRapidSelResult::CBlockRapidSelResult(IPanelPageNode* node, std::uint8_t index) : CBlockSelCond(node, index) {
  m_nStyle = 1;
  m_nTitleHeight = 0;
  m_nRowHeight = kRowHeight;
  m_nSpacing = 32;
}

CBlockRapidSelResult::~CBlockRapidSelResult() = default;

int CBlockRapidSelResult::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockSelCond::OnCreate(cs) == -1) return -1;
  m_groups.clear();
  return 0;
}

BOOL CBlockRapidSelResult::LoadSkin(BOOL reload) {
  CBlockSelCond::LoadSkin(reload);
  for (int i = 0; i < kImageCount; ++i) m_images[i] = GetSkinManager()->GetImage("BlockRapidSelResult", kImageKeys[i], "image");
  m_pBkImage = m_images[kSelResultBk];
  return TRUE;
}

// Returns the height the strip needs. Each call rebuilds m_entries, so an index or reference into
// it holds only until the next layout or paint.
int CBlockRapidSelResult::LayoutContent() {
  CRect client = m_rcClient;
  // Without a client area yet, a nominal size still gives a usable height.
  if (client.IsRectEmpty()) client = CRect(0, 0, 640, 450);
  m_rcTitle = CRect(client.left, client.top, client.left != 0 ? client.left + 90 : client.left, client.top + m_nRowHeight);
  m_entries.clear();
  const std::vector<CXGCondItem> chosen = FetchChosen();
  // Nothing chosen leaves no buttons either, which is why other methods test for two entries
  // before they touch a button.
  if (chosen.empty()) return m_nRowHeight;
  for (const CXGCondItem& c : chosen) m_entries.push_back(CXGCondSel{CRect(), CRect(), c.condition, c.filter});
  // The button entries carry no text; the loop below gives them the width of the bare separator
  // plus m_nSpacing.
  m_entries.emplace_back();
  m_entries.emplace_back();

  CDC screen;
  screen.CreateCompatibleDC(nullptr);
  CFont* old = screen.SelectObject(ListFont());
  const CSize mark = ImageLoaded(m_images[kCloseDown]) ? CSize(m_images[kCloseDown]->GetWidth(), m_images[kCloseDown]->GetHeight())
                                                  : CSize(9, 9);
  int x = m_rcTitle.right;
  int row = 0;
  for (CXGCondSel& e : m_entries) {
    const int width = screen.GetTextExtent(e.condition + " : " + e.filter).cx + m_nSpacing;
    // Starts a new row when the box would reach the client width, unless it is the first on its
    // row, where wrapping would not help. With a client of 0 to 640 and no title, a box of 100 at
    // x 600 goes to x 0 of the next row.
    if (x + width >= client.Width() && x > m_rcTitle.right) {
      x = client.left;
      ++row;
    }
    const int top = client.top + m_nRowHeight * row;
    e.box = CRect(x, top, x + width, top + m_nRowHeight);
    // The mark ends 10 pixels before the box does and is centred in height: a mark 9 high in a row
    // of 23 begins 7 below the top.
    const int markRight = e.box.right - 10;
    const int markTop = top + (m_nRowHeight - mark.cy) / 2;
    e.mark = CRect(markRight - mark.cx, markTop, markRight, markTop + mark.cy);
    x += width;
  }
  screen.SelectObject(old);
  return m_nRowHeight * (row + 1);
}

void CBlockRapidSelResult::RecalcLayout() {
  LayoutContent();
  Invalidate();
  UpdateWindow();
}

void CBlockRapidSelResult::OnDraw(CDC* dc) {
  CBlockSelCond::OnDraw(dc);
  // Laid out anew so that the paint shows the choice as it stands now.
  LayoutContent();
  CFont* old = dc->SelectObject(ListFont());
  dc->SetBkMode(TRANSPARENT);
  for (std::size_t i = 0; i < m_entries.size(); ++i) DrawEntry(dc, i);
  dc->SelectObject(old);
  const COLORREF* scheme = GetColorScheme();
  DrawEdgeLine(dc, m_rcClient, scheme[50], scheme[51], 1);
}

void CBlockRapidSelResult::DrawEntry(CDC* dc, std::size_t i) const {
  const CXGCondSel& e = m_entries[i];
  if (IsButton(i)) {
    // Counts from the end: of 5 entries, entry 3 is button 0 and entry 4 is button 1.
    const int button = static_cast<int>(i + 2 - m_entries.size());
    // Relies on ButtonState and the three kDel images having the same order: normal, hot, pressed.
    const CImage* image = m_images[kDelUp + static_cast<int>(m_buttons[button])];
    if (ImageLoaded(image)) {
      const int w = image->GetWidth(), h = image->GetHeight();
      image->Draw(dc, e.box.left + (e.box.Width() - w) / 2, e.box.top + (e.box.Height() - h) / 2);
    }
    CFont* old = dc->SelectObject(SharedFonts().Font(CSharedFonts::kSmallFont));
    dc->SetTextColor(GetColorScheme()[49]);
    dc->DrawText(kButtonTexts[button], e.box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(old);
    return;
  }
  const int m = Margin();
  CRect text = e.box;
  text.DeflateRect(2 * m + 2, 0, 2 * m, 0);
  dc->SetTextColor(kConditionColor);
  dc->DrawText(BoxText(e), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  const CImage* mark = m_images[static_cast<int>(i) == m_nHotMark ? kCloseOver : kCloseUp];
  if (ImageLoaded(mark)) mark->Draw(dc, e.mark);
}

void CBlockRapidSelResult::RedrawEntry(std::size_t i) {
  // The bounds test also catches the index SetButtonState computes when there are no entries: the
  // unsigned size minus 2 wraps to a huge value.
  if (i >= m_entries.size() || GetSafeHwnd() == nullptr) return;
  InvalidateRect(&m_entries[i].box);
  UpdateWindow();
}

int CBlockRapidSelResult::HitBox(CPoint p) const {
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].box.PtInRect(p)) return static_cast<int>(i);
  return -1;
}

void CBlockRapidSelResult::SetButtonState(int button, ButtonState state) {
  if (m_buttons[button] == state) return;
  m_buttons[button] = state;
  // The timer polls the cursor every 200 ms, so that a hot button goes back to normal even when
  // the mouse leaves the window without a further move over it. A pressed button needs no new
  // timer of its own.
  if (state == kHot) SetTimer(button == 0 ? kClearTimer : kSaveTimer, 200);
  RedrawEntry(m_entries.size() - 2 + static_cast<std::size_t>(button));
}

void CBlockRapidSelResult::SetMarkHot(int entry) {
  if (entry == m_nHotMark) return;
  const int before = m_nHotMark;
  m_nHotMark = entry;
  if (before >= 0) RedrawEntry(static_cast<std::size_t>(before));
  if (entry >= 0) RedrawEntry(static_cast<std::size_t>(entry));
}

void CBlockRapidSelResult::OnMouseMove(UINT flags, int x, int y) {
  CBlockSelCond::OnMouseMove(flags, x, y);
  const CPoint p(x, y);
  const int hit = HitBox(p);
  for (int button = 0; button < 2 && m_entries.size() >= 2; ++button) {
    const bool over = hit == static_cast<int>(m_entries.size()) - 2 + button;
    // Only a normal button turns hot, so a pressed one keeps its look while the mouse moves within
    // it.
    if (over && m_buttons[button] == kNormal) SetButtonState(button, kHot);
    else if (!over && m_buttons[button] != kNormal) SetButtonState(button, kNormal);
  }
  SetMarkHot(hit >= 0 && !IsButton(static_cast<std::size_t>(hit)) && m_entries[hit].mark.PtInRect(p) ? hit : -1);
}

void CBlockRapidSelResult::OnMouseLeave() {
  CBlockSelCond::OnMouseLeave();
  SetMarkHot(-1);
}

void CBlockRapidSelResult::OnTimer(UINT_PTR id) {
  if (id != kClearTimer && id != kSaveTimer) return CBlockSelCond::OnTimer(id);
  const int button = id == kClearTimer ? 0 : 1;
  const std::size_t entry = m_entries.size() - 2 + static_cast<std::size_t>(button);
  CPoint cursor;
  GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  // The entry index may have wrapped, so the size is tested before it is used. While the cursor
  // stays on the button, the timer runs on.
  if (m_entries.size() >= 2 && m_entries[entry].box.PtInRect(cursor)) return;
  KillTimer(id);
  if (m_entries.size() >= 2) SetButtonState(button, kNormal);
}

void CBlockRapidSelResult::OnLButtonDown(UINT, int x, int y) {
  const int hit = HitBox(CPoint(x, y));
  if (hit >= 0 && IsButton(static_cast<std::size_t>(hit)))
    SetButtonState(static_cast<int>(hit + 2 - static_cast<int>(m_entries.size())), kPressed);
}

void CBlockRapidSelResult::OnLButtonUp(UINT, int x, int y) {
  const CPoint p(x, y);
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    const CXGCondSel& e = m_entries[i];
    if (!IsButton(i)) {
      if (!e.mark.PtInRect(p)) continue;
      SetMarkHot(-1);
      // Exactly this condition goes: its group and item stand in for the list's own.
      CSelCondGroup group;
      group.name = e.condition;
      CSelCondItem item;
      item.text = e.filter;
      // SendMessage returns only after the parent has handled the message, so pointers to the two
      // locals are valid throughout. The clear button sends zeros instead of pointers.
      parent->SendMessage(UM_SEL_REMOVE, reinterpret_cast<WPARAM>(&group), reinterpret_cast<LPARAM>(&item));
      return;
    }
    if (!e.box.PtInRect(p)) continue;
    const int button = static_cast<int>(i + 2 - m_entries.size());
    SetButtonState(button, kNormal);
    if (button == 0)
      parent->SendMessage(UM_SEL_REMOVE, 0, 0);
    else
      SaveChosen();
    return;
  }
}

// Repeats until the parent accepts a name or the user gives up. A reply of 0 or more means saved,
// -1 that the name is taken, and any other negative value that it is refused for another reason.
void CBlockRapidSelResult::SaveChosen() {
  CWnd* parent = GetParent();
  for (;;) {
    std::string name;
    if (parent == nullptr || !AskName(name)) return;
    const char* problem = nullptr;
    // The limit counts GBK bytes, where a Chinese character takes two: 30 of them just fit into
    // 60.
    if (name.empty()) {
      problem = "条件名称不能为空，请重新输入";
    } else if (GbkLength(name) > kMaxNameBytes) {
      problem = "输入名称过长，请重新输入";
    } else {
      const LRESULT saved = parent->SendMessage(UM_SEL_SAVE, reinterpret_cast<WPARAM>(&name), 0);
      if (saved >= 0) return;
      problem = saved == -1 ? "该条件已存在，请重新输入！" : "输入有误，请重新输入！";
    }
    // Yes asks again with an empty name; any other answer ends the saving.
    if (MessageBox(this, problem, "", MB_YESNOCANCEL) != IDYES) return;
  }
}

bool CBlockRapidSelResult::AskName(std::string& name) {
  CDlgInputCondName dialog(this);
  if (dialog.DoModal() != IDOK) return false;
  name = dialog.m_strName;
  return true;
}
