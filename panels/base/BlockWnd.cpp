/*
 * Gives page panels their shared window behaviour. Mouse messages arrive with a CPoint and are
 * passed on to the overloads with separate coordinates, which derived panels override. OnPaint
 * draws background, content and border in that order, into a memory image or straight to the
 * screen. Page broadcasts such as SetStock and SetHidden run down through m_children, while a
 * hover is reported up to m_pParentBlock. A panel owns its children and deletes them in
 * RemoveAllChildren.
 */
#include "panels/base/BlockWnd.h"

#include <algorithm>

#include "core/goods/GoodsSeries.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"

CBlockWnd* g_pCurBlock = nullptr;
BOOL g_bMouseCapture = FALSE;
BOOL g_bLayoutEdit = FALSE;
UINT g_nNextBlockId = 100;

CBlockWnd::CBlockWnd(IPanelPageNode* node) : m_pNode(node) {}

CBlockWnd::~CBlockWnd() {
  // Clears the global pointer so that it does not outlive the panel it names.
  if (g_pCurBlock == this) g_pCurBlock = nullptr;
  if (m_pOwnerView != nullptr) m_pOwnerView->ForgetPanel(this);
  m_events.clear();
  RemoveAllChildren();
  CBlockWnd::ClearData();
  CBlockWnd::CancelRequest();
  // A panel that goes while its page replays gives the stock's day back.
  if (m_pReplaySeries != nullptr) m_pReplaySeries->Release();
  m_pReplaySeries = nullptr;
}

BOOL CBlockWnd::Create(CWnd* parent) {
  CWnd* owner = parent;
  if (owner == nullptr && m_pOwnerView != nullptr) owner = m_pOwnerView->GetViewWnd();
  // Each call takes the next control id, even when the window creation fails.
  return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(), owner, g_nNextBlockId++);
}

int CBlockWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  LoadSkin(FALSE);
  return 0;
}

void CBlockWnd::OnDestroy() {
  // The panel's hook runs before the base handling, while the window handle is still valid.
  OnPanelDestroy();
  m_bHasMemDC = FALSE;
  CWnd::OnDestroy();
}

void CBlockWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  m_rcDraw = CRect(0, 0, cx, cy);
  m_rcClient = m_rcDraw;
  // An empty size still updates both rectangles, but the layout is not recalculated and
  // m_bHasMemDC keeps its earlier value.
  if (m_rcClient.IsRectEmpty()) return;
  m_bHasMemDC = TRUE;
  RecalcLayout();
}

BOOL CBlockWnd::LoadSkin(BOOL reload) {
  // Children load first and get the same reload flag; this panel's own image lookup does not
  // depend on it.
  for (CBlockWnd* child : m_children) child->LoadSkin(reload);
  m_pBkImage = GetSkinManager()->GetImage("blockwnd", "bk_ground", "image");
  return TRUE;
}

// Painting

void CBlockWnd::PaintBackground(CDC* dc) {
  CWnd* receiver = nullptr;
  if (m_nBkMode == kBkOwnerPaints && m_pOwnerView != nullptr) receiver = m_pOwnerView->GetViewWnd();
  else if (m_nBkMode == kBkParentPaints) receiver = GetParent();
  if (receiver == nullptr || receiver->GetSafeHwnd() == nullptr) return;
  CRect rect = m_rcClient;
  // Converts through screen coordinates into the receiver's client area. For a panel of 200 by 80
  // whose client area starts at (100, 50) in the receiver, (0, 0, 200, 80) becomes (100, 50, 300,
  // 130).
  ClientToScreen(&rect);
  receiver->ScreenToClient(&rect);
  // This must be a synchronous send: the rectangle is a local variable and the device context is
  // valid just for the current paint.
  receiver->SendMessage(UM_PAINT_PARENT_BK, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(&rect));
}

void CBlockWnd::OnPaint() {
  // Constructed before the early return because beginning the paint validates the update region;
  // without it Windows would keep sending WM_PAINT to a hidden panel.
  CPaintDC paintDC(this);
  if (m_bHidden || (m_pOwnerView != nullptr && !m_pOwnerView->IsPageActive())) return;
  if (m_bDoubleBuffer && m_bHasMemDC) {
    // The memory image covers what is copied to the screen: the extra rectangle and the client.
    CRect area = m_rcClient;
    if (!m_rcExtraCopy.IsRectEmpty()) area.UnionRect(CRect(m_rcClient), m_rcExtraCopy);
    if (!m_rcClient.IsRectEmpty()) {
      CMemDC memDC(&paintDC, &area);
      PaintBackground(&memDC);
      DrawContent(&memDC);
      DrawBorder(&memDC);
    }
  } else {
    paintDC.SetBkMode(TRANSPARENT);
    PaintBackground(&paintDC);
    DrawContent(&paintDC);
    DrawBorder(&paintDC);
  }
  if (m_pOwnerView != nullptr && m_pOwnerView->ShowsWindowIds()) DrawWindowId(TRUE);
}

