/*
 * Drives COrderQueueSide with a hand-built price ladder and queue book, then checks the rows, cell
 * marks and display lines it derives. Sync takes the ladder, the book, a mode from 0 to 2 and a
 * live flag; BuildLines then lays the rows out as lines. Rows persist between calls to Sync, so
 * tests of live changes call it twice: the first call makes the levels known, the second applies
 * the change list.
 */
#include "level2/queue/OrderQueueSide.h"

#include <gtest/gtest.h>

#include "core/goods/Goods.h"

namespace {

// A stock whose best bid is 10.00 (2 levels) and best ask 10.01 (1 level), with a book whose best
// bid queue carries a change block.
class OrderQueueSideTest : public ::testing::Test {
 protected:
  // Bids run upward in the ladder from index 10 and asks downward from 9. Prices are in
  // thousandths, so 10000 is 10.00.
  void SetUp() override {
    goods.market = 0;
    goods.code = 600000;
    goods.ladderPrices[10] = 10000;  // bid 1
    goods.ladderVolumes[10].SetValue(3000);
    goods.ladderPrices[11] = 9990;  // bid 2
    goods.ladderVolumes[11].SetValue(500);
    goods.ladderPrices[9] = 10010;  // ask 1
    goods.ladderVolumes[9].SetValue(800);

    COrderQueue best;
    best.price = 10000;
    best.side = 1;
    // One more than the volumes given below, so the row must end in a fourth cell of volume 0.
    best.orderCount = 4;
    best.orders = {1000, 1200, 800};  // one order not transmitted
    best.hasDetail = 1;
    best.detailA = 1;     // the head was filled
    best.detailB = 700;   // fill volume
    best.detailC = 300;   // the part filled of the order now at the head
    best.extraCount = 2;  // two orders filled completely
    best.extra[0] = 400;
    best.extra[1] = 600;
    // The change list also holds the 500 order, which is no longer among the orders; whether it
    // gets a cell depends on the mode.
    best.marks = {{500, 1}, {1000, 2}, {1200, 0}, {800, 3}};
    COrderQueue second;
    second.price = 9990;
    second.side = 1;
    second.orderCount = 1;
    second.orders = {500};
    second.hasDetail = 1;
    book.bids = {best, second};
    COrderQueue ask;
    ask.price = 10010;
    ask.side = 2;
    ask.orderCount = 1;
    ask.orders = {800};
    ask.hasDetail = 0;  // no queue content: no row
    book.asks = {ask};
  }

  static std::vector<std::pair<std::uint32_t, int>> Cells(const COrderQueueRow& row) {
    std::vector<std::pair<std::uint32_t, int>> out;
    for (const OrderCell& c : row.cells) out.emplace_back(c.volume, c.mark);
    return out;
  }
  static std::vector<std::pair<std::uint32_t, int>> Filled(const COrderQueueRow& row) {
    std::vector<std::pair<std::uint32_t, int>> out;
    for (const OrderCell& c : row.filled) out.emplace_back(c.volume, c.mark);
    return out;
  }
  // Offset -1 is a level's header and -2 its line of filled orders; from 0 up it is the index of
  // the first cell on the line.
  static std::vector<std::pair<int, int>> Lines(const COrderQueueSide& side) {
    std::vector<std::pair<int, int>> out;
    for (const QueueLine& l : side.Lines()) out.emplace_back(l.level, l.offset);
    return out;
  }

