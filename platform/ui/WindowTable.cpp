/*
 * Maps window handles and widgets to their CWnd objects and brings messages and input to them. A
 * posted message travels as an event to the one Hub object, which looks the handle up on the
 * user-interface thread and sends the message on. The Hub also filters the application's events:
 * key, mouse and wheel input becomes a MSG offered to AfxPreTranslateMessage before the widget
 * sees it. Changes of focus and activation become window messages. The handle table is locked
 * because worker threads use it too; the widget map is not.
 */
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QWheelEvent>

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/ui/WinApp.h"
#include "platform/ui/WndImpl.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace {

// A message posted from a worker thread reaches the user-interface thread through Qt's event
// queue, whose locks the thread checker cannot see (Qt is not built with it): the hand-over of
// the event is told to it, from the posting thread and before this thread reads the event.
void HandOver([[maybe_unused]] QEvent* e) {
#if defined(__SANITIZE_THREAD__)
  __tsan_release(e);
#endif
}
void TakeOver([[maybe_unused]] QEvent* e) {
#if defined(__SANITIZE_THREAD__)
  __tsan_acquire(e);
#endif
}

std::mutex g_tableMutex;
std::unordered_map<std::uintptr_t, CWnd*> g_windows;
std::unordered_map<const QWidget*, CWnd*> g_widgets;  // user-interface thread only
// Only counts up, so a handle left over from a destroyed window does not find a newer one.
std::atomic<std::uintptr_t> g_nextHandle{0x10000};

std::uintptr_t Key(HWND h) { return reinterpret_cast<std::uintptr_t>(h); }

// The lock covers the table, not the window: the pointer may be used only on the user-interface
// thread, while other threads can do no more than compare it with null.
CWnd* Lookup(HWND h) {
  std::lock_guard lock(g_tableMutex);
  auto it = g_windows.find(Key(h));
  return it == g_windows.end() ? nullptr : it->second;
}

class PostedMessage : public QEvent {
 public:
  static QEvent::Type TypeId() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  PostedMessage(HWND h, UINT m, WPARAM w, LPARAM l, std::unique_ptr<CMessagePayload> p)
      : QEvent(TypeId()), hwnd(h), message(m), wParam(w), lParam(l), payload(std::move(p)) {}
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::unique_ptr<CMessagePayload> payload;
};

using wndlayer::MouseFlags;

// Delivers posted messages on the user-interface thread and passes input through the
// pre-translation of the windows it is for.
class Hub : public QObject {
 public:
  // The first use may be a post from a worker thread, so the object moves to the application's
  // thread, where its events must arrive. Install is queued there as well; on that thread it also
  // runs at once, and m_installed makes the second run do nothing.
  Hub() {
    if (auto* app = QCoreApplication::instance()) {
      if (thread() != app->thread()) moveToThread(app->thread());
      QMetaObject::invokeMethod(this, [this] { Install(); }, Qt::QueuedConnection);
      if (QThread::currentThread() == app->thread()) Install();
    }
  }

