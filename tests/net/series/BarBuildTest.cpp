/*
 * Turns base bar records into display bars and checks the result against sums and prices worked
 * out by hand. Base bars go through BuildDisplayBars, which fills the display vector and leaves
 * the aggregator ready to take further bars through Add. The aggregator is given the address of
 * the base vector, so that vector has to outlive it. The last tests hold the bulk conversion
 * against ToKLineBar and the bar-by-bar path, byte for byte.
 */
#include "net/series/BarBuild.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/streams/CompactNumber.h"

namespace {

// Volume and amount are packed as compact words, and half the volume goes into the first class so
// that a merged bar's class sum can be checked too. The half is an integer division: a volume of 1
// gives a class of 0.
CBarRecord Bar(std::uint32_t time, std::uint32_t open, std::uint32_t high, std::uint32_t low, std::uint32_t close,
               std::int64_t volume, std::int64_t amount = 0) {
  CBarRecord b;
  b.time = time;
  b.open = open;
  b.high = high;
  b.low = low;
  b.close = close;
  b.volume = CompactNumber(volume).GetWord();
  b.amount = CompactNumber(amount).GetWord();
  b.trades = 1;
  b.classes[0] = CompactNumber(volume / 2).GetWord();
  return b;
}

// Prices are divided by 1000, so 10000 in a record shows as 10.0. The two doubles are passed
// because the builder takes them; their values are dropped here.
std::vector<CKLineBar> Build(const std::vector<CBarRecord>& base, BarPeriod period, int mode = 0,
                             const std::vector<FhspRecord>& records = {}) {
  CBarAggregator aggregator(period, &base);
  std::vector<CKLineBar> display;
  double a = 0, b = 0;
  BuildDisplayBars(base, period, mode, records, 1000, aggregator, display, a, b);
  return display;
}

TEST(BarBuild, FifteenFromFiveAndSixtyFromThirty) {
  // Times are packed as yymmddhhmm: 1103310935 is 09:35 on 2011-03-31. A time names the end of its
  // bar, so 09:35, 09:40 and 09:45 make one fifteen-minute bar and 09:50 opens the next.
  const std::vector<CBarRecord> five = {Bar(1103310935, 10000, 10500, 9900, 10100, 100, 1000),
                                        Bar(1103310940, 10100, 10800, 10000, 10700, 200, 2000),
                                        Bar(1103310945, 10700, 10700, 9800, 9900, 300, 3000),
                                        Bar(1103310950, 9900, 10000, 9900, 10000, 50, 500)};
  BarPeriod p15{3, 15, 1};
  auto bars = Build(five, p15);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].time, 1103310945u);
  EXPECT_DOUBLE_EQ(bars[0].open, 10.0);
  EXPECT_DOUBLE_EQ(bars[0].high, 10.8);
  EXPECT_DOUBLE_EQ(bars[0].low, 9.8);
  EXPECT_DOUBLE_EQ(bars[0].close, 9.9);
  EXPECT_DOUBLE_EQ(bars[0].volume, 600);
  EXPECT_DOUBLE_EQ(bars[0].amount, 6000);
  EXPECT_EQ(bars[0].trades, 3);
  EXPECT_DOUBLE_EQ(bars[0].classValues[0], 50 + 100 + 150);
  // An unfinished bar carries the time of its newest input, 09:50, not the 10:00 at which it would
  // end.
  EXPECT_EQ(bars[1].time, 1103310950u);

  const std::vector<CBarRecord> thirty = {Bar(1103311000, 100, 100, 100, 100, 1), Bar(1103311030, 100, 100, 100, 100, 2),
                                          Bar(1103311100, 100, 100, 100, 100, 3), Bar(1103311130, 100, 100, 100, 100, 4),
                                          Bar(1103311330, 100, 100, 100, 100, 5)};
  bars = Build(thirty, BarPeriod{3, 60, 1});
  ASSERT_EQ(bars.size(), 3u);
  // Sixty minutes are counted along the session, not by the clock hour: 10:00 joins 10:30 (1 + 2)
  // and 11:00 joins 11:30 (3 + 4), while 13:30 stays alone.
  EXPECT_DOUBLE_EQ(bars[0].volume, 3);
  EXPECT_DOUBLE_EQ(bars[1].volume, 7);
  EXPECT_EQ(bars[1].time, 1103311130u);
}

