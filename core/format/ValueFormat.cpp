/*
 * Turns stored integers into the text shown for stocks and boards. FormatStockField finds the
 * stock or board, asks for the field's display class, chooses between the preset and the own
 * value, and hands the number to one of the helpers. The unit of a number follows from its display
 * class, so a helper must be given the scale it expects. The odd-lot switch is the only state
 * changed here, and it is atomic because setter and formatter may run on different threads.
 */
#include "core/format/ValueFormat.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdlib>

#include "core/boards/Board.h"
#include "core/boards/BoardList.h"
#include "core/boards/BoardStats.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/TextHelpers.h"

namespace {

std::atomic<bool> g_showOddLots{false};

constexpr int kFieldReportDate = 1103;

std::int64_t Abs(std::int64_t v) { return v < 0 ? -v : v; }

std::string TenThousands(std::int64_t v) {
  std::string number, unit;
  FormatInTenThousands(v, number, unit);
  return number + unit;
}

bool IsIndexOrBond(std::uint32_t id) { return IsIndexId(id) || IsBondId(id); }

std::string TextField(const CGoods* goods, const CBoard* board, int field) {
  // A board has its name as its only text, whatever the field; goods is null in that case.
  if (board != nullptr) return board->GetName();
  switch (field) {
    case -701: return goods->englishName;
    case -702: return goods->GetStatusLetters();
    case -703: return goods->GetPhaseName();
    case -704: return goods->GetIndustryName();
    default: return goods->GetName();
  }
}

std::string PerHundred(std::int64_t v) {
  // Zero would take the minus branch, so the caller returns the missing text for it first.
  if (v > 0) return FixedPointText(static_cast<std::uint64_t>(v), 2);
  return "-" + FixedPointText(static_cast<std::uint64_t>(Abs(v)), 2);
}

}  // namespace

void AppendDigits(std::string& to, std::uint64_t v, int minDigits) {
  const fmt::format_int digits(v);
  // Pads but never cuts: (5, 2) gives "05", (123, 2) gives "123".
  if (const int n = static_cast<int>(digits.size()); n < minDigits) to.append(static_cast<std::size_t>(minDigits - n), '0');
  to.append(digits.data(), digits.size());
}

std::string FixedPointText(std::uint64_t v, int decimals) {
  std::uint64_t scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  std::string text;
  AppendDigits(text, v / scale);
  text += '.';
  // The remainder needs its leading zeros: (1205, 2) splits into 12 and 5 and must read "12.05",
  // not "12.5".
  AppendDigits(text, v % scale, decimals);
  return text;
}

void SetShowOddLots(bool show) { g_showOddLots.store(show); }
bool GetShowOddLots() { return g_showOddLots.load(); }

void FormatBigNumber(std::int64_t value, std::string& number, std::string& unit) {
  number.clear();
  unit.clear();
  std::uint64_t v = static_cast<std::uint64_t>(value);
  if (value < 0) {
    number = "-";
    // Negating in unsigned arithmetic also covers the smallest 64-bit value, whose magnitude does
    // not fit the signed type.
    v = 0 - v;
  }
  if (v < 100000) {
    AppendDigits(number, v);
    return;
  }
  struct Step {
    std::uint64_t bound, divisor;
    int decimals;
    const char* unit;
  };
  // Bounds ascend and the first one above v wins. 1,234,567 falls under 10,000,000: (1,234,567 +
  // 500) / 1,000 = 1,235, shown with one decimal as 123.5万. The step is chosen before rounding, so
  // 999,999 keeps two decimals and reads 100.00万.
  static constexpr Step kSteps[] = {
      {1000000, 100, 2, "万"},          {10000000, 1000, 1, "万"},           {100000000, 10000, 0, "万"},
      {1000000000, 100000, 3, "亿"},    {10000000000, 1000000, 2, "亿"},     {100000000000, 10000000, 1, "亿"},
      {UINT64_MAX, 100000000, 0, "亿"},
  };
  for (const Step& s : kSteps) {
    if (v >= s.bound && s.bound != UINT64_MAX) continue;
    const std::uint64_t b = (v + s.divisor / 2) / s.divisor;
    if (s.decimals == 0) AppendDigits(number, b);
    else number += FixedPointText(b, s.decimals);
    unit = s.unit;
    return;
  }
}