  void Install() {
    if (m_installed || qApp == nullptr) return;
    m_installed = true;
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
      const bool active = state == Qt::ApplicationActive;
      if (active == m_appActive) return;
      m_appActive = active;
      // The handles are gathered under the lock and the messages sent after it is released:
      // SendMessage takes the same mutex in Lookup, and a handler may create or destroy windows.
      std::vector<HWND> tops;
      {
        std::lock_guard lock(g_tableMutex);
        for (const auto& [h, w] : g_windows)
          if (w->GetWidget() != nullptr && w->GetWidget()->isWindow()) tops.push_back(reinterpret_cast<HWND>(h));
      }
      for (HWND h : tops) ::SendMessage(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
    });
    connect(qApp, &QApplication::focusChanged, this, [](QWidget* old, QWidget* now) {
      CWnd* from = CWnd::FromWidget(old);
      CWnd* to = CWnd::FromWidget(now);
      // Focus moving between widgets of one window is no change for that window.
      if (from == to) return;
      // Both handles are read before the first message, whose handler may destroy the other
      // window; SendMessage then finds no window and does nothing.
      HWND fromH = from != nullptr ? from->m_hWnd : nullptr;
      HWND toH = to != nullptr ? to->m_hWnd : nullptr;
      if (fromH != nullptr) ::SendMessage(fromH, WM_KILLFOCUS, reinterpret_cast<WPARAM>(toH), 0);
      if (toH != nullptr) ::SendMessage(toH, WM_SETFOCUS, reinterpret_cast<WPARAM>(fromH), 0);
    });
  }

 protected:
  void customEvent(QEvent* e) override {
    TakeOver(e);
    if (e->type() != PostedMessage::TypeId()) return;
    auto* pm = static_cast<PostedMessage*>(e);
    CWnd* wnd = Lookup(pm->hwnd);
    if (wnd == nullptr) return;  // the window is gone: dropped, the payload goes with the event
    // The event keeps owning the payload, so the handler gets a pointer that is good only during
    // the call.
    LPARAM l = pm->payload ? reinterpret_cast<LPARAM>(pm->payload.get()) : pm->lParam;
    wnd->SendMessage(pm->message, pm->wParam, l);
  }

  bool eventFilter(QObject* obj, QEvent* e) override {
    TakeOver(e);
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
        break;
      default:
        return false;
    }
    if (!obj->isWidgetType()) return false;
    // An event a child left unused comes again for its parent: pre-translate it once.
    auto* widget = static_cast<QWidget*>(obj);
    const auto stamp = static_cast<const QInputEvent*>(e)->timestamp();
    // A key press unused by an edit field comes again for the panel around it as the same event
    // with the same time and type. The time is compared too because a later event can have the
    // same address. m_lastReceiver stays the first widget, so grandparents are recognised as well.
    if (e == m_lastEvent && stamp == m_lastStamp && e->type() == m_lastType && m_lastReceiver != nullptr &&
        widget != m_lastReceiver && widget->isAncestorOf(m_lastReceiver))
      return false;
    m_lastEvent = e;
    m_lastStamp = stamp;
    m_lastType = e->type();
    m_lastReceiver = widget;
    wndlayer::NoteModifiers(static_cast<QInputEvent*>(e)->modifiers());
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease && e->type() != QEvent::Wheel)
      wndlayer::NoteMessagePos(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    // A drop-down list closes on its key (Esc) before the key itself arrives there: that key was the
    // list's, not the window's below it.
    const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
    if (key && widget->window()->windowType() == Qt::Popup && !widget->window()->isVisible()) return false;
    CWnd* wnd = CWnd::FromWidget(widget);
    if (wnd == nullptr || wnd->m_hWnd == nullptr) return false;
    MSG msg;
    msg.hwnd = wnd->m_hWnd;
    if (key) {
      auto* ke = static_cast<QKeyEvent*>(e);
      const bool down = e->type() == QEvent::KeyPress;
      wndlayer::KeyMessageOf(ke, down, &msg.message, &msg.wParam, &msg.lParam);
      const bool alt = (ke->modifiers() & Qt::AltModifier) != 0;
      wndlayer::NoteKey(static_cast<UINT>(msg.wParam), down);
      // A key without a code is not offered as a key message, but its text below still can be.
      if (msg.wParam != 0 && AfxPreTranslateMessage(&msg)) return true;
      // A key press that gives text is offered a second time as a character, as a Windows message
      // loop does after translating the key. The DEL character 0x7F is left out.
      if (down && !ke->text().isEmpty() && ke->text().at(0).unicode() != 0x7F) {
        MSG ch = msg;
        ch.message = alt ? WM_SYSCHAR : WM_CHAR;
        // The first whole code point, so a character beyond 16 bits is not cut into a surrogate.
        ch.wParam = ke->text().toUcs4().value(0);
        if (AfxPreTranslateMessage(&ch)) {
          if (!wnd->GetImpl().ownWidget || CWnd::FromWidget(widget) != wnd) return true;
          // Only the character was used, not the key press. The event goes on to the window's own
          // widget with this mark set; returning true would take the key press from it too.
          wnd->GetImpl().suppressChar = true;
        }
      }
      return false;
    }
    if (e->type() == QEvent::Wheel) {
      auto* we = static_cast<QWheelEvent*>(e);
      msg.message = WM_MOUSEWHEEL;
      const QPoint g = we->globalPosition().toPoint();
      // The turn goes into the high word as a signed 16-bit value: -120 becomes 0xFF88. Unlike the
      // mouse messages below, lParam holds screen coordinates here.
      msg.wParam = MAKEWPARAM(static_cast<WORD>(MouseFlags(we->buttons(), we->modifiers())),
                              static_cast<WORD>(static_cast<short>(we->angleDelta().y())));
      msg.lParam = MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y()));
      return AfxPreTranslateMessage(&msg) != FALSE;
    }
    auto* me = static_cast<QMouseEvent*>(e);
    const Qt::MouseButton b = me->button();
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        msg.message = b == Qt::RightButton ? WM_RBUTTONDOWN : b == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
        break;
      case QEvent::MouseButtonRelease:
        msg.message = b == Qt::RightButton ? WM_RBUTTONUP : b == Qt::MiddleButton ? WM_MBUTTONUP : WM_LBUTTONUP;
        break;
      case QEvent::MouseButtonDblClick:
        msg.message = b == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
        break;
      default:
        msg.message = WM_MOUSEMOVE;
        break;
    }
    QPoint p = me->position().toPoint();
    // The position is brought from the receiving widget to the window's widget, then to its client
    // area: (3, 4) in a child at (10, 20) is (13, 24), and with a client origin of (0, 5) it ends
    // as (13, 19).
    if (QWidget* w = wnd->GetWidget(); w != nullptr && w != widget) p = widget->mapTo(w, p);
    p -= wndlayer::ClientOrigin(wnd);
    msg.wParam = MouseFlags(me->buttons(), me->modifiers());
    // Left of or above the client area the values are negative and wrap, -1 to 0xFFFF, so readers
    // must take each word as signed.
    msg.lParam = MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y()));
    const QPoint g = me->globalPosition().toPoint();
    msg.pt = CPoint(g.x(), g.y());
    return AfxPreTranslateMessage(&msg) != FALSE;
  }

 private:
  bool m_installed = false;
  static inline bool m_appActive = false;
  const QEvent* m_lastEvent = nullptr;
  quint64 m_lastStamp = 0;
  QEvent::Type m_lastType = QEvent::None;
  QPointer<QWidget> m_lastReceiver;
};

