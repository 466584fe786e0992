#pragma once

#include <string>

#include "platform/ui/desktop/TrayIcon.h"

// The notification-area icon that stays while the main window exists. It notifies its window
// with the registered tray message (wParam the id, lParam the mouse message).
class CTrayIcon {
 public:
  CTrayIcon();
  ~CTrayIcon();
  CTrayIcon(const CTrayIcon&) = delete;
  CTrayIcon& operator=(const CTrayIcon&) = delete;

  void Add(HWND window, UINT id);
  void SetIcon(UINT iconId, const std::string& tip);
  void Remove();
  const std::string& Tip() const { return m_data.szTip; }

 private:
  NOTIFYICONDATA m_data;
  bool m_added = false;
};

// The name the tray message is registered under.
inline constexpr const char* kTrayMessageName = "Tray.{47BCDAC1-2E6F-4f9a-9A3F-68A3B97CE33F}";
UINT TrayMessageId();
