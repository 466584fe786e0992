/*
 * Paints one table cell: finds the stock or board behind an id, reads one field of it and draws it
 * in the style of the field's display class. DrawField is the entry and passes the open/close
 * word, the text fields (class 0) and the remaining classes to one private method each. DrawNumber
 * settles the value first, then a switch over the class picks colour, scale and layout, sharing a
 * few lambdas. The public members are the input and have to be set before drawing, which leaves
 * them unchanged. Values arrive as integers, and the divisors in the cases undo the scale of each
 * class.
 */
#include "core/paint/FieldCell.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "core/boards/Board.h"
#include "core/boards/BoardList.h"
#include "core/boards/BoardStats.h"
#include "core/format/ValueFormat.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/CellFonts.h"
#include "core/paint/ValueDraw.h"
#include "core/streams/TextHelpers.h"
#include "core/util/ColorScheme.h"
#include "platform/base/Encoding.h"
#include "platform/ui/Dc.h"

namespace {

constexpr unsigned kCentreFormat = 0x1 | 0x4 | 0x20;  // DT_CENTER | DT_VCENTER | DT_SINGLELINE
// Left alignment has no bit of its own: with neither 0x1 nor 0x2 set the text starts at the left
// edge.
constexpr unsigned kLeftFormat = 0x4 | 0x20;
// This volume and the open interest change below are the two inputs of DrawOpenClose.
constexpr int kFieldCurrentVolume = 507;
constexpr int kFieldOpenInterestChange = 512;
constexpr int kFieldReportDate = 1103;
constexpr int kFieldOpenClose = -705;

COLORREF Scheme(int entry) { return GetColorScheme()[entry]; }

COLORREF DirectionColor(std::int64_t v) { return Scheme(v > 0 ? kColorRise : (v < 0 ? kColorFall : kColorFlat)); }

// The GBK bytes of text cut to at most maxBytes, never inside a character.
std::string CutToBytes(const std::string& text, int maxBytes) {
  const std::string gbk = Utf8ToGbk(text);
  // Text that fits is returned as it came, without a conversion to GBK and back.
  if (static_cast<int>(gbk.size()) <= maxBytes) return text;
  std::size_t n = 0;
  while (n < gbk.size()) {
    // A lead byte counts together with its second byte, so three two-byte characters under a limit
    // of 5 stop at 4 bytes. A lead byte with nothing after it counts as one, which keeps the index
    // inside the string.
    const std::size_t step = IsGbkLeadByte(static_cast<unsigned char>(gbk[n])) && n + 1 < gbk.size() ? 2 : 1;
    if (static_cast<int>(n + step) > maxBytes) break;
    n += step;
  }
  return GbkToUtf8(gbk.substr(0, n));
}

}  // namespace

void CFieldCell::SetRect(int left, int top, int right, int bottom) { rect = CRect(left, top, right, bottom); }

CFontFamily CFieldCell::Fonts() const { return GetCellFonts().GetFamily(fontKind, bold != 0); }

// Unlike DrawField this neither fills the ground nor sets the background mode; both stay as the
// caller left them.
void CFieldCell::DrawText(CDC* dc, const std::string& text, unsigned format, std::uint8_t colorMode) {
  std::string caption = text;
  if (caption.empty()) caption = boardFlag != 0 ? GetBoardFieldName(fieldId) : GetFieldName(fieldId);
  if (caption.empty()) return;
  dc->SetTextColor(Scheme(colorMode == 255 ? kColorRise : (colorMode == 1 ? kColorFall : kColorText)));
  const CFontFamily list = GetCellFonts().GetFamily(0, bold != 0);
  // Kinds 1 and 2 use the text font of their own family; other kinds use the list family.
  CFont* font = fontKind == 1 || fontKind == 2 ? Fonts().text : list.text;
  DrawRightText(dc, caption, rect, font, format);
}

