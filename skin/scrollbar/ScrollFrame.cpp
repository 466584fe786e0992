/*
 * Puts skinned scroll bars around an existing control by moving it into a frame window. The
 * control sits in an inner window that is smaller than it, so its own bars are clipped away, and
 * two CFrameScrollBar children take their place. A bar's message goes through Forward to the
 * control, whose paint and resize events come back through the event filter to update the bars.
 * Layout has two stages: LayoutInner sets the inner window and invalidates, and the next OnPaint
 * places the bars and the control.
 */
#include "skin/scrollbar/ScrollFrame.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "platform/ui/Dc.h"
#include "platform/ui/ScrollInfo.h"
#include "platform/ui/SystemMetrics.h"

namespace {

constexpr int kFrameBarStrip = 19;
constexpr int kFrameBarThickness = 18;
constexpr COLORREF kFrameCorner = RGB(128, 0, 0);
constexpr DWORD kFrameLeftBarExStyle = 0x80;

// Watches the wrapped control: its erase (a paint of the control or of its viewport) brings the
// bars in step, its re-layout (a resize) lays the frame's inner window out again.
class ScrollFrameControlFilter : public QObject {
 public:
  // The handle is kept beside the pointer so that eventFilter can test whether the frame's window
  // exists before it uses m_frame. A scroll area paints through its viewport, a separate widget,
  // which therefore needs the filter too.
  ScrollFrameControlFilter(CScrollFrame* frame, QWidget* control) : m_frame(frame), m_frameHandle(frame->m_hWnd) {
    control->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) area->viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!IsWindow(m_frameHandle)) return false;
    switch (event->type()) {
      case QEvent::Paint: m_frame->SyncBarsWithControl(); break;
      case QEvent::Resize:
      case QEvent::LayoutRequest:
        // Viewport events arrive here as well, but just the control's own ones redo the layout.
        if (watched == m_frame->m_pControl->GetWidget()) ::SendMessage(m_frameHandle, UM_SCROLLFRAME_LAYOUT, 0, 0);
        m_frame->SyncBarsWithControl();
        break;
      default: break;
    }
    return false;
  }

 private:
  CScrollFrame* m_frame;
  HWND m_frameHandle;
};

bool ScrollStateDiffers(const SCROLLINFO& a, const SCROLLINFO& b) {
  // nTrackPos is left out: in the bar it is drag state, -1 at rest, and SBM_SETSCROLLINFO does not
  // set it.
  return a.nMin != b.nMin || a.nMax != b.nMax || a.nPage != b.nPage || a.nPos != b.nPos;
}

}  // namespace

CScrollFrame::CScrollFrame() = default;

CScrollFrame::~CScrollFrame() {
  // The filter goes first so that events raised while the windows are torn down no longer reach
  // this frame.
  m_controlFilter.reset();
  if (m_vertical.m_hWnd != nullptr) m_vertical.DestroyWindow();
  if (m_horizontal.m_hWnd != nullptr) m_horizontal.DestroyWindow();
  if (m_inner.m_hWnd != nullptr) m_inner.DestroyWindow();
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL SkinWndScroll(CScrollFrame* frame, CWnd* control) {
  if (frame == nullptr || control == nullptr || control->m_hWnd == nullptr) return FALSE;
  frame->m_pControl = control;
  CWnd* parent = control->GetParent();
  const UINT id = static_cast<UINT>(control->GetDlgCtrlID());
  const DWORD style = control->GetStyle();
  const DWORD exStyle = control->GetExStyle();
  // Recorded before the calls below strip the border styles. Those styles move to the frame, so
  // that one border encloses the control and the bars.
  frame->m_controlStyle = style;
  frame->m_controlExStyle = exStyle;
  DWORD frameStyle = WS_CHILD | WS_VISIBLE;
  if (style & WS_BORDER) {
    control->ModifyStyle(WS_BORDER, 0);
    frameStyle |= WS_BORDER;
  }
  DWORD frameExStyle = (exStyle & kFrameLeftBarExStyle) ? 0x88 : 0;
  if (exStyle & WS_EX_CLIENTEDGE) {
    control->ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    frameExStyle |= WS_EX_CLIENTEDGE;
  }
  if (!frame->CreateEx(frameExStyle, nullptr, "SkinScrollBarFrame", frameStyle, CRect(), parent, id)) return FALSE;
  // CreateEx has run OnCreate by now, so m_inner exists to take the control.
  control->SetParent(&frame->m_inner);
  frame->m_controlFilter = std::make_unique<ScrollFrameControlFilter>(frame, control->GetWidget());
  frame->SendMessage(UM_SCROLLFRAME_LAYOUT);
  return TRUE;
}

int CScrollFrame::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // The bars are created hidden; LayoutBarsAndControl shows those the control needs.
  m_horizontal.Create(WS_CHILD, CRect(), this, kHorizontalBarId);
  m_vertical.Create(WS_CHILD | SBS_VERT, CRect(), this, kVerticalBarId);
  m_inner.Create(nullptr, "limit", WS_CHILD | WS_VISIBLE, CRect(), this, kInnerId);
  return 0;
}

