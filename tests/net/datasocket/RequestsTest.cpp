// The persistent requests of the data socket on their own: snapshot replies that stop or drop,
// the key-list build and reply, and the keep-alive reply.
#include <gtest/gtest.h>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/protocol/KeyListRequest.h"
#include "net/protocol/ServerTimeRequest.h"
#include "net/protocol/SnapshotRequest.h"
#include "net/series/BarSeries.h"
#include "net/series/SeriesKinds.h"
#include "platform/base/Encoding.h"
#include "tests/net/datasocket/DataPeer.h"
#include "tests/net/datasocket/SnapshotBodies.h"
#include "tools/quotesim/codec/DailyDataEncoder.h"

namespace quotarium::test {
namespace {

// The body of a built packet.
std::string BuiltBody(CRequest& request) {
  CBuffer packet;
  request.Build(packet);
  if (packet.GetSize() < CPacketHeader::kSize) return {};
  return std::string(reinterpret_cast<const char*>(packet.GetData(CPacketHeader::kSize)),
                     packet.GetSize() - CPacketHeader::kSize);
}

class SnapshotReplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStocksChangedPoster(&poster);
    TakeChangedGoods();
    a = GoodsFindOrAdd(600016);
    b = GoodsFindOrAdd(1000002);
    for (CGoods* g : {a, b}) {
      g->lastClose = 10000;
      g->changedFlag = 0;
      g->last = 0;
    }
  }
  void TearDown() override { SetStocksChangedPoster(nullptr); }
  void Build(std::vector<std::uint32_t> keys) {
    request.SetKeys(std::move(keys));
    BuiltBody(request);
  }

  CountingPoster poster;
  CSnapshotRequest request;
  CGoods* a = nullptr;
  CGoods* b = nullptr;
};

TEST_F(SnapshotReplyTest, IdMissingFromTheGoodsTableStopsTheReply) {
  constexpr std::uint32_t kUnknown = 999990;  // no record has this id
  ASSERT_EQ(GoodsFind(kUnknown), nullptr);
  Build({600016, kUnknown, 1000002});
  EXPECT_EQ(request.Cache().size(), 3u);
  CBuffer body;
  body.WriteShort(3);
  AppendQuoteRecord(body, 600016, ShareQuote(93000, 1010, 100), nullptr, 10000);
  AppendQuoteRecord(body, kUnknown, ShareQuote(93000, 1010, 100), nullptr, 10000);
  AppendQuoteRecord(body, 1000002, ShareQuote(93000, 1010, 100), nullptr, 10000);
  request.OnReply(CPacketHeader::Unnumbered(), body);
  EXPECT_NE(a->last, 0u);
  EXPECT_EQ(b->last, 0u);
  EXPECT_EQ(poster.posts, 1);
  EXPECT_EQ(TakeChangedGoods(), (std::vector<CGoods*>{a}));
}

TEST_F(SnapshotReplyTest, QuoteForAPrunedKeyAsksAgainAndDropsTheRest) {
  Build({600016, 1000002});
  Build({1000002});
  ASSERT_EQ(request.Cache().size(), 1u);
  EXPECT_EQ(request.Cache()[0].id, 1000002u);
  request.state = kRequestSent;
  CBuffer body;
  body.WriteShort(2);
  AppendQuoteRecord(body, 600016, ShareQuote(93000, 1010, 100), nullptr, 10000);
  AppendQuoteRecord(body, 1000002, ShareQuote(93000, 1010, 100), nullptr, 10000);
  request.OnReply(CPacketHeader::Unnumbered(), body);
  EXPECT_EQ(request.state, kRequestResend);
  EXPECT_EQ(a->last, 0u);
  EXPECT_EQ(b->last, 0u);
  EXPECT_EQ(poster.posts, 0);
}

TEST_F(SnapshotReplyTest, DailyDataAndStatusAreStored) {
  Build({600016});
  CBuffer body;
  body.WriteShort(1);
  body.WriteInt(600016);
  body.WriteByte(0x10);
  body.Write("ST\0\0", 4);
  body.WriteByte(3);
  request.OnReply(CPacketHeader::Unnumbered(), body);
  EXPECT_EQ(a->GetStatusLetters(), "ST");
  EXPECT_EQ(a->phase, 3);
  // Status alone changes no quote: the record is not listed.
  EXPECT_TRUE(TakeChangedGoods().empty());
}