void CBlockWnd::DrawContent(CDC* dc) {
  if (m_bInReplay && !m_bReplayCapable)
    OnDrawReplayFrame(dc);
  else
    OnDraw(dc);
}

void CBlockWnd::OnDraw(CDC* dc) { DrawBackgroundImage(dc, m_rcDraw); }

bool CBlockWnd::HasBackgroundImage() const {
  // kBkParentPaints does not rule out an image: if one is loaded, the base OnDraw draws it over
  // what the parent painted.
  return m_nBkMode != kBkOwnerPaints && m_pBkImage != nullptr && !m_pBkImage->IsNull();
}

void CBlockWnd::DrawBackgroundImage(CDC* dc, const CRect& part) {
  if (!HasBackgroundImage()) return;
  int w = m_pBkImage->GetWidth();
  int h = m_pBkImage->GetHeight();
  // Limits the source, not the target. With a panel 300 high, an image 1000 high supplies its top
  // 300 rows unscaled, while one 200 high is stretched to 300. The width mode does the same for
  // columns.
  if (m_nBkMode == kBkImageHeightLimited) h = std::min(h, m_rcDraw.Height());
  if (m_nBkMode == kBkImageWidthLimited) w = std::min(w, m_rcDraw.Width());
  if (part == m_rcDraw) m_pBkImage->StretchBlt(dc, m_rcDraw, CRect(0, 0, w, h), SRCCOPY);
  else m_pBkImage->StretchBltPart(dc, m_rcDraw, CRect(0, 0, w, h), part, SRCCOPY);
}

bool CBlockWnd::BackgroundImageCovers(const CRect& part) const {
  return HasBackgroundImage() && part.left >= m_rcDraw.left && part.top >= m_rcDraw.top &&
         part.right <= m_rcDraw.right && part.bottom <= m_rcDraw.bottom;
}

void CBlockWnd::DrawBorder(CDC* dc) {
  const COLORREF color = GetColorScheme()[63];
  // A border colour equal to the skin's transparent colour switches all four borders off, whatever
  // m_borders holds.
  if (color == GetSkinManager()->GetTransparentColor()) return;
  CPen pen(PS_SOLID, 1, color);
  CPen* old = dc->SelectObject(&pen);
  const CRect& r = m_rcDraw;
  if (m_borders[0]) { dc->MoveTo(r.left, r.top); dc->LineTo(r.left, r.bottom); }
  // Right and bottom are exclusive edges, hence the 1: in a rectangle from 0 to 200 the right
  // border lies at x = 199. LineTo leaves out its end point, so lines may run to the full edge
  // value.
  if (m_borders[1]) { dc->MoveTo(r.right - 1, r.top); dc->LineTo(r.right - 1, r.bottom); }
  if (m_borders[2]) { dc->MoveTo(r.left, r.top); dc->LineTo(r.right, r.top); }
  if (m_borders[3]) { dc->MoveTo(r.left, r.bottom - 1); dc->LineTo(r.right, r.bottom - 1); }
  // The old pen goes back before the local one is destroyed, since GDI must not delete a pen that
  // is still selected.
  dc->SelectObject(old);
}

