#include "core/paint/ValueDraw.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/format/ValueFormat.h"
#include "core/goods/SecurityId.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"

namespace {

// Selects a font for the scope and puts the old one back.
class FontScope {
 public:
  FontScope(CDC* dc, CFont* font) : m_dc(dc), m_old(font != nullptr ? dc->SelectObject(font) : nullptr) {}
  ~FontScope() {
    if (m_old != nullptr) m_dc->SelectObject(m_old);
  }
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;

 private:
  CDC* m_dc;
  CFont* m_old;
};

// The digits of a value 0 ≤ v, zero-padded to n.
std::string DigitsOf(std::int64_t v, int n) {
  std::string text;
  AppendDigits(text, static_cast<std::uint64_t>(v), n);
  return text;
}

int TextWidth(CDC* dc, const std::string& text, CFont* font) {
  FontScope scope(dc, font);
  return dc->GetTextExtent(text).cx;
}

int ZeroWidth(CDC* dc, CFont* font) { return TextWidth(dc, "0", font); }

// A filled triangle about w wide centred at (cx, cy), pointing up or down: its sides slope one
// pixel a row, so that it is half as high as it is wide and stands clear of the digits beside it.
// Drawn as the rows it is made of, from the tip down or up to the base.
void FillTriangle(CDC* dc, int cx, int cy, int w, bool up, COLORREF color) {
  const int half = std::max(1, w / 2);
  const int top = cy - half / 2;
  const int tip = up ? top : top + half;
  const COLORREF background = dc->GetBkColor();
  for (int r = 0; r <= half; ++r) dc->FillSolidRect(cx - r, up ? tip + r : tip - r, 2 * r + 1, 1, color);
  dc->SetBkColor(background);
}

// Between a price's whole part and its fraction digits: one pixel, so that the two read as two
// parts of the number without a point.
constexpr int kPricePartsGap = 1;

// The fraction digits right-aligned in rect in their font, standing on the whole part's baseline,
// and the whole part right-aligned kPricePartsGap left of them, vertically centred.
void DrawPriceParts(CDC* dc, const std::string& whole, const std::string& fraction, const CRect& rect, CFont* wholeFont,
                    CFont* fractionFont) {
  const int wholeTop = rect.top + (rect.Height() - wholeFont->GetHeight()) / 2;
  const int fractionTop = wholeTop + wholeFont->GetAscent() - fractionFont->GetAscent();
  const int width = DrawRightText(dc, fraction, CRect(rect.left, fractionTop, rect.right, rect.bottom), fractionFont,
                                  0x2 | 0x20);  // DT_RIGHT | DT_SINGLELINE, from the top
  DrawRightText(dc, whole, CRect(rect.left, rect.top, rect.right - width - kPricePartsGap, rect.bottom), wholeFont);
}

}  // namespace

int DrawRightText(CDC* dc, const std::string& text, const CRect& rect, CFont* font, unsigned format) {
  FontScope scope(dc, font);
  dc->DrawText(text, rect, format);
  return dc->GetTextExtent(text).cx;
}

void DrawNumberAndUnit(CDC* dc, const std::string& number, const std::string& unit, const CRect& rect,
                       CFont* numberFont, CFont* unitFont) {
  CRect r = rect;
  if (!unit.empty()) r.right -= DrawRightText(dc, unit, r, unitFont);
  DrawRightText(dc, number, r, numberFont);
}

void DrawMissingValue(CDC* dc, const CRect& rect, COLORREF color, CFont* font) {
  dc->SetTextColor(color);
  DrawRightText(dc, kMissingValueText, rect, font);
}

int DrawPriceValue(CDC* dc, std::int64_t price, const CRect& rect, COLORREF color, CFont* font, int priceFormat,
                   bool triangle, bool useFormat, unsigned format) {
  dc->SetTextColor(color);
  std::string whole, fraction;
  SplitPriceParts(std::llabs(price), priceFormat, whole, fraction);
  const std::string text = whole + "." + fraction;
  const unsigned f = useFormat ? format : kRightFormat;
  const int width = DrawRightText(dc, text, rect, font, f);
  if (!triangle || price == 0) return width;
  const int e = ZeroWidth(dc, font);
  int textLeft = rect.right - width;
  if ((f & 0x1) != 0) textLeft = rect.left + (rect.Width() - width) / 2;
  else if ((f & 0x2) == 0) textLeft = rect.left;
  FillTriangle(dc, textLeft - 3 * e / 4, (rect.top + rect.bottom) / 2, e - 1, price > 0, color);
  return width + 2 * e;
}

void DrawPriceWithMark(CDC* dc, std::int64_t price, const CRect& rect, COLORREF color, CFont* wholeFont,
                       CFont* fractionFont, int priceFormat, int direction) {
  const int e = ZeroWidth(dc, wholeFont);
  if (direction != 0) {
    FillTriangle(dc, rect.right - 3 * e / 4, (rect.top + rect.bottom) / 2, e - 1, direction > 0,
                 GetColorScheme()[direction > 0 ? kColorRise : kColorFall]);
  }
  CRect r = rect;
  r.right -= 3 * e / 2;
  std::string whole, fraction;
  SplitPriceParts(std::llabs(price), priceFormat, whole, fraction);
  dc->SetTextColor(color);
  DrawPriceParts(dc, whole, fraction, r, wholeFont, fractionFont);
}

