// The trade simulation on bars written by hand: where each exit rule closes a trade, what a buy
// bar and the last bar do, the look-ahead flags and the buy-and-hold figure.
#include <gtest/gtest.h>

#include <functional>

#include "systest/trade/SimulateTrades.h"
#include "systest/trade/SysTestFees.h"
#include "tests/formula/FormulaTestSupport.h"
#include "tests/systest/SysTestBars.h"

using systesttest::Bars;
using systesttest::Flat;
using systesttest::Hlc;
using systesttest::TimesOf;

namespace {

// Runs hand-written bars of one stock through SimulateTrades and checks the trades and the stock
// result it fills in. The tests name buy and sell signals by bar index, and Simulate turns the
// indexes into bar times, because the simulation takes its signals as times. The tested range is
// the whole bar list, and 3 goes in as the stock index that the trades must carry. The last test
// leaves the simulation out and checks how the trade array orders its entries and refuses
// duplicates.
struct Simulation {
  CSysTestTradeArray trades;
  CSysTestStockResult result;
};

Simulation Simulate(const std::vector<CKLineBar>& bars, const CInd_PCTJ& cc, const std::vector<int>& buys,
                    const std::vector<int>& sells = {}) {
  Simulation s;
  CGoods* goods = formulatest::Record(1, 600001);
  SimulateTrades(s.trades, s.result, goods, bars.data(), static_cast<int>(bars.size()), 0,
                 static_cast<int>(bars.size()) - 1, cc, 3, TimesOf(bars, buys), TimesOf(bars, sells));
  return s;
}

}  // namespace

TEST(SimulateTradesTest, ABuyBarClosesNothingAndTheLastBarOpensNoneAndClosesAll) {
  std::vector<CKLineBar> bars = Flat(6, 10);
  bars[3].low = 5;  // a stop on a buy bar that also carries a sell signal
  CInd_PCTJ cc;
  cc.m_bStopLoss = 1;
  cc.m_dStopLoss = 10;
  // A 10 % stop on a buy at 10 lies at 9, and the low of 5 on bar 3 is far below it. The trade
  // from bar 1 stays open all the same, because bar 3 is itself a buy bar. Bar 5 is the last bar,
  // so its buy signal opens nothing and both trades end there.
  const Simulation s = Simulate(bars, cc, {1, 3, 5}, {3});
  ASSERT_EQ(s.trades.items.size(), 2u);
  for (const CSysTestTrade& t : s.trades.items) {
    EXPECT_EQ(t.reason, CSysTestTrade::kLastBar);
    EXPECT_EQ(t.sellBar, 5);
    EXPECT_EQ(t.stockIndex, 3);
  }
  EXPECT_EQ(s.trades.items[0].buyBar, 1);
  EXPECT_EQ(s.trades.items[1].buyBar, 3);
  EXPECT_EQ(s.result.testedBars, 5);
  EXPECT_EQ(s.result.bars.Count(), 6);
}

TEST(SimulateTradesTest, EachRuleClosesOnItsBarAtItsPrice) {
  struct Case {
    const char* name;
    std::vector<Hlc> bars;
    std::function<void(CInd_PCTJ&)> rules;
    std::vector<int> sells;
    std::uint8_t reason;
    int sellBar;
    double price;
  };
  const Hlc flat{10, 10, 10};
  // Each case buys on bar 0 at the close of 10, so 10 % puts the take profit at 11 and the stop at
  // 9, while a high of 12 puts the fall-back at 10.8. Where one bar satisfies two rules, the
  // expected reason fixes their order: the sell signal comes before take profit, and take profit
  // before stop loss.
  const std::vector<Case> cases = {
      {"sell signal first", {flat, flat, {12, 8, 10}, flat}, [](CInd_PCTJ& c) { c.m_bTakeProfit = 1, c.m_dTakeProfit = 10; },
       {2}, CSysTestTrade::kSellSignal, 2, 10},
      {"held past the hold bars", {flat, flat, flat, flat, flat}, [](CInd_PCTJ& c) { c.m_bHold = 1, c.m_nHoldBars = 2; },
       {}, CSysTestTrade::kHeld, 3, 10},
      {"take profit before stop loss", {flat, flat, {12, 8, 10}, flat},
       [](CInd_PCTJ& c) { c.m_bTakeProfit = 1, c.m_dTakeProfit = 10, c.m_bStopLoss = 1, c.m_dStopLoss = 10; }, {},
       CSysTestTrade::kTakeProfit, 2, 11},
      {"stop loss", {flat, {10, 9.5, 9.5}, {10, 8.9, 9}, flat}, [](CInd_PCTJ& c) { c.m_bStopLoss = 1, c.m_dStopLoss = 10; },
       {}, CSysTestTrade::kStopLoss, 2, 9},
      {"fall-back after the high", {flat, {12, 11.5, 11.5}, {11.5, 10.7, 11}, flat},
       [](CInd_PCTJ& c) { c.m_bFallBack = 1, c.m_nFallBackBars = 3, c.m_dFallBack = 10; }, {}, CSysTestTrade::kFallBack,
       2, 12 * 0.9},
      {"no fall-back on the bar of the high", {flat, {12, 10, 11}, {11.5, 11.5, 11.5}, flat},
       [](CInd_PCTJ& c) { c.m_bFallBack = 1, c.m_nFallBackBars = 1, c.m_dFallBack = 10; }, {}, CSysTestTrade::kLastBar,
       3, 10},
      {"no fall-back past its bars", {flat, {12, 11.5, 11.5}, {11.5, 11.5, 11.5}, {11.5, 10.7, 11}, flat},
       [](CInd_PCTJ& c) { c.m_bFallBack = 1, c.m_nFallBackBars = 1, c.m_dFallBack = 10; }, {}, CSysTestTrade::kLastBar,
       4, 10},
      {"no fall-back without a high above the buy price", {flat, {10, 5, 6}, {10, 5, 6}, flat},
       [](CInd_PCTJ& c) { c.m_bFallBack = 1, c.m_nFallBackBars = 3, c.m_dFallBack = 10; }, {}, CSysTestTrade::kLastBar,
       3, 10},
      {"sideways", {flat, {10.2, 10, 10.1}, {10.1, 10, 10}, {10.2, 10.1, 10.1}, flat},
       [](CInd_PCTJ& c) { c.m_bSideways = 1, c.m_nSidewaysBars = 3, c.m_dSideways = 3; }, {}, CSysTestTrade::kSideways,
       3, 10.1},
  };
  for (const Case& c : cases) {
    // Fresh conditions for each case, so no rule carries over from the case before.
    CInd_PCTJ cc;
    c.rules(cc);
    const Simulation s = Simulate(Bars(c.bars), cc, {0}, c.sells);
    ASSERT_EQ(s.trades.items.size(), 1u) << c.name;
    const CSysTestTrade& t = s.trades.items[0];
    EXPECT_EQ(t.reason, c.reason) << c.name;
    EXPECT_EQ(t.sellBar, c.sellBar) << c.name;
    EXPECT_DOUBLE_EQ(t.sellPrice, c.price) << c.name;
    EXPECT_EQ(t.sellTime, Bars(c.bars)[static_cast<std::size_t>(c.sellBar)].time) << c.name;
  }
}