void CBlockWnd::DrawWindowId(BOOL draw) {
  if (m_nWndId == 0 || GetSafeHwnd() == nullptr) return;
  CRect box(m_rcDraw.left, m_rcDraw.top, m_rcDraw.left + 24, m_rcDraw.top + 24);
  // Hiding the number just invalidates its box; the next paint restores what lies beneath.
  if (!draw) {
    InvalidateRect(&box);
    return;
  }
  const COLORREF* scheme = GetColorScheme();
  // Draws directly on the window, on top of the finished picture, which is why OnPaint calls this
  // last.
  CClientDC dc(this);
  dc.FillSolidRect(&box, scheme[0]);
  CBrush frame(scheme[3]);
  dc.FrameRect(&box, &frame);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(scheme[3]);
  dc.DrawText(std::to_string(m_nWndId), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CBlockWnd::GetRectInOwner(CRect* rect) const {
  *rect = m_rcClient;
  CWnd* view = m_pOwnerView != nullptr ? m_pOwnerView->GetViewWnd() : nullptr;
  // Without a view or a window the result stays in the panel's own client coordinates.
  if (view == nullptr || GetSafeHwnd() == nullptr) return;
  ClientToScreen(rect);
  view->ScreenToClient(rect);
}

// Mouse and keys

void CBlockWnd::FocusPanel() {
  if (m_pOwnerView == nullptr) return;
  CWnd* view = m_pOwnerView->GetViewWnd();
  if (view == nullptr || view->GetSafeHwnd() == nullptr) return;
  view->SetFocus();
  // A click in a sub-panel activates the panel that contains it, one level up, not the sub-panel
  // itself.
  CBlockWnd* target = m_pParentBlock != nullptr ? m_pParentBlock : this;
  if (!target->m_bActive) m_pOwnerView->SetActivePanel(target);
}

void CBlockWnd::OnLButtonDown(UINT flags, CPoint point) {
  // Focus and activation come first, so the panel's own click handler already runs in the active
  // panel.
  FocusPanel();
  OnLButtonDown(flags, point.x, point.y);
  CWnd::OnLButtonDown(flags, point);
}

void CBlockWnd::OnLButtonDblClk(UINT flags, CPoint point) {
  OnLButtonDblClk(flags, point.x, point.y);
  CWnd::OnLButtonDblClk(flags, point);
}

void CBlockWnd::OnLButtonUp(UINT flags, CPoint point) {
  OnLButtonUp(flags, point.x, point.y);
  CWnd::OnLButtonUp(flags, point);
}

void CBlockWnd::OnRButtonDown(UINT flags, CPoint point) {
  FocusPanel();
  CWnd::OnRButtonDown(flags, point);
}

void CBlockWnd::OnRButtonUp(UINT flags, CPoint point) {
  ShowContextMenu(flags, point.x, point.y);
  CWnd::OnRButtonUp(flags, point);
}

void CBlockWnd::OnMouseMove(UINT flags, CPoint point) {
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE | TME_HOVER;
  track.hwndTrack = GetSafeHwnd();
  track.dwHoverTime = 1;
  TrackMouseEvent(&track);
  // Windows can repeat WM_MOUSEMOVE without any movement; comparing positions avoids needless
  // handler calls and tip updates.
  if (point.x != m_nLastX || point.y != m_nLastY) {
    OnMouseMove(flags, point.x, point.y);
    if (m_nType != 21) {
      std::vector<std::string> lines;
      const int count = GetTipText(point.x, point.y, lines);
      PanelTip().Show(lines, count, this);
    }
    // Stored after the handler, which can therefore still read the previous position from these
    // fields.
    m_nLastX = point.x;
    m_nLastY = point.y;
  }
  CWnd::OnMouseMove(flags, point);
}

void CBlockWnd::OnMouseMove(UINT, int, int) { SetCursor(LoadStandardCursor(IDC_ARROW)); }

void CBlockWnd::OnMouseHover(UINT, CPoint) { OnMouseHover(); }

void CBlockWnd::OnMouseHover() {
  g_pCurBlock = this;
  // The base OnNotify ignores this message, so a parent has to override it to react.
  if (m_pParentBlock != nullptr) m_pParentBlock->OnNotify(UM_PANEL_HOVER, 0, reinterpret_cast<LPARAM>(this));
}

void CBlockWnd::OnMouseLeave() {
  // Resetting to -1 makes a return to the very same point count as a movement again.
  m_nLastX = -1;
  m_nLastY = -1;
  if (g_pCurBlock == this) g_pCurBlock = nullptr;
  // Another panel may have taken over the shared tip by now, and its tip must stay.
  if (PanelTip().GetOwner() == this) PanelTip().Hide();
}

void CBlockWnd::OnLButtonDblClk(UINT, int, int) {
  // Event key 1 is fired once, even if several entries carry it, and not at all if none does.
  if (std::any_of(m_events.begin(), m_events.end(), [](const CWndEvent& e) { return e.eventKey == 1; })) FireEvent(1);
}

// The extra key handler is reached just during a mouse drag; otherwise the key is reported as not
// handled.
BOOL CBlockWnd::OnKeyDown(UINT vk) { return g_bMouseCapture ? OnKeyDownExtra(vk) : FALSE; }

BOOL CBlockWnd::OnWizardCommand(int kind, const std::string& text) {
  return m_pDelegate != nullptr ? m_pDelegate->OnWizardCommand(kind, text) : FALSE;
}

int CBlockWnd::GetTipText(int x, int y, std::vector<std::string>& lines) {
  return m_pDelegate != nullptr ? m_pDelegate->GetTipText(x, y, lines) : 0;
}

void CBlockWnd::RefreshTip() {
  std::vector<std::string> lines;
  // Uses the last mouse position, which is (-1, -1) once the mouse has left.
  const int count = GetTipText(m_nLastX, m_nLastY, lines);
  PanelTip().Show(lines, count, this);
}

std::string& CBlockWnd::GetTitle(std::string& out) {
  if (m_pDelegate != nullptr) return m_pDelegate->GetTitle(out);
  out.clear();
  return out;
}

// Page broadcasts

void CBlockWnd::ResetContent() {
  for (CBlockWnd* child : m_children) child->ResetContent();
}

BOOL CBlockWnd::SetStock(int stockId, const CBoard* board) {
  // An unchanged id ends the broadcast here: neither the children nor m_board are touched. With a
  // new id, a null board keeps the current one.
  if (stockId == m_nStockId) return TRUE;
  m_nStockId = stockId;
  if (board != nullptr) m_board = *board;
  for (CBlockWnd* child : m_children) child->SetStock(stockId, board);
  // A window keeps what it drew until it is invalidated itself, also when its parent repaints:
  // what the panel shows of the old stock goes now, not with the new stock's next quote.
  if (GetSafeHwnd() != nullptr) Invalidate();
  return TRUE;
}

void CBlockWnd::CollectStocks(std::vector<int>& ids) {
  // A panel with children contributes their stocks and not its own. Id 0 counts as no stock, and
  // duplicates stay: leaf children with 5, 0 and 5 add 5 and 5.
  if (!m_children.empty()) {
    for (CBlockWnd* child : m_children) child->CollectStocks(ids);
    return;
  }
  if (m_nStockId != 0) ids.push_back(m_nStockId);
}

void CBlockWnd::SetHidden(BOOL hidden) {
  // Sets the flag that OnPaint tests; the window itself is neither hidden nor invalidated here.
  m_bHidden = hidden;
  for (CBlockWnd* child : m_children) child->SetHidden(hidden);
}

void CBlockWnd::OnQuotesChanged() {
  for (CBlockWnd* child : m_children) child->OnQuotesChanged();
}

void CBlockWnd::OnPageMsg33669() {
  for (CBlockWnd* child : m_children) child->OnPageMsg33669();
}

void CBlockWnd::OnPageMsg33670() {
  for (CBlockWnd* child : m_children) child->OnPageMsg33670();
}

BOOL CBlockWnd::SetActive(BOOL active) {
  // TRUE is returned for a real change only; without a window the flag keeps its value.
  if (active == m_bActive || GetSafeHwnd() == nullptr) return FALSE;
  m_bActive = active;
  Invalidate();
  return TRUE;
}

void CBlockWnd::OnNotify(UINT message, WPARAM wParam, LPARAM) {
  if (message == UM_PANELS_REFRESH) {
    // The layout is recalculated just for wParam 1, but every refresh repaints.
    if (wParam == 1) RecalcLayout();
  } else if (message == UM_SKIN_CHANGED) {
    LoadSkin(TRUE);
  } else if (message != UM_PANELS_REPAINT) {
    return;
  }
  if (GetSafeHwnd() == nullptr) return;
  Invalidate();
  // Paints at once instead of waiting for the message queue to run empty.
  UpdateWindow();
}

void CBlockWnd::RemoveAllChildren() {
  while (!m_children.empty()) {
    CBlockWnd* child = m_children.front();
    // The child leaves the list before its window is destroyed, so code run by that destruction no
    // longer finds it among the children.
    m_children.erase(m_children.begin());
    // The window goes before the object, so that the child's overridden destroy handlers still run
    // on a complete object.
    if (child->GetSafeHwnd() != nullptr) child->DestroyWindow();
    delete child;
  }
  // Without a delegate, title, tip and wizard calls fall back to their empty defaults.
  m_pDelegate = nullptr;
}
