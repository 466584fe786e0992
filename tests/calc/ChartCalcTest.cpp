// The trading-line and tower-line calculators of the K-line charts.
#include <gtest/gtest.h>

#include "calc/chart/CalcTWR.h"
#include "calc/chart/CalcVTC.h"
#include "tests/calc/CalcTestSupport.h"

using namespace calctest;

namespace {

// Copies the series into the calculator's own bars. The capacity is 100 above the bar count, which
// lets the test read a state beyond the last bar.
void FillVtc(CCalcVTC& vtc, const Bars& bars) {
  vtc.Alloc(bars.Count() + 100);
  vtc.Change();
  vtc.m_nFirst = 0;
  vtc.m_nEnd = bars.Count();
  for (int i = 0; i < bars.Count(); ++i) {
    CVTCBar& b = vtc.GetBars()[i];
    b.time = bars.time[static_cast<std::size_t>(i)];
    b.open = bars.open[static_cast<std::size_t>(i)];
    b.high = bars.high[static_cast<std::size_t>(i)];
    b.low = bars.low[static_cast<std::size_t>(i)];
    b.close = bars.close[static_cast<std::size_t>(i)];
  }
}

void Mark(CCalcVTC&, int32_t start, int32_t end) { (void)start, (void)end; }

}  // namespace

TEST(CalcChart, TradingLineTurnsWithTheTrend) {
  // Forty rising bars, forty falling, forty rising again.
  std::vector<double> closes;
  double p = 10;
  // The price is multiplied bar by bar, by 1.02 in the first and third block of forty and by 0.98
  // in the second.
  for (int i = 0; i < 120; ++i) closes.push_back(p *= (i / 40) % 2 == 0 ? 1.02 : 0.98);
  const Bars bars = FromCloses(closes);
  CCalcVTC vtc;
  FillVtc(vtc, bars);
  ASSERT_EQ(GetTradingLineRoutine(), &CalcTradingLine);
  GetTradingLineRoutine()(vtc, 0, bars.Count());
  const int8_t* s = vtc.GetStates();
  for (int i = 0; i < 40; ++i) EXPECT_EQ(s[i], 2) << i;
  int down = -1, up = -1;
  // Finds the first negative state after the top, then the first positive one after that; each
  // must follow its reversal within ten bars.
  for (int i = 40; i < 120; ++i) {
    if (down < 0 && s[i] < 0) down = i;
    if (down >= 0 && up < 0 && s[i] > 0) up = i;
  }
  ASSERT_GT(down, 40);
  ASSERT_LT(down, 50);
  ASSERT_GT(up, 80);
  ASSERT_LT(up, 90);
  // Before this call only the sign of a state is relied on. Marking sets the first bar of a new
  // direction to 1 or -1 and leaves the following ones at 2 or -2.
  vtc.MarkTurns(0, bars.Count());
  EXPECT_EQ(s[0], 2);  // the first bar has no predecessor
  EXPECT_EQ(s[down], -1);
  EXPECT_EQ(s[down + 1], -2);
  EXPECT_EQ(s[up], 1);
  EXPECT_EQ(s[up + 1], 2);
  // The states beyond the bars stay 0; Change clears them.
  EXPECT_EQ(s[bars.Count()], 0);
  vtc.Change();
  EXPECT_EQ(vtc.GetStates()[5], 0);
  // Another routine can be installed in its place.
  SetTradingLineRoutine(&Mark);
  EXPECT_EQ(GetTradingLineRoutine(), &Mark);
  // The routine is shared by the whole program, so it is put back for whatever runs next.
  SetTradingLineRoutine(&CalcTradingLine);
  // Out-of-range requests do nothing.
  CCalcVTC none;
  none.Alloc(-5);
  CalcTradingLine(none, 0, 10);
  EXPECT_EQ(none.GetCapacity(), 0);
}

TEST(CalcChart, TowerLineBlocksAndTurns) {
  const Bars bars = FromCloses({10, 11, 12, 11.5, 9, 10, 13});
  CCalcTWR twr;
  EXPECT_FALSE(twr.HasArrays());
  twr.Alloc(bars.bytes.data(), bars.Count() + 10);
  twr.m_nFirst = 0;
  twr.m_nEnd = bars.Count();
  twr.CalcTWR(0, bars.Count());
  ASSERT_TRUE(twr.HasArrays());
  // Columns: direction, first price, second price, turn price. A close of 11.5 after 12 keeps the
  // tower up; 9 turns it down, 10 leaves it down and 13 turns it up.
  const int want[][4] = {{1, 10, 10, 10}, {1, 10, 11, 10}, {1, 11, 12, 11}, {1, 12, 0, 12},
                         {-1, 0, 9, 10}, {-1, 9, 10, 9}, {1, 13, 10, 12}};
  // The table holds integers, so the two prices of 11.5 are kept here and the zeros in rows 3 and
  // 4 are never compared.
  const double second3 = 11.5, first4 = 11.5;
  for (int i = 0; i < bars.Count(); ++i) {
    EXPECT_EQ(twr.Directions()[i], want[i][0]) << i;
    EXPECT_EQ(twr.FirstPrices()[i], i == 4 ? first4 : want[i][1]) << i;
    EXPECT_EQ(twr.SecondPrices()[i], i == 3 ? second3 : want[i][2]) << i;
    EXPECT_EQ(twr.TurnPrices()[i], want[i][3]) << i;
  }
  twr.Change();
  EXPECT_EQ(twr.Directions()[3], 0);
}
