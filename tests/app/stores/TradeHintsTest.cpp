#include <gtest/gtest.h>

#include "app/stores/TradeHints.h"

namespace {

// 80 bars closing at 10.00 above an open of 9.90; the last one jumps to 10.60 from 10.00.
TradeLineInput RisingBars() {
  TradeLineInput in;
  for (int k = 0; k < 80; ++k) in.bars.push_back({9.9, 10.0, 1000});
  in.bars[79] = {10.0, 10.6, 1000};
  in.states.assign(80, 0);
  return in;
}

TEST(TradeConditions, EmptyBeforeBar59) {
  TradeLineInput in = RisingBars();
  EXPECT_EQ(DescribeTradeConditions(in, 58), "");
}

TEST(TradeConditions, PurchaseShowsOnlyTheCheapestCandidate) {
  TradeLineInput in = RisingBars();
  std::vector<double> buy(80, 0), trend(80, 0);
  trend[79] = 1;  // the trend line alone does not make a sale while the state byte is 0
  in.buyLine = &buy;
  in.trendLine = &trend;
  // Conditions a (10.15), c (10.55) and e (10.80) each name a price: only a is printed, and the
  // numbers run on without gaps.
  EXPECT_EQ(DescribeTradeConditions(in, 79),
            "下列条件之一成立，买入\n"
            "1、收盘为阳线,收盘价大于10.15,成交量大于1000手\n"
            "2、收盘为阳线,开盘价大于11.13\n");
}

TEST(TradeConditions, SaleNamesTheOpenOfTheLastBuyBar) {
  TradeLineInput in = RisingBars();
  std::vector<double> buy(80, 0), trend(80, 0);
  buy[70] = 1;
  trend[79] = 1;
  in.states[79] = -1;
  in.buyLine = &buy;
  in.trendLine = &trend;
  EXPECT_EQ(DescribeTradeConditions(in, 79), "下列条件之一成立，卖出\n1、收盘价<=9.90\n");
  buy[70] = 0;
  EXPECT_EQ(DescribeTradeConditions(in, 79), "");
}

TEST(TradeHintSet, OrdersByPriceThenVolumeWithinATenThousandth) {
  CTradeHintSet set;
  set.Insert({10.5, 100, 0, 0});
  set.Insert({10.2, 300, 1, 0});
  set.Insert({10.19995, 400, 2, 0});  // a hair cheaper but more volume: after
  set.Insert({11.0, 50, 3, 0});
  std::vector<int> order;
  for (const CTradeHint& h : set.Items()) order.push_back(h.textIndex);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 3}));
}

}  // namespace
