/*
 * Drives a tooltip from the messages its owner relays. A mouse move is matched to a tool, which
 * starts the delay timer; if the cursor is still on that tool when it fires, the tip is sized,
 * placed and shown, and a step timer polls the cursor until the tip should go. m_pCurrent and
 * m_bHidden tie these stages together: hiding sets the flag but leaves the timers running, and the
 * next tick stops its own timer on seeing it. Create comes before AddTool, because tool rectangles
 * are stored relative to the owner it records.
 */
#include "panels/tips/TipWnd.h"

#include <QApplication>
#include <QEvent>
#include <QObject>

#include <algorithm>

#include "panels/tips/SystemTipColors.h"
#include "panels/tips/TipFocus.h"
#include "platform/ui/Dc.h"
#include "platform/ui/SystemMetrics.h"
#include "skin/fonts/SharedFonts.h"

namespace {

inline constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
inline constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
inline constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;

// WM_LBUTTONDOWN is left out on purpose: RelayEvent handles it separately, since a left press on
// the tip itself must not hide it.
bool HidesTip(UINT message) {
  switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: return true;
    // The whole keyboard range from 0x100 to 0x108 counts, so key releases and characters hide the
    // tip as well as key presses.
    default: return message >= WM_KEYDOWN && message <= 0x108;
  }
}

// Compares just these five fields; fonts that differ only in, say, underline still count as the
// menu font.
bool SameMenuFont(const LOGFONT& a, const LOGFONT& b) {
  return a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic && a.lfHeight == b.lfHeight &&
         a.lfCharSet == b.lfCharSet && a.lfFaceName == b.lfFaceName;
}

// Reloads the menu font when the desktop's fonts change.
class FontWatch : public QObject {
 public:
  explicit FontWatch(CTipWnd* tip) : m_tip(tip) { qApp->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* e) override {
    // A filter on the application object sees the events of other objects too, so the test on
    // watched keeps one font change from reloading the font many times.
    if (watched == qApp && e->type() == QEvent::ApplicationFontChange) m_tip->OnSettingChange();
    return false;
  }

 private:
  CTipWnd* m_tip;
};

}  // namespace

CTipWnd::CTipWnd() = default;

CTipWnd::~CTipWnd() {
  // The watch holds a plain pointer to this tip, so it goes first and cannot call back during the
  // teardown.
  m_pFontWatch.reset();
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

BOOL CTipWnd::Create(CWnd* owner) {
  m_pOwner = owner;
  if (!CreateEx(WS_EX_TOPMOST, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), owner, 0)) return FALSE;
  SetTipFont(nullptr, FALSE);
  KeepTipUnfocused(*this);
  if (qApp != nullptr) m_pFontWatch = std::make_unique<FontWatch>(this);
  return TRUE;
}

BOOL CTipWnd::AddTool(CWnd* window, const char* text, const CRect* rect, UINT id) {
  if (window == nullptr || window->GetSafeHwnd() == nullptr) return FALSE;
  auto tool = std::make_unique<CTipTool>();
  tool->hwnd = window->GetSafeHwnd();
  tool->id = id;
  // The callback marker is a pointer value of -1, not a readable string, so it is compared before
  // text is used as one. A null text leaves the tool's text empty, and ShowTip then shows nothing.
  if (text == LPSTR_TEXTCALLBACK)
    tool->textKind = -1;
  else if (text != nullptr)
    tool->text = text;
  tool->width = m_nDefaultWidth;
  tool->textColor = m_defaultTextColor;
  tool->bkColor = m_defaultBkColor;
  CRect r;
  if (rect != nullptr)
    r = *rect;
  else
    window->GetClientRect(&r);
  // Goes through screen coordinates to the owner's client area. With the owner's client origin at
  // (100, 100) and a control at (20, 30) in it, a corner (0, 0) becomes (120, 130) and then (20,
  // 30). The result is a snapshot: moving the control later does not update it.
  window->ClientToScreen(&r);
  if (m_pOwner != nullptr) m_pOwner->ScreenToClient(&r);
  tool->rect = r;
  // Tools are held by pointer, so m_pCurrent stays valid when the vector grows.
  m_tools.push_back(std::move(tool));
  return TRUE;
}