bool CScrollFrame::VerticalOnLeft() const {
  return m_pControl != nullptr && (m_pControl->GetExStyle() & kFrameLeftBarExStyle) != 0;
}

bool CScrollFrame::ShowsVertical() const {
  return m_pControl != nullptr && ((m_pControl->GetStyle() & WS_VSCROLL) != 0 || HasWindowScrollBar(m_pControl, SB_VERT));
}

bool CScrollFrame::ShowsHorizontal() const {
  return m_pControl != nullptr && ((m_pControl->GetStyle() & WS_HSCROLL) != 0 || HasWindowScrollBar(m_pControl, SB_HORZ));
}

CRect CScrollFrame::ContentRect() const {
  CRect r;
  GetClientRect(&r);
  if (m_pControl != nullptr) {
    if (m_pControl->GetStyle() & WS_BORDER) {
      r.right -= 2 * GetSystemMetrics(SM_CXBORDER);
      r.bottom -= 2 * GetSystemMetrics(SM_CXBORDER);
    }
    if (m_pControl->GetExStyle() & WS_EX_CLIENTEDGE) {
      r.right -= 2 * GetSystemMetrics(SM_CXEDGE);
      r.bottom -= 2 * GetSystemMetrics(SM_CXEDGE);
    }
  }
  return r;
}

void CScrollFrame::LayoutInner() {
  if (m_inner.m_hWnd == nullptr) return;
  CRect r = ContentRect();
  if (ShowsHorizontal()) r.bottom -= kFrameBarStrip;
  if (ShowsVertical()) {
    if (VerticalOnLeft())
      r.left += kFrameBarStrip;
    else
      r.right -= kFrameBarStrip;
  }
  CRect now;
  m_inner.GetWindowRect(&now);
  ScreenToClient(&now);
  if (now != r) m_inner.MoveWindow(r, FALSE);
  // The repaint is what places the bars and the control, since OnPaint calls LayoutBarsAndControl.
  Invalidate(FALSE);
}

void CScrollFrame::LayoutBarsAndControl() {
  const CRect r = ContentRect();
  const bool vertical = ShowsVertical();
  const bool horizontal = ShowsHorizontal();
  const bool left = VerticalOnLeft();
  auto place = [this](CWnd& w, const CRect& rect) {
    CRect now;
    w.GetWindowRect(&now);
    ScreenToClient(&now);
    if (now != rect) w.MoveWindow(rect, TRUE);
  };
  // In a 200 by 100 content area at the origin, with both bars and the vertical one on the right,
  // the horizontal bar is (0, 81, 182, 100) and the vertical one (181, 0, 200, 82), so they
  // overlap by one pixel at the corner.
  if (horizontal) {
    CRect bar(r.left, r.bottom - kFrameBarStrip, r.right, r.bottom);
    if (vertical) {
      if (left)
        bar.left += kFrameBarThickness;
      else
        bar.right -= kFrameBarThickness;
    }
    place(m_horizontal, bar);
    if (!m_horizontal.IsWindowVisible()) m_horizontal.ShowWindow(SW_SHOW);
  } else if (m_horizontal.IsWindowVisible()) {
    m_horizontal.ShowWindow(SW_HIDE);
  }
  if (vertical) {
    CRect bar = left ? CRect(r.left, r.top, r.left + kFrameBarStrip, r.bottom)
                     : CRect(r.right - kFrameBarStrip, r.top, r.right, r.bottom);
    if (horizontal) bar.bottom -= kFrameBarThickness;
    place(m_vertical, bar);
    if (!m_vertical.IsWindowVisible()) m_vertical.ShowWindow(SW_SHOW);
  } else if (m_vertical.IsWindowVisible()) {
    m_vertical.ShowWindow(SW_HIDE);
  }
  if (m_pControl != nullptr && m_inner.m_hWnd != nullptr) {
    // LayoutInner must have placed the inner window before this. With the vertical bar on the left
    // and content starting at 0, the inner window starts at 19 and the control at -19 within it.
    CRect inner;
    m_inner.GetWindowRect(&inner);
    ScreenToClient(&inner);
    // The control covers all of the frame's content, so its own bars lie outside the inner window.
    const CRect control(r.left - inner.left, r.top - inner.top, r.right - inner.left, r.bottom - inner.top);
    CRect now;
    m_pControl->GetWindowRect(&now);
    m_inner.ScreenToClient(&now);
    // Moving the control raises a resize event, which leads through the filter and LayoutInner to
    // another OnPaint. The comparison ends that loop once the control is in place.
    if (now != control) m_pControl->MoveWindow(control, TRUE);
  }
}

