#pragma once

#include <string>

#include "platform/ui/Messages.h"

class QImage;
class QSystemTrayIcon;

inline constexpr DWORD NIM_ADD = 0x0;
inline constexpr DWORD NIM_MODIFY = 0x1;
inline constexpr DWORD NIM_DELETE = 0x2;
inline constexpr UINT NIF_MESSAGE = 0x1;
inline constexpr UINT NIF_ICON = 0x2;
inline constexpr UINT NIF_TIP = 0x4;

// An icon of the notification area: the window and id name it; the icon is a resource id
// (ResourceKind::Icon), 0 for none.
struct NOTIFYICONDATA {
  HWND hWnd = nullptr;
  UINT uID = 0;
  UINT uFlags = 0;
  UINT uCallbackMessage = 0;
  UINT iconId = 0;
  std::string szTip;
};

// Adds, changes or removes a notification-area icon over Qt's system tray. Mouse actions on the
// icon reach the window as uCallbackMessage with wParam the id and lParam WM_LBUTTONUP (a click),
// WM_LBUTTONDBLCLK (a double click), WM_RBUTTONUP (the context click; the window opens its own
// menu) or WM_MBUTTONUP. Where the desktop has no tray the call fails with a log line; the tip is
// cut to 63 bytes of GBK, as the system's record holds it.
BOOL Shell_NotifyIcon(DWORD message, const NOTIFYICONDATA* data);

// Whether the desktop shows tray icons.
bool IsTrayAvailable();
// The Qt icon behind a window's icon id (tests), null when there is none.
QSystemTrayIcon* FindTrayIcon(HWND hwnd, UINT id);
