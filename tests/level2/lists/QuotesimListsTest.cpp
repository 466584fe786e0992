// The panels against a quotesim session driven in the test: what each request gets is what the
// generated market's tapes and records hold, and the panels read it.
#include <algorithm>
#include <cstring>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "level2/bigorder/BlockBigTrades.h"
#include "level2/cancel/BlockCancel.h"
#include "level2/focus/BlockFocus.h"
#include "level2/mainforce/BlockZLFlow.h"
#include "level2/mainforce/BlockZLRank.h"
#include "level2/stats/BlockTickSizeStat.h"
#include "net/protocol/PackedReplyJoin.h"
#include "net/protocol/RequestTypes.h"
#include "tests/level2/support/L2PanelFixture.h"
#include "tests/panels/fakes/SimSessionLink.h"
#include "tools/quotesim/market/SimBoards.h"
#include "tools/quotesim/market/SimTape.h"
#include "tools/quotesim/server/level2/SimLevel2Tapes.h"
#include "tools/quotesim/server/level2/SimPackedParts.h"
#include "tools/quotesim/server/level2/SimSizeDistAnswers.h"

namespace quotarium::test {
namespace {

// Connects the panels to a simulated session over the same market from which the tests build their
// tapes. The link's clock is fixed at kTime, so a tape made for kTime must hold exactly what the
// session answers from.
class QuotesimLists : public L2PanelTest {
 protected:
  void SetUp() override {
    L2PanelTest::SetUp();
    ASSERT_TRUE(link.Open());
    link.now = kTime;
  }
  // Sends the panel's request and hands every reply to it; the number of replies.
  int Ask(CBlockWnd& panel, std::uint16_t type, std::uint32_t requestId) {
    // The result of WriteRequest isn't looked at: the body goes out as the panel left it, empty or
    // not. Callers must check the reply count themselves.
    CBuffer body;
    panel.WriteRequest(body);
    link.Send(type, requestId, body);
    return Deliver(panel);
  }
  int Deliver(CBlockWnd& panel) {
    // Hands over every waiting reply without looking at its header, so only one panel may have
    // replies outstanding at a time.
    return link.Deliver([&](const CPacketHeader&, CBuffer& reply) { panel.OnReply(reply); });
  }
  SimSessionLink link{market};
};

TEST_F(QuotesimLists, SizeClassesComeInFullThenAsChangesAndMatchTheTape) {
  // The records belong to the stock, not to the panel, so they outlive one. Clearing them makes
  // the first request start from nothing and bring the classes in full.
  SizeDistRecordInit(goods->book.sizeDists[0]);
  SizeDistRecordInit(goods->book.sizeDists[1]);
  CBlockTickSizeStat panel(nullptr);
  Place(panel, 520, 700);
  panel.SetStock(static_cast<int>(share->id), nullptr);
  ASSERT_EQ(Ask(panel, kTypeSizeDistribution, 11), 1);
  // A tape is determined by market, stock and time, so building a second one here gives an
  // expected record that didn't pass through the session or the panel.
  CSimTape tape(market, share->id, kTime);
  const CSizeDistRecord trades = CSimSizeDistAnswers::TradeRecord(tape);
  // Compares a run of 408 bytes that starts at tradeCounts; fields outside that run play no part
  // in the result.
  EXPECT_EQ(std::memcmp(&panel.TradeRecord().tradeCounts, &trades.tradeCounts, 408), 0);
  std::uint32_t counted = 0;
  // The two count arrays of the record, 25 classes each, must add up to the number of trades on
  // the tape. A trade that was missed or counted twice would change the sum.
  for (int i = 0; i < 25; ++i) counted += panel.TradeRecord().tradeCounts[i] + panel.TradeRecord().orderCounts[i];
  EXPECT_EQ(counted, tape.trades.size()) << "every trade of the tape is in a class";
  EXPECT_GT(panel.Stats(0).largestCountClass, -1);

  // A minute later the changes come coded against what was sent.
  link.now = kTime + 100;
  // The push depends on the link's clock, so the clock has to be moved first. No request is sent
  // for this reply.
  ASSERT_TRUE(link.session->PushUpdates());
  ASSERT_EQ(Deliver(panel), 1);
  tape.AdvanceTo(kTime + 100);
  const CSizeDistRecord orders = CSimSizeDistAnswers::OrderRecord(tape);
  // Changes give the right bytes only if they are applied to the very record they were coded
  // against. The panel's record and the one kept with the stock are both compared, as they must
  // stay the same.
  EXPECT_EQ(std::memcmp(&panel.OrderRecord().tradeCounts, &orders.tradeCounts, 408), 0);
  EXPECT_EQ(std::memcmp(&goods->book.sizeDists[0].tradeCounts, &orders.tradeCounts, 408), 0);
}

TEST_F(QuotesimLists, CancellationsAndBigTradesAreThoseOfTheTapes) {
  // Cached rankings outlive a panel, so leftovers of an earlier test could pass for this reply.
  for (const std::uint8_t kind : {kCancelLargest, kCancelTotal})
    for (int side = 0; side < 2; ++side) CachedCancelBlock(kind, side, kLetterA) = CancelBlock{};
  CBlockCancel largest(nullptr);
  Place(largest, 700, 300);
  largest.SetStock(static_cast<int>(share->id), nullptr);
  ASSERT_EQ(Ask(largest, kTypeCancelRanking, 21), 1);
  const CancelBlock& sell = largest.SellBlock();
  ASSERT_GT(sell.count, 0);
  EXPECT_EQ(sell.time, static_cast<std::uint32_t>(kTime));
  for (int i = 1; i < sell.count; ++i) EXPECT_GE(sell.entries[i - 1].volume, sell.entries[i].volume);
  const CancelEntry top = sell.entries[0];
  // The largest cancellation may belong to any stock of the market, so the tape is built for the
  // entry's own id and not for the fixture's share.
  CSimTape tape(market, top.id, kTime);
  bool found = false;
  // Both low bits of kind set mark a cancellation on the tape. Time and volume then pick out the
  // entry.
  for (const COrderRecord o : tape.orders) found = found || ((o.kind & 3) == 3 && o.time == top.time && o.volume == top.volume);
  EXPECT_TRUE(found) << "the largest cancellation is on its stock's tape";

  CBlockCancelTotal total(nullptr);
  Place(total, 700, 300);
  total.SetStock(static_cast<int>(share->id), nullptr);
  ASSERT_EQ(Ask(total, kTypeCancelRanking, 22), 1);
  ASSERT_GT(total.BuyBlock().count, 0);
  // A stock's total is at least as large as its largest single cancellation, so the top total
  // can't fall below the top single one.
  EXPECT_GE(total.BuyBlock().entries[0].volume, largest.BuyBlock().entries[0].volume);

  CBlockBigOrder bigOrders(nullptr);
  Place(bigOrders, 400, 400);
  ASSERT_EQ(Ask(bigOrders, kTypeBigTrades, 23), 1);
  ASSERT_GT(bigOrders.EntryCount(), 0);
  for (int i = 0; i < bigOrders.EntryCount(); ++i) {
    const BigTradeEntry& e = bigOrders.Entry(i);
    EXPECT_GE(SimTradeYuan(e.price, e.volume), 100000) << i;
    EXPECT_NE(e.direction, 0);
  }
  CBlockBigStock stock(nullptr);
  Place(stock, 400, 400);
  stock.SetStock(static_cast<int>(share->id), nullptr);
  ASSERT_EQ(Ask(stock, kTypeStockBigTrades, 24), 1);
  CSimTape own(market, share->id, kTime);
  std::vector<CTradeRecord> big;
  for (const CTradeRecord t : own.trades)
    if (SimTradeYuan(t.price, t.volume) >= 100000) big.push_back(t);
  // The list holds no more than the rows in view and ends with the newest trade. With 30 big
  // trades and 12 rows, entry 11 must be the tape's last big trade. The test below for more than 0
  // keeps shown - 1 and back() from running on empty lists.
  const int shown = std::min<int>(static_cast<int>(big.size()), stock.VisibleRows());
  ASSERT_EQ(stock.EntryCount(), shown);
  if (shown > 0) {
    EXPECT_EQ(stock.Entry(shown - 1).time, big.back().time);
    EXPECT_EQ(stock.Entry(shown - 1).volume, big.back().volume);
  }
}

TEST_F(QuotesimLists, MainForceRankingsAndTheIndustriesFlowFromTheRecords) {
  CBlockZLRank rank(nullptr);
  Place(rank, 900, 400);
  // The ranking is packed and may need several parts, so the reply count has only a lower bound;
  // the single rebuild shows that they were joined into one.
  EXPECT_GE(Ask(rank, kTypeMainForceRanks, 31), 1);
  EXPECT_EQ(rank.ListRebuilds(), 1);
  ASSERT_FALSE(rank.List(0).empty());
  ASSERT_FALSE(rank.List(1).empty());
  for (int c = 0; c < 2; ++c)
    for (const ZLRankEntry& e : rank.List(c)) {
      EXPECT_GE(e.industry, 1);
      EXPECT_LE(e.industry, 12);
    }
  EXPECT_FALSE(rank.List(2).empty());

  CBlockZLFlow flow(nullptr);
  Place(flow, 900, 220);
  flow.m_board.SetSystemType(42);  // 行业板块
  ASSERT_EQ(flow.m_board.categoryMask, 0x400000u);
  flow.ResetContent();
  ASSERT_EQ(Ask(flow, kTypeRankCells, 32), 1);
  const CRankCell& buying = flow.m_cells[0];
  ASSERT_GT(buying.rowCount, 2);
  // The integer division keeps the leading digits: ids 2002000 to 2002999 all give 2002.
  for (int k = 0; k < buying.rowCount; ++k) EXPECT_EQ(buying.stockIds[k] / 1000, 2002) << "an industry board";
  // Buying runs from the largest value down. Selling runs from the smallest up, because outflows
  // are negative and the strongest has to come first.
  EXPECT_GE(buying.values[0], buying.values[1]);
  EXPECT_LE(flow.m_cells[1].values[0], flow.m_cells[1].values[1]);
  EXPECT_EQ(flow.GroupCells(0).size(), 3u);
}

TEST(QuotesimParts, ALongReplyIsCutIntoPartsOfFourKilobytesThatJoinAgain) {
  CBuffer content;
  // 80,000 bytes in all. The product wraps around at 32 bits, which scatters the values so that
  // they hardly compress; a plain count would pack too small to need three parts.
  for (std::uint32_t i = 0; i < 20000; ++i) content.WriteInt(i * 2654435761u);
  const std::vector<CBuffer> parts = SimPackedParts(content);
  ASSERT_GE(parts.size(), 3u);
  CPackedReplyJoin join;
  std::vector<std::uint8_t> joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // 4096 bytes of data plus a header of at most 7: flags 1, total 4 and length 2. Later parts
    // carry no total and need 3.
    EXPECT_LE(parts[i].GetLength(), 4096u + 7u);
    CBuffer part;
    part.Write(parts[i].GetData(), parts[i].GetLength());
    part.readMode = true;
    const CPackedReplyJoin::Result r = join.Take(part, joined);
    EXPECT_EQ(r, i + 1 == parts.size() ? CPackedReplyJoin::Result::kComplete : CPackedReplyJoin::Result::kPending) << i;
  }
  // The join returns the unpacked content, so the length is compared with the original and not
  // with the sum of the parts.
  ASSERT_EQ(joined.size(), content.GetLength());
  EXPECT_EQ(std::memcmp(joined.data(), content.GetData(), joined.size()), 0);
}

TEST_F(QuotesimLists, FocusDatesThenTheListsOfTheNewest) {
  CBlockFocus focus(nullptr);
  Place(focus, 900, 400);
  ASSERT_EQ(Ask(focus, kTypeFocusLists, 41), 1);
  ASSERT_EQ(focus.Dates().size(), 5u);
  // Walking backwards in ascending order means newest first, the order from which the panel takes
  // its front date.
  EXPECT_TRUE(std::is_sorted(focus.Dates().rbegin(), focus.Dates().rend()));
  EXPECT_LT(focus.Dates().front(), market.TradingDate());
  focus.OnFocusStep(1, 0);
  ASSERT_EQ(focus.ListDate(), focus.Dates().front());
  // The same request type as before, but the step above has chosen a date, so the body now asks
  // for that date's lists.
  ASSERT_GE(Ask(focus, kTypeFocusLists, 42), 1);
  ASSERT_EQ(focus.GetState(), CBlockFocus::kLists);
  ASSERT_FALSE(focus.Sectors().empty());
  for (const FocusEntry& s : focus.Sectors()) EXPECT_TRUE(IsFocusSector(s.id)) << s.id;
  EXPECT_FALSE(focus.ShownStocks().empty());
  for (const FocusEntry& s : focus.ShownStocks()) {
    const CSimSecurity* security = market.Find(s.id);
    ASSERT_NE(security, nullptr);
    // A sector id is the industry's number plus 2000000; number 2004, for example, gives 2002004.
    EXPECT_EQ(CSimBoards::IndustryOf(market.Seed(), *security) + 2000000, s.sector);
  }
}

}  // namespace
}  // namespace quotarium::test