TEST_F(SnapshotReplyTest, DailyDataStatusAndQuoteOfOneRecord) {
  CGoods day;  // the server's view of the record
  day.market = 0;
  day.code = 600016;
  day.lastClose = 10000;
  day.limitUp = 11000;
  day.limitDown = 9000;
  day.refCloses[0] = 10000;
  day.floatShares = CompactNumber(5000000);
  day.totalShares = CompactNumber(8000000);
  day.reserved2 = 20261216;
  Build({600016});
  const std::uint32_t dailyBefore = a->updateCounters[0];
  const std::uint32_t statusBefore = a->updateCounters[2];

  CBuffer body;
  body.WriteShort(1);
  body.WriteInt(600016);
  body.WriteByte(0x01 | 0x10 | 0x02);
  const std::string name = Utf8ToGbk("浦发银行");
  ASSERT_EQ(name.size(), 8u);
  body.Write(name.data(), 8);
  body.WriteString("SPDB");
  body.WriteInt(10000);
  body.WriteInt(7);
  {
    CBitStream bits(&body, false);
    EncodeDailyDataShort(bits, day, 10);
  }
  body.Write("N\0\0\0", 4);
  body.WriteByte(2);
  AppendQuote(body, 0, ShareQuote(93000, 1010, 100), nullptr, 10000);
  request.OnReply(CPacketHeader::Unnumbered(), body);

  EXPECT_EQ(a->GetName(), "浦发银行");
  EXPECT_EQ(a->englishName, "SPDB");
  EXPECT_EQ(a->lastClose, 10000u);
  EXPECT_EQ(a->reserved1, 7u);
  EXPECT_EQ(a->limitUp, 11000u);
  EXPECT_EQ(a->floatShares.GetValue(), 5000000);
  EXPECT_EQ(a->updateCounters[0], dailyBefore + 1);
  EXPECT_EQ(a->GetStatusLetters(), "N");
  EXPECT_EQ(a->phase, 2);
  EXPECT_EQ(a->updateCounters[2], statusBefore + 1);
  EXPECT_EQ(a->last, a->GetPriceScale() * 1010);
  EXPECT_EQ(TakeChangedGoods(), (std::vector<CGoods*>{a}));
}

// Each quote moves today's bar of the held day series; the server's market date, not the
// computer's, dates it.
TEST_F(SnapshotReplyTest, EachQuoteMovesTodaysBarOfTheMarketDateInTheHeldDaySeries) {
  RegisterSeriesKinds();
  GetMarketClock().marketDate = 20261216;
  GlobalClock().date = 20261217;
  auto* days = dynamic_cast<CBarSeries*>(a->GetSeries(4, 1, 0, 1));
  ASSERT_NE(days, nullptr);
  ASSERT_TRUE(days->Base().empty());  // no quote yet, no bar for today
  Build({600016});
  const CQuoteSnapshot first = ShareQuote(93000, 1010, 100);
  CBuffer body;
  body.WriteShort(1);
  AppendQuoteRecord(body, 600016, first, nullptr, 10000);
  request.OnReply(CPacketHeader::Unnumbered(), body);
  ASSERT_EQ(days->Base().size(), 1u);
  EXPECT_EQ(days->Base().Bars()[0].time, 20261216u);
  EXPECT_EQ(days->Base().Bars()[0].close, a->last);
  EXPECT_EQ(days->updateCount, 1);
  // The server's next change moves the same bar.
  CBuffer next;
  next.WriteShort(1);
  AppendQuoteRecord(next, 600016, ShareQuote(93003, 1020, 150), &first, 10000);
  request.OnReply(CPacketHeader::Unnumbered(), next);
  ASSERT_EQ(days->Base().size(), 1u);
  EXPECT_EQ(days->Base().Bars()[0].close, a->GetPriceScale() * 1020);
  EXPECT_EQ(days->Base().Bars()[0].high, a->GetPriceScale() * 1020);
  days->Release();
  for (std::uint16_t k = 0; k < 256; ++k) SetSeriesFactory(k, nullptr);
  GetMarketClock().marketDate = 0;
}

TEST_F(SnapshotReplyTest, ShortRecordIsSkippedAndTheReplyEnds) {
  Build({600016, 1000002});
  CBuffer body;
  body.WriteShort(2);
  AppendQuoteRecord(body, 600016, ShareQuote(93000, 1010, 100), nullptr, 10000);
  body.WriteInt(1000002);
  body.WriteByte(0x10);
  body.Write("S", 1);  // status letters cut short
  request.OnReply(CPacketHeader::Unnumbered(), body);
  EXPECT_NE(a->last, 0u);
  EXPECT_EQ(poster.posts, 1);
}

class KeyListTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetBoardContext(); }
  void TearDown() override { ResetBoardContext(); }

  CKeyListRequest request;
};

TEST_F(KeyListTest, BuildSendsNothingWithoutAChange) {
  EXPECT_EQ(BuiltBody(request), "");
  BoardContext().SetCurrent(600000);
  EXPECT_NE(BuiltBody(request), "");
  EXPECT_EQ(BuiltBody(request), "");
}

