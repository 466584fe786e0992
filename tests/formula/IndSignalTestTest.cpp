// The signal success-rate tests on bars written by hand: windows, best and final moves, the
// trading-system positions long and short, the signal line, and a combined condition's test over
// the generated market.
#include <gtest/gtest.h>

#include <set>

#include "formula/condition/IndConditionGroup.h"
#include "formula/condition/IndSignalTest.h"
#include "tests/formula/MarketFixture.h"

using formulatest::Formula;

namespace {

// Gives each bar one price for open, high, low and close, so an expected percentage can be worked
// out from the closes alone. Times count up by one from 20240102, so they are ascending and
// unique, which lets a test find a bar by its entry time.
std::vector<CKLineBar> Closes(const std::vector<double>& closes) {
  std::vector<CKLineBar> bars;
  for (std::size_t i = 0; i < closes.size(); ++i) {
    CKLineBar b;
    b.time = 20240102 + static_cast<std::uint32_t>(i);
    b.open = b.high = b.low = b.close = closes[i];
    b.volume = 100;
    bars.push_back(b);
  }
  return bars;
}

// Class 2 is the one that passes true to BuildConditionFormula and is used with the trading-system
// test. The other classes compile as an ordinary condition. The condition comes back already
// compiled, ready for SignalTest.
CIndCondition SignalCondition(int16_t cls, const std::string& exp) {
  CIndCondition c;
  c.m_ind = Formula(cls, "测试", "", exp);
  c.BuildConditionFormula(cls == 2);
  return c;
}

// Target period and profit go into the result before the test runs, because each signal's status
// is judged against them. The bar range is inclusive, from 0 to n - 1. The condition is taken by
// value, so the caller's copy can be inspected afterwards.
CSignalTestResult SignalTest(CIndCondition c, const std::vector<CKLineBar>& bars, bool isLong, int period, int profit,
                       bool trading) {
  CSignalTestResult r;
  r.m_nTargetPeriod = period;
  r.m_nTargetProfit = profit;
  CGoods* goods = formulatest::Record(1, 600002);
  const int n = static_cast<int>(bars.size());
  if (trading)
    TestTradingSystem(c, r, goods, bars.data(), n, 0, n - 1, isLong);
  else
    TestIndicator(c, r, goods, bars.data(), n, 0, n - 1, isLong);
  return r;
}

// On the closes 3 4 5 4 3 4 5 6 used below, ENTERLONG holds at bars 1 and 5, EXITLONG at bar 3,
// ENTERSHORT at bars 0 and 4, and EXITSHORT at bars 2 and 6. The REF terms tell a 4 reached from
// below from a 4 reached from above; C=4 alone would also enter at bar 3.
constexpr const char* kSystem =
    "ENTERLONG:C=4 && REF(C,1)=3;EXITLONG:C=4 && REF(C,1)=5;ENTERSHORT:C=3;EXITSHORT:C=5;";

}  // namespace

TEST(IndSignalTestTest, IndicatorSignalsAreJudgedOverTheirWindow) {
  // C<9 holds on every bar but bar 2, the only close of 10, so five signals are expected. With a
  // period of 2, the window is the two bars after the entry.
  const std::vector<CKLineBar> bars = Closes({8, 8, 10, 8, 8, 8});
  const CSignalTestResult r = SignalTest(SignalCondition(1, "C<9;"), bars, true, 2, 25, false);
  struct Expected {
    int bar;
    std::uint8_t status;
    double best, final;
  };
  // Bar 0 sees closes 8 and 10: best and final are both (10 - 8) / 8 = 25%. Bar 1 sees 10 and 8,
  // so the best is still 25% but the final is 0: success follows the best move, not the last one.
  // Bar 3 sees 8 and 8 and never moves.
  const std::vector<Expected> expected = {
      {0, CSignalTrade::kSuccess, 25, 25},      // best equal to the target
      {1, CSignalTrade::kSuccess, 25, 0},
      {3, CSignalTrade::kFailure, 0, 0},
      {4, CSignalTrade::kUnfinished, 0, 0},     // the window runs past the data
      {5, CSignalTrade::kUnfinished, -100, 0},  // the last bar: an empty window
  };
  // A fatal assertion, since the loop below indexes the signals by the expected count.
  ASSERT_EQ(r.m_arrSignals.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const CSignalTrade& s = r.m_arrSignals[i];
    EXPECT_EQ(s.entry, expected[i].bar);
    EXPECT_EQ(s.entryTime, bars[static_cast<std::size_t>(expected[i].bar)].time);
    EXPECT_EQ(s.status, expected[i].status) << i;
    EXPECT_DOUBLE_EQ(s.best, expected[i].best) << i;
    EXPECT_DOUBLE_EQ(s.final, expected[i].final) << i;
  }
  // The same signals judged as shorts: the empty window of the last bar now gives plus 100 where
  // the long test gave minus 100.
  const CSignalTestResult shortTest = SignalTest(SignalCondition(1, "C<9;"), bars, false, 2, 25, false);
  EXPECT_DOUBLE_EQ(shortTest.m_arrSignals.back().best, 100);
  EXPECT_EQ(shortTest.m_arrSignals[0].isLong, 0);
}

