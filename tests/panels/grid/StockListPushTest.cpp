// The quote grid and a quotesim session with a moving clock: the request stays registered and the
// server's updates keep the page sorted and the rows' quotes current as prices move.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/protocol/GridQuoteRecord.h"
#include "net/protocol/RequestTypes.h"
#include "panels/grid/BlockStockList.h"
#include "tests/panels/fakes/SimSessionLink.h"

namespace {

constexpr std::uint32_t kRequestId = 41;

class GridPush : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(link.Open());
    grid.AddDefaultColumns();
    grid.m_nPageRows = grid.m_nRowsPerHalf = 20;
    grid.m_board.className = "系统板块类";
    grid.m_board.boardName = "A股板块";
    grid.m_board.categoryMask = 0x12002002;
    grid.m_board.sortField = 4;
    grid.m_board.sortDirection = 255;
    grid.m_bServerBoard = 1;
  }
  // Sends the grid's request body as the panel request kRequestId.
  void Send(std::uint16_t type = kTypeGridPage) {
    CBuffer body;
    if (type == kTypeGridPage) ASSERT_TRUE(grid.WriteRequest(body));
    link.Send(type, kRequestId, body);
  }
  // Hands every reply waiting in the session's output to the grid; the number of replies.
  int Deliver() {
    return link.Deliver([this](const CPacketHeader& header, CBuffer& body) {
      EXPECT_EQ(header.requestId, kRequestId);
      EXPECT_EQ(header.type, kTypeGridPage);
      grid.OnReply(body);
    });
  }
  std::vector<std::uint32_t> RowIds() const {
    std::vector<std::uint32_t> ids;
    for (int k = 0; k < grid.m_nRowsInUse; ++k)
      ids.push_back(static_cast<std::uint32_t>(grid.m_rows[static_cast<std::size_t>(k)].stockId));
    return ids;
  }
  // The first rows of the board in the market's order of the latest price at the time.
  std::vector<std::uint32_t> MarketOrder(int hhmmss, std::size_t n) const {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> priced;
    for (const CSimSecurity& s : market.Securities())
      if (s.category & grid.m_board.categoryMask) priced.emplace_back(MarketLast(s.id, hhmmss), s.id);
    std::stable_sort(priced.begin(), priced.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < n && i < priced.size(); ++i) ids.push_back(priced[i].second);
    return ids;
  }
  // The same stocks, descending by price; equal prices may stand in either order, as the grid
  // re-inserts a stock whose quote changed among those of its price.
  bool SamePage(std::vector<std::uint32_t> rows, std::vector<std::uint32_t> want) const {
    for (std::size_t k = 1; k < rows.size(); ++k)
      if (GoodsFind(rows[k - 1])->last < GoodsFind(rows[k])->last) return false;
    std::sort(rows.begin(), rows.end());
    std::sort(want.begin(), want.end());
    return rows == want;
  }
  // The market's latest price of a stock at the time, as a stock record holds it.
  std::uint32_t MarketLast(std::uint32_t id, int hhmmss) const {
    CGoods record;
    market.FillGoods(record, id);
    record.ApplySnapshot(market.SnapshotAt(id, hhmmss), true);
    return record.last;
  }
  bool RowsMatchTheMarket(int hhmmss) const {
    for (int k = 0; k < grid.m_nRowsInUse; ++k) {
      const auto id = static_cast<std::uint32_t>(grid.m_rows[static_cast<std::size_t>(k)].stockId);
      if (GoodsFind(id)->last != MarketLast(id, hhmmss)) return false;
    }
    return true;
  }

  const CSimMarket market{13, 300, 20101220};
  quotarium::test::SimSessionLink link{market};
  int& now = link.now;
  CBlockStockList grid{nullptr};
};

TEST_F(GridPush, UpdatesFollowThePricesUntilTheRequestIsCancelled) {
  Send();
  ASSERT_EQ(Deliver(), 2);  // the key page and the quote records
  ASSERT_EQ(grid.m_nRowsInUse, 20);
  EXPECT_TRUE(SamePage(RowIds(), MarketOrder(now, 20)));
  EXPECT_TRUE(RowsMatchTheMarket(now));
  const CGoods* top = GoodsFind(static_cast<SecurityId>(grid.m_rows[0].stockId));
  EXPECT_NE(top->name[0], 0) << "the first record carries the static part";
  EXPECT_NE(top->lastClose, 0u);

  // Within the same second nothing goes out.
  ASSERT_TRUE(link.session->PushUpdates());
  EXPECT_EQ(Deliver(), 0);

  // As the clock moves on, the page follows the market: a new order brings a key page first.
  bool reordered = false;
  for (int t = 100001; t <= 100300; ++t) {
    now = t;
    ASSERT_TRUE(link.session->PushUpdates());
    const std::vector<std::uint32_t> before = RowIds();
    Deliver();
    ASSERT_TRUE(SamePage(RowIds(), MarketOrder(t, 20))) << t;
    ASSERT_TRUE(RowsMatchTheMarket(t)) << t;
    reordered |= RowIds() != before;
  }
  EXPECT_TRUE(reordered) << "the order never changed in five minutes";

  // A cancelled request gets no more updates.
  Send(kTypeCancelNotice);
  now = 100500;
  ASSERT_TRUE(link.session->PushUpdates());
  EXPECT_EQ(Deliver(), 0);
}

// Sorted by a computed column, the list is ordered here: the quotes of its rows keep that order and
// do not bring back the page the server had sorted by price before.
TEST_F(GridPush, AComputedSortKeepsItsOrderAgainstTheQuotes) {
  for (const CSimSecurity& s : market.Securities())
    if (CGoods* g = GoodsFindOrAdd(s.id)) market.FillGoods(*g, s.id);
  Send();
  ASSERT_EQ(Deliver(), 2);
  const std::vector<std::uint32_t> page = RowIds();
  // Three shares beyond the price page have values.
  std::vector<std::uint32_t> valued;
  for (const CSimSecurity& s : market.Securities())
    if ((s.category & grid.m_board.categoryMask) && std::find(page.begin(), page.end(), s.id) == page.end() &&
        valued.size() < 3)
      valued.push_back(s.id);
  ASSERT_EQ(valued.size(), 3u);
  CGridEntry& column = *grid.m_columns[2];
  column.m_nKind = kColumnIndicator;
  column.m_nFieldId = kFieldComputed;
  for (std::size_t i = 0; i < valued.size(); ++i) {
    CBoardValueItem item;
    item.id = valued[i];
    item.hasValue = 1;
    item.value = static_cast<double>(i);
    column.StoreValue(item);
  }
  ASSERT_TRUE(grid.SortByColumn(2));
  const std::vector<std::uint32_t> largest = {valued[2], valued[1], valued[0]};
  const auto top = [this] {
    const std::vector<std::uint32_t> rows = RowIds();
    return std::vector<std::uint32_t>(rows.begin(), rows.begin() + std::min<std::size_t>(3, rows.size()));
  };
  EXPECT_EQ(top(), largest);
  Send();
  ASSERT_EQ(Deliver(), 1) << "the quotes of the rows, no key page";
  EXPECT_EQ(top(), largest);
}

}  // namespace