  CGoods goods;
  COrderQueueBook book;
};

using CellList = std::vector<std::pair<std::uint32_t, int>>;
using LineList = std::vector<std::pair<int, int>>;

TEST_F(OrderQueueSideTest, ModeZeroNeverMarks) {
  COrderQueueSide buy(1);
  EXPECT_FALSE(buy.Sync(&goods, book, 0, true));
  EXPECT_FALSE(buy.Sync(&goods, book, 0, true));
  ASSERT_EQ(buy.Rows().size(), 2u);
  EXPECT_EQ(buy.Rows()[0].queue.price, 10000u);
  EXPECT_EQ(Cells(buy.Rows()[0]), (CellList{{1000, 0}, {1200, 0}, {800, 0}, {0, 0}}));
  EXPECT_TRUE(buy.Rows()[0].filled.empty());
  buy.BuildLines(3, true, 0);
  // Three cells to a line: the four cells of the first level start lines at 0 and 3.
  EXPECT_EQ(Lines(buy), (LineList{{0, -1}, {0, 0}, {0, 3}, {1, -1}, {1, 0}}));
}

TEST_F(OrderQueueSideTest, ANewLevelShowsAllItsCellsHighlighted) {
  COrderQueueSide buy(1);
  EXPECT_TRUE(buy.Sync(&goods, book, 1, true));
  // The cell without a transmitted volume stays unmarked even on a new level.
  EXPECT_EQ(Cells(buy.Rows()[0]), (CellList{{1000, 4}, {1200, 4}, {800, 4}, {0, 0}}));
  EXPECT_EQ(Cells(buy.Rows()[1]), (CellList{{500, 4}}));
}

TEST_F(OrderQueueSideTest, LiveChangesFollowTheChangeListByMode) {
  // The same book goes in twice, so the marks of the second call come from the queue's change list
  // and not from a difference in volumes.
  COrderQueueSide one(1);
  one.Sync(&goods, book, 1, true);
  // Mode 1 leaves the filled orders out of the cells; the level that stayed keeps no mark 4.
  EXPECT_TRUE(one.Sync(&goods, book, 1, true));
  EXPECT_EQ(Cells(one.Rows()[0]), (CellList{{1000, 2}, {1200, 0}, {800, 3}, {0, 0}}));
  EXPECT_EQ(Cells(one.Rows()[1]), (CellList{{500, 0}}));
  EXPECT_TRUE(one.Rows()[0].filled.empty());

  COrderQueueSide two(1);
  two.Sync(&goods, book, 2, true);
  EXPECT_TRUE(two.Sync(&goods, book, 2, true));
  // Mode 2 keeps the filled 500 order as a cell, which makes five with the one not transmitted.
  EXPECT_EQ(Cells(two.Rows()[0]), (CellList{{500, 1}, {1000, 2}, {1200, 0}, {800, 3}, {0, 0}}));
  // Live: the fill volume less the head fill, as a change list of mark 2 holds the partly filled order.
  EXPECT_EQ(Filled(two.Rows()[0]), (CellList{{400, 1}, {600, 1}, {400, 2}}));
  two.BuildLines(2, true, 2);
  // Two cells to a line give offsets 0, 2 and 4. The line of filled orders comes right after the
  // header, and the second level, which has no fills, gets none.
  EXPECT_EQ(Lines(two), (LineList{{0, -1}, {0, -2}, {0, 0}, {0, 2}, {0, 4}, {1, -1}, {1, 0}}));
}

TEST_F(OrderQueueSideTest, ResyncWithoutLiveShowsNoChangesAndTheWholeFill) {
  COrderQueueSide two(1);
  two.Sync(&goods, book, 2, true);
  // Without the live flag the cells come from the plain orders. The head fill is not taken off
  // either: 700 stays 700, where the live call gives 700 - 300 = 400.
  EXPECT_FALSE(two.Sync(&goods, book, 2, false));
  EXPECT_EQ(Cells(two.Rows()[0]), (CellList{{1000, 0}, {1200, 0}, {800, 0}, {0, 0}}));
  EXPECT_EQ(Filled(two.Rows()[0]), (CellList{{400, 1}, {600, 1}, {700, 2}}));
}

TEST_F(OrderQueueSideTest, ClearingTheMarksKeepsTheVolumes) {
  COrderQueueSide one(1);
  one.Sync(&goods, book, 1, true);
  ASSERT_TRUE(one.Sync(&goods, book, 1, true));
  one.ClearMarks(true, 1);
  for (const COrderQueueRow& row : one.Rows()) {
    for (const OrderCell& c : row.cells) EXPECT_EQ(c.mark, 0);
  }
  EXPECT_EQ(Cells(one.Rows()[0]), (CellList{{1000, 0}, {1200, 0}, {800, 0}, {0, 0}}));
}

TEST_F(OrderQueueSideTest, LevelsWithoutQueueContentGetOnlyAHeaderWhenAsked) {
  COrderQueueSide sell(2);
  EXPECT_FALSE(sell.Sync(&goods, book, 1, true));
  EXPECT_TRUE(sell.Rows().empty());
  // The level is still known by its price although it has no row, which is what lets a header be
  // built for it.
  EXPECT_EQ(sell.LevelPrice(0), 10010u);
  sell.BuildLines(4, true, 1);
  EXPECT_EQ(Lines(sell), (LineList{{0, -1}}));
  sell.BuildLines(4, false, 1);
  EXPECT_TRUE(sell.Lines().empty());
}

// Ladder and book move together here, as rows follow the ladder's levels and take their content
// from the book.
TEST_F(OrderQueueSideTest, RowsLeaveWithTheirLevelAndKeepTheirOrder) {
  COrderQueueSide buy(1);
  buy.Sync(&goods, book, 0, true);
  // The best bid is taken: 9.99 becomes the best, 9.98 appears below it.
  goods.ladderPrices[10] = 9990;
  goods.ladderVolumes[10].SetValue(500);
  goods.ladderPrices[11] = 9980;
  goods.ladderVolumes[11].SetValue(200);
  COrderQueue q;
  q.price = 9980;
  q.side = 1;
  q.orderCount = 1;
  q.orders = {200};
  q.hasDetail = 1;
  book.bids.erase(book.bids.begin());
  book.bids.push_back(q);
  buy.Sync(&goods, book, 0, true);
  ASSERT_EQ(buy.Rows().size(), 2u);
  EXPECT_EQ(buy.Rows()[0].queue.price, 9990u);
  EXPECT_EQ(buy.Rows()[1].queue.price, 9980u);
  // A price without a row gives a row whose queue price is 0, so callers can test the price.
  EXPECT_EQ(buy.FindRow(10000).queue.price, 0u);
  EXPECT_FALSE(buy.Sync(nullptr, book, 0, true));
}

}  // namespace
