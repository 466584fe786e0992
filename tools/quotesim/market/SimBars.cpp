/*
 * Makes up price history by hashing. DayBars starts at the previous close and walks back in time,
 * each day's open leading to the close of the day before; MinuteBars calls it and lays a path from
 * open to close inside each day bar. Prices are in thousandths of a yuan and sit on the security's
 * price step, while volumes are drawn in lots and stored as compact words. No state is kept
 * between calls.
 */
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

// Rounds to the nearest multiple of the step, but not below one step, so no price becomes zero.
// With tick 1 and priceScale 10 the step is 10: 12344 gives 12340, and 3 gives 10.
std::uint32_t Round(double price, const CSimSecurity& s) {
  const std::uint32_t step = Step(s);
  const double steps = std::max(1.0, std::round(price / step));
  return static_cast<std::uint32_t>(steps) * step;
}

// Public holidays are not known here and count as trading days.
bool IsWeekday(std::uint32_t date) { return DayOfWeek(date) < 5; }

// A usual day's volume of the security, in lots: what it trades today.
double DayLots(const CSimSecurity& s) {
  // The lower bound of 1 keeps the division defined should a lot come out as zero shares.
  return static_cast<double>(s.avgVolume5) / static_cast<double>(std::max<std::int64_t>(1, LotsToShares(1, s.id)));
}

std::uint32_t AmountOf(std::int64_t lots, std::uint32_t price, const CSimSecurity& s) {
  const std::int64_t shares = LotsToShares(lots, s.id);
  const double yuan = static_cast<double>(shares) * price / 1000.0;
  return CompactNumber(static_cast<std::int64_t>(yuan / GetAmountUnit(s.id))).GetWord();
}

// The orders by size on each side of the bar of a security with trade details, as the bar of a live
// day carries them: each of the three larger classes takes a share of the volume, the orders are
// counted at a few lots each.
void AddOrderClasses(CBarRecord& b, std::int64_t lots, std::uint32_t price, std::uint64_t h, const CSimSecurity& s) {
  if (!IsDetailClass(s.simClass)) return;
  std::uint32_t counts[2] = {};
  for (int side = 0; side < 2; ++side) {
    std::int64_t larger = 0;
    for (int c = 1; c <= 3; ++c) {
      // Three classes of at most 20% each leave at least 40% of the lots for the small orders. The
      // callers pass h + 8, so the hashes used here stay apart from the h to h + 3 they use
      // themselves.
      const auto v = static_cast<std::int64_t>(static_cast<double>(lots) *
                                               simhash::Uniform(simhash::Mix(h + 3 * side + c), 0.06, 0.2));
      // Cells 0-2 and 3-5 hold the volumes of the two sides, cells 6-8 and 9-11 the amounts.
      b.classes[3 * side + c - 1] = CompactNumber(v).GetWord();
      b.classes[3 * (2 + side) + c - 1] = AmountOf(v, price, s);
      larger += v;
    }
    const double small = simhash::Uniform(simhash::Mix(h + 10 + side), 3, 12);
    // Of 3000 lots with 1200 in the larger classes and 6 lots to a small order: 1800 / 6 + 1200 /
    // 150 + 1 = 309 orders. The added 1 keeps the count above zero.
    counts[side] = static_cast<std::uint32_t>(static_cast<double>(lots - larger) / small) +
                   static_cast<std::uint32_t>(larger / 150) + 1;
  }
  b.plainSum1 = counts[0];
  b.plainSum2 = counts[1];
}

}  // namespace