TEST(BarBuild, WeeksMonthsAndNDays) {
  std::vector<CBarRecord> days;
  // The run from 03-28 to 04-01 lies in one week but in two months, so a grouping that mixed up
  // the two would give other bars.
  for (std::uint32_t d : {20110328u, 20110329u, 20110331u, 20110401u, 20110405u, 20110406u, 20110701u})
    days.push_back(Bar(d, 1000, 1000, 1000, 1000, 1));
  EXPECT_EQ(Build(days, BarPeriod{4, 2, 1}).size(), 3u);  // week of 03-28, of 04-04, of 06-27
  EXPECT_EQ(Build(days, BarPeriod{4, 3, 1}).size(), 3u);  // March, April, July
  // The next three counts are those of calendar quarters, half-years and years: 07-01 falls in a
  // third quarter and a second half, but in the same year.
  EXPECT_EQ(Build(days, BarPeriod{4, 4, 1}).size(), 3u);
  EXPECT_EQ(Build(days, BarPeriod{4, 5, 1}).size(), 2u);
  EXPECT_EQ(Build(days, BarPeriod{4, 6, 1}).size(), 1u);
  EXPECT_EQ(Build(days, BarPeriod{4, 1, 1}).size(), 7u);
  // Three days a bar, counted from the oldest, or (negative) from the newest.
  auto n3 = Build(days, BarPeriod{4, -1, 1, false, 1, 3});
  // Seven days in threes leave one over. Counted from the oldest day, the short bar comes last (3,
  // 3, 1); counted from the newest, it comes first (1, 3, 3).
  ASSERT_EQ(n3.size(), 3u);
  EXPECT_DOUBLE_EQ(n3[0].volume, 3);
  EXPECT_DOUBLE_EQ(n3[2].volume, 1);
  auto back3 = Build(days, BarPeriod{4, -1, 1, false, 1, -3});
  ASSERT_EQ(back3.size(), 3u);
  EXPECT_DOUBLE_EQ(back3[0].volume, 1);
  EXPECT_DOUBLE_EQ(back3[2].volume, 3);
  // A count of 0 gives one day a bar.
  EXPECT_EQ(Build(days, BarPeriod{4, -1, 1, false, 1, 0}).size(), 7u);
}

TEST(BarBuild, TenForTenBonusAdjustment) {
  // The price halves and the volume doubles on 01-05, as a bonus of 10 shares for every 10 does:
  // the factor is (10 + 10) / 10 = 2.
  const std::vector<CBarRecord> days = {Bar(20110103, 2000, 2000, 2000, 2000, 100), Bar(20110104, 2000, 2000, 2000, 2000, 100),
                                        Bar(20110105, 1000, 1000, 1000, 1000, 200), Bar(20110106, 1000, 1000, 1000, 1000, 200)};
  FhspRecord bonus;
  bonus.date = 20110105;
  bonus.bonus = 10000000;  // 10 shares per 10
  FhspRecord later = bonus;
  later.date = 20110301;  // after the newest bar
  const BarPeriod p{4, 1, 1};

  // Mode 1 keeps the bars before the record's date and changes those from it on: the close of 1.0
  // becomes 2.0 and the volume of 200 becomes 100.
  auto back = Build(days, p, 1, {bonus});
  EXPECT_NEAR(back[1].close, 2.0, 1e-5);
  EXPECT_NEAR(back[2].close, 2.0, 1e-5);
  EXPECT_NEAR(back[3].volume, 100, 1e-5);

  // Mode 2 keeps the newest bars and changes those before the record's date: 2.0 becomes 1.0 and
  // 100 becomes 200. The record dated after the newest bar must not count, or each close would be
  // halved once more.
  auto forward = Build(days, p, 2, {bonus, later});
  EXPECT_NEAR(forward[0].close, 1.0, 1e-5);
  EXPECT_NEAR(forward[1].close, 1.0, 1e-5);
  EXPECT_NEAR(forward[1].volume, 200, 1e-5);
  EXPECT_NEAR(forward[2].close, 1.0, 1e-5);
  EXPECT_NEAR(forward[3].close, 1.0, 1e-5);
  // Amounts stay.
  EXPECT_DOUBLE_EQ(forward[0].amount, 0);

  // A record between trading days changes the bars before it.
  FhspRecord gap = bonus;
  gap.date = 20110105;
  // Leaves out the bar of 01-05, so the record's date matches no bar and has to be placed by
  // order, not by equality.
  std::vector<CBarRecord> withGap = {days[0], days[1], days[3]};
  auto forwardGap = Build(withGap, p, 2, {gap});
  EXPECT_NEAR(forwardGap[1].close, 1.0, 1e-5);
  EXPECT_NEAR(forwardGap[2].close, 1.0, 1e-5);
  // Mode 0 ignores the records.
  EXPECT_EQ(Build(days, p, 0, {bonus})[0].close, 2.0);
}