TEST(SimulateTradesTest, LookAheadFlagsAndBuyAndHold) {
  // Closes rise by 0.1 a bar from 10.00 to 11.00, highs 0.05 above.
  std::vector<Hlc> hlc;
  for (int i = 0; i <= 10; ++i) hlc.push_back({10 + i * 0.1 + 0.05, 10 + i * 0.1 - 0.05, 10 + i * 0.1});
  const std::vector<CKLineBar> bars = Bars(hlc);
  CInd_PCTJ cc;  // hold bars 0: the first horizon ends on the buy bar
  const Simulation s = Simulate(bars, cc, {0});
  ASSERT_EQ(s.trades.items.size(), 1u);
  const CSysTestTrade& t = s.trades.items[0];
  // The close of the buy bar cannot be above the buy price, so a horizon of 0 bars is no success.
  EXPECT_EQ(t.success[0], 0);
  EXPECT_EQ(t.success[1], 1);
  EXPECT_EQ(t.success[3], 1);  // cut to the last bar
  EXPECT_EQ(t.targetReached, 0);
  // The fee of 0.75 % counts on both sides: buying at 10 costs 10.075 and selling at 11 brings
  // 10.9175, a gain of about 8.36 %.
  EXPECT_NEAR(s.result.buyAndHold, (11 * 0.9925 / (10 * 1.0075) - 1) * 100, 1e-9);
  EXPECT_NEAR(s.result.buyAndHold, 8.36, 0.005);

  cc.m_nHoldBars = 10;  // the highest high of bars 1..10 is 11.05: above 10 % unless the target is 11 %
  EXPECT_EQ(Simulate(bars, cc, {0}).trades.items[0].targetReached, 1);
  EXPECT_EQ(Simulate(bars, cc, {0}).trades.items[0].success[0], 1);
  // The high of 11.05 is 10.5 % above the buy price of 10. That passes the 10 % target used
  // without a take profit, but not the 11.10 that a take profit of 11 % asks for.
  cc.m_bTakeProfit = 1;
  cc.m_dTakeProfit = 11;
  EXPECT_EQ(Simulate(bars, cc, {0}).trades.items[0].targetReached, 0);
}

TEST(SimulateTradesTest, ATradeOfTheSameStockAndBuyTimeIsKeptOnce) {
  CSysTestTradeArray trades;
  CSysTestTrade t;
  t.buyTime = 20240102;
  t.stockIndex = 1;
  // InsertSorted returns the position taken, or -1 for a duplicate. Buy time ranks before stock
  // index: index 0 goes ahead of index 1 at the same time, and index 9 still goes first once its
  // time is a day earlier.
  EXPECT_EQ(trades.InsertSorted(t), 0);
  EXPECT_EQ(trades.InsertSorted(t), -1);
  t.stockIndex = 0;
  EXPECT_EQ(trades.InsertSorted(t), 0);
  t.buyTime = 20240101;
  t.stockIndex = 9;
  EXPECT_EQ(trades.InsertSorted(t), 0);
}
