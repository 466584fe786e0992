/*
 * Drags a control bar by filtering the Qt events of its widget. BeginDrag sets up the two
 * rectangles, installs the tracker and captures the mouse; the tracker then turns mouse events
 * into calls of Move and EndDrag. m_bTracking guards all three: a second BeginDrag is ignored, and
 * Move and EndDrag do nothing outside a drag.
 */
#include "platform/ui/DockContext.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/ui/Frame.h"
#include "platform/ui/NewMenu.h"
#include "platform/ui/SystemMetrics.h"

namespace {

// Moves the rectangle by as little as keeps the point inside it.
void HoldPoint(CRect& rect, CPoint point) {
  // The right and bottom edges lie outside the rectangle, hence the + 1: for 0 to 100 and a point
  // at 120 the shift is 21, giving 21 to 121.
  const auto way = [](int at, int from, int to) { return at < from ? at - from : at >= to ? at - to + 1 : 0; };
  rect.OffsetRect(way(point.x, rect.left, rect.right), way(point.y, rect.top, rect.bottom));
}

CPoint ScreenPoint(const QMouseEvent* e) {
  const QPoint p = e->globalPosition().toPoint();
  return CPoint(p.x(), p.y());
}

}  // namespace

// While the drag runs, the bar's mouse messages drive it and reach no handler of the bar.
class CDockContext::CTracker : public QObject {
 public:
  explicit CTracker(CDockContext& context) : m_context(context) {}

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseMove: {
        const auto* me = static_cast<const QMouseEvent*>(e);
        // The release went elsewhere (the mouse was taken away): the drag ends where it is.
        if (me->buttons() & Qt::LeftButton)
          m_context.Move(ScreenPoint(me));
        else
          m_context.EndDrag();
        return true;
      }
      case QEvent::MouseButtonRelease: {
        const auto* me = static_cast<const QMouseEvent*>(e);
        // Another button's release is swallowed but does not end the drag.
        if (me->button() != Qt::LeftButton) return true;
        // The last step must come before EndDrag, after which Move ignores its point.
        m_context.Move(ScreenPoint(me));
        m_context.EndDrag();
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: return true;
      // A hidden bar may never see the release, so the drag ends here; the widget still gets the
      // event.
      case QEvent::Hide: m_context.EndDrag(); return false;
      default: return false;
    }
  }

 private:
  CDockContext& m_context;
};

CDockContext::CDockContext(CControlBar* bar) : m_pBar(bar) {}

// A filter that goes is taken off the bar's window by Qt.
CDockContext::~CDockContext() = default;

void CDockContext::StartDrag(CPoint point) { BeginDrag(point, WS_THICKFRAME | WS_CAPTION); }

CFrameWnd* CDockContext::GetDockSite() const {
  for (CWnd* w = m_pBar->GetParent(); w != nullptr; w = w->GetParent()) {
    auto* frame = dynamic_cast<CFrameWnd*>(w);
    if (frame != nullptr && dynamic_cast<CNewMiniDockFrameWnd*>(frame) == nullptr) return frame;
  }
  return nullptr;
}

CWnd* CDockContext::FloatingFrame() const { return dynamic_cast<CNewMiniDockFrameWnd*>(m_pBar->GetParent()); }

void CDockContext::BeginDrag(CPoint point, DWORD frameStyle) {
  QWidget* widget = m_pBar->GetWidget();
  if (widget == nullptr || m_bTracking) return;
  CRect window;
  m_pBar->GetWindowRect(&window);
  const bool horizontal = (m_pBar->GetBarStyle() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
  m_rectDrag = CRect(window.TopLeft(), m_pBar->CalcFixedLayout(FALSE, horizontal));
  m_rectFrameDrag = m_rectDrag;
  CNewMiniDockFrameWnd::CalcBorders(&m_rectFrameDrag, frameStyle);
  // A floating bar draws no border lines of its own: its frame does.
  m_rectFrameDrag.DeflateRect(2 * GetSystemMetrics(SM_CXBORDER), 2 * GetSystemMetrics(SM_CYBORDER));
  HoldPoint(m_rectDrag, point);
  HoldPoint(m_rectFrameDrag, point);
  m_ptLast = point;
  if (CWnd* frame = FloatingFrame()) {
    CRect place;
    frame->GetWindowRect(&place);
    // Taken after HoldPoint has shifted the rectangle. With the frame at 200 and the computed one
    // at 195 the offset is 5; a move by 10 puts them at 210 and 205.
    m_frameOffset = place.TopLeft() - m_rectFrameDrag.TopLeft();
  }
  // The tracker is made once and kept for later drags; EndDrag just takes it off the widget.
  if (m_tracker == nullptr) m_tracker = std::make_unique<CTracker>(*this);
  widget->installEventFilter(m_tracker.get());
  m_bTracking = true;
  m_pBar->SetCapture();
}

void CDockContext::Move(CPoint point) {
  if (!m_bTracking || point == m_ptLast) return;
  const CSize way = point - m_ptLast;
  m_ptLast = point;
  m_rectDrag.OffsetRect(way.cx, way.cy);
  m_rectFrameDrag.OffsetRect(way.cx, way.cy);
  if (CWnd* frame = FloatingFrame()) {
    const CPoint at = m_rectFrameDrag.TopLeft() + m_frameOffset;
    frame->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CDockContext::EndDrag() {
  if (!m_bTracking) return;
  // Cleared first, so a call that comes back here while the capture is released finds the drag
  // over.
  m_bTracking = false;
  if (QWidget* widget = m_pBar->GetWidget()) widget->removeEventFilter(m_tracker.get());
  // Another window may have taken the capture meanwhile; it keeps it.
  if (CWnd::GetCapture() == m_pBar) ReleaseCapture();
}