TEST(IndSignalTestTest, TradingSystemPositionsRunFromEntryToExit) {
  // The first long enters at 4 on bar 1, peaks at 5 on bar 2 (25%) and leaves at 4 on bar 3, so
  // its final move is 0. The second enters at 4 on bar 5 and reaches 6 on bar 7, which is 50%.
  const std::vector<CKLineBar> bars = Closes({3, 4, 5, 4, 3, 4, 5, 6});
  const CSignalTestResult longTest = SignalTest(SignalCondition(2, kSystem), bars, true, 20, 25, true);
  ASSERT_EQ(longTest.m_arrSignals.size(), 2u);
  const CSignalTrade& a = longTest.m_arrSignals[0];
  EXPECT_EQ(a.entry, 1);
  EXPECT_EQ(a.exit, 3);
  EXPECT_EQ(a.endedByData, 0);
  EXPECT_DOUBLE_EQ(a.best, 25);
  EXPECT_EQ(a.status, CSignalTrade::kSuccess);  // equal to the target
  EXPECT_DOUBLE_EQ(a.final, 0);
  EXPECT_EQ(a.exitPrice, 4);
  const CSignalTrade& b = longTest.m_arrSignals[1];
  EXPECT_EQ(b.entry, 5);
  EXPECT_EQ(b.exit, 7);  // still open at the last bar
  EXPECT_EQ(b.endedByData, 1);
  EXPECT_DOUBLE_EQ(b.best, 50);

  // Short: in on EXITSHORT, out on ENTERSHORT.
  const CSignalTestResult shortTest = SignalTest(SignalCondition(2, kSystem), bars, false, 20, 25, true);
  // The first short enters at 5 on bar 2 and leaves at 3 on bar 4: (5 - 3) / 5 = 40%. The second
  // enters at 5 on bar 6 and sees only the 6 of bar 7, a loss of 20%.
  ASSERT_EQ(shortTest.m_arrSignals.size(), 2u);
  const CSignalTrade& s = shortTest.m_arrSignals[0];
  EXPECT_EQ(s.entry, 2);
  EXPECT_EQ(s.exit, 4);
  EXPECT_EQ(s.endedByData, 0);
  EXPECT_NEAR(s.best, 40, 1e-9);
  EXPECT_EQ(s.status, CSignalTrade::kSuccess);
  const CSignalTrade& t = shortTest.m_arrSignals[1];
  EXPECT_EQ(t.entry, 6);
  EXPECT_EQ(t.endedByData, 1);
  EXPECT_NEAR(t.best, -20, 1e-9);
  // A position cut off by the end of the data still gets a verdict here. The indicator test
  // instead marks a window that runs past the data as unfinished.
  EXPECT_EQ(t.status, CSignalTrade::kFailure);
}

TEST(IndSignalTestTest, OnlyTheSignalLineFromItsFirstValueGivesSignals) {
  const std::vector<CKLineBar> bars = Closes({3, 4, 5, 4, 3, 4, 5, 6});
  // Warm-up bars of a numeric line are no signals.
  const CSignalTestResult warm = SignalTest(SignalCondition(1, "MA(C,3);"), bars, true, 2, 10, false);
  ASSERT_FALSE(warm.m_arrSignals.empty());
  EXPECT_EQ(warm.m_arrSignals[0].entry, 2);

  // A comparison that does not compile leaves no signal line: no signals, not the formula's own.
  CIndCondition broken;
  // MA1 by itself would give nonzero values and so signals, as the moving average above does. The
  // empty result therefore shows that the failed comparison did not fall back to the formula's own
  // line.
  broken.m_ind = Formula(0, "均线", "", "MA1:MA(C,2);");
  broken.m_comparison.m_strLine = "MA1";
  broken.m_comparison.m_nCode = 0;
  broken.m_comparison.m_strValue1 = "((";
  broken.BuildConditionFormula(false);
  EXPECT_EQ(broken.m_nSignalLine, -1);
  EXPECT_TRUE(SignalTest(broken, bars, true, 2, 10, false).m_arrSignals.empty());

  CSignalTradeArray signals;
  CSignalTrade one;
  one.entryTime = 20240105;
  // Signals are keyed by entry time. Inserting returns the index taken, or -1 when that time is
  // already present; Find also answers -1 for a time that is not there.
  EXPECT_EQ(signals.InsertSorted(one), 0);
  EXPECT_EQ(signals.InsertSorted(one), -1);
  EXPECT_EQ(signals.Find(20240105), 0);
  EXPECT_EQ(signals.Find(20240106), -1);
}

