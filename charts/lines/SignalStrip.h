#pragma once

#include "platform/base/Color.h"

class CDC;

// Resource id of the signal strip: six 17×17 icons side by side, white on black (sad face,
// smiling face, dot, flag, up arrow, down arrow).
inline constexpr unsigned kSignalStripId = 208;
inline constexpr int kSignalIconSize = 17;

void RegisterSignalStrip();
// Paints icon n of the strip centred on (x, y) in the colour, the strip's white parts only.
void DrawSignalIcon(CDC* dc, int n, int x, int y, COLORREF color);