void CFieldCell::DrawField(CDC* dc, bool erase, bool useCellFormat) {
  // Erasing comes before the lookup, so a cell whose stock or board is not found ends up blank
  // instead of keeping its old content.
  if (erase) dc->FillSolidRect(&rect, Scheme(0));
  dc->SetBkMode(TRANSPARENT);
  const CGoods* goods = nullptr;
  const CBoard* board = nullptr;
  if (boardFlag != 0) board = BoardList().BlockFind(id);
  else goods = stock != nullptr ? stock : GoodsFind(id);
  // Past this line exactly one of the two pointers is set. DrawNumber relies on it when it reads
  // the board's statistic after testing only goods.
  if (goods == nullptr && board == nullptr) return;
  // Tested before the display class, because the word is worked out from two other fields and not
  // from a value of this one.
  if (goods != nullptr && fieldId == kFieldOpenClose) {
    DrawOpenClose(dc, *goods);
    return;
  }
  const int displayClass = board != nullptr ? GetBoardFieldDisplayClass(fieldId) : GetFieldDisplayClass(fieldId);
  if (displayClass == 0) DrawTextField(dc, goods, board, useCellFormat);
  else DrawNumber(dc, goods, board, useCellFormat);
}

void CFieldCell::DrawOpenClose(CDC* dc, const CGoods& goods) {
  const int direction = goods.quoteFlag;
  // Without a buying or selling side there is no word to choose, so the cell stays empty.
  if (direction == 0) return;
  const std::int64_t a = goods.GetFieldValue(kFieldCurrentVolume);
  const std::int64_t b = goods.GetFieldValue(kFieldOpenInterestChange);
  // The volume is opens plus closes and the interest change is opens minus closes, so half their
  // sum and half their difference give the two parts. A volume of 100 with a change of 20 gives 60
  // opened and 40 closed; the + 1 rounds an odd positive sum up.
  const std::int64_t opens = (a + b + 1) / 2;
  const std::int64_t closes = (a - b + 1) / 2;
  const bool buyer = direction > 0;
  const char* text = nullptr;
  // The one-sided trades are taken out first, so the later branches compare two nonzero parts.
  // With 60 opened and 40 closed a buyer gets "多开" and a seller "空开".
  if (opens == 0) text = "双平";
  else if (closes == 0) text = "双开";
  else if (opens == closes) text = buyer ? "多换" : "空换";
  else if (opens > closes) text = buyer ? "多开" : "空开";
  else text = buyer ? "空平" : "多平";
  dc->SetTextColor(Scheme(buyer ? kColorRise : kColorFall));
  DrawRightText(dc, text, rect, Fonts().text);
}

void CFieldCell::DrawTextField(CDC* dc, const CGoods* goods, const CBoard* board, bool useCellFormat) {
  const CFontFamily fonts = Fonts();
  int colorEntry = fieldId == -701 || fieldId == -702 || fieldId == -703 ? 8 : 6;
  // A colour set on the cell wins over the entry chosen by the field; -1 means none is set.
  dc->SetTextColor(textColor != -1 ? static_cast<COLORREF>(textColor) : Scheme(colorEntry));
  std::string text;
  if (board != nullptr) {
    CFont* old = dc->SelectObject(fonts.digit);
    // Board names are cut by width, counting each GBK byte as one digit wide: 50 pixels with
    // digits of 8 hold 6 bytes, or three two-byte characters. The minimum of 1 keeps the division
    // below from dividing by zero.
    const int zero = std::max<int>(1, dc->GetTextExtent("0").cx);
    dc->SelectObject(old);
    text = CutToBytes(board->GetName(), rect.Width() / zero);
  } else {
    text = FormatStockField(0, goods->GetId(), fieldId, CompactNumber());
  }
  if (text.empty()) return;
  unsigned format = fieldId == -702 ? kRightFormat : kLeftFormat;
  // The cell's format replaces both defaults, including the right alignment of field -702.
  if (useCellFormat) format = textFormat;
  DrawRightText(dc, text, rect, fonts.text, format);
}