BOOL CTipWnd::SetTipFont(const LOGFONT* font, BOOL redraw) {
  const LOGFONT menu = GetMenuLogFont();
  m_logFont = font != nullptr ? *font : menu;
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&m_logFont);
  // Decided by comparison, not by whether a font was passed: an explicit font equal to the menu
  // font also follows later desktop changes.
  m_bSystemFont = SameMenuFont(m_logFont, menu);
  if (redraw && GetSafeHwnd() != nullptr) Invalidate();
  return TRUE;
}

void CTipWnd::OnSettingChange() {
  if (!m_bSystemFont) return;
  m_logFont = GetMenuLogFont();
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&m_logFont);
  if (GetSafeHwnd() != nullptr) Invalidate();
}

CWnd* CTipWnd::ToolWindow(const CTipTool& tool) const { return CWnd::FromHandle(tool.hwnd); }

// Message relay

void CTipWnd::RelayEvent(const MSG* msg) {
  if (msg == nullptr || GetSafeHwnd() == nullptr) return;
  if (HidesTip(msg->message)) {
    HideTip();
    return;
  }
  if (msg->message == WM_LBUTTONDOWN) {
    // A press on the tip is left to OnLButtonDown, which may swap the parts.
    if (!CursorOverTip()) HideTip();
    return;
  }
  if (msg->message != WM_MOUSEMOVE) return;
  // The casts keep the sign of coordinates left of or above the window: a low word of 0xFFFB is
  // -5, not 65531.
  CPoint point(static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam)));
  if (CWnd* from = CWnd::FromHandle(msg->hwnd)) from->ClientToScreen(&point);
  CTipTool* tool = ToolFromPoint(point);
  if (tool == nullptr) {
    // Once the tip is hidden, leaving the tools forgets the current one, so coming back to it
    // starts a new delay.
    if (m_bHidden) m_pCurrent = nullptr;
    return;
  }
  // Staying on the same tool restarts nothing, which keeps a timed-out tip from popping up again
  // at the next move. A cursor over the visible tip also changes nothing, even if another tool
  // lies beneath.
  if (m_pCurrent != nullptr && (tool == m_pCurrent || CursorOverTip())) return;
  Activate(tool);
}

void CTipWnd::Activate(CTipTool* tool) {
  KillTimer(kDelayTimer);
  KillTimer(kStepTimer);
  HideTip();
  // Must follow HideTip, which sets the flag; left set, it would make the delay timer cancel
  // itself instead of showing the tip.
  m_bHidden = FALSE;
  m_pCurrent = tool;
  SetTimer(kDelayTimer, static_cast<UINT>(m_nDelay));
}

void CTipWnd::HideTip() {
  if (GetSafeHwnd() != nullptr) ShowWindow(SW_HIDE);
  m_bHidden = TRUE;
}

CTipTool* CTipWnd::ToolFromPoint(CPoint screen) {
  if (m_pOwner == nullptr || m_pOwner->GetSafeHwnd() == nullptr) return nullptr;
  CWnd* child = CWnd::WindowFromPoint(screen);
  if (child == m_pOwner) {
    CPoint client = screen;
    m_pOwner->ScreenToClient(&client);
    // A hit on the owner itself is looked up again among its children, to find a child that the
    // first lookup passed over.
    child = m_pOwner->ChildWindowFromPoint(client);
  }
  if (child == nullptr || child == m_pOwner || !m_pOwner->IsChild(child)) return nullptr;
  CPoint inOwner = screen;
  m_pOwner->ScreenToClient(&inOwner);
  for (const auto& tool : m_tools) {
    CWnd* window = ToolWindow(*tool);
    if (window == nullptr) continue;
    // The hit may be the tool's window or a window nested inside it. Where tools overlap, the one
    // added first wins.
    if (window != child && !window->IsChild(child)) continue;
    if (tool->rect.PtInRect(inOwner)) return tool.get();
  }
  return nullptr;
}

bool CTipWnd::CursorOverTip() const {
  if (GetSafeHwnd() == nullptr || !IsWindowVisible()) return false;
  CPoint cursor;
  GetCursorPos(&cursor);
  CRect rect;
  GetWindowRect(&rect);
  return rect.PtInRect(cursor) != FALSE;
}

bool CTipWnd::CursorOnCurrentTool() {
  CPoint cursor;
  GetCursorPos(&cursor);
  return m_pCurrent != nullptr && ToolFromPoint(cursor) == m_pCurrent;
}