void FormatInTenThousands(std::int64_t value, std::string& number, std::string& unit) {
  const std::uint64_t v = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  // The sign is written separately because the whole part may be 0: -5,000 becomes "-0.50".
  // 123,456 gives 12 and 3,456 / 100 = 34, so "12.34".
  number = fmt::format("{}{}.{:02}", value < 0 ? "-" : "", v / 10000, v % 10000 / 100);
  unit.clear();
}

std::string FormatPrice(std::int64_t price, bool threeDecimals) {
  std::int64_t p = Abs(price);
  // Prices are thousandths, rounded half up to hundredths: 12,345 becomes 12,350 and reads
  // "12.35", against "12.345" with three decimals.
  if (!threeDecimals) p = (p + 5) / 10 * 10;
  if (threeDecimals) return FixedPointText(static_cast<std::uint64_t>(p), 3);
  return FixedPointText(static_cast<std::uint64_t>(p / 10), 2);
}

void SplitPriceParts(std::int64_t price, int priceFormat, std::string& whole, std::string& fraction) {
  const std::uint64_t p = static_cast<std::uint64_t>(Abs(price));
  const int decimals = priceFormat == 1 ? 3 : priceFormat == 2 ? 1 : 2;
  // Format 2 takes the price as tenths already, so only the two-decimal case divides. 12,345
  // splits into 12 and 35 in format 0, 12 and 345 in format 1, 1234 and 5 in format 2.
  const std::uint64_t units = priceFormat == 1 || priceFormat == 2 ? p : (p + 5) / 10;  // two decimals, rounded
  const std::uint64_t scale = decimals == 3 ? 1000 : decimals == 2 ? 100 : 10;
  whole.clear();
  fraction.clear();
  AppendDigits(whole, units / scale);
  AppendDigits(fraction, units % scale, decimals);
}

std::string FormatChangePercent(std::int64_t value) {
  // The value counts hundredths of a percent: 123 gives "+1.23%" and 12,340 gives "+123.4%".
  const double d = static_cast<double>(value) * 0.01;
  if (d > 99.99 || d < -99.99) return fmt::format("{:+.1f}%", d);
  return fmt::format("{:+.2f}%", d);
}

std::string FormatLots(std::int64_t a, bool indexOrBond, bool showOddLots) {
  const std::int64_t whole = indexOrBond ? a : a / 100;
  // 1,250 shares read "12.50"; from 10,000 shares on the remainder is dropped, so 12,345 reads
  // "123".
  if (showOddLots && !indexOrBond && a < 10000 && a % 100 != 0) return fmt::format("{}.{:02}", whole, a % 100);
  return fmt::format("{}", whole);
}

std::string QuarterMark(std::int64_t reportDate) {
  static constexpr const char* kMarks[] = {"①", "②", "③", "④"};
  // 20240930 gives month 9 and 9 / 3 = 3, so ③. January and February give 0 and no mark; other
  // months between quarter ends take the quarter before.
  const std::int64_t quarter = reportDate % 10000 / 100 / 3;
  return quarter >= 1 && quarter <= 4 ? kMarks[quarter - 1] : "";
}

