/*
 * Feeds encoded trade replies to a trade series and checks where the records land, when the views
 * are told and which replies are refused. The fixture fetches one series from a stock, and Feed
 * builds a reply body around a window and passes it to ParseReply, which places the records in the
 * store and posts the change notice. Further tests cover the sharing of series by key and the
 * requests a series puts on the socket. Series kinds have to be registered before a series is
 * fetched.
 */
#include <gtest/gtest.h>

#include "core/goods/Goods.h"
#include "net/protocol/DataSocket.h"
#include "net/series/SeriesKinds.h"
#include "net/series/TickSeries.h"
#include "tests/net/series/SeriesTestSupport.h"

using namespace seriestest;

namespace {

class SeriesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSeriesKinds();
    MakeShare(goods);
    series = static_cast<CTradeSeries*>(goods.GetSeries(11, 0, 0, 1));
    ASSERT_NE(series, nullptr);
  }
  // The check matters when SetUp failed: TearDown still runs after a fatal assertion there.
  void TearDown() override {
    if (series != nullptr) series->Release();
  }

  // Feeds a reply; true when the series took it.
  bool Feed(const SeriesEncode::Window& w, const std::vector<CTradeRecord>& records) {
    CBuffer body;
    TradeReply(body, goods.GetId(), w, records);
    return series->ParseReply(body);
  }

  // A reply that states the total and an empty range at one position, from which its n records
  // follow. Full(5000, 4800, 200) fills 4800 to 4999.
  static SeriesEncode::Window Full(std::uint32_t total, std::uint32_t at, std::uint32_t n) {
    SeriesEncode::Window w;
    w.total = total;
    w.hasRange = true;
    w.start = w.end = at;
    w.count = n;
    return w;
  }
  // A reply without a full window; its n records end where the held range begins.
  static SeriesEncode::Window Prepend(std::uint32_t n) {
    SeriesEncode::Window w;
    w.full = false;
    w.append = false;
    w.count = n;
    return w;
  }

  RecordingPoster poster;
  CGoods goods;
  CTradeSeries* series = nullptr;
};

TEST_F(SeriesWindowTest, FullReplySizesTheBufferAndNotifiesTheWantedTail) {
  // A negative position counts from the end: -200 of 5,000 is 4,800, exactly where this reply
  // starts, so the wanted tail is complete at once.
  series->firstWanted = -200;
  const auto trades = SampleTrades(200, 4801);
  ASSERT_TRUE(Feed(Full(5000, 4800, 200), trades));
  const CTickStore& s = series->store;
  EXPECT_GE(s.Capacity(), 5000);
  EXPECT_EQ(s.total, 5000);
  EXPECT_EQ(s.start, 4800);
  EXPECT_EQ(s.end, 5000);
  EXPECT_EQ(series->GetCount(), 5000);
  EXPECT_EQ(series->GetHeldCount(), 200);
  EXPECT_EQ(series->fullSeen, 1);
  EXPECT_EQ(series->changed, 1);
  EXPECT_EQ(series->updateCount, 1);
  ASSERT_NE(series->Record(4800), nullptr);
  // The unary plus yields a copy of the value, so the macro's reference parameter does not bind to
  // the field itself. Positions start at 0 and trade numbers at 1, hence 4801 at 4800.
  EXPECT_EQ(+series->Record(4800)->tradeNumber, 4801u);
  EXPECT_EQ(+series->Record(4999)->tradeNumber, 5000u);
  EXPECT_EQ(+series->Record(4999)->price, +trades.back().price);
  EXPECT_EQ(series->Record(4799), nullptr);
  EXPECT_EQ(poster.Take(), std::vector<CGoods*>{&goods});
  EXPECT_EQ(poster.posts, 1);
}