TEST(IndSignalTestTest, RunTestsAllBarsAndRemovesTheCompiledLines) {
  // No BuildConditionFormula call is needed here, because Run compiles the condition itself. The
  // profit target is set beforehand in the result, while the period comes in as the last argument
  // of Run.
  CIndSignalTest system;
  system.m_condition.m_ind = Formula(2, "系统", "", kSystem);
  system.m_condition.m_nStockKey = formulatest::Record(1, 600002)->GetId();
  system.m_result.m_nTargetProfit = 25;
  const std::vector<CKLineBar> bars = Closes({3, 4, 5, 4, 3, 4, 5, 6});
  system.Run(4, 1, formulatest::Record(1, 600002), bars.data(), static_cast<int>(bars.size()), true, 20);
  EXPECT_EQ(system.m_result.m_arrSignals.size(), 2u);
  EXPECT_EQ(system.m_result.m_nTargetPeriod, 20);
  // Run leaves the condition uncompiled, with no expressions and no signal line, so the second Run
  // below has to compile it afresh.
  EXPECT_TRUE(system.m_condition.m_ind.m_arrExp.empty());
  EXPECT_EQ(system.m_condition.m_nSignalLine, -1);
  // Run again: the signals are replaced, not added to.
  system.Run(4, 1, formulatest::Record(1, 600002), bars.data(), static_cast<int>(bars.size()), true, 20);
  EXPECT_EQ(system.m_result.m_arrSignals.size(), 2u);

  CIndSignalTest indicator;
  indicator.m_condition.m_ind = Formula(1, "选股", "", "C<4;");
  indicator.Run(4, 1, formulatest::Record(1, 600002), bars.data(), static_cast<int>(bars.size()), true, 3);
  EXPECT_EQ(indicator.m_result.m_arrSignals.size(), 2u);  // bars 0 and 4
}

// A suite name of its own is needed because googletest does not allow TEST and TEST_F cases to
// share one.
class IndSignalTestMarket : public formulatest::MarketFixture {};

TEST_F(IndSignalTestMarket, ACombinedConditionKeepsOrAddsTheSignalsOfEachCondition) {
  CGoods* goods = Share(3);
  // Runs one condition over a date range wide enough for all the bars and returns its entry times.
  // These sets are the yardstick for the combined runs.
  auto alone = [&](const std::string& exp) {
    CIndCondition c;
    c.m_ind = Formula(1, "选股", "", exp);
    c.BuildConditionFormula(false);
    CSignalTestResult r;
    RunIndSignalTest(r, goods, 20000101, 20991231, true, c);
    std::set<std::uint32_t> times;
    for (const CSignalTrade& s : r.m_arrSignals) times.insert(s.entryTime);
    return times;
  };
  const std::set<std::uint32_t> up = alone("C>REF(C,1);"), busy = alone("V>REF(V,1);");
  // With either set empty, the comparisons below could pass without showing anything about the
  // combination.
  ASSERT_FALSE(up.empty());
  ASSERT_FALSE(busy.empty());
  // With 1 a day must be in both sets, with 0 in at least one. If up held days 1 and 2 and busy
  // days 2 and 3, the results would be day 2 and days 1 to 3.
  for (int all : {1, 0}) {
    CIndConditionGroup group;
    group.m_bAllMustHold = all;
    for (const char* exp : {"C>REF(C,1);", "V>REF(V,1);"}) {
      CIndCondition c;
      c.m_ind = Formula(1, "选股", "", exp);
      group.m_arrConditions.push_back(c);
    }
    CIndCondition fundamentals;
    fundamentals.m_nPeriod = 0;  // takes no part
    group.m_arrConditions.push_back(fundamentals);
    // The conditions are added uncompiled and built together once the group is complete.
    group.BuildConditionFormulas(false);
    CSignalTestResult r;
    group.RunSignalTest(r, goods, 20000101, 20991231, true);
    std::set<std::uint32_t> expected;
    for (std::uint32_t t : up)
      if (!all || busy.contains(t)) expected.insert(t);
    if (!all) expected.insert(busy.begin(), busy.end());
    std::set<std::uint32_t> got;
    for (const CSignalTrade& s : r.m_arrSignals) got.insert(s.entryTime);
    EXPECT_EQ(got, expected) << all;
    // The set hides repeats, so the count is compared too: a day on which both conditions signal
    // must be listed once, not twice.
    EXPECT_EQ(r.m_arrSignals.size(), got.size());
  }

  CIndCondition financial;
  // A condition with period 0 gives no signals on its own either.
  financial.m_nPeriod = 0;
  CSignalTestResult none;
  RunIndSignalTest(none, goods, 20000101, 20991231, true, financial);
  EXPECT_TRUE(none.m_arrSignals.empty());
}
