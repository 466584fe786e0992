#pragma once

#include <cstdint>

#include "platform/base/Types.h"

class CDC;
class CGoods;

// The icons of the grid's icon columns, 16 × 16, drawn by the program.
inline constexpr UINT kIconAlarmOff = 277;
inline constexpr UINT kIconAlarmOn = 278;
inline constexpr UINT kIconNoteOff = 279;
inline constexpr UINT kIconNoteOn = 280;
inline constexpr UINT kIconWatchList = 281;

// The icon an icon column shows for the stock: the alarm and note columns tell whether the stock
// has one; 0 for a field that is no icon column.
UINT GridIconFor(std::int16_t fieldId, std::int32_t stockId);
// Draws the icon with its top-left at (x, y).
void DrawGridIcon(CDC* dc, UINT icon, int x, int y);