TEST_F(SeriesWindowTest, RecordsWithoutTheAppendBitGoBeforeWhatIsHeld) {
  // Holds 1000 to 1499. The 300 prepended records then take 700 to 999, each numbered one above
  // its position.
  ASSERT_TRUE(Feed(Full(1500, 1000, 500), SampleTrades(500, 1001)));
  ASSERT_TRUE(Feed(Prepend(300), SampleTrades(300, 701)));
  EXPECT_EQ(series->store.start, 700);
  EXPECT_EQ(series->store.end, 1500);
  EXPECT_EQ(+series->Record(700)->tradeNumber, 701u);
  EXPECT_EQ(+series->Record(999)->tradeNumber, 1000u);
  EXPECT_EQ(+series->Record(1000)->tradeNumber, 1001u);

  // More than lies before the held range: from position 0 on.
  ASSERT_TRUE(Feed(Prepend(1200), SampleTrades(1200, 1)));
  EXPECT_EQ(series->store.start, 0);
  EXPECT_EQ(+series->Record(0)->tradeNumber, 1u);
  // Just 700 positions lie before the held range, so the 1,200 records fill 0 to 1199, overlapping
  // the held ones. Those from 1200 on stay as they were.
  EXPECT_EQ(+series->Record(1199)->tradeNumber, 1200u);
  EXPECT_EQ(+series->Record(1499)->tradeNumber, 1500u);
}

// With 5,000 trades, -100 means from 4,900. The first reply reaches back to 4,950 and stays
// silent; the 50 records put before it close the gap and cause the notice.
TEST_F(SeriesWindowTest, ViewsAreToldOnlyOnceTheWantedRangeIsComplete) {
  series->firstWanted = -100;
  ASSERT_TRUE(Feed(Full(5000, 4950, 50), SampleTrades(50, 4951)));
  EXPECT_TRUE(poster.Take().empty());
  ASSERT_TRUE(Feed(Prepend(50), SampleTrades(50, 4901)));
  EXPECT_EQ(series->store.start, 4900);
  EXPECT_EQ(poster.Take(), std::vector<CGoods*>{&goods});
}

// A foreign id makes ParseReply return false. A reply with the right id but an impossible window
// returns true, yet leaves the store and updateCount as the first reply set them.
TEST_F(SeriesWindowTest, RepliesForAnotherStockOrBeyondTheCapsAreRefused) {
  ASSERT_TRUE(Feed(Full(300, 100, 200), SampleTrades(200, 101)));
  CBuffer other;
  TradeReply(other, goods.GetId() + 1, Full(10, 0, 10), SampleTrades(10));
  EXPECT_FALSE(series->ParseReply(other));

  // A total beyond what a store may hold allocates nothing and keeps what is held.
  const std::uint32_t huge = static_cast<std::uint32_t>(CTickStore::kMaxRecords) + 1;
  SeriesEncode::Window w = Full(huge, huge - 10, 10);
  EXPECT_TRUE(Feed(w, SampleTrades(10)));
  // A count the bits present cannot carry.
  CBuffer lying;
  // The head announces 4,000 records and no record bits follow it.
  lying.WriteInt(goods.GetId());
  {
    CBitStream bits(&lying, false);
    SeriesEncode::WindowHead(bits, Full(5000, 0, 4000), false);
  }
  lying.readMode = true;
  EXPECT_TRUE(series->ParseReply(lying));
  EXPECT_EQ(series->store.total, 300);
  EXPECT_EQ(series->store.start, 100);
  EXPECT_EQ(series->store.end, 300);
  EXPECT_EQ(+series->Record(299)->tradeNumber, 300u);
  EXPECT_EQ(series->updateCount, 1);
}

// Flips one bit of the check byte. The trades stay in the store, but the reply does not count as
// an update, and changed stays 0.
TEST_F(SeriesWindowTest, ACheckMismatchKeepsTheRecordsButNotTheUpdate) {
  CBuffer body;
  body.WriteInt(goods.GetId());
  int end;
  {
    CBitStream bits(&body, false);
    SeriesEncode::WindowHead(bits, Full(20, 0, 20), false);
    SeriesEncode::Trades(bits, SampleTrades(20), 10);
    end = bits.GetBitPos();
  }
  body.readMode = true;
  const int last = end - 1;  // the check byte's lowest bit
  // Bits are numbered from behind the four id bytes, highest bit first. If last were 82, this
  // would flip mask 0x20 in byte 4 + 10.
  body.GetData()[4 + last / 8] ^= static_cast<std::uint8_t>(0x80 >> (last % 8));
  ASSERT_TRUE(series->ParseReply(body));
  EXPECT_EQ(series->store.end, 20);
  EXPECT_EQ(+series->Record(19)->tradeNumber, 20u);
  EXPECT_EQ(series->updateCount, 0);
  EXPECT_EQ(series->changed, 0);
}

