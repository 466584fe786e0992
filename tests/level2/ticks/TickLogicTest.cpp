/*
 * Checks the arithmetic behind a tick list and its price table against worked results: which rows
 * show, where the next request starts, how a futures trade and an order type are named, and where
 * the table's columns and maxima fall. Each test builds its own values and shares nothing with the
 * others, so their order does not matter. The case tables run through one loop and stream the
 * case's inputs into the message, since the failing line alone would not tell which row failed.
 */
#include <gtest/gtest.h>

#include <string>

#include "level2/book/OrderTypeMarks.h"
#include "level2/book/PriceTableLayout.h"
#include "level2/ticks/FuturesNature.h"
#include "level2/ticks/TickWindow.h"

namespace {

TEST(TickWindow, EndIndexFollowsTheEndOrTheFirstRow) {
  struct Case {
    int first, visible, count;
    int wantFirst, wantEnd;
  };
  // A first row of -1 follows the end: 25 trades less 10 visible give 15, and 4 - 10 is raised to
  // 0. A row set by scrolling is kept, so 20 stays 20 with only five rows below it, and the end is
  // cut at the count instead of reaching 30.
  const Case cases[] = {
      {-1, 10, 0, 0, 0},      // a day without trades
      {-1, 10, 4, 0, 4},      // fewer trades than rows: all show from 0
      {-1, 10, 25, 15, 25},   // following the end
      {5, 10, 25, 5, 15},     // scrolled up
      {20, 10, 25, 20, 25},   // near the end
      {-1, 10, 10, 0, 10},
  };
  for (const Case& c : cases) {
    CTickWindow w{c.first, c.visible, c.count, 0};
    w.UpdateEndIndex();
    EXPECT_EQ(w.firstRow, c.wantFirst) << c.first << "/" << c.count;
    EXPECT_EQ(w.endIndex, c.wantEnd) << c.first << "/" << c.count;
  }
}

TEST(TickWindow, RequestStartAsksOneRowAboveTheTopOrTheLastRowsFromTheEnd) {
  CTickWindow w{15, 10, 25, 25};
  EXPECT_EQ(w.RequestStartIndex(true, 25), 14);
  w.firstRow = 0;
  EXPECT_EQ(w.RequestStartIndex(true, 25), 0);
  // Before the series has the day's total: the last 11 from the end.
  EXPECT_EQ(w.RequestStartIndex(false, 25), -11);
  // A known total of 0 counts like an unknown one: the start is again -(10 visible + 1).
  EXPECT_EQ(w.RequestStartIndex(true, 0), -11);
}

TEST(FuturesNature, TheNatureTable) {
  struct Case {
    std::int64_t opened, closed;
    int direction;
    const char* nature;
  };
  // Nothing opened is decided first, so 0/0 gives 双平 although nothing closed either. When more
  // closed than opened the side turns round: a buy closes shorts (空平), a sell closes longs (多平).
  const Case cases[] = {
      {0, 5, 1, "双平"}, {0, 5, -1, "双平"}, {0, 0, 1, "双平"}, {4, 0, -1, "双开"},
      {3, 3, 1, "多换"}, {3, 3, 0, "空换"}, {5, 2, 1, "多开"}, {5, 2, -1, "空开"},
      {2, 5, 1, "空平"}, {2, 5, -1, "多平"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(FuturesNature(c.opened, c.closed, c.direction)), c.nature)
        << c.opened << "/" << c.closed << "/" << c.direction;
  }
  // Open interest up 4 on 10 contracts: 7 opened, 3 closed; rounded toward zero.
  EXPECT_EQ(FuturesOpenClose(4, 10).opened, 7);
  EXPECT_EQ(FuturesOpenClose(4, 10).closed, 3);
  // Open interest falls by the whole volume, so nothing opened and all 10 contracts closed.
  EXPECT_EQ(FuturesOpenClose(-10, 10).opened, 0);
  EXPECT_EQ(FuturesOpenClose(-10, 10).closed, 10);
  // The fall is larger than the volume; the result goes below zero and is not held at 0.
  EXPECT_EQ(FuturesOpenClose(-4, 1).opened, -1);  // (-4 + 1 + 1) / 2
}

TEST(OrderTypeMarks, MarkersAndTips) {
  struct Case {
    int type, direction;
    const char* marker;
    const char* tip;
  };
  // The marker depends on the type alone, the tip on both. Direction 0 has a tip only for types 4
  // and 5, where it means a withdrawn order; types 0 and 6 lie outside the table and give null for
  // both.
  const Case cases[] = {
      {0, 1, nullptr, nullptr},
      {1, 1, "2 ", "即时成交剩余撤销买委托"},
      {1, 0, "2 ", nullptr},
      {2, -1, "V ", "最优五档即时成交剩余撤销卖委托"},
      {3, 0, "W ", nullptr},
      {4, 0, "X ", "本方最优价格撤单委托"},
      {4, -1, "X ", "本方最优价格卖委托"},
      {5, 1, "Y ", "对手方最优价格买委托"},
      {5, 0, "Y ", "对手方最优价格撤单委托"},
      {6, 1, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const char* m = OrderTypeMarker(c.type);
    const char* t = OrderTypeTip(c.type, c.direction);
    // Null is turned into "-" first, because a std::string must not be built from a null pointer.
    EXPECT_EQ(m == nullptr ? std::string("-") : m, c.marker == nullptr ? std::string("-") : c.marker) << c.type;
    EXPECT_EQ(t == nullptr ? std::string("-") : t, c.tip == nullptr ? std::string("-") : c.tip) << c.type;
  }
  // The low two bits hold the direction (0 buy, 1 sell, 2 and 3 neither) and the type sits above
  // them, so 1 | (5 << 2) = 21 reads back as type 5.
  EXPECT_EQ(OrderDirection(0 | (4 << 2)), 1);
  EXPECT_EQ(OrderDirection(1), -1);
  EXPECT_EQ(OrderDirection(2), 0);
  EXPECT_EQ(OrderDirection(3), 0);
  EXPECT_EQ(OrderType(static_cast<std::uint8_t>(1 | (5 << 2))), 5);
}

TEST(PriceTable, TradeCountsInTenthsAndTheFormAtEightWidths) {
  // Counts are kept in tenths and rounded half up: 15 shows as 2, 14 as 1.
  EXPECT_EQ(TradeCountShown(15), 2);
  EXPECT_EQ(TradeCountShown(14), 1);
  EXPECT_EQ(TradeCountShown(0), 0);

  CPriceTableWidths w{40, 50, 30, 35, 10};
  EXPECT_TRUE(PriceTableColumns(w, 400).narrow);  // exactly 8 × 50
  const CPriceTableColumns full = PriceTableColumns(w, 401);
  ASSERT_FALSE(full.narrow);
  // pad = max(1 / 8, 4) = 4; number 40, price 50, volume 40.
  EXPECT_EQ(full.edges[0], 40);
  EXPECT_EQ(full.edges[1], 94);
  EXPECT_EQ(full.edges[2], 138);
  // Integer division throughout: 263 pixels remain after 138, so this edge is 138 + 131 = 269 and
  // the next 269 + 65 = 334.
  EXPECT_EQ(full.edges[3], 138 + (401 - 138) / 2);
  EXPECT_EQ(full.edges[4], full.edges[3] + (401 - 138) / 4);
  const CPriceTableColumns compact = PriceTableColumns(w, 200);
  EXPECT_EQ(compact.edges[0], 50);
  // (200 - 115) / 3 = 28 beats the minimum of 4, so the edge is 28 + 30 + 50 = 108.
  EXPECT_EQ(compact.edges[1], std::max((200 - 30 - 35 - 50) / 3, 4) + 30 + 50);

  std::vector<CPriceLevel> levels(3);
  levels[0] = {10020, CompactNumber(1000).GetWord(), 15, 0, 0};
  levels[1] = {10010, CompactNumber(5000).GetWord(), 0, 0, 0};  // no trades counted: no average
  levels[2] = {10000, CompactNumber(3000).GetWord(), 20, 0, 0};
  // The maxima come from different levels: the largest volume belongs to the level whose count is
  // 0, which must be left out of the average to avoid dividing by zero. The first level averages
  // 1000 × 10 / 15 = 666, below the third's 1500.
  const CPriceTableMaxima m = PriceTableMaxima(levels);
  EXPECT_EQ(m.highestPrice, 10020u);
  EXPECT_EQ(m.highestVolume, 5000);
  EXPECT_EQ(m.highestCount, 20u);
  EXPECT_EQ(m.highestAverage, 1500);  // 3000 × 10 / 20
}

}  // namespace
