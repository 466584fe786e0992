// The order-queue panel, the price table, order-by-order and the five levels on a fake page.
#include <QImage>

#include "core/streams/Buffer.h"
#include "level2/base/L2Paint.h"
#include "level2/book/BlockFiveLevel.h"
#include "level2/book/BlockOrderByOrder.h"
#include "level2/book/BlockPriceTable.h"
#include "level2/queue/BlockOrderQueue.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"
#include "tests/level2/support/L2PanelFixture.h"
#include "tools/quotesim/market/SimTape.h"

namespace quotarium::test {
namespace {

class BookPanels : public L2PanelTest {
 protected:
  // The best bid's queue: orders of exactly 100,000 and 500,000 shares among small ones, more
  // orders than listed.
  void MakeBestBidQueue(COrderQueueSeries& series, int orderCount) {
    series.book = SimOrderQueues(market, share->id, kTime);
    ASSERT_FALSE(series.book.bids.empty());
    COrderQueue& best = series.book.bids[0];
    best.orders = {300, 100000, 500000, 1200};
    best.orderCount = orderCount;
    best.hasDetail = 1;
    best.marks.clear();
    best.detailA = 0;
    best.extraCount = 0;
    ++series.book.bidTime;
    ++series.updateCount;
  }
};

TEST_F(BookPanels, OrderQueueShadesLargeOrdersAndMarksANewLevelUntilTheTimer) {
  auto& series = SeriesOf<COrderQueueSeries>(22);
  MakeBestBidQueue(series, 60);
  CBlockOrderQueue queue(nullptr);
  Place(queue, 700, 420);
  queue.SetStock(static_cast<int>(share->id), nullptr);
  ASSERT_EQ(queue.MarkMode(), 1);
  // Every level is new: its cells carry mark 4 and the timer runs.
  ASSERT_FALSE(queue.BuySide().Rows().empty());
  const COrderQueueRow& best = queue.BuySide().Rows()[0];
  ASSERT_EQ(best.cells.size(), 5u);
  EXPECT_EQ(best.cells[0].mark, 4);
  EXPECT_EQ(best.cells[4].volume, 0u);  // the orders not listed
  EXPECT_TRUE(queue.MarkTimerArmed());
  SaveGrab(queue, "orderqueue_marked");

  queue.OnTimer(CBlockOrderQueue::kMarkTimer);
  EXPECT_FALSE(queue.MarkTimerArmed());
  for (const COrderQueueRow& row : queue.BuySide().Rows())
    for (const OrderCell& c : row.cells) EXPECT_EQ(c.mark, 0);
  const QImage image = SaveGrab(queue, "orderqueue");
  // 100,000 shares shade 0x663333, 500,000 shares 0x993333.
  EXPECT_GT(CountColor(image, 0x663333), 20);
  EXPECT_GT(CountColor(image, 0x993333), 20);
}

TEST_F(BookPanels, OrderQueueCaptionButtonsToggleEmptyLevelsAndCycleTheMarkMode) {
  auto& series = SeriesOf<COrderQueueSeries>(22);
  MakeBestBidQueue(series, 4);
  for (std::size_t i = 1; i < series.book.asks.size(); ++i) series.book.asks[i].hasDetail = 0;
  CBlockOrderQueue queue(nullptr);
  Place(queue, 700, 420);
  queue.SetStock(static_cast<int>(share->id), nullptr);
  const std::size_t withEmpty = queue.SellSide().Lines().size();
  queue.OnMenuCommand(kCaptionButtonCommand, 0);
  EXPECT_FALSE(queue.ShowsEmptyLevels());
  EXPECT_LT(queue.SellSide().Lines().size(), withEmpty);
  queue.OnMenuCommand(kCaptionButtonCommand + 1, 0);
  EXPECT_EQ(queue.MarkMode(), 2);
  // Re-synchronised without changes: no marks.
  for (const OrderCell& c : queue.BuySide().Rows()[0].cells) EXPECT_EQ(c.mark, 0);
  queue.OnMenuCommand(kCaptionButtonCommand + 1, 0);
  EXPECT_EQ(queue.MarkMode(), 0);

  CBuffer saved;
  queue.SaveState(saved, 0);
  CBlockOrderQueue back(nullptr);
  EXPECT_EQ(back.LoadState(saved, 0), 0);
  EXPECT_EQ(back.m_nStockId, static_cast<int>(share->id));
  EXPECT_FALSE(back.ShowsEmptyLevels());
  EXPECT_EQ(back.MarkMode(), 0);
  CBuffer cut;
  queue.CBlockWnd::SaveState(cut, 0);
  cut.WriteShort(2);
  cut.WriteInt(share->id);
  cut.WriteByte(0);
  CBlockOrderQueue shortOne(nullptr);
  EXPECT_EQ(shortOne.LoadState(cut, 0), -1);
  EXPECT_TRUE(shortOne.ShowsEmptyLevels());
  EXPECT_EQ(shortOne.MarkMode(), 1);
}

TEST_F(BookPanels, PriceTableTakesTheFullFormWhenWideAndTheCompactOneWhenNarrow) {
  const CSimTape tape(market, share->id, kTime);
  auto& levels = SeriesOf<CPriceLevelSeries>(21);
  levels.levels = tape.levels;
  ++levels.updateCount;
  CBlockPriceTable table(nullptr);
  Place(table, 640, 300);
  table.SetStock(static_cast<int>(share->id), nullptr);
  ASSERT_EQ(table.GetRowCount(), static_cast<int>(tape.levels.size()));
  EXPECT_FALSE(table.IsNarrow());
  EXPECT_EQ(table.Levels().front().price, tape.levels.front().price);
  SaveGrab(table, "pricetable_full");
  table.MoveWindow(0, 0, 200, 300);
  EXPECT_TRUE(table.IsNarrow());
  SaveGrab(table, "pricetable_compact");

  CBuffer saved;
  table.SaveState(saved, 0);
  CBlockPriceTable back(nullptr);
  EXPECT_EQ(back.LoadState(saved, 0), 0);
  EXPECT_EQ(back.m_nStockId, static_cast<int>(share->id));
}

TEST_F(BookPanels, OrderByOrderMarksOrdersWithoutPriceAndNamesThemInTips) {
  const CSimTape tape(market, share->id, kTime);
  auto& orders = SeriesOf<COrderSeries>(14);
  std::vector<COrderRecord> records = tape.orders;
  const int n = static_cast<int>(records.size());
  // The last three: a buy of type 4 without price, a cancellation of type 1, one without type.
  records[static_cast<std::size_t>(n - 3)] = {records.back().time, 7, 0, 500, static_cast<std::uint8_t>(0 | 4 << 2)};
  records[static_cast<std::size_t>(n - 2)] = {records.back().time, 8, 0, 600, static_cast<std::uint8_t>(2 | 1 << 2)};
  records[static_cast<std::size_t>(n - 1)] = {records.back().time, 9, 0, 700, 0};
  Fill(orders, records, n - 200, n);
  CBlockOrderByOrder list(nullptr);
  Place(list, 600, 300);
  list.SetStock(static_cast<int>(share->id), nullptr);
  EXPECT_EQ(list.RecordCount(), n);
  SaveGrab(list, "orderbyorder");
  // The paint left one tip region per marker on screen: types 4 (buy) and 1 (cancellation).
  std::vector<CBlockOrderByOrder::TipRegion> mine;
  for (const auto& r : list.TipRegions())
    if (r.type == 4 || (r.type == 1 && r.direction == 0)) mine.push_back(r);
  ASSERT_GE(mine.size(), 2u);
  std::vector<std::string> lines;
  const CBlockOrderByOrder::TipRegion& buy = mine[mine.size() - 2];
  EXPECT_EQ(buy.marker, 'X');
  EXPECT_EQ(list.GetTipText(buy.rect.CenterPoint().x, buy.rect.CenterPoint().y, lines), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "本方最优价格买委托");
  lines.clear();
  const CBlockOrderByOrder::TipRegion& cancel = mine.back();
  EXPECT_EQ(list.GetTipText(cancel.rect.CenterPoint().x, cancel.rect.CenterPoint().y, lines), 1);
  EXPECT_TRUE(lines.empty());
}

TEST_F(BookPanels, FiveLevelsDrawBarsAgainstTheLargestOfAllTwentyLevels) {
  CBlockFiveLevel five(nullptr);
  Place(five, 560, 320);
  five.SetStock(static_cast<int>(share->id), nullptr);
  ASSERT_EQ(five.m_children.size(), 2u);
  auto* mmp = static_cast<CBlockMmp*>(five.m_children[0]);
  CRect left, right;
  mmp->GetWindowRect(&left);
  five.m_children[1]->GetWindowRect(&right);
  EXPECT_EQ(left.right, 560 / 2 - 5);
  EXPECT_EQ(right.left, 560 / 2 - 5);
  // A level's bar grows with its volume; a level without volume has none.
  goods->ladderVolumes[9].SetValue(0);
  EXPECT_TRUE(mmp->BarRect(4).IsRectEmpty());
  // Against the deepest level of the book, whatever the market's depth.
  std::int64_t deepest = 0;
  for (const CompactNumber& v : goods->ladderVolumes) deepest = std::max(deepest, v.GetValue());
  goods->ladderVolumes[10].SetValue(deepest / 4);
  goods->ladderVolumes[11].SetValue(deepest / 2);
  EXPECT_LT(mmp->BarRect(5).Width(), mmp->BarRect(6).Width());
  SaveGrab(five, "fivelevel");
}

// Every row stands in its half whatever the panel's size: the asks above the divider, the bids
// between it and the bottom; a panel of room enough keeps 3s + h between them and shows all ten;
// a lower one leaves out the deepest levels, a narrower one the bars' room and then the labels'
// sides; no text runs into another.
TEST_F(BookPanels, FiveLevelsLayOutWhatFitsWithoutOverlaps) {
  struct Size {
    int width, height, rows;
  };
  for (const Size size :
       {Size{520, 400, 10}, Size{520, 247, 10}, Size{250, 200, 10}, Size{250, 150, -1}, Size{200, 150, -1}}) {
    CBlockFiveLevel five(nullptr);
    Place(five, size.width, size.height);
    five.SetStock(static_cast<int>(share->id), nullptr);
    auto* mmp = static_cast<CBlockMmp*>(five.m_children[0]);
    const CRect body = mmp->BodyRect();
    const int middle = (body.top + body.bottom) / 2;
    CTextDrawRecorder recorder;
    GrabWindow(*mmp);
    const std::string at = " at " + std::to_string(size.width) + "x" + std::to_string(size.height);
    int shown = 0;
    for (int i = 0; i < 10; ++i) {
      const CRect row = mmp->RowRect(i);
      if (row.IsRectEmpty()) {
        // Only the deeper levels go: the one nearer the divider is shown.
        EXPECT_FALSE(mmp->RowRect(i < 5 ? i + 1 : i - 1).IsRectEmpty()) << i << at;
        continue;
      }
      ++shown;
      EXPECT_GE(row.top, i < 5 ? body.top : middle + 1) << i << at;
      EXPECT_LE(row.bottom, i < 5 ? middle - 1 : body.bottom) << i << at;
    }
    if (size.rows > 0) EXPECT_EQ(shown, size.rows) << at;
    EXPECT_GE(shown, 2) << "卖① and 买① at least" << at;
    std::vector<CRect> boxes;
    for (const CTextDrawRecord& r : recorder.Records())
      if (r.window == mmp && r.text != "五  档") boxes.push_back(r.rect);
    EXPECT_GE(boxes.size(), static_cast<std::size_t>(3 * shown)) << "label, price and volume of each row" << at;
    for (std::size_t a = 0; a < boxes.size(); ++a) {
      EXPECT_TRUE(boxes[a].left >= body.left && boxes[a].right <= body.right + 1) << a << at;
      for (std::size_t b = a + 1; b < boxes.size(); ++b) {
        CRect both;
        EXPECT_FALSE(both.IntersectRect(boxes[a], boxes[b])) << a << " and " << b << at;
      }
    }
    if (size.height == 400)
      EXPECT_EQ(mmp->RowRect(1).top - mmp->RowRect(0).top, 3 * l2::LineSkipSpace() + l2::CharHeight());
  }
}

// The default skin's marks of the two halves leave the panel's ground as it is: no square of a
// tint shows behind the levels.
TEST_F(BookPanels, TheDefaultSkinsHalfMarksAreSeeThrough) {
  CSkinManager* skin = GetSkinManager();
  ASSERT_NE(skin, nullptr);
  const COLORREF key = skin->GetTransparentColor();
  for (const char* half : {"Sell", "Buy"}) {
    const CImage* image = skin->GetImage("BlockMmp_X", half, "image");
    ASSERT_TRUE(image != nullptr && !image->IsNull()) << half;
    const QImage& pixels = image->GetQImage();
    for (int y = 0; y < pixels.height(); ++y)
      for (int x = 0; x < pixels.width(); ++x)
        ASSERT_EQ(pixels.pixel(x, y) & 0xFFFFFF, qRgb(GetRValue(key), GetGValue(key), GetBValue(key)) & 0xFFFFFF)
            << half << " at " << x << "," << y;
  }
}

}  // namespace
}  // namespace quotarium::test
