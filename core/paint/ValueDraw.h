#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

class CDC;
class CFont;

// Values drawn into cells: each sets the colour it is given, selects and restores its fonts and
// draws with DrawText; "right" is right-aligned, vertically centred, one line.

inline constexpr unsigned kRightFormat = 0x2 | 0x4 | 0x20;  // DT_RIGHT | DT_VCENTER | DT_SINGLELINE

void DrawMissingValue(CDC* dc, const CRect& rect, COLORREF color, CFont* font);
// Whole, point and fraction of |price|; with the triangle flag an up or down mark left of the text.
int DrawPriceValue(CDC* dc, std::int64_t price, const CRect& rect, COLORREF color, CFont* font, int priceFormat,
                   bool triangle, bool useFormat, unsigned format);
// Fraction digits in the fraction font right on the whole part's baseline, the whole part a pixel
// left of them; a direction mark at the right.
void DrawPriceWithMark(CDC* dc, std::int64_t price, const CRect& rect, COLORREF color, CFont* wholeFont,
                       CFont* fractionFont, int priceFormat, int direction);
void DrawPercentValue(CDC* dc, std::int64_t value, const CRect& rect, COLORREF color, CFont* numberFont,
                      CFont* signFont, bool numberThenSign, bool centred, unsigned format);
void DrawDirectionMark(CDC* dc, std::int64_t shares, int direction, const CRect& rect, COLORREF color,
                       CFont* digitFont, CFont* fractionFont, std::uint32_t id, bool showOddLots);
int DrawVolumeValue(CDC* dc, std::int64_t shares, const CRect& rect, COLORREF color, CFont* digitFont,
                    CFont* fractionFont, bool raw, bool showOddLots);
// FormatBigNumber: the unit right in the unit font, the number left of it; 0 draws " — ".
void DrawBigNumber(CDC* dc, std::int64_t value, const CRect& rect, COLORREF color, CFont* numberFont,
                   CFont* unitFont);
// The two parts of |price| right-aligned in rect, without a mark; the width they took
// (MeasurePriceWidth's).
int DrawSplitPrice(CDC* dc, std::int64_t price, const CRect& rect, COLORREF color, CFont* wholeFont,
                   CFont* fractionFont, int priceFormat);
// The width DrawPriceWithMark gives the two parts of the price.
int MeasurePriceWidth(CDC* dc, std::int64_t price, CFont* wholeFont, CFont* fractionFont, int priceFormat);

// Text right-aligned in rect in the font; the width it took.
int DrawRightText(CDC* dc, const std::string& text, const CRect& rect, CFont* font, unsigned format = kRightFormat);
// A number and its unit: the unit right in unitFont, the number right-aligned to its left.
void DrawNumberAndUnit(CDC* dc, const std::string& number, const std::string& unit, const CRect& rect,
                       CFont* numberFont, CFont* unitFont);
