/*
 * Classifies a security id by integer division, as an id is market × 1,000,000 + code, and derives
 * its names, units and session times. MinuteToTime and TimeToMinute convert between a clock time
 * and a zero-based trading minute and undo each other inside a session; AlignToBarEnd goes through
 * both. Their Hong Kong branches depend on one process-wide variant, so InitHongKongVariant has to
 * run before such minute numbers are used.
 */
#include "core/goods/SecurityId.h"

#include <fmt/format.h>

#include "platform/sys/Profile.h"

#include <algorithm>
#include <atomic>

namespace {

// Relaxed ordering is enough because the number stands alone and publishes no other data. It is 0
// until a variant is set.
std::atomic<int> g_hongKongVariant{0};

bool IsHongKongMarket(unsigned market) { return market == kMarketHongKong || market == kMarketHongKong2; }

// HH:MM plus a number of minutes, carried into hours.
int TimePlus(int hour, int minute, int offset) {
  // Goes through minutes since midnight: 9:31 plus 119 is 571 + 119 = 690, which gives 1130.
  int total = hour * 60 + minute + offset;
  return total / 60 * 100 + total % 60;
}

}  // namespace

// Matches Shanghai codes 000000 to 000999 and Shenzhen codes 399000 to 399999.
bool IsIndexId(SecurityId id) { return id / 1000 == 0 || id / 1000 == 1399; }

// The index test comes first because Shanghai index ids would otherwise pass the id < 300000 test.
// In Shenzhen the groups 110 to 113 are the codes 100000 to 139999.
bool IsBondId(SecurityId id) {
  if (IsIndexId(id)) return false;
  if (id < 1000000) return id < 300000;
  unsigned group = id / 10000;
  return group >= 110 && group <= 113;
}

bool IsWarrantId(SecurityId id) { return id / 10000 == 58 || id / 10000 == 103; }

// The groups hold the market digits too: 2, 5 and 9 are Shanghai codes by first digit, 11 is
// Shenzhen codes starting with 1, and 103 is Shenzhen 030000 to 039999.
bool IsThreeDecimalPrice(SecurityId id) {
  unsigned group = id / 100000;
  return group == 2 || group == 5 || group == 9 || group == 11 || id / 10000 == 103 ||
         MarketOf(id) == kMarketHongKong2;
}

bool IsHongKongId(SecurityId id) { return MarketOf(id) == kMarketHongKong; }
bool IsFuturesId(SecurityId id) { return MarketOf(id) == kMarketFutures; }
bool IsNotSectorBoardId(SecurityId id) { return id < 2001000 || id > 2003999; }

std::string GetMarketName(unsigned market) {
  switch (market) {
    case kMarketShanghai: return "上海";
    case kMarketShenzhen: return "深圳";
    case kMarketBoard: return "板块";
    case kMarketHongKong: return "H股";
    case kMarketFutures: return "股指期货";
    default: return "";
  }
}

std::string GetMarketFolder(unsigned market) {
  switch (market) {
    case kMarketShanghai: return "shase";
    case kMarketShenzhen: return "sznse";
    case kMarketBoard: return "pk";
    case kMarketHongKong: return "hk";
    case kMarketFutures: return "gzqh";
    default: return "";
  }
}

std::string GetMarketPrefix(unsigned market) {
  switch (market) {
    case kMarketShanghai: return "sh";
    case kMarketShenzhen: return "sz";
    case kMarketBoard: return "pk";
    case kMarketHongKong: return "hk";
    case kMarketFutures: return "qh";
    default: return "";
  }
}

// The width is a minimum, not a limit: Hong Kong code 700 becomes HK0700, while 12345 keeps its
// five digits.
std::string FormatCodeText(unsigned market, std::uint32_t code) {
  switch (market) {
    case kMarketBoard: return fmt::format("BK{:04d}", code);
    case kMarketHongKong:
    case kMarketHongKong2: return fmt::format("HK{:04d}", code);
    case kMarketFutures: return fmt::format("IF{:04d}", code);
    default: return fmt::format("{:06d}", code);
  }
}

int GetPriceFormat(SecurityId id) {
  if (IsFuturesId(id)) return 2;
  return IsThreeDecimalPrice(id) ? 1 : 0;
}

int GetPriceDivisor(SecurityId id) { return IsFuturesId(id) ? 10 : 1000; }
int GetAmountUnit(SecurityId id) { return IsFuturesId(id) ? 1 : 1000; }

int GetLotSize(SecurityId id) {
  return IsFuturesId(id) || IsIndexId(id) || IsBondId(id) ? 1 : 100;
}

// Adds half a lot before dividing, so 149 shares give 1 lot and 150 give 2. The rounding loses the
// remainder, so LotsToShares does not restore the original count.
std::int64_t SharesToLots(std::int64_t value, SecurityId id) {
  return GetLotSize(id) == 100 ? (value + 50) / 100 : value;
}

std::int64_t LotsToShares(std::int64_t value, SecurityId id) {
  return GetLotSize(id) == 100 ? value * 100 : value;
}

int GetCloseTime(SecurityId id) {
  if (IsFuturesId(id)) return 1515;
  return MarketOf(id) == kMarketHongKong ? 1600 : 1500;
}

// Compares instead of subtracting, since an unsigned difference would wrap when the value is below
// the reference.
std::int8_t PriceDirection(std::uint32_t reference, std::uint32_t value) {
  if (value > reference) return 1;
  return value < reference ? -1 : 0;
}

