// The two price ladders: their price range and lines, the dividers, the separators, the 逐笔
// column and the settings records, on a fake page against a stock of the generated market.
#include <QImage>

#include "core/streams/Buffer.h"
#include "core/streams/CompactNumber.h"
#include "core/util/ColorScheme.h"
#include "level2/base/L2Paint.h"
#include "level2/ladder/BlockDepthMatrix.h"
#include "level2/ladder/BlockQueueMatrix.h"
#include "level2/ladder/LadderLines.h"
#include "tests/level2/support/L2PanelFixture.h"

namespace quotarium::test {
namespace {

// Fixture for the ladder tests. It starts each test from a known quote in goods, builds queues by
// hand, hands them to the panel through the series, and presses on column dividers. Prices are in
// thousandths of a yuan, so 10000 is 10.00. Tests that change goods directly must make the ladder
// or panel rebuild or locate before they read it.
class Ladders : public L2PanelTest {
 protected:
  void SetUp() override {
    L2PanelTest::SetUp();
    SetQuote(10000, 10010, 10);
  }

  // Ten levels a side from the best bid and ask `tick` apart, the day's range around them, and
  // the last price on the best bid.
  void SetQuote(std::uint32_t bestBid, std::uint32_t bestAsk, std::uint32_t tick) {
    // Both sides share one array of twenty prices, highest first: index 0 is the tenth ask, 9 the
    // best ask, 10 the best bid and 19 the tenth bid. With 10000, 10010 and a tick of 10 it runs
    // from 10100 down to 9910.
    for (int k = 0; k < 10; ++k) {
      goods->ladderPrices[9 - k] = bestAsk + tick * static_cast<std::uint32_t>(k);
      goods->ladderPrices[10 + k] = bestBid - tick * static_cast<std::uint32_t>(k);
      goods->ladderVolumes[9 - k] = CompactNumber(1000 * (k + 1));
      goods->ladderVolumes[10 + k] = CompactNumber(2000 * (k + 1));
    }
    goods->lastClose = 10000;
    // High, low and both average prices stay inside the ten levels: for the default quote 10060,
    // 9950, 10040 and 9970. None of them reaches beyond the outermost ask or bid.
    goods->high = bestAsk + 5 * tick;
    goods->low = bestBid - 5 * tick;
    goods->open = bestBid;
    goods->last = bestBid;
    goods->avgBidPrice = bestBid - 3 * tick;
    goods->avgAskPrice = bestAsk + 3 * tick;
  }

  // A queue of the side at the price: `orders` listed orders, with or without its content.
  static COrderQueue Queue(int side, std::uint32_t price, int orders, bool content) {
    COrderQueue q;
    q.side = static_cast<std::uint8_t>(side);
    q.price = price;
    q.time = 9450000;  // 09:45:00.00
    // The order count is larger than the number of listed orders, so a test that mixes up the two
    // gets a different result.
    q.orderCount = orders + 3;
    q.hasDetail = content ? 1 : 0;
    for (int i = 0; i < orders; ++i) q.orders.push_back(static_cast<std::uint32_t>(100 * (i + 1)));
    return q;
  }

  COrderQueueSeries& BookOf(std::vector<COrderQueue> bids, std::vector<COrderQueue> asks) {
    auto& series = SeriesOf<COrderQueueSeries>(22);
    series.book.bids = std::move(bids);
    series.book.asks = std::move(asks);
    // The counter moves with the content, so a reader that compares counters sees the new book.
    ++series.book.updateCounter;
    return series;
  }

