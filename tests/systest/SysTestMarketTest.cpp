// Whole tests over the generated market's day bars in the real caches: signals against a hand
// loop, no look-ahead, combined conditions, workers, stopping and the refused run counts.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <tuple>

#include "formula/IndLibrary.h"
#include "net/series/BarSeries.h"
#include "systest/run/RunSysTest.h"
#include "systest/test/SysTest.h"
#include "systest/trade/SimulateTrades.h"
#include "tests/formula/MarketFixture.h"
#include "tests/formula/ShippedFormulas.h"
#include "tests/systest/HandMaCross.h"

namespace {

// The shipped MA cross trading system (MA 5 over MA 20).
CSysTest MaCrossTest() {
  quotarium::test::LoadShippedFormulas();
  CSysTest test;
  EXPECT_TRUE(IndLibrary().CopyFormula(2, "MA交易系统", test.m_ind));
  // Period 4 with multiplier 1 means day bars, the same pair that the GetBarRange and
  // CreateTempBarSeries calls in these tests use. They have to agree, or signals and bars would
  // not line up.
  test.m_nPeriod = 4;
  test.m_nMultiplier = 1;
  return test;
}

// Returned by value, so the bars can be used after the temporary series is gone.
std::vector<CKLineBar> DayBars(CGoods* goods) {
  return CreateTempBarSeries(*goods, 4, 1, 2)->Display();
}

// The same transactions and stock results.
void ExpectSameRun(const CSysTestTransactionArray& a, const std::vector<CSysTestStockResult>& ar,
                   const CSysTestTransactionArray& b, const std::vector<CSysTestStockResult>& br) {
  EXPECT_EQ(handloop::DifferentTransaction(a, b), -1) << a.items.size() << " against " << b.items.size();
  EXPECT_EQ(handloop::DifferentResult(ar, br), -1);
  // Two empty runs would also be equal, so at least one result is required for the comparison to
  // mean something.
  EXPECT_FALSE(ar.empty());
}

// The stocks in one account, as the yardstick test.
CSysTest WholeMarketTest(const std::vector<CGoods*>& stocks) {
  quotarium::test::LoadShippedFormulas();
  std::vector<std::uint32_t> ids;
  for (CGoods* g : stocks) ids.push_back(g->GetId());
  CSysTest test = handloop::MaCrossTest(ids);
  // The range is wide enough to take in the generated bars whole, so the tests need not know their
  // dates.
  test.m_nStartDate = 20000101;
  test.m_nEndDate = 20991231;
  return test;
}

}  // namespace

class SysTestMarketTest : public formulatest::MarketFixture {
 protected:
  std::vector<CGoods*> Shares(int n) {
    std::vector<CGoods*> out;
    for (int i = 0; i < n; ++i) out.push_back(Share(i));
    return out;
  }
};

TEST_F(SysTestMarketTest, SignalsAreTheHandLoopsCrossesAndWarmUpBarsGiveNone) {
  CSysTest test = MaCrossTest();
  // The condition formula is built first, then signals are calculated for one stock after another
  // with the same test.
  test.BuildConditionFormula(true);
  for (int n = 0; n < 3; ++n) {
    CGoods* goods = Share(n);
    std::unique_ptr<CBarSeries> series;
    int first = 0, last = 0;
    ASSERT_EQ(GetBarRange(*goods, 4, 1, 20000101, 20991231, series, first, last), 1);
    std::vector<std::uint32_t> buys, sells;
    test.CalcSignals(buys, sells, series.get(), first, last);
    std::size_t ties = 0;
    // The hand loop computes the 5 and 20 bar averages on the same bars and range, independently
    // of the formula engine. Its upward crosses must equal the buys and its downward ones the
    // sells, in the same order.
    const handloop::CCrosses hand = handloop::MaCrosses(series->Display(), first, last, 5, 20, nullptr, ties);
    EXPECT_EQ(buys, hand.up) << n;
    EXPECT_EQ(sells, hand.down) << n;
    // Guards against a match of two empty lists.
    EXPECT_FALSE(buys.empty());
  }

  // A numeric line is not 0 on its warm-up bars either: they are no signals.
  CSysTest ma;
  // Any bar with a value other than 0 counts as a buy for such a formula, so a missing value taken
  // for a number would turn up as a signal.
  ma.m_ind = formulatest::Formula(1, "均线", "", "MA(CLOSE,20);");
  ma.BuildConditionFormula(true);
  std::unique_ptr<CBarSeries> series;
  int first = 0, last = 0;
  ASSERT_EQ(GetBarRange(*Share(0), 4, 1, 20000101, 20991231, series, first, last), 1);
  std::vector<std::uint32_t> buys, sells;
  ma.CalcSignals(buys, sells, series.get(), first, last);
  ASSERT_FALSE(buys.empty());
  // An average over 20 closes exists from index 19 on; the bars 0 to 18 are the warm-up.
  EXPECT_EQ(buys.front(), series->Display()[19].time);
  EXPECT_TRUE(sells.empty());
}