void CScrollFrame::OnPaint() {
  CPaintDC dc(this);
  if (ShowsVertical() && ShowsHorizontal()) {
    CRect client;
    GetClientRect(&client);
    const CRect corner = VerticalOnLeft()
                             ? CRect(client.left, client.bottom - kFrameBarThickness, client.left + kFrameBarThickness, client.bottom)
                             : CRect(client.right - kFrameBarThickness, client.bottom - kFrameBarThickness, client.right, client.bottom);
    dc.FillSolidRect(&corner, kFrameCorner);
  }
  LayoutBarsAndControl();
}

void CScrollFrame::SyncBarsWithControl() {
  if (m_pControl == nullptr) return;
  auto sync = [this](int which, CFrameScrollBar& bar) {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (!GetWindowScrollInfo(m_pControl, which, &info)) return;
    SCROLLINFO current;
    current.fMask = SIF_ALL;
    bar.SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&current));
    if (!ScrollStateDiffers(info, current)) return;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // While Forward is at work the bar takes the state without redrawing, as Forward sends the
    // final state with a redraw afterwards.
    bar.SendMessage(SBM_SETSCROLLINFO, m_bForwarding ? 0 : 1, reinterpret_cast<LPARAM>(&info));
    // The bar is enabled while nMax reaches the page size: with nMax 99, a page of 99 enables it
    // and one of 100 does not.
    bar.EnableWindow(static_cast<unsigned>(info.nMax) >= info.nPage);
  };
  if (ShowsVertical()) sync(SB_VERT, m_vertical);
  if (ShowsHorizontal()) sync(SB_HORZ, m_horizontal);
}

void CScrollFrame::Forward(UINT message, UINT code, UINT pos, CFrameScrollBar& bar) {
  m_bForwarding = TRUE;
  // The control may repaint during this call and so bring SyncBarsWithControl into play. An lParam
  // of 0 is what a window's built-in bar sends, so the control can treat the message as coming
  // from its own bar.
  if (m_pControl != nullptr)
    m_pControl->SendMessage(message, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
  m_bForwarding = FALSE;
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  // The state is read back because the control may have clamped or ignored the request. This also
  // gives the bar's Step the new nPos to test against the ends of the range.
  if (m_pControl != nullptr && GetWindowScrollInfo(m_pControl, message == WM_VSCROLL ? SB_VERT : SB_HORZ, &info)) {
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    bar.SendMessage(SBM_SETSCROLLINFO, 1, reinterpret_cast<LPARAM>(&info));
  }
}

void CScrollFrame::OnHScroll(UINT code, UINT pos, CWnd* bar) {
  if (bar == &m_horizontal) Forward(WM_HSCROLL, code, pos, m_horizontal);
  CWnd::OnHScroll(code, pos, bar);
}

void CScrollFrame::OnVScroll(UINT code, UINT pos, CWnd* bar) {
  if (bar == &m_vertical) Forward(WM_VSCROLL, code, pos, m_vertical);
  CWnd::OnVScroll(code, pos, bar);
}

LRESULT CScrollFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == UM_SCROLLFRAME_LAYOUT) {
    LayoutInner();
    return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
