#include "app/frame/TrayIcon.h"

#include "platform/ui/desktop/RegisteredMessage.h"

UINT TrayMessageId() {
  static const UINT id = RegisterWindowMessage(kTrayMessageName);
  return id;
}

CTrayIcon::CTrayIcon() = default;

CTrayIcon::~CTrayIcon() { Remove(); }

void CTrayIcon::Add(HWND window, UINT id) {
  m_data.hWnd = window;
  m_data.uID = id;
  m_data.uFlags = NIF_MESSAGE;
  m_data.uCallbackMessage = TrayMessageId();
  Shell_NotifyIcon(NIM_ADD, &m_data);
  m_added = true;
}

void CTrayIcon::SetIcon(UINT iconId, const std::string& tip) {
  m_data.uFlags = NIF_ICON | NIF_TIP;
  m_data.iconId = iconId;
  m_data.szTip = tip;
  Shell_NotifyIcon(NIM_MODIFY, &m_data);
}

void CTrayIcon::Remove() {
  if (!m_added) return;
  Shell_NotifyIcon(NIM_DELETE, &m_data);
  m_data.szTip.clear();
  m_added = false;
}
