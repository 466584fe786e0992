#include "app/probe/InputSync.h"

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

int g_lastSync = 0;

// The icon name of the window, when it reads "sync N": N; else 0.
int SyncNumberOf(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, window, XCB_ATOM_WM_ICON_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 16);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  if (reply == nullptr) return 0;
  const std::string text(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
  std::free(reply);
  constexpr std::string_view kPrefix = "sync ";
  return text.rfind(kPrefix, 0) == 0 ? std::atoi(text.c_str() + kPrefix.size()) : 0;
}

class CInputSyncFilter : public QAbstractNativeEventFilter {
 public:
  explicit CInputSyncFilter(xcb_connection_t* connection) : m_connection(connection) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->atom != XCB_ATOM_WM_ICON_NAME || change->state != XCB_PROPERTY_NEW_VALUE) return false;
    const int n = SyncNumberOf(m_connection, change->window);
    if (n <= 0) return false;
    // The input before the change is delivered after this filter has seen all of it; what its
    // handlers posted is queued before these two turns of the loop end.
    QTimer::singleShot(0, [n] { QTimer::singleShot(0, [n] { g_lastSync = n; }); });
    return false;
  }

 private:
  xcb_connection_t* m_connection;
};

}  // namespace

void InstallInputSync() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return;  // another platform than X: no sync
  static CInputSyncFilter filter(x11->connection());
  qGuiApp->installNativeEventFilter(&filter);
}

int LastInputSync() { return g_lastSync; }
