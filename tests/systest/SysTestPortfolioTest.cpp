// The portfolio over trades written by hand: shares bought by each money mode, repeated signals,
// the forced-close flag, wins and losses and the summary row.
#include <gtest/gtest.h>

#include "systest/test/SysTest.h"
#include "systest/trade/SysTestFees.h"
#include "tests/systest/SysTestBars.h"

namespace {

// Feeds hand-written trades to RunPortfolio and checks the buys, sells and per-stock figures it
// books. MakeTest supplies a test with one result row for each stock, and a trade finds its row
// through the stock index. Trades sorts the input by buy time, and Lines splits the booked
// transactions into buys and sells. Summarize comes last, because it puts a total row at index 0.
CSysTestTrade Trade(int index, int buyBar, int sellBar, double buy, double sell, std::uint8_t reason = 1) {
  CSysTestTrade t;
  t.stockIndex = index;
  t.stockId = 1600000 + index;
  t.name = "股票";
  t.buyTime = 20240102 + buyBar;
  t.buyBar = buyBar;
  t.buyPrice = buy;
  t.sellTime = 20240102 + sellBar;
  t.sellBar = sellBar;
  t.sellPrice = sell;
  t.reason = reason;
  return t;
}

// A test of the stocks 0 .. n − 1, each with a result over 30 flat bars at 10.
CSysTest MakeTest(int stocks, std::uint16_t moneyMode, double moneyValue = 0) {
  CSysTest t;
  t.m_nMoneyMode = moneyMode;
  t.m_dMoneyValue = moneyValue;
  for (int i = 0; i < stocks; ++i) {
    CSysTestStockResult r;
    r.stockId = 1600000 + i;
    // Each stock starts with the full initial capital; in a whole-market test the stocks share a
    // single account instead.
    r.initialCapital = t.m_nInitialCapital;
    const std::vector<CKLineBar> bars = systesttest::Flat(30, 10);
    r.bars.Assign(bars.data(), 30);
    r.bars.last = 29;
    r.testedBars = 29;
    t.m_arrResults.push_back(std::move(r));
  }
  return t;
}

CSysTestTradeArray Trades(std::initializer_list<CSysTestTrade> list) {
  CSysTestTradeArray a;
  for (const CSysTestTrade& t : list) a.InsertSorted(t);
  return a;
}

// Kind 0 is a buy and any other value a sale. The pointers lead into the test's own transaction
// list, so they hold only while the test lives and that list is unchanged.
std::vector<const CSysTestTransaction*> Lines(const CSysTest& t, bool sells) {
  std::vector<const CSysTestTransaction*> out;
  for (const CSysTestTransaction& x : t.m_arrTransactions.items)
    if ((x.kind != 0) == sells) out.push_back(&x);
  return out;
}

}  // namespace

TEST(SysTestPortfolioTest, AllCashBuysWholeHundredsAfterTheFee) {
  CSysTest t = MakeTest(1, 0);
  t.RunPortfolio(Trades({Trade(0, 2, 8, 10.0, 11.0), Trade(0, 4, 9, 10.0, 12.0)}));
  const auto buys = Lines(t, false);
  const auto sells = Lines(t, true);
  ASSERT_EQ(buys.size(), 1u);  // a held stock is not bought again with all cash in use
  // 1,000,000 ÷ 10.075 is about 99,255 shares, cut to 99,200. They cost 999,440 with the fee, and
  // the 560 left over stay as cash.
  EXPECT_EQ(buys[0]->shares, 99200u);
  ASSERT_EQ(sells.size(), 1u);
  EXPECT_NEAR(sells[0]->cost, 999440, 1e-6);
  EXPECT_NEAR(sells[0]->profit, 99200 * 11.0 * 0.9925 - 999440, 1e-6);
  const CSysTestStockResult& r = t.m_arrResults[0];
  // The second signal is counted although it led to no purchase.
  EXPECT_EQ(r.signalCount, 2);
  EXPECT_EQ(r.winningTrades, 1);
  EXPECT_EQ(r.winningHoldingBars, 6);
  EXPECT_NEAR(r.turnover, 99200 * 10.0 + 99200 * 11.0, 1e-6);
  EXPECT_NEAR(r.fees, 99200 * 10.0 * 0.0075 + 99200 * 11.0 * 0.0075, 1e-6);
}

