/*
 * Lets a control's own handlers, the Qt view and the parent each see input in a fixed order. One
 * filter object sits on both the view, for keys, and its viewport, for the mouse. A release or
 * double click that the handlers don't consume is sent to the view again under m_busy, so that the
 * parent's click callback finds the selection already updated.
 */
#include "platform/ui/controls/ItemViewInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/ui/WndImpl.h"
#include "platform/ui/controls/CtrlBase.h"

namespace {

// The view is the QObject parent, so the filter is deleted with it. The control is held by handle
// and looked up for each event.
class ItemViewFilter : public QObject {
 public:
  ItemViewFilter(HWND ctrl, QAbstractItemView* view, std::function<void(UINT, QPoint, UINT)> click,
                 std::function<void(UINT)> key)
      : QObject(view), m_ctrl(ctrl), m_view(view), m_click(std::move(click)), m_key(std::move(key)) {}

  bool eventFilter(QObject* obj, QEvent* e) override {
    CWnd* wnd = CWnd::FromHandle(m_ctrl);
    if (wnd == nullptr || m_busy) return false;
    const auto type = e->type();
    if (obj == m_view) {
      if (type == QEvent::KeyPress) {
        UINT message = 0;
        WPARAM vk = 0;
        LPARAM lp = 0;
        wndlayer::KeyMessageOf(static_cast<QKeyEvent*>(e), true, &message, &vk, &lp);
        // The callback only listens in: false is returned below, so the view still handles the
        // key.
        if (vk != 0) m_key(static_cast<UINT>(vk));
      }
      return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseMove)
      return false;
    // True here means a handler consumed the event, and neither the view nor click gets it.
    if (wndlayer::DispatchEvent(wnd, e)) return true;
    if (!IsWindow(m_ctrl) || (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)) return false;
    auto* me = static_cast<QMouseEvent*>(e);
    UINT code = 0;
    if (type == QEvent::MouseButtonDblClick) code = me->button() == Qt::RightButton ? NM_RDBLCLK : NM_DBLCLK;
    else if (me->button() == Qt::RightButton) code = NM_RCLICK;
    else if (me->button() == Qt::LeftButton) code = NM_CLICK;
    if (code == 0) return false;
    // The view takes the event first (selection), then the parent hears of it.
    m_busy = true;
    QApplication::sendEvent(obj, e);
    m_busy = false;
    if (IsWindow(m_ctrl)) m_click(code, me->position().toPoint(), wndlayer::MouseFlags(me->buttons(), me->modifiers()));
    // The view already had the event through sendEvent, so true stops a second delivery.
    return true;
  }

 private:
  HWND m_ctrl;
  QAbstractItemView* m_view;
  std::function<void(UINT, QPoint, UINT)> m_click;
  std::function<void(UINT)> m_key;
  bool m_busy = false;
};

}  // namespace

void RouteItemViewInput(CWnd& ctrl, QAbstractItemView* view, std::function<void(UINT code, QPoint point, UINT flags)> click,
                        std::function<void(UINT vk)> key) {
  auto* filter = new ItemViewFilter(ctrl.m_hWnd, view, std::move(click), std::move(key));
  view->viewport()->installEventFilter(filter);
  view->installEventFilter(filter);
}