TEST_F(SysTestMarketTest, TradesClosedBeforeACutAreThoseOfTheFullRun) {
  CSysTest test = MaCrossTest();
  test.m_closeConditions.m_bStopLoss = 1;
  test.m_closeConditions.m_dStopLoss = 5;
  test.m_closeConditions.m_bFallBack = 1;
  test.m_closeConditions.m_nFallBackBars = 5;
  test.m_closeConditions.m_dFallBack = 4;
  test.BuildConditionFormula(true);
  CGoods* goods = Share(1);
  const std::vector<CKLineBar> bars = DayBars(goods);
  // Each run starts at the same first bar and only the end date moves, so bar indexes from a short
  // run and from the full one can be compared directly.
  const auto run = [&](std::uint32_t to) {
    CSysTestTradeArray trades;
    CSysTestStockResult result;
    test.RunStock(trades, result, goods, bars.front().time, to, test.m_closeConditions, 0);
    return trades.items;
  };
  const std::vector<CSysTestTrade> full = run(bars.back().time);
  ASSERT_GE(full.size(), 3u);
  // The full run is compared with runs that end at a third, at half and 40 bars before the end.
  // The last cut needs more than 40 bars, since the subtraction is unsigned.
  for (std::size_t cut : {bars.size() / 3, bars.size() / 2, bars.size() - 40}) {
    const std::uint32_t d = bars[cut].time;
    std::vector<CSysTestTrade> closedBefore;
    // Only trades sold strictly before the cut count. On the cut bar itself the short run closes
    // whatever is still open because it is that run's last bar, while the full run may hold on.
    for (const CSysTestTrade& t : full)
      if (t.sellTime < d) closedBefore.push_back(t);
    std::vector<CSysTestTrade> cutRun;
    for (const CSysTestTrade& t : run(d))
      if (t.sellTime < d) cutRun.push_back(t);
    ASSERT_EQ(cutRun.size(), closedBefore.size()) << d;
    for (std::size_t i = 0; i < cutRun.size(); ++i) {
      EXPECT_EQ(cutRun[i].buyBar, closedBefore[i].buyBar);
      EXPECT_EQ(cutRun[i].sellBar, closedBefore[i].sellBar);
      EXPECT_EQ(cutRun[i].buyPrice, closedBefore[i].buyPrice);
      EXPECT_EQ(cutRun[i].sellPrice, closedBefore[i].sellPrice);
      EXPECT_EQ(cutRun[i].reason, closedBefore[i].reason);
    }
  }
}

TEST_F(SysTestMarketTest, ACombinedConditionClosesOnlyByTheExitRules) {
  CIndConditionGroup group;
  // With this flag at 0 one true condition is enough. The group has a single condition here, so
  // the result would be the same either way.
  group.m_bAllMustHold = 0;
  CIndCondition up;
  up.m_ind = formulatest::Formula(1, "上涨", "", "CLOSE>REF(CLOSE,1)*1.02;");
  group.m_arrConditions.push_back(up);
  group.BuildConditionFormulas(true);
  CInd_PCTJ cc;
  cc.m_bHold = 1;
  cc.m_nHoldBars = 3;
  CGoods* goods = Share(2);
  const std::vector<CKLineBar> bars = DayBars(goods);
  CSysTestTradeArray trades;
  CSysTestStockResult result;
  // A group yields buy signals only, so the hold rule of 3 bars has to end the trades; those still
  // open at the end close on the last bar. The 4 is the stock index that comes back in each trade.
  RunSysTestStock(group, trades, result, goods, bars.front().time, bars.back().time, cc, 4);
  ASSERT_FALSE(trades.items.empty());
  std::set<int> reasons;
  for (const CSysTestTrade& t : trades.items) {
    reasons.insert(t.reason);
    EXPECT_EQ(t.stockIndex, 4);
    const double close = bars[static_cast<std::size_t>(t.buyBar)].close;
    // Reading the bar before is possible because bar 0 has no previous close to rise from and so
    // cannot be a buy bar.
    const double before = bars[static_cast<std::size_t>(t.buyBar) - 1].close;
    EXPECT_GT(close, before * 1.02);
  }
  EXPECT_FALSE(reasons.contains(CSysTestTrade::kSellSignal));
  EXPECT_TRUE(reasons.contains(CSysTestTrade::kHeld));
}

TEST_F(SysTestMarketTest, TwoWorkersGiveTheResultsOfOneAndAStopEndsBetweenStocks) {
  CSysTest test = WholeMarketTest(Shares(6));
  // Copied before the first run, so both tests start from the same state.
  CSysTest two = test;
  ASSERT_EQ(RunSysTest(test), SysTestOutcome::kDone);
  ASSERT_EQ(RunSysTest(two, nullptr, 2), SysTestOutcome::kDone);
  // Six stocks and the summary row, which stands first.
  ASSERT_EQ(test.m_arrResults.size(), 7u);
  EXPECT_EQ(test.m_arrResults[0].name, "全市场");
  ASSERT_FALSE(test.m_arrTransactions.items.empty());
  ExpectSameRun(two.m_arrTransactions, two.m_arrResults, test.m_arrTransactions, test.m_arrResults);

  // The flag is already set when the run starts, so no stock is tested. The empty results show
  // that those of the earlier run are cleared and not left to pass for new ones.
  std::atomic<bool> stop{true};
  EXPECT_EQ(RunSysTest(test, &stop), SysTestOutcome::kStopped);
  EXPECT_TRUE(test.m_arrResults.empty());
}