// Timers

void CTipWnd::OnTimer(UINT_PTR id) {
  if (id != kDelayTimer && id != kStepTimer) return;
  if (m_pCurrent == nullptr || m_bHidden) {
    KillTimer(id);
    HideTip();
    return;
  }
  CPoint cursor;
  GetCursorPos(&cursor);
  if (id == kDelayTimer) {
    // The delay is a single shot; the step timer takes over once the tip has been requested.
    KillTimer(kDelayTimer);
    if (!CursorOnCurrentTool()) return;
    ShowTip(CPoint(cursor.x + m_ptOffset.x, cursor.y + m_ptOffset.y), FALSE);
    m_nShownTime = 0;
    SetTimer(kStepTimer, static_cast<UINT>(m_nStep));
    return;
  }
  // Time is counted in steps: with 500 ms steps and a 5000 ms limit, the tenth tick reaches the
  // limit.
  m_nShownTime += m_nStep;
  CTipTool* under = ToolFromPoint(cursor);
  const bool sameTool = under == nullptr || under == m_pCurrent;
  if (sameTool && CursorOnCurrentTool() && m_nShownTime < m_nMaxShowTime) return;
  // The time limit does not apply while the cursor is on the tip, which leaves time to read it or
  // click for the other part.
  if (sameTool && CursorOverTip()) return;
  KillTimer(kStepTimer);
  HideTip();
}

// Showing

std::string CTipWnd::GetToolText() {
  if (m_pCurrent == nullptr) return {};
  std::string text = m_pCurrent->text;
  if (m_pCurrent->textKind == -1 && m_pOwner != nullptr) {
    NMTTDISPINFO info;
    info.hdr.hwndFrom = m_hWnd;
    CWnd* window = ToolWindow(*m_pCurrent);
    info.hdr.idFrom = window != nullptr ? static_cast<UINT_PTR>(window->GetDlgCtrlID()) : 0;
    info.hdr.code = TTN_NEEDTEXTA;
    m_pOwner->SendMessage(WM_NOTIFY, m_pCurrent->id, reinterpret_cast<LPARAM>(&info));
    // Ends the inline buffer even if the owner filled it completely; it is used when the text
    // pointer stays null.
    info.szText[sizeof(info.szText) - 1] = '\0';
    text = info.lpszText != nullptr ? std::string(info.lpszText) : std::string(info.szText);
  }
  const std::size_t cr = text.find('\r');
  m_bTwoPart = cr != std::string::npos;
  if (!m_bTwoPart) return text;
  // "Save\rWrites the file" gives "Save  " as the first part and "  Writes the file" as the
  // second. The two spaces make room for the triangle, and anything after a second carriage return
  // is dropped.
  if (!m_bSecondPart) return text.substr(0, cr) + "  ";
  const std::size_t next = text.find('\r', cr + 1);
  return "  " + text.substr(cr + 1, next == std::string::npos ? std::string::npos : next - cr - 1);
}

CSize CTipWnd::CalcSize(const std::string& text) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* old = dc.SelectObject(&m_font);
  int width = m_pCurrent != nullptr ? m_pCurrent->width : 0;
  // Width 0 means fit the widest line, with two spaces added; any other width is fixed and the
  // text wraps within it.
  if (width == 0) {
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = std::min(text.find('\n', start), text.size());
      width = std::max<int>(width, dc.GetTextExtent(text.substr(start, end - start) + "  ").cx);
      start = end + 1;
    }
  }
  CRect rect(0, 0, width, 0);
  dc.DrawText(text, &rect, m_nFormat | DT_CALCRECT);
  dc.SelectObject(old);
  return CSize(width + m_margins[0] + m_margins[2], rect.Height() + m_margins[1] + m_margins[3]);
}

void CTipWnd::AdjustPosition(CRect* rect) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  if (rect->right > screenWidth) rect->OffsetRect(screenWidth - rect->right, 0);
  // Runs after the right edge check, so a tip wider than the screen starts at 0 and overflows on
  // the right.
  if (rect->left < 0) rect->OffsetRect(-rect->left, 0);
  if (rect->bottom > screenHeight && m_pCurrent != nullptr) {
    if (CWnd* window = ToolWindow(*m_pCurrent)) {
      CRect toolWindow;
      window->GetWindowRect(&toolWindow);
      // Puts the tip's bottom on the top edge of the tool's window: a bottom of 1090 with the
      // window's top at 1040 moves the tip up by 50.
      rect->OffsetRect(0, toolWindow.top - rect->bottom);
    }
  }
}

