#include "core/util/Period.h"

#include "core/goods/SecurityId.h"
#include "core/util/Date.h"

#include <fmt/format.h>

const std::array<PeriodPair, 13> PeriodTable = {{
    {3, 1}, {3, 5}, {3, 15}, {3, 30}, {3, 60},
    {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6},
    {3, -1}, {4, -1},
}};

std::uint16_t& LastChartKind() {
  static std::uint16_t kind = 2;
  return kind;
}

std::int16_t& LastChartPeriod() {
  static std::int16_t period = 0;
  return period;
}

int FindPeriodRow(int code, int multiplier) {
  for (std::size_t i = 0; i < PeriodTable.size(); ++i) {
    if (PeriodTable[i].code == code && PeriodTable[i].multiplier == multiplier) return static_cast<int>(i);
  }
  return -1;
}

std::string GetPeriodName(int code, int multiplier) {
  if (code == kPeriodTick) return "分笔线";
  if (code == kPeriodMinute) {
    if (multiplier > 0) return fmt::format("{}分钟", multiplier);
    return multiplier == -1 ? "多分钟" : "";
  }
  if (code == kPeriodDay) {
    switch (multiplier) {
      case 1: return "日线";
      case 2: return "周线";
      case 3: return "月线";
      case 4: return "季线";
      case 5: return "半年线";
      case 6: return "年线";
      case -1: return "多日线";
      default: return "";
    }
  }
  return "";
}

namespace {

bool SameWeek(std::uint32_t a, std::uint32_t b) {
  std::int64_t da = DateToDayNumber(a) - DayOfWeek(a);
  std::int64_t db = DateToDayNumber(b) - DayOfWeek(b);
  return da == db;
}

// Same year and same (month − 1) / months-per-part.
bool SamePart(std::uint32_t a, std::uint32_t b, unsigned months) {
  return a / 10000 == b / 10000 && (a / 100 % 100 - 1) / months == (b / 100 % 100 - 1) / months;
}

}  // namespace

bool IsSamePeriodDate(std::uint32_t a, std::uint32_t b, int kind) {
  if (a == b) return true;
  switch (kind) {
    case kSameWeek: return SameWeek(a, b);
    case kSameMonth: return SamePart(a, b, 1);
    case kSameQuarter: return SamePart(a, b, 3);
    case kSameYear: return a / 10000 == b / 10000;
    default: return false;
  }
}

bool IsSamePeriod(std::uint32_t a, std::uint32_t b, int code, int multiplier, unsigned market) {
  if (a == b) return true;
  if (code == kPeriodDay) {
    switch (multiplier) {
      case 2: return SameWeek(a, b);
      case 3: return SamePart(a, b, 1);
      case 4: return SamePart(a, b, 3);
      case 5: return SamePart(a, b, 6);
      case 6: return a / 10000 == b / 10000;
      default: return false;
    }
  }
  if (code == kPeriodMinute && multiplier > 1 && a / 10000 == b / 10000) {
    int ia = TimeToMinute(static_cast<int>(a % 10000), market);
    int ib = TimeToMinute(static_cast<int>(b % 10000), market);
    return ia / multiplier == ib / multiplier;
  }
  return false;
}

int GetPeriodRange(std::uint32_t value, int currentCode, int currentMultiplier, int targetCode,
                   int targetMultiplier, std::uint32_t& start, std::uint32_t& end) {
  start = 0;
  end = 0;
  if (targetCode < currentCode || (targetCode == currentCode && currentMultiplier >= targetMultiplier)) {
    return -1;
  }
  if (targetCode == kPeriodMinute) {
    end = value;
    std::uint32_t hhmm = value % 10000;
    int total = static_cast<int>(hhmm / 100 * 60 + hhmm % 100) - targetMultiplier;
    if (total < 0) total = 0;
    start = value - hhmm + static_cast<std::uint32_t>(total / 60 * 100 + total % 60);
    return 0;
  }
  if (targetCode != kPeriodDay) return -1;
  std::uint32_t year = value / 10000 * 10000;
  std::uint32_t month = value / 100 % 100;
  switch (targetMultiplier) {
    case 2: {
      std::int64_t monday = DateToDayNumber(value) - DayOfWeek(value);
      start = DayNumberToDate(monday);
      end = DayNumberToDate(monday + 6);
      break;
    }
    case 3:
      start = value / 100 * 100 + 1;
      end = value / 100 * 100 + 31;
      break;
    case 4: {
      std::uint32_t first = (month - 1) / 3 * 3 + 1;
      start = year + first * 100 + 1;
      end = year + (first + 2) * 100 + 31;
      break;
    }
    case 5:
      start = year + (month <= 6 ? 101 : 701);
      end = year + (month <= 6 ? 631 : 1231);
      break;
    case 6:
      start = year + 101;
      end = year + 1231;
      break;
    default:
      start = end = value;
      break;
  }
  if (currentCode != kPeriodDay) {
    start = start % 1000000 * 10000 + 930;
    end = end % 1000000 * 10000 + 1500;
  }
  return 0;
}