void SetHongKongVariant(int variant) { g_hongKongVariant.store(variant, std::memory_order_relaxed); }
int GetHongKongVariant() { return g_hongKongVariant.load(std::memory_order_relaxed); }

// Tests the later date first, because a day from 20120305 on also satisfies the earlier limit.
int ResolveHongKongVariant(int storedValue, std::uint32_t today) {
  if (storedValue != 0) return storedValue;
  if (today >= 20120305) return 2;
  return today >= 20110307 ? 1 : 0;
}

void InitHongKongVariant(std::uint32_t today) {
  SetHongKongVariant(ResolveHongKongVariant(GetProfileInt("System", "HKTimeVer", 0), today));
}

// Minute i is the minute that ends at the returned time, so minute 0 of a Shanghai day is 931. The
// subtracted offset skips the lunch break: minute 119 gives 1130 and minute 120 gives 13:00 + 1 =
// 1301. Minutes past the last one return the close.
int MinuteToTime(int i, unsigned market) {
  if (market == kMarketFutures) {
    if (i <= 134) return TimePlus(9, 16, i);
    if (i >= 270) return 1515;
    return TimePlus(13, 0, i - 134);
  }
  if (IsHongKongMarket(market)) {
    switch (GetHongKongVariant()) {
      case 2:
        if (i <= 149) return TimePlus(9, 31, i);
        if (i >= 330) return 1600;
        return TimePlus(13, 0, i - 149);
      case 1:
        if (i <= 149) return TimePlus(9, 31, i);
        if (i >= 300) return 1600;
        // This afternoon starts at 13:30, so the offset is 119 and not 149: minute 150 gives 13:00
        // + 31 = 1331.
        return TimePlus(13, 0, i - 119);
      default:
        if (i <= 149) return TimePlus(10, 1, i);
        if (i >= 240) return 1600;
        return TimePlus(14, 0, i - 119);
    }
  }
  if (i < 0) return 931;
  if (i <= 119) return TimePlus(9, 31, i);
  if (i >= 240) return 1500;
  return TimePlus(13, 0, i - 119);
}

// The constants must stay paired with those in MinuteToTime. For Shanghai 1130 is 690 - 571 = 119
// and 1301 is 781 - 661 = 120. Times in the lunch break count as the last morning minute, and
// times outside the day go to its first or last minute.
int TimeToMinute(int t, unsigned market) {
  int m = t / 100 * 60 + t % 100;
  if (market == kMarketFutures) {
    if (t <= 916) return 0;
    if (t <= 1130) return m - 556;
    if (t < 1301) return 134;
    if (t <= 1515) return m - 646;
    return 269;
  }
  if (IsHongKongMarket(market)) {
    switch (GetHongKongVariant()) {
      case 2:
        if (t <= 931) return 0;
        if (t <= 1200) return m - 571;
        if (t < 1301) return 149;
        if (t <= 1600) return m - 631;
        return 329;
      case 1:
        if (t <= 931) return 0;
        if (t <= 1200) return m - 571;
        if (t < 1331) return 149;
        if (t <= 1600) return m - 661;
        return 299;
      default:
        if (t <= 1001) return 0;
        if (t <= 1230) return m - 601;
        if (t < 1431) return 149;
        if (t <= 1600) return m - 721;
        return 239;
    }
  }
  if (t < 931) return 0;
  if (t <= 1130) return m - 571;
  if (t < 1301) return 119;
  if (t <= 1500) return m - 661;
  return 239;
}

std::uint32_t AlignToBarEnd(std::uint32_t time, int n, unsigned market) {
  // The lower bound keeps the division by n below from dividing by zero.
  n = std::clamp(n, 1, 270);
  int d = TimeToMinute(static_cast<int>(time % 10000), market);
  // Rounds up to the last minute of the bar. With n = 5 a Shanghai time of 0933 is minute 2, the
  // bar ends at minute 4, and the result is 0935. A final bar that runs past the session is cut to
  // the close by MinuteToTime.
  int end = (d / n + 1) * n - 1;
  return time - time % 10000 + static_cast<std::uint32_t>(MinuteToTime(end, market));
}

int NextMinuteInSession(int v, unsigned market) {
  int hour = v / 10000;
  int minute = v / 100 % 100;
  // Steps over the hour by hand because HHMM is not a plain number of minutes: 095930 gives 1000,
  // not 960.
  int t = minute == 59 ? (hour + 1) * 100 : hour * 100 + minute + 1;
  if (market == kMarketHongKong) {
    if (t <= 1000) return 1000;
    if (t <= 1230) return t;
    // The Hong Kong break moves forward to the reopening, whereas the other markets' breaks below
    // fall back to 1130.
    if (t <= 1430) return 1430;
    return t > 1600 ? 1600 : t;
  }
  if (market == kMarketFutures) {
    if (t <= 915) return 915;
    if (t <= 1130) return t;
    if (t <= 1300) return 1130;
    return t > 1515 ? 1515 : t;
  }
  if (t <= 930) return 930;
  if (t <= 1130) return t;
  if (t <= 1300) return 1130;
  return t > 1500 ? 1500 : t;
}

int GetMinutesPerDay(SecurityId id, std::uint32_t date) {
  if (IsFuturesId(id)) return 270;
  if (MarketOf(id) == kMarketHongKong) {
    int variant = GetHongKongVariant();
    if (variant == 2) return 330;
    // Under variant 1 the day length depends on the date: days before 20110307 have 240 minutes,
    // later ones 300. Date 0 counts as a later one.
    if (variant == 1) return date > 0 && date < 20110307 ? 240 : 300;
  }
  return 240;
}