  // A press in the title strip on the right edge of the column, a move by dx and no release.
  template <typename Matrix>
  void PressDivider(Matrix& m, int column) {
    // The right edge of a column is the client's left plus the widths of all columns up to and
    // including it. The position is kept in pressX because the tests express each later move
    // relative to the press.
    int x = m.m_rcClient.left;
    for (int c = 0; c <= column; ++c) x += m.ColumnWidth(c);
    pressX = x;
    m.OnLButtonDown(0, x, m.m_rcDraw.top + 2);
  }
  int pressX = 0;
};

// Checks the rounding of the range for both price formats: the top goes up to the next multiple of
// ten steps, the bottom down to one, and the rows lie one step apart.
TEST_F(Ladders, RangeStepsByTheFormatAndSnapsToTenSteps) {
  struct Case {
    const char* name;
    int format;
    std::uint32_t high, low;
  };
  for (const Case& c : {Case{"two decimals", 0, 10230, 9870}, Case{"three decimals", 1, 10230, 9870}}) {
    SCOPED_TRACE(c.name);
    const CSimSecurity* s = nullptr;
    for (const CSimSecurity& sec : market.Securities())
      if (GetPriceFormat(sec.id) == c.format) s = &sec;
    ASSERT_NE(s, nullptr);
    CGoods* g = GoodsFindOrAdd(s->id);
    ASSERT_TRUE(market.FillGoods(*g, s->id));
    // SetQuote writes to the fixture's goods, so the stock of the wanted format takes its place
    // for a while. The second swap must be reached on every path, which is why no ASSERT stands
    // between the two.
    std::swap(goods, g);
    SetQuote(10000, 10010, 10);
    goods->high = c.high;
    goods->low = c.low;
    ladder::CQueueLadder ladder;
    ladder.Build(*goods, COrderQueueBook{}, 4, false, true);
    std::swap(goods, g);
    const std::uint32_t step = c.format == 0 ? 10 : 1;
    // Integer division does the snapping. At step 10 a high of 10230 gives (102 + 1) * 100 = 10300
    // and a low of 9870 gives 9800. At step 1 they give 10240 and 9870: a high already on a
    // multiple still moves up by ten steps, while such a low stays.
    EXPECT_EQ(ladder.top, step * (c.high / step / 10 + 1) * 10);
    EXPECT_EQ(ladder.bottom, step * (c.low / step / 10) * 10);
    ASSERT_GT(ladder.rows.size(), 2u);
    EXPECT_EQ(ladder.rows[0].price - ladder.rows[1].price, step);
    EXPECT_EQ(ladder.rows.back().price, ladder.bottom);
    if (c.format == 0) {
      EXPECT_EQ(ladder.top % 100, 0u);
      EXPECT_EQ(ladder.bottom % 100, 0u);
    }
  }
}

TEST_F(Ladders, AnUnknownHighOrLowTakesTheBookAndTheQueuesInstead) {
  // Before the first trade the day's high and low are 0.
  goods->high = goods->low = goods->last = 0;
  ladder::CQueueLadder ladder;
  COrderQueueBook book;
  ladder.Build(*goods, book, 4, false, true);
  // Tenth ask 10100, tenth bid 9910.
  EXPECT_EQ(ladder.top, 10200u);
  EXPECT_EQ(ladder.bottom, 9900u);
  // From 10200 down to 9900 in steps of 10 there are 31 prices, both ends included, and with an
  // empty book each has one line.
  EXPECT_EQ(ladder.lines.size(), 31u);
  // A queue deeper than the ten levels on either side widens the range to it.
  book.asks = {Queue(2, 10010, 2, true), Queue(2, 10350, 0, false)};
  // The outer queues have neither orders nor content, so their prices alone widen the range: 10350
  // rounds up to 10400 and 9640 down to 9600.
  book.bids = {Queue(1, 10000, 2, true), Queue(1, 9640, 0, false)};
  ladder.Build(*goods, book, 4, false, true);
  EXPECT_EQ(ladder.top, 10400u);
  EXPECT_EQ(ladder.bottom, 9600u);
  // Nothing known at all: the previous close.
  for (std::uint32_t& p : goods->ladderPrices) p = 0;
  // The average prices have to be cleared along with the levels, so that the previous close of
  // 10000 is the one price left.
  goods->avgBidPrice = goods->avgAskPrice = 0;
  ladder.Build(*goods, COrderQueueBook{}, 4, false, true);
  EXPECT_EQ(ladder.top, 10100u);
  EXPECT_EQ(ladder.bottom, 10000u);
  const ladder::CDepthRange depth = ladder::DepthLadderRange(*goods);
  // The depth range counts in steps, not in prices: 10000 at step 10 is 1000, with ten steps of
  // room on either side.
  EXPECT_EQ(depth.top, 1010);
  EXPECT_EQ(depth.bottom, 990);
}

TEST_F(Ladders, QueueLinesHoldTheOrdersAndAQueueWithoutContentOneMoreCell) {
  COrderQueueBook book;
  book.bids = {Queue(1, 10000, 7, true), Queue(1, 9990, 7, false)};
  ladder::CQueueLadder ladder;
  // Number of lines a price occupies, or -1 if the ladder has no row for it, so a missing row
  // cannot pass for an empty one.
  auto linesOf = [&](std::uint32_t price) {
    const ladder::CLadderRow* row = ladder.FindRow(price);
    return row != nullptr ? row->endLine - row->firstLine : -1;
  };
  // Four cells a line: the count and 7 orders (8 cells), or the time, the count and 7 orders.
  ladder.Build(*goods, book, 4, false, false);
  // 8 cells fill two lines of four; the time makes it 9 cells and needs a third line.
  EXPECT_EQ(linesOf(10000), 2);
  EXPECT_EQ(linesOf(9990), 3);
  EXPECT_EQ(linesOf(9980), 1);
  // The offset is the index of a line's first cell. Two full lines hold cells 0 to 7, so the third
  // starts at 8.
  EXPECT_EQ(ladder.lines[static_cast<std::size_t>(ladder.FindLine(9990)) + 2].offset, 8);
  // A queue without content takes a single empty line; one line per price shows first lines.
  ladder.Build(*goods, book, 4, false, true);
  EXPECT_EQ(linesOf(9990), 1);
  // Offset -1 marks a line that shows no cells of its queue.
  EXPECT_EQ(ladder.lines[static_cast<std::size_t>(ladder.FindLine(9990))].offset, -1);
  ladder.Build(*goods, book, 4, true, false);
  EXPECT_EQ(linesOf(10000), 1);
  EXPECT_EQ(linesOf(9990), 1);

  // On screen the line without content begins with its time, in the date-time colour.
  BookOf(book.bids, {});
  CBlockQueueMatrix matrix(nullptr);
  Place(matrix, 800, 500);
  matrix.SetStock(static_cast<int>(share->id), nullptr);
  matrix.OnMenuCommand(kCaptionButtonCommand + 4, 0);
  ASSERT_FALSE(matrix.SingleWithoutContent());
  const QImage image = SaveGrab(matrix, "queuematrix_time");
  auto timeInk = [&](std::uint32_t price) {
    // FindLine counts from the top of the whole ladder; subtracting the first visible row gives
    // the row on the screen. The strip examined starts at the fifth column and is six characters
    // wide.
    const int line = matrix.Ladder().FindLine(price) - matrix.m_nFirstRow;
    const int left = matrix.m_rcClient.left + matrix.ColumnWidth(0) + matrix.ColumnWidth(1) + matrix.ColumnWidth(2) +
                     matrix.ColumnWidth(3);
    const QImage row = image.copy(left, matrix.m_rcClient.top + line * matrix.m_nRowHeight, 6 * l2::CharWidth(),
                                  matrix.m_nRowHeight);
    return CountColor(row, GetColorScheme()[9]);
  };
  EXPECT_GT(timeInk(9990), 5);
  // The queue at 10000 has its content, so its line starts with the count and has no ink in the
  // time's colour.
  EXPECT_EQ(timeInk(10000), 0);
}

TEST_F(Ladders, AOneTickSpreadPutsBothSolidSeparatorsOnOneLine) {
  CBlockQueueMatrix matrix(nullptr);
  Place(matrix, 800, 500);
  matrix.SetStock(static_cast<int>(share->id), nullptr);
  auto solidLines = [&] {
    std::vector<int> lines;
    for (int i = 0; i < matrix.GetRowCount(); ++i)
      if (matrix.IsSolidSeparator(i)) lines.push_back(i);
    return lines;
  };
  EXPECT_EQ(solidLines().size(), 1u);
  SetQuote(10000, 10030, 10);
  // SetQuote changes goods behind the panel's back, so the lines are rebuilt by hand.
  matrix.BuildLines();
  const std::vector<int> apart = solidLines();
  ASSERT_EQ(apart.size(), 2u);
  // One separator lies at the best ask and one at the best bid. A spread of three ticks puts them
  // two lines apart, and a spread of one tick puts them on the same line.
  EXPECT_EQ(apart[1] - apart[0], 2);
}

TEST_F(Ladders, DraggingTheFirstDividerKeepsTheTradesShareAndRefusesNarrowColumns) {
  CBlockQueueMatrix matrix(nullptr);
  Place(matrix, 900, 400);
  matrix.SetStock(static_cast<int>(share->id), nullptr);
  using M = CBlockQueueMatrix;
  const int traded = matrix.ColumnWidth(M::kTraded), trades = matrix.ColumnWidth(M::kTrades);
  const int queue = matrix.ColumnWidth(M::kQueue);
  ASSERT_GT(traded, 0);
  ASSERT_GT(trades, 0);
  // Share of 逐笔 in the room it has in common with 队列. The drag takes 30 pixels from that room, and
  // the share must survive up to pixel rounding.
  const double tradesShare = static_cast<double>(trades) / (trades + queue);
  PressDivider(matrix, M::kTraded);
  EXPECT_FALSE(matrix.QuotesEnabled());
  matrix.OnMouseMove(1, pressX + 30, 5);
  EXPECT_EQ(matrix.ColumnWidth(M::kTraded), traded + 30);
  EXPECT_EQ(matrix.ColumnWidth(M::kTrades) + matrix.ColumnWidth(M::kQueue), trades + queue - 30);
  EXPECT_NEAR(static_cast<double>(matrix.ColumnWidth(M::kTrades)) / (trades + queue - 30), tradesShare, 0.01);
  // 成交 cannot become narrower than the number width + 2.
  const int before = matrix.ColumnWidth(M::kTraded);
  // Measured from the press, this position would make the column NumberWidth() + 1 wide, one pixel
  // under the limit. The move is refused as a whole, not cut down to the limit.
  matrix.OnMouseMove(1, pressX + 30 - before + matrix.NumberWidth() + 1, 5);
  EXPECT_EQ(matrix.ColumnWidth(M::kTraded), before);
  matrix.OnLButtonUp(0, pressX + 30, 5);
  EXPECT_TRUE(matrix.QuotesEnabled());
  // The release stores the width as a share of the three columns in ten-thousandths.
  EXPECT_EQ(matrix.TradedRatio(), l2::MulDiv(traded + 30, 10000, traded + trades + queue));

  // The second divider moves 逐笔 against 队列, again not below the number width + 2.
  const int b = matrix.ColumnWidth(M::kTrades);
  PressDivider(matrix, M::kTrades);
  // Again aims at NumberWidth() + 1, this time by moving left from a width of b.
  matrix.OnMouseMove(1, pressX - (b - matrix.NumberWidth() - 1), 5);
  EXPECT_EQ(matrix.ColumnWidth(M::kTrades), b);
  matrix.OnMouseMove(1, pressX - 10, 5);
  EXPECT_EQ(matrix.ColumnWidth(M::kTrades), b - 10);
  matrix.OnLButtonUp(0, pressX - 10, 5);
}

TEST_F(Ladders, QuotesDuringADragWaitForTheRelease) {
  auto& levels = SeriesOf<CPriceLevelSeries>(21);
  CBlockQueueMatrix matrix(nullptr);
  Place(matrix, 900, 400);
  matrix.SetStock(static_cast<int>(share->id), nullptr);
  PressDivider(matrix, CBlockQueueMatrix::kTraded);
  // The count is taken after the press, so repaints caused by the press itself do not matter.
  const int repaints = matrix.Repaints();
  CPriceLevel level;
  level.price = 10000;
  level.firstVolume = CompactWord(500000);
  levels.levels = {level};
  ++levels.updateCount;
  matrix.OnQuotesChanged();
  EXPECT_EQ(matrix.Repaints(), repaints);
  // Released where it was pressed: no width changes, yet the quotes held back must now be painted.
  matrix.OnLButtonUp(0, pressX, 5);
  EXPECT_GT(matrix.Repaints(), repaints);
}

TEST_F(Ladders, QueueMatrixRecordRoundTripsAndAShortOneKeepsTheDefaults) {
  CBlockQueueMatrix matrix(nullptr);
  matrix.SetStock(static_cast<int>(share->id), nullptr);
  // Each of the five caption buttons moves one setting off its default, so a field lost in saving
  // or loading would show up below as a default.
  for (UINT b : {0u, 1u, 2u, 3u, 4u}) matrix.OnMenuCommand(kCaptionButtonCommand + b, 0);
  CBuffer saved;
  matrix.SaveState(saved, 0);
  CBlockQueueMatrix back(nullptr);
  EXPECT_EQ(back.LoadState(saved, 0), 0);
  EXPECT_EQ(back.m_nStockId, static_cast<int>(share->id));
  EXPECT_FALSE(back.FollowsPrice());
  EXPECT_TRUE(back.OneLinePerPrice());
  EXPECT_EQ(back.TradesMode(), 2);
  EXPECT_FALSE(back.ShowsTraded());
  EXPECT_FALSE(back.SingleWithoutContent());
  EXPECT_EQ(back.TradedRatio(), 1500);

  CBuffer cut;
  // The qualified call writes only the base class's part; the panel's own fields follow by hand.
  // This record stops after two of the five setting bytes.
  matrix.CBlockWnd::SaveState(cut, 0);
  cut.WriteShort(1);
  cut.WriteInt(share->id);
  cut.WriteByte(0);
  cut.WriteByte(1);
  CBlockQueueMatrix shortOne(nullptr);
  EXPECT_EQ(shortOne.LoadState(cut, 0), -1);
  // A failed load must not leave the settings half applied, even though some bytes could be read.
  EXPECT_TRUE(shortOne.FollowsPrice());
  EXPECT_FALSE(shortOne.OneLinePerPrice());

  CBuffer unknown;
  matrix.CBlockWnd::SaveState(unknown, 0);
  unknown.WriteShort(1);
  // No stock has this id. The load still succeeds and falls back to stock 1.
  unknown.WriteInt(987654321);
  for (int i = 0; i < 5; ++i) unknown.WriteByte(1);
  unknown.WriteInt(70000);
  unknown.WriteInt(static_cast<std::uint32_t>(-5));
  CBlockQueueMatrix lost(nullptr);
  EXPECT_EQ(lost.LoadState(unknown, 0), 0);
  EXPECT_EQ(lost.m_nStockId, 1);
  // Shares out of range in a damaged record are brought back to the whole room or none.
  EXPECT_EQ(lost.TradedRatio(), 10000);
  EXPECT_EQ(lost.TradesRatio(), 0);
}

TEST_F(Ladders, DepthMatrixSkipsTradesOffScreenWithoutUsingRoom) {
  // Forty newest trades far above the screen, then one older trade at the last price.
  std::vector<CTradeRecord> trades;
  auto add = [&](std::uint32_t price) {
    CTradeRecord t{};
    t.time = 100000;
    t.price = price;
    t.volume = 500;
    t.side = 1;
    t.tradeNumber = static_cast<std::uint32_t>(trades.size() + 1);
    trades.push_back(t);
  };
  // The trades are in time order, oldest first, so the one at the last price is reached only after
  // the forty newer ones. If those used up room, it would not be drawn.
  add(10000);
  for (int i = 0; i < 40; ++i) add(20000);
  auto& series = SeriesOf<CTradeSeries>(11);
  Fill(series, trades, 0, static_cast<int>(trades.size()));
  CBlockDepthMatrix depth(nullptr);
  Place(depth, 600, 300);
  depth.SetStock(static_cast<int>(share->id), nullptr);
  ASSERT_EQ(depth.TradesMode(), 1);
  ASSERT_GT(depth.ColumnWidth(CBlockDepthMatrix::kTrades), 0);
  SaveGrab(depth, "depthmatrix");
  // Row 0 shows the top of the range and each row below it one step less, so a price's row is the
  // top minus the price in steps.
  const int lastRow = depth.Range().top - 10000 / depth.Step();
  ASSERT_EQ(depth.TradeRowsDrawn().size(), 1u);
  EXPECT_EQ(depth.TradeRowsDrawn()[0], lastRow);
}

TEST_F(Ladders, DepthMatrixScrollsOnlyWhenTheLastPriceLeavesTheRows) {
  CBlockDepthMatrix depth(nullptr);
  Place(depth, 600, 200);
  depth.SetStock(static_cast<int>(share->id), nullptr);
  // Without more rows than fit on the screen there would be nothing to scroll.
  ASSERT_GT(depth.GetRowCount(), depth.m_nVisibleRows);
  const int first = depth.m_nFirstRow;
  const int step = depth.Step();
  const int top = depth.Range().top;
  // The first and the last visible row both still count as on the screen, so neither may cause a
  // scroll; one row further down must.
  goods->last = static_cast<std::uint32_t>((top - first) * step);
  EXPECT_FALSE(depth.Locate());
  const int lastVisible = first + depth.m_nVisibleRows - 1;
  goods->last = static_cast<std::uint32_t>((top - lastVisible) * step);
  EXPECT_FALSE(depth.Locate());
  goods->last = static_cast<std::uint32_t>((top - lastVisible - 1) * step);
  EXPECT_TRUE(depth.Locate());
  EXPECT_NE(depth.m_nFirstRow, first);
}

TEST_F(Ladders, DepthDividerKeepsBothColumnsTwoNumbersWide) {
  CBlockDepthMatrix depth(nullptr);
  Place(depth, 600, 300);
  depth.SetStock(static_cast<int>(share->id), nullptr);
  using D = CBlockDepthMatrix;
  const int trades = depth.ColumnWidth(D::kTrades), traded = depth.ColumnWidth(D::kTraded);
  const int min = 2 * depth.NumberWidth();
  PressDivider(depth, D::kTrades);
  // Would leave the left column at min - 1. The next move tries the same on the right column, and
  // the one after it lands exactly on min, which is allowed.
  depth.OnMouseMove(1, pressX - (trades - min) - 1, 5);
  EXPECT_EQ(depth.ColumnWidth(D::kTrades), trades);
  depth.OnMouseMove(1, pressX + (traded - min) + 1, 5);
  EXPECT_EQ(depth.ColumnWidth(D::kTraded), traded);
  depth.OnMouseMove(1, pressX + (traded - min), 5);
  EXPECT_EQ(depth.ColumnWidth(D::kTraded), min);
  depth.OnLButtonUp(0, pressX, 5);
  // The two columns share a fixed room, so the sum of the widths before the drag still serves as
  // the whole.
  EXPECT_EQ(depth.TradesRatio(), l2::MulDiv(depth.ColumnWidth(D::kTrades), 10000, trades + traded));

  CBuffer saved;
  depth.SaveState(saved, 0);
  CBlockDepthMatrix back(nullptr);
  EXPECT_EQ(back.LoadState(saved, 0), 0);
  EXPECT_EQ(back.TradesRatio(), depth.TradesRatio());
}

}  // namespace
}  // namespace quotarium::test