TEST(BarBuild, SameBaseBarAgainUpdatesByDifference) {
  std::vector<CBarRecord> days = {Bar(20110328, 1000, 1000, 1000, 1000, 10, 100),
                                  Bar(20110329, 1000, 1100, 1000, 1100, 20, 200)};
  const BarPeriod week{4, 2, 1};
  CBarAggregator aggregator(week, &days);
  std::vector<CKLineBar> display;
  double a = 0, b = 0;
  BuildDisplayBars(days, week, 0, {}, 1000, aggregator, display, a, b);
  ASSERT_EQ(display.size(), 1u);
  // The newest day grows during the session: the week takes only the difference.
  aggregator.Add(ToKLineBar(Bar(20110329, 1000, 1200, 900, 1150, 35, 350), false, 1000), display);
  ASSERT_EQ(display.size(), 1u);
  // The first pass gave 10 + 20 = 30. Adding the same date again takes out the old 20 and puts in
  // 35, which makes 45; the amount goes from 300 to 450 in the same way. Simply adding would give
  // 65 and count a third trade.
  EXPECT_DOUBLE_EQ(display[0].volume, 45);
  EXPECT_DOUBLE_EQ(display[0].amount, 450);
  EXPECT_DOUBLE_EQ(display[0].high, 1.2);
  EXPECT_DOUBLE_EQ(display[0].low, 0.9);
  EXPECT_DOUBLE_EQ(display[0].close, 1.15);
  EXPECT_EQ(display[0].trades, 2);
  // Day bars replace the newest.
  const BarPeriod day{4, 1, 1};
  CBarAggregator daily(day, &days);
  // The vector still holds the week's bar here. The build has to replace it, or the size below
  // would be 3.
  BuildDisplayBars(days, day, 0, {}, 1000, daily, display, a, b);
  daily.Add(ToKLineBar(Bar(20110329, 1000, 1200, 900, 1150, 35, 350), false, 1000), display);
  ASSERT_EQ(display.size(), 2u);
  EXPECT_DOUBLE_EQ(display[1].volume, 35);
  // A bar without a close is dropped.
  daily.Add(ToKLineBar(Bar(20110330, 0, 0, 0, 0, 1), false, 1000), display);
  EXPECT_EQ(display.size(), 2u);
}

// Packed words written by hand: bits 31-29 a power of 16, bits 28-0 a signed mantissa.
TEST(BarBuild, ChartBarFromHandPackedWords) {
  CBarRecord b;
  b.time = 20110329;
  b.open = 12340;
  b.high = 12500;
  b.low = 12000;
  b.close = 12480;
  b.trades = (1u << 29) | 3;     // 3 × 16
  b.volume = (2u << 29) | 5;     // 5 × 256
  b.amount = 0x1FFFFFFFu;        // mantissa −1, no power
  b.innerVolume = (7u << 29) | 1;  // 16^7
  b.plainSum1 = 11;
  b.plainSum2 = 12;
  for (std::uint32_t i = 0; i < 12; ++i) b.classes[i] = i + 1;
  // The word splits into two 16-bit halves, the low one first.
  b.reserved[0] = 0x00020001;
  const CKLineBar k = ToKLineBar(b, false, 1000);
  EXPECT_EQ(k.time, 20110329u);
  EXPECT_DOUBLE_EQ(k.open, 12.34);
  EXPECT_DOUBLE_EQ(k.close, 12.48);
  // For shares the trades word is passed on as it stands, without unpacking its power.
  EXPECT_EQ(k.trades, static_cast<std::int32_t>((1u << 29) | 3));
  EXPECT_DOUBLE_EQ(k.openInterest, 0);
  EXPECT_DOUBLE_EQ(k.volume, 1280);
  EXPECT_DOUBLE_EQ(k.amount, -1);
  EXPECT_DOUBLE_EQ(k.volume2, 268435456.0);
  EXPECT_EQ(k.classCounts[0], 11);
  EXPECT_EQ(k.classCounts[1], 12);
  for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(k.classValues[i], i + 1) << i;
  EXPECT_EQ(k.extra[0], 1);
  EXPECT_EQ(k.extra[1], 2);
  // Index futures: the trades word is the packed open interest; prices in tenths.
  const CKLineBar f = ToKLineBar(b, true, 10);
  EXPECT_EQ(f.trades, 0);
  EXPECT_DOUBLE_EQ(f.openInterest, 48);
  EXPECT_DOUBLE_EQ(f.close, 1248);
}