// SHORT 3 to 7 by 2 and LONG 20 to 30 by 10: six runs, LONG varying fastest.
TEST_F(SysTestMarketTest, AnOptimisationRunsEachCombinationAsAPlainTestOfItsValues) {
  CSysTest test = WholeMarketTest(Shares(4));
  // The indicator must be prepared before its parameters are copied, as the optimisation list has
  // to match the formula's own list in length and order.
  test.PrepareIndicator();
  test.m_arrOptParams = test.m_ind.m_arrParam;
  ASSERT_EQ(test.m_arrOptParams.size(), 2u);
  for (auto [p, min, max, step] : {std::tuple{0, 3.0, 7.0, 2.0}, std::tuple{1, 20.0, 30.0, 10.0}}) {
    CQRParam& param = test.m_arrOptParams[static_cast<std::size_t>(p)];
    param.m_bOptimize = 1;
    param.m_dMin = min;
    param.m_dMax = max;
    param.m_dStep = step;
  }
  test.m_nRunCount = CSysTest::CountRuns(test.m_arrOptParams);
  ASSERT_EQ(test.m_nRunCount, 6u);
  CSysTest two = test;
  two.m_nRunCount = test.m_nRunCount;
  ASSERT_EQ(RunSysTest(test), SysTestOutcome::kDone);
  ASSERT_EQ(RunSysTest(two, nullptr, 2), SysTestOutcome::kDone);
  // An optimisation leaves the test's own lists empty and puts everything into the runs.
  EXPECT_TRUE(test.m_arrTransactions.items.empty());
  EXPECT_TRUE(test.m_arrResults.empty());
  // The first parameter is the outer loop: 3 values of SHORT times 2 of LONG, so run 2 is SHORT 5
  // with LONG 20.
  const std::vector<std::vector<double>> values = {{3, 20}, {3, 30}, {5, 20}, {5, 30}, {7, 20}, {7, 30}};
  ASSERT_EQ(test.m_arrRuns.size(), values.size());
  ASSERT_EQ(two.m_arrRuns.size(), values.size());
  std::set<double> profits;
  for (std::size_t r = 0; r < values.size(); ++r) {
    const CSysTestRun& run = test.m_arrRuns[r];
    EXPECT_EQ(run.values, values[r]);
    ASSERT_EQ(run.results.size(), 5u);
    EXPECT_EQ(run.results[0].name, "全市场");
    profits.insert(run.results[0].netProfit);
    // A plain test with the values set by hand is the yardstick for each run, and the two-worker
    // result is held against the same run. A value left over from the previous combination would
    // show up as a difference.
    CSysTest plain = WholeMarketTest(Shares(4));
    plain.PrepareIndicator();
    plain.SetParamValue(0, values[r][0]);
    plain.SetParamValue(1, values[r][1]);
    ASSERT_EQ(RunSysTest(plain), SysTestOutcome::kDone);
    ExpectSameRun(run.transactions, run.results, plain.m_arrTransactions, plain.m_arrResults);
    ExpectSameRun(run.transactions, run.results, two.m_arrRuns[r].transactions, two.m_arrRuns[r].results);
  }
  // If the values never reached the formula, all six runs would agree with each other and leave
  // just one profit in the set.
  EXPECT_GT(profits.size(), 3u);

  // A parameter list that is not the formula's runs nothing; a stop ends it between runs.
  CSysTest stale = test;
  // The count of 3 agrees with the shortened list, SHORT from 3 to 7 by 2. What gets it refused is
  // the list's length: one parameter where the formula has two.
  stale.m_nRunCount = 3;
  stale.m_arrOptParams.resize(1);
  stale.m_arrOptParams[0].m_dMax = 7;
  EXPECT_EQ(RunSysTest(stale), SysTestOutcome::kRefused);
  EXPECT_TRUE(stale.m_arrRuns.empty());
  std::atomic<bool> stop{true};
  // This test holds six runs from before, so the stop also has to clear them.
  EXPECT_EQ(RunSysTest(two, &stop), SysTestOutcome::kStopped);
  EXPECT_TRUE(two.m_arrRuns.empty());
}

TEST_F(SysTestMarketTest, MoreThanTenThousandRunsAreRefused) {
  CSysTest test = MaCrossTest();
  test.AddStockId(Share(0)->GetId());
  CQRParam p;
  p.m_bOptimize = 1;
  p.m_dMin = 1;
  p.m_dMax = 100;
  p.m_dStep = 1;
  // A million runs is far over the limit, whereas the two parameters further down make exactly
  // 10,000, which is still accepted.
  test.m_arrOptParams = {p, p, p};  // 100 × 100 × 100
  EXPECT_EQ(RunSysTest(test), SysTestOutcome::kRefused);
  test.m_arrOptParams = {p, p};
  EXPECT_EQ(RunSysTest(test), SysTestOutcome::kDone);
}
