#pragma once

#include "platform/ui/Messages.h"

inline constexpr UINT MOD_ALT = 0x1;
inline constexpr UINT MOD_CONTROL = 0x2;
inline constexpr UINT MOD_SHIFT = 0x4;
inline constexpr UINT MOD_WIN = 0x8;

// Hot keys. The desktop gives no system-wide keys to a program here, so a hot key works while
// any window of the program has the keyboard: the key press is taken before any window sees it
// and posted to hwnd as WM_HOTKEY (wParam the id, lParam the modifiers and the virtual key).
// Registering a key that is registered already, or without a display, fails with a log line.
BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT virtualKey);
BOOL UnregisterHotKey(HWND hwnd, int id);
