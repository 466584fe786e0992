#pragma once

#include "platform/base/Color.h"

// The desktop colours the system's own tips are drawn in.
inline constexpr COLORREF kInfoBackground = RGB(255, 255, 225);
inline constexpr COLORREF kInfoText = RGB(0, 0, 0);
inline constexpr COLORREF kActiveBorder = RGB(180, 180, 180);
inline constexpr COLORREF kDesktopColor = RGB(58, 110, 165);
inline constexpr COLORREF kCaptionText = RGB(255, 255, 255);
