#include "platform/ui/desktop/TrayIcon.h"

#include <QPixmap>
#include <QSystemTrayIcon>

#include <map>
#include <memory>

#include "platform/base/Encoding.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/desktop/DesktopLog.h"

namespace {

struct TrayEntry {
  std::unique_ptr<QSystemTrayIcon> icon;
  UINT callback = 0;
};

std::map<std::pair<HWND, UINT>, TrayEntry>& Icons() {
  static std::map<std::pair<HWND, UINT>, TrayEntry> icons;
  return icons;
}

std::string CutTip(const std::string& tip) {
  // At most 63 GBK bytes, never half a character.
  std::string out;
  std::size_t bytes = 0;
  const QString text = QString::fromStdString(tip);
  for (QChar ch : text) {
    const std::string one = QString(ch).toStdString();
    const std::size_t n = GbkLength(one);
    if (bytes + n > 63) break;
    bytes += n;
    out += one;
  }
  return out;
}

void Apply(TrayEntry& e, const NOTIFYICONDATA* data) {
  if (data->uFlags & NIF_MESSAGE) e.callback = data->uCallbackMessage;
  if (data->uFlags & NIF_ICON) e.icon->setIcon(QIcon(QPixmap::fromImage(LoadResourceImage(ResourceKind::Icon, data->iconId))));
  if (data->uFlags & NIF_TIP) e.icon->setToolTip(QString::fromStdString(CutTip(data->szTip)));
}

}  // namespace

bool IsTrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data) {
  if (data == nullptr) return FALSE;
  auto& icons = Icons();
  const auto key = std::make_pair(data->hWnd, data->uID);
  auto it = icons.find(key);
  switch (message) {
    case NIM_ADD: {
      if (it != icons.end() || !IsWindow(data->hWnd)) return FALSE;
      if (!IsTrayAvailable()) {
        qCInfo(lcDesktop) << "no system tray on this desktop: icon" << data->uID << "not shown";
        return FALSE;
      }
      TrayEntry e;
      e.icon = std::make_unique<QSystemTrayIcon>();
      Apply(e, data);
      QSystemTrayIcon* icon = e.icon.get();
      const HWND hwnd = data->hWnd;
      const UINT id = data->uID;
      QObject::connect(icon, &QSystemTrayIcon::activated, icon, [hwnd, id](QSystemTrayIcon::ActivationReason reason) {
        auto found = Icons().find(std::make_pair(hwnd, id));
        if (found == Icons().end() || found->second.callback == 0) return;
        LPARAM mouse = WM_LBUTTONUP;
        if (reason == QSystemTrayIcon::DoubleClick) mouse = WM_LBUTTONDBLCLK;
        else if (reason == QSystemTrayIcon::Context) mouse = WM_RBUTTONUP;
        else if (reason == QSystemTrayIcon::MiddleClick) mouse = WM_MBUTTONUP;
        ::SendMessage(hwnd, found->second.callback, id, mouse);
      });
      icon->show();
      icons.emplace(key, std::move(e));
      return TRUE;
    }
    case NIM_MODIFY:
      if (it == icons.end()) return FALSE;
      Apply(it->second, data);
      return TRUE;
    case NIM_DELETE:
      if (it == icons.end()) return FALSE;
      it->second.icon->hide();
      icons.erase(it);
      return TRUE;
    default:
      return FALSE;
  }
}

QSystemTrayIcon* FindTrayIcon(HWND hwnd, UINT id) {
  auto it = Icons().find(std::make_pair(hwnd, id));
  return it == Icons().end() ? nullptr : it->second.icon.get();
}