struct DefinitionCase {
  const char* className;
  std::int16_t field;
  std::uint8_t direction;
  std::size_t idCount;
  std::string tail;  // after counter and current stock
};

std::string Le(std::uint64_t v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
  return s;
}

TEST_F(KeyListTest, BoardDefinitionByClassKind) {
  std::string userIds = Le(3000, 2);
  for (std::uint32_t i = 0; i < 3000; ++i) userIds += Le(600000 + i, 4);
  const std::vector<DefinitionCase> cases = {
      {"系统板块类", 10, 1, 0, Le(10, 2) + Le(1, 1) + "\x01\x01" + Le(0x2002, 4)},
      {"自定义板块", 10, 255, 3005, Le(10, 2) + Le(255, 1) + std::string("\x01\x00", 2) + userIds},
      {"概念板块", 10, 1, 0, Le(10, 2) + Le(1, 1) + "\x01\x0B" + Le(4, 2) + "\xCF\xA1\xCD\xC1"},
      // Sorting by fundamentals or by the board's values is not the server's: no definition.
      {"系统板块类", 1005, 1, 0, Le(0xD8F1, 2) + std::string(2, '\0')},
      {"系统板块类", -9999, 255, 0, Le(0xD8F1, 2) + std::string(2, '\0')},
      {"系统板块类", -1, 1, 0, Le(0xFFFF, 2) + Le(1, 1) + std::string(1, '\0')},
      {"系统板块类", 10, 0, 0, Le(10, 2) + std::string(2, '\0')},
  };
  for (const DefinitionCase& c : cases) {
    CBoardContext& context = BoardContext();
    context.className = c.className;
    context.boardName = "稀土";
    context.categoryMask = 0x2002;
    context.ids.clear();
    for (std::uint32_t i = 0; i < c.idCount; ++i) context.ids.push_back(600000 + i);
    context.sortField = c.field;
    context.sortDirection = c.direction;
    context.current = 600000;
    context.refresh = 1;
    ++context.changeCounter;
    const std::string body = BuiltBody(request);
    EXPECT_EQ(body, Le(static_cast<std::uint32_t>(context.changeCounter), 4) + Le(600000, 4) + c.tail)
        << c.className << " " << c.field;
  }
}

TEST_F(KeyListTest, EmptyReplyAsksForTheDefinitionAgain) {
  CBoardContext& context = BoardContext();
  context.className = "系统板块类";
  context.sortField = 10;
  context.sortDirection = 1;
  context.SetCurrent(600000);
  context.refresh = 0;
  context.navigation = {1, 2};
  CBuffer reply;
  reply.WriteInt(1);
  reply.WriteShort(0);
  request.OnReply(CPacketHeader::Unnumbered(), reply);
  EXPECT_EQ(context.refresh, 1);
  EXPECT_TRUE(context.navigation.empty());
  EXPECT_EQ(context.replyCounter, 1);
  context.SetCurrent(600036);
  const std::string body = BuiltBody(request);
  ASSERT_GE(body.size(), 13u);
  EXPECT_EQ(body[11], '\x01');  // the definition follows
}

TEST(ServerTimeReplyTest, DatesReplaceOnlyWhereSentAndNotZero) {
  SetDataSocketHost(nullptr);
  auto& dates = DownloadFileDates();
  for (std::uint32_t i = 0; i < 5; ++i) dates[i] = 20260101 + i;
  GetMarketClock().tradingDate = 20261216;
  CServerTimeRequest request;

  // 16 bytes: the clock, no dates.
  CBuffer shortReply;
  for (std::uint32_t v : {20261216u, 100000u, 20261216u, 95959u}) shortReply.WriteInt(v);
  request.OnReply(CPacketHeader::Unnumbered(), shortReply);
  EXPECT_EQ(GetMarketClock().marketDate.load(), 20261216u);
  EXPECT_EQ(GetMarketClock().marketTime.load(), 100000u);
  EXPECT_EQ(GetMarketClock().quoteTime.load(), 95959u);
  for (std::uint32_t i = 0; i < 5; ++i) EXPECT_EQ(dates[i].load(), 20260101 + i);
  EXPECT_EQ(request.state, kRequestResend);

  // Two dates, the second zero, the list ends early.
  CBuffer reply;
  for (std::uint32_t v : {20261216u, 100005u, 20261216u, 100000u, 20261215u, 0u}) reply.WriteInt(v);
  request.OnReply(CPacketHeader::Unnumbered(), reply);
  EXPECT_EQ(dates[0].load(), 20261215u);
  EXPECT_EQ(dates[1].load(), 20260102u);
  EXPECT_EQ(dates[4].load(), 20260105u);
}

}  // namespace
}  // namespace quotarium::test