// Each GetSeries with equal keys adds a reference to the same object, which leaves the record's
// list when the last one is released. An unregistered kind gives null.
TEST(SeriesCacheTest, TheSameKeysGiveTheSameSeriesUntilTheLastRelease) {
  RegisterSeriesKinds();
  CGoods goods;
  MakeShare(goods);
  CGoodsSeries* a = goods.GetSeries(14, 0, 0, 7);
  CGoodsSeries* b = goods.GetSeries(14, 0, 0, 7);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->refCount, 2);
  // Each triple differs from a in one key alone, so each must yield a separate series: three more,
  // four in all.
  for (auto [period, subKey, key] : {std::tuple{1, 0, 7u}, {0, 1, 7u}, {0, 0, 8u}})
    EXPECT_NE(goods.GetSeries(14, static_cast<std::int16_t>(period), static_cast<std::uint8_t>(subKey), key), a);
  EXPECT_EQ(goods.GetSeriesCount(), 4u);
  a->Release();
  EXPECT_EQ(goods.GetSeriesCount(), 4u);
  b->Release();
  EXPECT_EQ(goods.GetSeriesCount(), 3u);
  EXPECT_EQ(goods.GetSeries(99, 0, 0, 1), nullptr);
}

TEST(SeriesRequestTest, KeyZeroNeverAsksAndCustomIndicesAskWithoutABody) {
  RegisterSeriesKinds();
  CDataSocket socket;
  SetSeriesSocket(&socket);
  CGoods goods;
  MakeShare(goods);
  // Key 0 gives a series that puts nothing on the socket, even when told to subscribe or to
  // request a range.
  CGoodsSeries* silent = goods.GetSeries(11, 0, 0, 0);
  silent->Subscribe();
  silent->RequestFrom(-50, true);
  EXPECT_EQ(socket.pending.Size(), 0u);
  EXPECT_EQ(silent->request, nullptr);

  CGoodsSeries* asking = goods.GetSeries(11, 0, 0, 1);
  asking->firstWanted = -100;
  asking->Subscribe();
  ASSERT_EQ(socket.pending.Size(), 1u);
  CBuffer body;
  EXPECT_TRUE(asking->WriteRequest(body));
  body.readMode = true;
  EXPECT_EQ(body.ReadInt(), goods.GetId());
  // The position follows the id and is sent as its unsigned bit pattern, so it needs the cast to
  // read as -100 again.
  EXPECT_EQ(static_cast<std::int32_t>(body.ReadInt()), -100);

  CGoods custom;
  custom.market = kMarketBoard;
  custom.code = 4001;
  CGoodsSeries* index = custom.GetSeries(11, 0, 0, 1);
  index->Subscribe();
  // The index does queue a request; it is WriteRequest that returns false and leaves the body
  // empty.
  EXPECT_EQ(socket.pending.Size(), 2u);
  CBuffer none;
  EXPECT_FALSE(index->WriteRequest(none));
  EXPECT_EQ(none.GetSize(), 0u);

  // Releasing cancels the request; the socket drops it on its next pass.
  asking->Release();
  EXPECT_EQ(socket.pending.At(0)->state, kRequestCancel);
  index->Release();
  silent->Release();
  // The socket is a local, so the shared pointer is cleared before it goes, and after the series
  // have cancelled their requests.
  SetSeriesSocket(nullptr);
}

TEST(SeriesRequestTest, RequestFromWidensTheWantedRange) {
  RegisterSeriesKinds();
  CDataSocket socket;
  SetSeriesSocket(&socket);
  CGoods goods;
  MakeShare(goods);
  auto* s = static_cast<CTradeSeries*>(goods.GetSeries(11, 0, 0, 1));
  s->RequestFrom(-200, false);
  EXPECT_EQ(s->firstWanted, -200);
  EXPECT_EQ(socket.pending.Size(), 1u);
  // Sets what a first full reply would have established. From here a negative position can be
  // turned into an absolute one.
  s->store.total = 5000;
  s->fullSeen = 1;
  s->RequestFrom(-100, false);  // 4,900 is not before 4,800
  // -200 and -100 become 4800 and 4900, and the earlier one wins. It is now kept as an absolute
  // position, so the later 1000 compares directly and widens the range again.
  EXPECT_EQ(s->firstWanted, 4800);
  s->RequestFrom(1000, false);
  EXPECT_EQ(s->firstWanted, 1000);
  s->Release();
  SetSeriesSocket(nullptr);
}

}  // namespace