// Needs goods or board to be non-null. Only some classes pass the cell's format on; the others
// keep their own alignment even when useCellFormat is set. A class without a case draws nothing.
void CFieldCell::DrawNumber(CDC* dc, const CGoods* goods, const CBoard* board, bool useCellFormat) {
  const CFontFamily fonts = Fonts();
  const int displayClass = board != nullptr ? GetBoardFieldDisplayClass(fieldId) : GetFieldDisplayClass(fieldId);
  std::int64_t v = preset.GetValue();
  // A nonzero preset is drawn as it is. A preset of 0 counts as absent and the own value is read,
  // unless presetGiven says the 0 is meant.
  if (v == 0 && !presetGiven) v = goods != nullptr ? goods->GetFieldValue(fieldId) : board->GetStat(fieldId).GetValue();
  // For a board its own id goes into the price format and lot size lookups in place of a security
  // id.
  const std::uint32_t secId = goods != nullptr ? goods->GetId() : id;
  const unsigned ownFormat = useCellFormat ? textFormat : kRightFormat;
  const bool oddLots = GetShowOddLots();
  auto missing = [&](COLORREF color) { DrawMissingValue(dc, rect, color, fonts.digit); };
  auto right = [&](const std::string& text, COLORREF color, unsigned format = kRightFormat) {
    dc->SetTextColor(color);
    DrawRightText(dc, text, rect, fonts.digit, format);
  };
  // A scaled number with its unit word; one text in the cell's format when asked.
  auto scaled = [&](std::int64_t value, COLORREF color, const std::string& unitWord) {
    std::string number, unit;
    FormatBigNumber(value, number, unit);
    // The class's word follows the scale word that FormatBigNumber chose, so both end up in one
    // unit text.
    unit += unitWord;
    dc->SetTextColor(color);
    if (useCellFormat) DrawRightText(dc, number + unit, rect, fonts.digit, textFormat);
    else DrawNumberAndUnit(dc, number, unit, rect, fonts.digit, fonts.text);
  };
  // The number right-aligned left of a circled quarter mark.
  auto withQuarter = [&](const std::string& text, COLORREF color) {
    dc->SetTextColor(color);
    // A board has no report date here; its mark is empty and the number then uses the full width.
    const std::string mark = goods != nullptr ? QuarterMark(goods->GetFieldValue(kFieldReportDate)) : std::string();
    DrawNumberAndUnit(dc, text, mark, rect, fonts.digit, fonts.text);
  };
  const int priceFormat = GetPriceFormat(secId);
  switch (displayClass) {
    case 1:
    case 44: {
      COLORREF color = Scheme(kColorFlat);
      if (goods != nullptr && displayClass == 1) {
        // The clamp keeps a negative value from turning into a huge unsigned price that would
        // compare as a rise.
        const std::int8_t d = PriceDirection(goods->GetRefPrice(), static_cast<std::uint32_t>(std::max<std::int64_t>(v, 0)));
        color = Scheme(d > 0 ? kColorRise : (d < 0 ? kColorFall : kColorFlat));
      }
      // Tested after the colour is chosen, so the missing mark wears the same colour as a price
      // would.
      if (v <= 0) return missing(color);
      DrawPriceValue(dc, v, rect, color, fonts.digit, priceFormat, false, true, ownFormat);
      return;
    }
    case 5:
      if (v == 0) return missing(Scheme(kColorFlat));
      // DrawPriceValue prints the magnitude only; the triangle and the colour carry the sign of
      // the change.
      DrawPriceValue(dc, v, rect, DirectionColor(v), fonts.digit, priceFormat, true, false, kRightFormat);
      return;
    case 6:
      // A stock without a reference price has no base for a percentage, so the value is not shown
      // even when it is nonzero.
      if (v == 0 || (goods != nullptr && goods->GetRefPrice() == 0)) return missing(Scheme(kColorFlat));
      // The cell's format switches to the centred layout, where number and sign are placed as one
      // pair; otherwise the sign stands at the right edge.
      DrawPercentValue(dc, v, rect, DirectionColor(v), fonts.digit, fonts.small, false, useCellFormat, textFormat);
      return;
    case 7:
      if (v == 0) return missing(Scheme(kColorFlat));
      DrawPercentValue(dc, v, rect, DirectionColor(v), fonts.digit, fonts.small, false, false, kRightFormat);
      return;
    case 2:
    case 30: {
      const COLORREF color = Scheme(displayClass == 2 ? 14 : 15);
      if (v == 0) return missing(color);
      // Lots are worked out before the scaling, so the scale word refers to lots and not to
      // shares.
      const std::int64_t lots = SharesToLots(v, secId);
      if (numberStyle == 1) return right(fmt::format("{}", lots), color);
      scaled(lots, color, numberStyle == 2 ? "手" : "");
      return;
    }
    case 3:
    case 56: {
      const COLORREF color = Scheme(displayClass == 3 ? 16 : 52);
      if (v == 0) return missing(color);
      if (numberStyle == 1) {
        const double d = static_cast<double>(v);
        // The stored amount is in thousandths of a yuan. The plain style shows hundred millions
        // for an index and ten thousands otherwise: 12345000000 becomes "1234.5" for a stock.
        return right(IsIndexId(secId) ? fmt::format("{:.2f}", d * 0.00000000001) : fmt::format("{:.1f}", d * 0.0000001),
                     color);
      }
      // Rounds thousandths to whole yuan, half up: 1499 gives 1 and 1500 gives 2.
      scaled((v + 500) / 1000, color, numberStyle == 2 ? "元" : "");
      return;
    }
    case 4:
      if (v == 0) return missing(Scheme(15));
      // The side comes from the stock's quote flag; a board passes 0 and gets a flat bar in place
      // of a triangle.
      DrawDirectionMark(dc, v, goods != nullptr ? goods->quoteFlag : 0, rect, Scheme(15), fonts.digit, fonts.small,
                        secId, oddLots);
      return;
    case 8:
      if (v == 0) return missing(Scheme(kColorFlat));
      // The sign is taken off before the conversion and shows only in the colour.
      scaled(SharesToLots(std::llabs(v), secId), DirectionColor(v), "");
      return;
    case 9:
      if (v == 0) return missing(Scheme(15));
      return right(fmt::format("{:.2f}", static_cast<double>(v) * 0.01), Scheme(15));
    case 10:
    case 11: {
      const COLORREF color = Scheme(displayClass == 10 ? kColorFall : kColorRise);
      if (v == 0) return missing(color);
      return right(fmt::format("{}", SharesToLots(v, secId)), color);
    }
    // Classes 12 to 14 print a zero as "0" instead of the missing mark, and the fixed colour of
    // the class takes the place of a sign.
    case 12: return right(fmt::format("{}", std::llabs(v)), Scheme(kColorRise));
    case 13: return right(fmt::format("{}", std::llabs(v)), Scheme(kColorFall));
    case 14: return right(fmt::format("{}", std::llabs(v)), Scheme(kColorFlat));
    case 15:
    case 21:
    case 45:
    case 55: {
      if (v == 0) return missing(Scheme(kColorFlat));
      // Class 21 keeps the text colour already set on the device context; the other three replace
      // it below.
      COLORREF color = dc->GetTextColor();
      if (displayClass == 15 || displayClass == 55) color = DirectionColor(v);
      if (displayClass == 45) color = Scheme(kColorFlat);
      if (displayClass == 55) color = Scheme(52);
      const std::int64_t a = std::llabs(v);
      // Class 21 holds millionths, the others hundredths. The sign is printed apart because whole
      // division loses it: -5 has a whole part of 0 and still has to read "-0.05".
      const std::string text = displayClass == 21
                                   ? fmt::format("{}{:.2f}", v < 0 ? "-" : "", static_cast<double>(a) * 0.000001)
                                   : fmt::format("{}{}.{:02}", v < 0 ? "-" : "", a / 100, a % 100);
      if (displayClass == 15 || displayClass == 21) return withQuarter(text, color);
      return right(text, color);
    }
    case 16:
    case 60: {
      const COLORREF color = Scheme(displayClass == 16 ? 15 : 52);
      if (v == 0) return missing(color);
      return right(fmt::format("{:.2f}%", static_cast<double>(v) * 0.01), color, ownFormat);
    }
    case 17:
      if (v == 0) return missing(Scheme(15));
      // Here the sign of the value itself gives the direction. The null fraction font turns the
      // odd-lot digits off in DrawDirectionMark, so 250 shares of an ordinary stock show as 2
      // although the last argument is true.
      DrawDirectionMark(dc, std::llabs(v), v > 0 ? 1 : -1, rect, Scheme(15), fonts.digit, nullptr, secId, true);
      return;
    case 18: return right(goods != nullptr ? goods->GetCodeText() : fmt::format("{}", id), Scheme(7));
    case 19: {
      // The value is itself a security id. A value of 0 or less is not looked up, and an unknown
      // id leaves the cell empty.
      const CGoods* named = v > 0 ? GoodsFind(static_cast<std::uint32_t>(v)) : nullptr;
      if (named != nullptr) right(named->GetName(), Scheme(6));
      return;
    }
    case 20: {
      const CGoods* coded = GoodsFind(static_cast<std::uint32_t>(v));
      if (coded != nullptr) right(coded->GetCodeText(), Scheme(7));
      return;
    }
    case 22:
    case 23:
    case 24:
    case 25:
    case 57:
    case 59:
    case 61: {
      COLORREF color = Scheme(52);
      if (displayClass == 23) color = Scheme(14);
      if (displayClass == 22 || displayClass == 24) color = Scheme(16);
      if (displayClass == 25) color = DirectionColor(v);
      if (v == 0) return missing(color);
      std::string unitWord;
      // Field ids can be negative, and so can their remainder: -1036 % 1000 is -36, which abs
      // brings back to 36.
      if (numberStyle == 3) unitWord = std::abs(fieldId % 1000) == 36 ? "户" : (displayClass == 23 ? "股" : "元");
      scaled(v, color, unitWord);
      return;
    }
    // The value is a packed date of the form yyyymmdd, taken apart by division into year, month
    // and day.
    case 26: return right(fmt::format("{}/{:02}/{:02}", v / 10000, v % 10000 / 100, v % 100), Scheme(9));
    case 31:
      if (v != 0) right(fmt::format("{}", v), Scheme(7));
      return;
    case 32: {
      if (v == 0) return;
      if (GetLotSize(secId) == 1) return right(fmt::format("{}", v), Scheme(15));
      // Hundredths of a lot are rounded to tenths: 1255 gives 126, drawn as "12.6". With a lot
      // size of 1 the value is printed whole above.
      const std::int64_t q = (v + 5) / 10;
      return right(fmt::format("{}.{}", q / 10, q % 10), Scheme(15));
    }
    case 33:
      if (v == 0) return missing(DirectionColor(v));
      scaled(v, DirectionColor(v), "元");
      return;
    case 34: {
      // low part in rise, "/" in flat, high part in fall; the high part rightmost.
      const std::string low = fmt::format("{}", static_cast<std::uint32_t>(v) & 0xFFFF);
      const std::string high = fmt::format("{}", (static_cast<std::uint32_t>(v) >> 16) & 0xFFFF);
      CRect r = rect;
      dc->SetTextColor(Scheme(kColorFall));
      // Each call returns the width it used, and the right edge moves in by that much for the next
      // part. A value of 0x00020003 therefore reads "3/2", drawn from right to left.
      r.right -= DrawRightText(dc, high, r, fonts.digit);
      dc->SetTextColor(Scheme(kColorFlat));
      r.right -= DrawRightText(dc, "/", r, fonts.digit);
      dc->SetTextColor(Scheme(kColorRise));
      DrawRightText(dc, low, r, fonts.digit);
      return;
    }
    case 35: return right(fmt::format("{}", v), Scheme(8));
    case 36: return right(fmt::format("{:.3f}", static_cast<double>(v) * 0.001), DirectionColor(v));
    case 37: {
      if (v == 0) return;
      std::string text = v > 0 ? "B" : "S";
      // One unit shows as the letter, more as their count: -1 gives "S" and -3 gives "3". The sign
      // then survives only in the ground and text colours.
      if (std::llabs(v) > 1) text = fmt::format("{}", std::llabs(v));
      dc->FillSolidRect(&rect, Scheme(v > 0 ? kColorRise : kColorFall));
      return right(text, v > 0 ? RGB(0xFF, 0xFF, 0x40) : RGB(0x00, 0x00, 0xE1), kCentreFormat);
    }
    case 41:
    case 43: {
      const COLORREF color = Scheme(displayClass == 41 ? 14 : 16);
      if (v == 0) return missing(color);
      // The value counts hundredths of the unit printed behind it: 12345 in class 41 reads
      // "123.45亿".
      const double d = static_cast<double>(static_cast<std::uint64_t>(v)) * 0.01;
      return right(fmt::format("{:.2f}{}", d, displayClass == 41 ? "亿" : "万亿"), color);
    }
    case 53:
    case 54: {
      dc->SetTextColor(Scheme(kColorText));
      CFont* font = fontKind != 0 ? GetCellFonts().GetFamily(1, bold != 0).text : GetCellFonts().GetFamily(0, bold != 0).text;
      std::string text;
      // The second decimal is cut off, not rounded: 875 gives "8.7".
      if (displayClass == 53) text = fmt::format("{}.{}", v / 100, v % 100 / 10);
      else if (goods != nullptr) text = goods->GetGradeText() + (goods->GetGrade() % 3 == 2 ? " " : "");
      DrawRightText(dc, text, rect, font, kCentreFormat);
      return;
    }
    case 58: return right(FormatScaledInt64(v, 1000000), Scheme(52));
    default: return;
  }
}