void CTipWnd::ShowTip(CPoint position, BOOL secondPart) {
  if (!m_bEnabled || m_pCurrent == nullptr || GetSafeHwnd() == nullptr) return;
  // Set before the text is fetched, because GetToolText picks the part by this flag.
  m_bSecondPart = secondPart;
  const std::string text = GetToolText();
  if (text.empty()) return;
  const CSize size = CalcSize(text);
  CRect rect(position.x, position.y, position.x + size.cx, position.y + size.cy);
  AdjustPosition(&rect);
  // Hides the window directly, since HideTip would set m_bHidden and the step timer would then
  // stop.
  ShowWindow(SW_HIDE);
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  Invalidate();
}

// Painting

void CTipWnd::OnPaint() {
  CPaintDC paintDC(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty() || m_pCurrent == nullptr) return;
  CMemDC dc(&paintDC, &client);
  const COLORREF bk = m_pCurrent->bkColor == kTipSystemColor ? kInfoBackground : m_pCurrent->bkColor;
  const COLORREF fg = m_pCurrent->textColor == kTipSystemColor ? kInfoText : m_pCurrent->textColor;
  dc.FillSolidRect(&client, bk);
  CBrush black(RGB(0, 0, 0));
  dc.FrameRect(&client, &black);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(fg);
  CFont* old = dc.SelectObject(&m_font);
  CRect text(client.left + m_margins[0], client.top + m_margins[1], client.right - m_margins[2],
             client.bottom - m_margins[3]);
  // The GetToolText call here also settles m_bTwoPart for the test below.
  dc.DrawText(GetToolText(), &text, m_nFormat);
  if (m_bTwoPart) {
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    const CSize spaces = dc.GetTextExtent("  ");
    const int d = std::max<int>(tm.tmDescent, tm.tmInternalLeading + tm.tmExternalLeading);
    // Rounded down to even so that the point sits midway between the other corners. With
    // text.right = 100, text.top = 2, h = 16, w = 5 and d = 4, the first part's corners are (100,
    // 10), (95, 6) and (95, 14).
    const int h = spaces.cy / 2 * 2;
    const int w = spaces.cx - tm.tmAveCharWidth / 2;
    CPoint triangle[3];
    if (!m_bSecondPart) {
      triangle[0] = CPoint(text.right, text.top + h / 2);
      triangle[1] = CPoint(text.right - w, text.top + d);
      triangle[2] = CPoint(text.right - w, text.top + h - d);
    } else {
      triangle[0] = CPoint(text.left, text.top + h / 2);
      triangle[1] = CPoint(text.left + w, text.top + d);
      triangle[2] = CPoint(text.left + w, text.top + h - d);
    }
    CBrush fill(RGB(0, 0, 0));
    CBrush* oldBrush = dc.SelectObject(&fill);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    dc.Polygon(triangle, 3);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
  }
  dc.SelectObject(old);
}

// Clicks and focus

void CTipWnd::OnLButtonDown(UINT flags, CPoint point) {
  if (m_pCurrent != nullptr && IsWindowVisible()) {
    // Called only to refresh m_bTwoPart; the text itself is not needed.
    GetToolText();
    if (m_bTwoPart) {
      CRect rect;
      GetWindowRect(&rect);
      ShowTip(rect.TopLeft(), !m_bSecondPart);
    }
  }
  if (CWnd* previous = CWnd::FromHandle(m_hPreviousFocus)) previous->SetFocus();
  CWnd::OnLButtonDown(flags, point);
}

void CTipWnd::OnSetFocus(CWnd* oldWnd) {
  // Remembered rather than handed back at once: the click handler restores it after any swap of
  // parts.
  m_hPreviousFocus = oldWnd != nullptr ? oldWnd->GetSafeHwnd() : nullptr;
  CWnd::OnSetFocus(oldWnd);
}

void CTipWnd::OnDestroy() {
  KillTimer(kDelayTimer);
  KillTimer(kStepTimer);
  CWnd::OnDestroy();
}