Hub& TheHub() {
  // Not deleted, so that no static destructor takes down a QObject after the application is gone.
  static Hub* hub = new Hub;
  return *hub;
}

}  // namespace

namespace wndlayer {

HWND Register(CWnd* wnd) {
  TheHub().Install();
  const auto h = g_nextHandle.fetch_add(1);
  std::lock_guard lock(g_tableMutex);
  g_windows[h] = wnd;
  return reinterpret_cast<HWND>(h);
}

void Unregister(HWND hwnd) {
  std::lock_guard lock(g_tableMutex);
  // Messages still queued for the handle are dropped when they arrive.
  g_windows.erase(Key(hwnd));
}

// The key is a bare address: it must be unmapped before the widget goes, or a new widget at that
// address would be taken for the old window's.
void MapWidget(const QWidget* widget, CWnd* wnd) { g_widgets[widget] = wnd; }
void UnmapWidget(const QWidget* widget) { g_widgets.erase(widget); }

}  // namespace wndlayer

CWnd* CWnd::FromHandle(HWND hwnd) { return hwnd == nullptr ? nullptr : Lookup(hwnd); }

CWnd* CWnd::FromWidget(const QWidget* widget) {
  // The nearest mapped ancestor answers, so a plain Qt child inside a window counts as that
  // window.
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    auto it = g_widgets.find(w);
    if (it != g_widgets.end()) return it->second;
  }
  return nullptr;
}

BOOL IsWindow(HWND hwnd) { return CWnd::FromHandle(hwnd) != nullptr; }

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hwnd)) return FALSE;
  auto* event = new PostedMessage(hwnd, message, wParam, lParam, nullptr);
  // Must come before postEvent, which gives the event away: the other thread may already have
  // handled and deleted it.
  HandOver(event);
  QCoreApplication::postEvent(&TheHub(), event);
  return TRUE;
}

BOOL PostMessageOwned(HWND hwnd, UINT message, WPARAM wParam, std::unique_ptr<CMessagePayload> payload) {
  // On FALSE the payload is freed here with the argument. TRUE means queued, not handled, as the
  // window may go before delivery.
  if (!IsWindow(hwnd)) return FALSE;
  auto* event = new PostedMessage(hwnd, message, wParam, 0, std::move(payload));
  HandOver(event);
  QCoreApplication::postEvent(&TheHub(), event);
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // From another thread the call waits until the user-interface thread has run it, which is why
  // the lambda may refer to locals. The caller must hold no lock that thread could need, or both
  // wait forever.
  if (QCoreApplication::instance() != nullptr && QThread::currentThread() != QCoreApplication::instance()->thread()) {
    LRESULT result = 0;
    QMetaObject::invokeMethod(
        &TheHub(),
        [&] {
          // Looked up on the user-interface thread, so the window cannot go between lookup and
          // call; for one already gone the result stays 0.
          if (CWnd* w = CWnd::FromHandle(hwnd)) result = w->SendMessage(message, wParam, lParam);
        },
        Qt::BlockingQueuedConnection);
    return result;
  }
  CWnd* wnd = CWnd::FromHandle(hwnd);
  return wnd != nullptr ? wnd->SendMessage(message, wParam, lParam) : 0;
}