// One-day bars are placed without aggregating: a bar without a close is left out, and the last
// input is the newest bar kept, as the bar-by-bar path leaves them.
TEST(BarBuild, OneDayBarsAsTheBarByBarPath) {
  const std::vector<CBarRecord> days = {Bar(20110328, 1000, 1000, 1000, 1000, 10), Bar(20110329, 0, 0, 0, 0, 5),
                                        Bar(20110330, 1000, 1100, 900, 1050, 20), Bar(20110331, 0, 0, 0, 0, 1)};
  const BarPeriod day{4, 1, 1};
  // Each path has its own aggregator, because the last input each one remembers is compared as
  // well.
  CBarAggregator placed(day, &days), added(day, &days);
  std::vector<CKLineBar> fast, slow;
  double a = 0, b = 0;
  BuildDisplayBars(days, day, 0, {}, 1000, placed, fast, a, b);
  for (const CBarRecord& bar : days) added.Add(ToKLineBar(bar, false, 1000), slow);
  ASSERT_EQ(fast.size(), 2u);
  ASSERT_EQ(slow.size(), 2u);
  // The comparison covers whole structs, any padding included, so both paths must leave the same
  // bytes even in members that hold nothing.
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(std::memcmp(&fast[i], &slow[i], sizeof(CKLineBar)), 0) << i;
  EXPECT_EQ(placed.LastInput().time, 20110330u);
  EXPECT_EQ(std::memcmp(&placed.LastInput(), &added.LastInput(), sizeof(CKLineBar)), 0);
}

// Every word as the record holds it: prices past 2^31, packed values of every power and of
// either sign. Each field comes out as the plain formula gives it, on the path that converts many
// bars at once (four values a step where the processor can) as on the one for a single bar.
TEST(BarBuild, ConversionOfEveryWordIsThePlainFormula) {
  // A fixed seed gives the same words on each run, so a failure can be repeated. The generator
  // relies on unsigned arithmetic wrapping at 2^32.
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  std::vector<CBarRecord> days(64);
  for (std::size_t i = 0; i < days.size(); ++i) {
    CBarRecord& b = days[i];
    // These run on to 20110164 and are not all real dates; one-day bars need no more than rising,
    // distinct values.
    b.time = 20110101 + static_cast<std::uint32_t>(i);
    b.open = next();
    // The top bit is forced on, because a conversion that took the word as signed would turn it
    // negative.
    b.high = next() | 0x80000000u;
    // The shift grows with the index, so the lows cover widths from 32 bits down to 1.
    b.low = next() >> (i % 32);
    b.close = next() | 1;  // kept: a bar needs a close
    b.trades = next();
    b.volume = next();
    b.amount = next();
    b.innerVolume = next();
    b.plainSum1 = next();
    b.plainSum2 = next();
    for (std::uint32_t& c : b.classes) c = next();
    b.reserved[0] = next();
    b.reserved[1] = next();
  }
  // The power is 7 and the mantissa −2^28, which makes −2^56. The word in the next line has the
  // mantissa 2^28 − 1 at the same power.
  days[7].classes[3] = 0xF0000000u;  // the least mantissa at the greatest power
  days[8].volume = 0xEFFFFFFFu;      // the greatest
  for (const int divisor : {1000, 10}) {
    for (const bool futures : {false, true}) {
      const BarPeriod day{4, 1, 1, futures};
      CBarAggregator aggregator(day, &days);
      std::vector<CKLineBar> display;
      double a = 0, b = 0;
      BuildDisplayBars(days, day, 0, {}, divisor, aggregator, display, a, b);
      ASSERT_EQ(display.size(), days.size());
      for (std::size_t i = 0; i < days.size(); ++i) {
        const CBarRecord& r = days[i];
        const CKLineBar& k = display[i];
        const CKLineBar one = ToKLineBar(r, futures, divisor);
        EXPECT_EQ(std::memcmp(&k, &one, sizeof k), 0) << i;
        // These comparisons are exact on purpose: multiplying by a rounded reciprocal instead of
        // dividing could differ in the last bit. The braces also refuse to compile if the field is
        // ever made an integer.
        EXPECT_EQ(double{k.open}, static_cast<double>(r.open) / divisor) << i;
        EXPECT_EQ(double{k.high}, static_cast<double>(r.high) / divisor) << i;
        EXPECT_EQ(double{k.low}, static_cast<double>(r.low) / divisor) << i;
        EXPECT_EQ(double{k.close}, static_cast<double>(r.close) / divisor) << i;
        EXPECT_EQ(double{k.volume}, static_cast<double>(CompactValue(r.volume))) << i;
        EXPECT_EQ(double{k.amount}, static_cast<double>(CompactValue(r.amount))) << i;
        EXPECT_EQ(double{k.volume2}, static_cast<double>(CompactValue(r.innerVolume))) << i;
        EXPECT_EQ(double{k.openInterest}, futures ? static_cast<double>(CompactValue(r.trades)) : 0.0) << i;
        for (std::size_t c = 0; c < 12; ++c)
          EXPECT_EQ(double{k.classValues[c]}, static_cast<double>(CompactValue(r.classes[c]))) << i << " " << c;
      }
    }
  }
}

}  // namespace
