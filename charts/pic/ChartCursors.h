#pragma once

#include "platform/ui/Messages.h"

// The chart's mouse cursors by their resource numbers (0 the system arrow).
inline constexpr int kCursorArrow = 0;
inline constexpr int kCursorPan = 170;
inline constexpr int kCursorDraw = 171;
inline constexpr int kCursorEndPoint = 174;
inline constexpr int kCursorMove = 175;
inline constexpr int kCursorTimeAxis = 178;

// Sets the cursor of that resource number.
void SetChartCursor(int cursor);