std::string FormatStockField(int boardFlag, std::uint32_t id, int field, CompactNumber preset) {
  const CBoard* board = nullptr;
  const CGoods* goods = nullptr;
  int displayClass = 0;
  if (boardFlag != 0) {
    board = BoardList().BlockFind(id);
    // An unknown board or stock gives empty text, not the missing-value dash.
    if (board == nullptr) return {};
    displayClass = GetBoardFieldDisplayClass(field);
  } else {
    goods = GoodsFind(id);
    if (goods == nullptr) return {};
    displayClass = GetFieldDisplayClass(field);
  }
  // Class 0 fields are text, so they leave before a number is read and ignore the preset.
  if (displayClass == 0) return TextField(goods, board, field);

  std::int64_t v = preset.GetValue();
  // Zero means no preset, so a preset that is really zero also falls back to the own value.
  if (v == 0) {
    if (goods != nullptr) {
      v = goods->GetFieldValue(field);
      // For these two fields an own value of 1 counts as none; a preset of 1 is kept.
      if ((field == 610 || field == 611) && v == 1) v = 0;
    } else {
      v = board->GetStat(field).GetValue();
    }
  }
  // Boards always use two decimals.
  const bool threeDecimals = goods != nullptr && goods->IsThreeDecimalPrice();
  const std::string missing = kMissingValueText;
  auto lots = [&](std::int64_t x) { return SharesToLots(x, id); };
  switch (displayClass) {
    // A negative price counts as missing here, while class 5 shows its magnitude.
    case 1: return v <= 0 ? missing : FormatPrice(v, threeDecimals);
    case 2:
    case 30: return v == 0 ? missing : TenThousands(lots(v));
    case 3:
    // Rounded to thousands before scaling: 12,345,678 becomes 12,346 and reads "1.23".
    case 56: return v == 0 ? missing : TenThousands((v + 500) / 1000);
    case 4: return v == 0 ? missing : FormatLots(v, IsIndexOrBond(id), GetShowOddLots());
    case 5: return v == 0 ? missing : FormatPrice(Abs(v), threeDecimals);
    case 6:
      // Without a last close a stock has no base for a percentage, so even a non-zero value is
      // hidden.
      if (v == 0 || (goods != nullptr && goods->lastClose == 0)) return missing;
      return FormatChangePercent(v);
    case 7: return v == 0 ? missing : FormatChangePercent(v);
    case 8: return v == 0 ? missing : TenThousands(lots(Abs(v)));
    case 9: return v == 0 ? missing : fmt::format("{:.2f}", static_cast<double>(v) * 0.01);
    case 10:
    case 11: return v == 0 ? missing : fmt::format("{}", lots(v));
    case 12:
    case 13:
    case 14: return fmt::format("{}", Abs(v));
    case 15:
    case 45: {
      if (v == 0) return missing;
      std::string text = PerHundred(v);
      // Only this stock field carries the quarter: 35 with report date 20240630 reads "0.35②".
      if (field == -161 && goods != nullptr) text += QuarterMark(goods->GetFieldValue(kFieldReportDate));
      return text;
    }
    case 16: return v == 0 ? missing : fmt::format("{:.2f}%", static_cast<double>(v) * 0.01);
    case 17: return v == 0 ? missing : FormatLots(Abs(v), IsIndexOrBond(id), GetShowOddLots());
    case 18: return goods != nullptr ? goods->GetCodeText() : fmt::format("{}", id);
    case 19: {
      if (v <= 0) return {};
      // The value is itself a security id, and the text is that stock's name.
      const CGoods* named = GoodsFind(static_cast<std::uint32_t>(v));
      return named != nullptr ? named->GetName() : std::string();
    }
    case 20: {
      const CGoods* coded = GoodsFind(static_cast<std::uint32_t>(v));
      return coded != nullptr ? coded->GetCodeText() : std::string();
    }
    case 21: return FormatScaledInt64(v, 1000000);
    case 22:
    case 23:
    case 24:
    case 25:
    case 33: return v == 0 ? missing : TenThousands(v);
    // 20240315 reads "2024/03/15".
    case 26: return fmt::format("{}/{:02}/{:02}", v / 10000, v % 10000 / 100, v % 100);
    case 31: return v == 0 ? std::string() : fmt::format("{}", v);
    case 32: {
      if (v == 0) return {};
      if (GetLotSize(id) == 1) return fmt::format("{}", v);
      // Rounded to one decimal of a hundred: 12,345 gives 1,235 and reads "123.5".
      const std::int64_t q = (v + 5) / 10;
      return fmt::format("{}.{}", q / 10, q % 10);
    }
    default: return {};
  }
}
