#include "tools/quotesim/market/SimBars.h"

#include <algorithm>
#include <cmath>

#include "core/goods/SecurityId.h"
#include "core/streams/CompactNumber.h"
#include "core/util/Date.h"
#include "tools/quotesim/market/SimHash.h"

namespace simbars {

namespace {

std::uint32_t Step(const CSimSecurity& s) { return std::max<std::uint32_t>(1, s.tick) * s.priceScale; }

std::uint32_t Round(double price, const CSimSecurity& s) {
  const std::uint32_t step = Step(s);
  const double steps = std::max(1.0, std::round(price / step));
  return static_cast<std::uint32_t>(steps) * step;
}

bool IsWeekday(std::uint32_t date) { return DayOfWeek(date) < 5; }

std::uint32_t AmountOf(std::int64_t lots, std::uint32_t price, const CSimSecurity& s) {
  const std::int64_t shares = LotsToShares(lots, s.id);
  const double yuan = static_cast<double>(shares) * price / 1000.0;
  return CompactNumber(static_cast<std::int64_t>(yuan / GetAmountUnit(s.id))).GetWord();
}

}  // namespace

std::vector<CBarRecord> DayBars(std::uint32_t seed, const CSimSecurity& s, std::uint32_t tradingDate, int count) {
  std::vector<std::uint32_t> dates;
  for (std::int64_t n = DateToDayNumber(tradingDate) - 1; static_cast<int>(dates.size()) < count; --n) {
    const std::uint32_t d = DayNumberToDate(n);
    if (d < 19910101) break;
    if (IsWeekday(d)) dates.push_back(d);
  }
  std::reverse(dates.begin(), dates.end());
  std::vector<CBarRecord> bars(dates.size());
  const std::int64_t averageLots = SharesToLots(s.avgVolume5, s.id);
  double close = s.prevClose;
  for (std::size_t k = dates.size(); k-- > 0;) {
    const std::uint64_t h = simhash::Hash(seed, s.id, dates[k], 7);
    CBarRecord& b = bars[k];
    b.time = dates[k];
    b.close = Round(close, s);
    const double open = close * (1 + simhash::Normal(h) * 0.012);
    b.open = Round(open, s);
    const double spread = std::abs(simhash::Normal(h + 1)) * 0.01 + 0.002;
    b.high = std::max({b.open, b.close, Round(std::max(open, close) * (1 + spread), s)});
    b.low = std::min({b.open, b.close, Round(std::min(open, close) * (1 - spread), s)});
    // About the security's five-day average, as the day's quotes trade it (an index counts shares).
    const auto lots = std::max<std::int64_t>(
        1, static_cast<std::int64_t>(static_cast<double>(averageLots) * (0.6 + simhash::Unit(h + 2) * 0.9)));
    b.volume = CompactNumber(lots).GetWord();
    b.amount = AmountOf(lots, (b.high + b.low) / 2, s);
    b.trades = static_cast<std::uint32_t>(lots / 3 + 1);
    b.innerVolume = CompactNumber(lots / 2).GetWord();
    // The day before closed where this one opened, give or take.
    close = open * (1 + simhash::Normal(h + 3) * 0.004);
  }
  return bars;
}

std::vector<CBarRecord> MinuteBars(std::uint32_t seed, const CSimSecurity& s, std::uint32_t tradingDate, int minutes,
                                   int days) {
  const auto dayBars = DayBars(seed, s, tradingDate, days);
  const int perDay = GetMinutesPerDay(s.id, 0);
  const int step = std::max(1, minutes);
  std::vector<CBarRecord> bars;
  for (const CBarRecord& day : dayBars) {
    const int n = (perDay + step - 1) / step;
    const std::int64_t dayLots = CompactNumber().SetWord(day.volume).GetValue();
    double price = day.open;
    for (int i = 0; i < n; ++i) {
      const std::uint64_t h = simhash::Hash(seed, s.id, day.time, static_cast<std::uint64_t>(i) + 100);
      CBarRecord b;
      const int last = std::min(perDay - 1, (i + 1) * step - 1);
      b.time = (day.time - 20000000) * 10000 + static_cast<std::uint32_t>(MinuteToTime(last, s.market));
      const double target = day.open + (static_cast<double>(day.close) - day.open) * (i + 1) / n;
      b.open = std::clamp(Round(price, s), day.low, day.high);
      b.close = std::clamp(i == n - 1 ? day.close : Round(target * (1 + simhash::Normal(h) * 0.002), s), day.low, day.high);
      b.high = std::clamp(std::max(b.open, b.close) + Step(s) * static_cast<std::uint32_t>(h % 3), day.low, day.high);
      b.low = std::clamp(std::min(b.open, b.close) - std::min(std::min(b.open, b.close), Step(s) * static_cast<std::uint32_t>(h % 2)),
                         day.low, day.high);
      // The day's volume spread over its minutes.
      const auto lots = std::max<std::int64_t>(
          1, static_cast<std::int64_t>(static_cast<double>(dayLots) * step / perDay * (0.5 + simhash::Unit(h + 1))));
      b.volume = CompactNumber(lots).GetWord();
      b.amount = AmountOf(lots, (b.high + b.low) / 2, s);
      b.trades = static_cast<std::uint32_t>(lots / 3 + 1);
      bars.push_back(b);
      price = b.close;
    }
  }
  return bars;
}

}  // namespace simbars