TEST(SysTestPortfolioTest, MoneyModesAndRepeatedSignals) {
  CSysTest shares = MakeTest(1, 3, 150);
  shares.RunPortfolio(Trades({Trade(0, 2, 8, 10.0, 11.0)}));
  ASSERT_EQ(Lines(shares, false).size(), 1u);
  // A fixed number of shares is taken as it stands, without rounding to hundreds.
  EXPECT_EQ(Lines(shares, false)[0]->shares, 150u);

  CSysTest percent = MakeTest(1, 1, 30);
  percent.m_nRepeatMode = 1;
  percent.RunPortfolio(Trades({Trade(0, 2, 8, 10.0, 11.0), Trade(0, 4, 12, 10.0, 12.0)}));
  const auto buys = Lines(percent, false);
  ASSERT_EQ(buys.size(), 2u);
  EXPECT_EQ(buys[0]->shares, 29700u);  // 30 % of the cash ÷ 10.075, in hundreds
  // A new 30 % of the remaining 700,772.50 would have bought only 20,800. Repeat mode 1 goes by
  // the first amount instead.
  EXPECT_EQ(buys[1]->shares, 29700u);  // the same amount again
  const auto sells = Lines(percent, true);
  ASSERT_EQ(sells.size(), 1u);  // the position is sold with the later trade
  EXPECT_EQ(sells[0]->sellBar, 12);
  EXPECT_EQ(sells[0]->price, 12.0);
  EXPECT_EQ(sells[0]->shares, 59400u);
}

TEST(SysTestPortfolioTest, TheForcedCloseFlagKeepsLastBarPositionsOutAndAZeroProfitWins) {
  CSysTest kept = MakeTest(1, 3, 100);
  kept.RunPortfolio(Trades({Trade(0, 2, 29, 10.0, 11.0, CSysTestTrade::kLastBar)}));
  // The forced-close flag is left at its default here: the position closed by the last bar gets no
  // sale and counts as neither win nor loss, but its shares stay on the books.
  EXPECT_TRUE(Lines(kept, true).empty());
  EXPECT_EQ(kept.m_arrResults[0].winningTrades + kept.m_arrResults[0].losingTrades, 0);
  EXPECT_EQ(kept.m_arrResults[0].sharesHeld, 100);
  CSysTest counted = MakeTest(1, 3, 100);
  counted.m_bNoForcedClose = 0;
  counted.RunPortfolio(Trades({Trade(0, 2, 29, 10.0, 11.0, CSysTestTrade::kLastBar)}));
  EXPECT_EQ(Lines(counted, true).size(), 1u);

  // The fees are shared by the whole program, so they are saved and put back before the checks.
  // Without fees a sale at the buy price earns exactly 0; with them the same trade would lose 15.
  const SysTestFees fees = GetSysTestFees();
  GetSysTestFees() = SysTestFees{0, 0};
  CSysTest even = MakeTest(1, 3, 100);
  even.RunPortfolio(Trades({Trade(0, 2, 5, 10.0, 10.0)}));
  GetSysTestFees() = fees;
  EXPECT_EQ(even.m_arrResults[0].winningTrades, 1);
  EXPECT_EQ(even.m_arrResults[0].losingTrades, 0);
}

TEST(SysTestPortfolioTest, TheWholeMarketSharesOneAccountAndItsLimits) {
  CSysTest t = MakeTest(3, 1, 30);
  t.m_bWholeMarket = 1;
  t.m_nMaxHoldings = 2;
  t.RunPortfolio(Trades({Trade(0, 2, 8, 10.0, 11.0), Trade(1, 3, 9, 10.0, 9.0), Trade(2, 4, 10, 10.0, 12.0),
                         Trade(2, 9, 12, 10.0, 12.0)}));
  // The third stock is not bought while two are held; after the first sale it is.
  ASSERT_EQ(Lines(t, false).size(), 3u);
  // Both signals count, the one on bar 4 that was turned away and the one on bar 9 that was bought
  // after stock 0 was sold on bar 8.
  EXPECT_EQ(t.m_arrResults[2].signalCount, 2);
  EXPECT_EQ(t.m_arrResults[2].winningTrades, 1);
  EXPECT_EQ(t.m_arrResults[1].losingTrades, 1);
  EXPECT_GT(t.m_arrResults[1].grossLoss, 0);
  // The later buys are paid out of what is left.
  EXPECT_EQ(Lines(t, false)[1]->shares, 20800u);  // 30 % of 700,772.50 ÷ 10.075

  // From here on index 0 is the total row, so the checks by stock index have to stand above. Gross
  // loss is kept as a positive amount, the largest loss as a negative one.
  t.Summarize();
  EXPECT_EQ(t.m_arrResults[0].name, "全市场");
  EXPECT_EQ(t.m_arrResults[0].initialCapital, 1000000);
  EXPECT_EQ(t.m_arrResults[0].signalCount, 4);
  EXPECT_LT(t.m_arrResults[0].largestLoss, 0);

  CSysTest each = MakeTest(3, 0);
  each.Summarize();
  EXPECT_EQ(each.m_arrResults[0].name, "全部综合");
  // Separate accounts add up their capital, 3 × 1,000,000, while the tested bars stay at 29 and
  // are not added up to 87.
  EXPECT_EQ(each.m_arrResults[0].initialCapital, 3000000);
  EXPECT_EQ(each.m_arrResults[0].testedBars, 29);
}
