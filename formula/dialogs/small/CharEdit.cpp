/*
 * Swallows the WM_CHAR of a refused character before the edit can handle it.
 */
#include "formula/dialogs/small/CharEdit.h"

#include <cstring>

// strchr also finds the string's terminator, so 0 is ruled out first.
bool CCharEdit::IsRefused(UINT ch) { return ch < 0x80 && ch != 0 && std::strchr("&*/|<>?\":\\", static_cast<int>(ch)) != nullptr; }

BOOL CCharEdit::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_CHAR && msg->hwnd == m_hWnd && IsRefused(static_cast<UINT>(msg->wParam))) return TRUE;
  return CEdit::PreTranslateMessage(msg);
}