std::vector<CBarRecord> DayBars(std::uint32_t seed, const CSimSecurity& s, std::uint32_t tradingDate, int count) {
  std::vector<std::uint32_t> dates;
  for (std::int64_t n = DateToDayNumber(tradingDate) - 1; static_cast<int>(dates.size()) < count; --n) {
    const std::uint32_t d = DayNumberToDate(n);
    // The history ends here however many bars were asked for, so the result can be shorter than
    // count.
    if (d < 19910101) break;
    if (IsWeekday(d)) dates.push_back(d);
  }
  std::reverse(dates.begin(), dates.end());
  std::vector<CBarRecord> bars(dates.size());
  double close = s.prevClose;
  // Newest first, because the one known price is the last close. A smaller count therefore yields
  // the same newest bars as a larger one, which MinuteBars relies on.
  for (std::size_t k = dates.size(); k-- > 0;) {
    // The 7 keeps day hashes apart from those of the minute bars, which use 100 and up.
    const std::uint64_t h = simhash::Hash(seed, s.id, dates[k], 7);
    CBarRecord& b = bars[k];
    b.time = dates[k];
    b.close = Round(close, s);
    const double open = close * (1 + simhash::Normal(h) * 0.012);
    b.open = Round(open, s);
    const double spread = std::abs(simhash::Normal(h + 1)) * 0.01 + 0.002;
    // Open and close take part after rounding, so high and low enclose them even when the spread
    // is less than a step.
    b.high = std::max({b.open, b.close, Round(std::max(open, close) * (1 + spread), s)});
    b.low = std::min({b.open, b.close, Round(std::min(open, close) * (1 - spread), s)});
    const auto lots = static_cast<std::int64_t>(DayLots(s) * std::exp(0.35 * simhash::Normal(h + 2))) + 1;
    b.volume = CompactNumber(lots).GetWord();
    b.amount = AmountOf(lots, (b.high + b.low) / 2, s);
    b.trades = static_cast<std::uint32_t>(lots / 3 + 1);
    b.innerVolume = CompactNumber(lots / 2).GetWord();
    AddOrderClasses(b, lots, (b.high + b.low) / 2, h + 8, s);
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
    // Rounded up, so a remainder gets a bar of its own: 240 minutes at 30 give 8 bars.
    const int n = (perDay + step - 1) / step;
    double price = day.open;
    for (int i = 0; i < n; ++i) {
      const std::uint64_t h = simhash::Hash(seed, s.id, day.time, static_cast<std::uint64_t>(i) + 100);
      CBarRecord b;
      // A bar bears the time of its last minute, held to the day's last minute when the final bar
      // is short.
      const int last = std::min(perDay - 1, (i + 1) * step - 1);
      // Date without the century, then HHMM: 20240315 at 935 becomes 2403150935.
      b.time = (day.time - 20000000) * 10000 + static_cast<std::uint32_t>(MinuteToTime(last, s.market));
      // A straight line from open to close: from 10000 to 10400 in 8 bars, the first aims at
      // 10050.
      const double target = day.open + (static_cast<double>(day.close) - day.open) * (i + 1) / n;
      b.open = std::clamp(Round(price, s), day.low, day.high);
      // The last bar takes the day's close itself, so the minutes end where the day bar does.
      b.close = std::clamp(i == n - 1 ? day.close : Round(target * (1 + simhash::Normal(h) * 0.002), s), day.low, day.high);
      b.high = std::clamp(std::max(b.open, b.close) + Step(s) * static_cast<std::uint32_t>(h % 3), day.low, day.high);
      // The inner minimum keeps the unsigned subtraction from wrapping below zero.
      b.low = std::clamp(std::min(b.open, b.close) - std::min(std::min(b.open, b.close), Step(s) * static_cast<std::uint32_t>(h % 2)),
                         day.low, day.high);
      // Drawn around an even share of a usual day, independently of the day bar's volume.
      const auto lots = static_cast<std::int64_t>(DayLots(s) / perDay * step * simhash::Uniform(h + 1, 0.4, 1.6)) + 1;
      b.volume = CompactNumber(lots).GetWord();
      b.amount = AmountOf(lots, (b.high + b.low) / 2, s);
      b.trades = static_cast<std::uint32_t>(lots / 3 + 1);
      AddOrderClasses(b, lots, (b.high + b.low) / 2, h + 8, s);
      bars.push_back(b);
      // The next bar opens where this one closed.
      price = b.close;
    }
  }
  return bars;
}

}  // namespace simbars