int DrawSplitPrice(CDC* dc, std::int64_t price, const CRect& rect, COLORREF color, CFont* wholeFont,
                   CFont* fractionFont, int priceFormat) {
  std::string whole, fraction;
  SplitPriceParts(std::llabs(price), priceFormat, whole, fraction);
  dc->SetTextColor(color);
  DrawPriceParts(dc, whole, fraction, rect, wholeFont, fractionFont);
  return TextWidth(dc, whole, wholeFont) + kPricePartsGap + TextWidth(dc, fraction, fractionFont);
}

void DrawPercentValue(CDC* dc, std::int64_t value, const CRect& rect, COLORREF color, CFont* numberFont,
                      CFont* signFont, bool numberThenSign, bool centred, unsigned format) {
  dc->SetTextColor(color);
  const double d = static_cast<double>(value) * 0.01;
  const double a = std::abs(d);
  // Two decimals are the stored hundredths as they stand; one decimal is rounded as printf rounds.
  const std::uint64_t hundredths = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string plain = a > 99.99 ? fmt::format("{:.1f}", a) : FixedPointText(hundredths, 2);
  // One sign rule in every layout, that of the change in percent: a rise "+", a fall "-".
  const std::string text = d == 0 ? plain : (value > 0 ? "+" : "-") + plain;
  if (centred || numberThenSign) {
    const int numberWidth = TextWidth(dc, text, numberFont);
    const int signWidth = TextWidth(dc, "%", signFont);
    int left = rect.left;
    if (centred) left = rect.left + (rect.Width() - numberWidth - signWidth) / 2;
    const unsigned numberFormat = centred ? format : (0x0 | 0x4 | 0x20);
    DrawRightText(dc, text, CRect(left, rect.top, left + numberWidth, rect.bottom), numberFont, numberFormat);
    DrawRightText(dc, "%", CRect(left + numberWidth, rect.top, rect.right, rect.bottom), signFont, 0x0 | 0x4 | 0x20);
    return;
  }
  DrawNumberAndUnit(dc, text, "%", rect, numberFont, signFont);
}

void DrawDirectionMark(CDC* dc, std::int64_t a, int direction, const CRect& rect, COLORREF color, CFont* digitFont,
                       CFont* fractionFont, std::uint32_t id, bool showOddLots) {
  const int e = ZeroWidth(dc, digitFont);
  const int cx = rect.right - 3 * e / 4;
  const int cy = (rect.top + rect.bottom) / 2;
  if (direction != 0) {
    FillTriangle(dc, cx, cy, e - 1, direction > 0, GetColorScheme()[direction > 0 ? kColorRise : kColorFall]);
  } else {
    dc->FillSolidRect(cx - e / 2, cy, std::max(1, e - 1), 2, GetColorScheme()[kColorFlat]);
  }
  CRect r = rect;
  r.right -= 3 * e / 2;
  dc->SetTextColor(color);
  if (IsIndexId(id) || IsBondId(id) || id / 1000000 == 4) {
    DrawRightText(dc, fmt::format_int(a).str(), r, digitFont);
    return;
  }
  if (showOddLots && fractionFont != nullptr && a < 10000 && a % 100 != 0) {
    DrawNumberAndUnit(dc, fmt::format_int(a / 100).str(), "." + DigitsOf(a % 100, 2), r, digitFont, fractionFont);
    return;
  }
  DrawRightText(dc, fmt::format_int(a / 100).str(), r, digitFont);
}

int DrawVolumeValue(CDC* dc, std::int64_t a, const CRect& rect, COLORREF color, CFont* digitFont, CFont* fractionFont,
                    bool raw, bool showOddLots) {
  dc->SetTextColor(color);
  if (raw) return DrawRightText(dc, fmt::format_int(a).str(), rect, digitFont);
  CRect r = rect;
  int width = 0;
  std::int64_t whole = (a + 50) / 100;
  if (showOddLots) {
    whole = a / 100;
    if (a % 100 != 0) {
      width = DrawRightText(dc, "." + DigitsOf(a % 100, 2), r, fractionFont);
      r.right -= width;
    }
  }
  return width + DrawRightText(dc, fmt::format_int(whole).str(), r, digitFont);
}

void DrawBigNumber(CDC* dc, std::int64_t value, const CRect& rect, COLORREF color, CFont* numberFont,
                   CFont* unitFont) {
  if (value == 0) {
    DrawMissingValue(dc, rect, color, numberFont);
    return;
  }
  dc->SetTextColor(color);
  std::string number, unit;
  FormatBigNumber(value, number, unit);
  DrawNumberAndUnit(dc, number, unit, rect, numberFont, unitFont);
}

int MeasurePriceWidth(CDC* dc, std::int64_t price, CFont* wholeFont, CFont* fractionFont, int priceFormat) {
  std::string whole, fraction;
  SplitPriceParts(std::llabs(price), priceFormat, whole, fraction);
  return TextWidth(dc, whole, wholeFont) + kPricePartsGap + TextWidth(dc, fraction, fractionFont);
}
