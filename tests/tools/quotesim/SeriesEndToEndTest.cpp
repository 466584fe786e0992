// The per-stock series of one share against the real quotesim program: the trades, the minute
// trend and the order queues (and the other series kinds) arrive, merge into their series and
// notify the views, and hold what the generated market holds.
#include <gtest/gtest.h>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/protocol/ServerKey.h"
#include "net/series/MinuteSeries.h"
#include "net/series/OrderQueueSeries.h"
#include "net/series/SeriesKinds.h"
#include "net/series/TickSeries.h"
#include "tests/net/datasocket/DataPeer.h"
#include "tests/tools/quotesim/FirstShare.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/market/SimTape.h"

namespace quotarium::test {
namespace {

constexpr std::uint32_t kSeriesSeed = 11;
constexpr int kSeriesCount = 300;
constexpr std::uint32_t kSeriesDate = 20101220;
constexpr int kTime = 103003;

class SeriesEndToEndTest : public ::testing::Test {
 protected:
  // Suite setup runs before any fixture object is built. Codecs load the key as they are
  // constructed, and the socket is a fixture member, so reading the key in SetUp would be too late
  // for it.
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }

  // Leaves each test with a running session: the series kinds are registered before any GetSeries
  // call, the share's record is filled from the market before connecting, and the wait ends at the
  // first session start.
  void SetUp() override {
    RegisterSeriesKinds();
    TakeChangedGoods();
    InstallDataSocketHosts(connectionHost, list, shell, poster);
    SetSeriesSocket(&socket);
    ASSERT_NE(server.Port(), 0);
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = server.Port();
    goods = GoodsFindOrAdd(share.id);
    ASSERT_TRUE(market.FillGoods(*goods, share.id));
    socket.Connect();
    ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; })) << connectionHost.All();
  }
  // The series go first, while the socket they were given is still set and connected. The series
  // code then drops its pointer to the socket, which dies with the fixture.
  void TearDown() override {
    goods->ReleaseAllSeries();
    socket.Disconnect();
    SetSeriesSocket(nullptr);
    RemoveDataSocketHosts();
  }

  // Asking takes the changed list, so a second call reports only changes made since the first.
  // SetUp takes it once as well, to drop what earlier tests left.
  bool Listed() const {
    for (CGoods* g : TakeChangedGoods())
      if (g == goods) return true;
    return false;
  }

  // Declaration order matters here: share and tape are initialised from market, and shell from
  // socket. The server process gets the same seed, count, date and time as the market and tape in
  // this process, which is what makes their contents comparable.
  const CSimMarket market{kSeriesSeed, kSeriesCount, kSeriesDate};
  const CSimSecurity& share = FirstShare(market, kMarketShenzhen);
  const CSimTape tape{market, share.id, kTime};
  QuoteSimProcess server{kSeriesSeed, kSeriesCount, kSeriesDate, kTime};
  RecordingHost connectionHost;
  RecordingStatusList list;
  CDataSocket socket;
  RecordingShell shell{socket};
  CountingPoster poster;
  CGoods* goods = nullptr;
};

TEST_F(SeriesEndToEndTest, TradesMergeIntoTheWindowAndNotify) {
  // The window starts at total - 200, so a shorter tape would make the expected start zero or
  // negative.
  ASSERT_GT(tape.trades.size(), 200u);
  // The cast is unchecked: the kind number in the first argument has to belong to the class named,
  // here 11 for the trades.
  auto* trades = static_cast<CTradeSeries*>(goods->GetSeries(11, 0, 0, 1));
  // A negative start counts back from the newest trade: with 1000 trades the window is 800 up to,
  // but not including, 1000, while GetCount still gives all 1000.
  trades->RequestFrom(-200, true);
  ASSERT_TRUE(WaitFor([&] { return trades->updateCount >= 1; })) << connectionHost.All();
  const auto total = static_cast<int>(tape.trades.size());
  EXPECT_EQ(trades->GetCount(), total);
  EXPECT_EQ(trades->store.start, total - 200);
  EXPECT_EQ(trades->store.end, total);
  for (int i = total - 200; i < total; ++i) {
    const CTradeRecord* r = trades->Record(i);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::memcmp(r, &tape.trades[static_cast<std::size_t>(i)], sizeof *r), 0) << i;
  }
  EXPECT_TRUE(Listed());
  EXPECT_GE(poster.posts, 1);

  // Wanting more of the day asks again and fills the window towards the open.
  trades->RequestFrom(0, false);
  ASSERT_TRUE(WaitFor([&] { return trades->updateCount >= 2; }));
  EXPECT_EQ(trades->store.start, 0);
  // The unary plus yields a temporary, so the macro binds its reference to a copy and not to the
  // field inside the record.
  EXPECT_EQ(+trades->Record(0)->tradeNumber, 1u);
  trades->Release();
}

TEST_F(SeriesEndToEndTest, TheMinuteTrendArrivesWhole) {
  auto* trend = static_cast<CMinuteSeries*>(goods->GetSeries(2, 0, 0, 1));
  trend->Subscribe();
  ASSERT_TRUE(WaitFor([&] { return trend->updateCount >= 1; }));
  // Fatal on a mismatch, because front() and back() below need records to be there.
  ASSERT_EQ(trend->records.size(), tape.trend.size());
  EXPECT_EQ(trend->date, kSeriesDate);
  EXPECT_EQ(trend->records.front().time, 931);
  EXPECT_EQ(trend->records.back().price, tape.trend.back().price);
  EXPECT_EQ(trend->records.back().volume, tape.trend.back().volume);
  EXPECT_EQ(trend->records.back().averagePrice, tape.trend.back().averagePrice);
  // The count is a fixed 240, the same figure the past day's records reach in the last test,
  // whereas the records held are measured against the tape.
  EXPECT_EQ(trend->GetCount(), 240);
  EXPECT_TRUE(Listed());
  trend->Release();
}

TEST_F(SeriesEndToEndTest, OrderQueuesTakeTheFullUpdateAndItsChange) {
  auto* queues = static_cast<COrderQueueSeries*>(goods->GetSeries(22, 0, 0, 1));
  queues->Subscribe();
  // The first update brings the full book and the second its change. Comparing after only one
  // could catch the book before the change is merged.
  ASSERT_TRUE(WaitFor([&] { return queues->updateCount >= 2; }));
  const COrderQueueBook now = SimOrderQueues(market, share.id, kTime);
  // With no bids the loop below would compare nothing and still pass.
  ASSERT_FALSE(now.bids.empty());
  EXPECT_EQ(queues->book.bidTime, now.bidTime);
  ASSERT_EQ(queues->book.bids.size(), now.bids.size());
  ASSERT_EQ(queues->book.asks.size(), now.asks.size());
  for (std::size_t i = 0; i < now.bids.size(); ++i) {
    EXPECT_EQ(queues->book.bids[i].price, now.bids[i].price) << i;
    EXPECT_EQ(queues->book.bids[i].orders, now.bids[i].orders) << i;
  }
  EXPECT_EQ(queues->book.asks[0].detailA, now.asks[0].detailA);
  EXPECT_TRUE(Listed());

  // Released, the series leaves its book with the goods record.
  queues->Release();
  EXPECT_EQ(goods->book.bids.size(), now.bids.size());
}

TEST_F(SeriesEndToEndTest, ADepthViewerGetsTheQueuesBeyondTheTenLevels) {
  auto* queues = static_cast<COrderQueueSeries*>(goods->GetSeries(22, 0, 0, 1));
  // The viewer is added before subscribing, so that the request already asks for the deeper
  // queues.
  queues->AddDepthViewer();
  queues->Subscribe();
  ASSERT_TRUE(WaitFor([&] { return queues->updateCount >= 2; }));
  const COrderQueueBook full = SimOrderQueues(market, share.id, kTime, true);
  // More than ten levels are needed for the loop from index 10 to check anything.
  ASSERT_GT(full.bids.size(), 10u);
  ASSERT_EQ(queues->book.bids.size(), full.bids.size());
  ASSERT_EQ(queues->book.asks.size(), full.asks.size());
  // The market's tick is multiplied by the price scale to match the book's prices: a tick of 1 at
  // a scale of 10 is a step of 10.
  const std::uint32_t tick = share.tick * share.priceScale;
  for (std::size_t i = 10; i < full.bids.size(); ++i) {
    const COrderQueue& deep = queues->book.bids[i];
    // At i = 10 this compares with index 9, the last of the ten levels, so it also proves there is
    // no gap where the deeper queues join on. Beyond that point a queue has a price and an order
    // count, but no list of orders.
    EXPECT_EQ(deep.price, queues->book.bids[i - 1].price - tick) << i;
    EXPECT_EQ(deep.hasDetail, 0) << i;
    EXPECT_TRUE(deep.orders.empty()) << i;
    EXPECT_EQ(deep.orderCount, full.bids[i].orderCount) << i;
  }
  queues->ReleaseDepthViewer();
  queues->Release();
}

TEST_F(SeriesEndToEndTest, TheOtherKindsHoldTheMarketsRecords) {
  auto* orders = static_cast<COrderSeries*>(goods->GetSeries(14, 0, 0, 1));
  auto* ticks = static_cast<CSnapshotTickSeries*>(goods->GetSeries(13, 0, 0, 1));
  auto* parts = static_cast<CGoodsSeries22703*>(goods->GetSeries(12, 0, 0, 1));
  auto* levels = static_cast<CPriceLevelSeries*>(goods->GetSeries(21, 0, 0, 1));
  // This series is owned by the test, unlike the four from GetSeries, which are given back with
  // Release. It is only unsubscribed at the end and is destroyed when the test body returns,
  // before TearDown disconnects.
  std::unique_ptr<CGoodsSeries26129> past(static_cast<CGoodsSeries26129*>(goods->CreateKind5Series(20101217)));
  for (CGoodsSeries* s : std::initializer_list<CGoodsSeries*>{orders, ticks, parts, levels, past.get()}) {
    // Set before Subscribe so that the whole day is asked for, from record 0.
    s->firstWanted = 0;
    s->Subscribe();
  }
  ASSERT_TRUE(WaitFor([&] {
    return orders->updateCount > 0 && ticks->updateCount > 0 && parts->updateCount > 0 && levels->updateCount > 0 &&
           past->updateCount > 0;
  }));
  EXPECT_EQ(orders->GetCount(), static_cast<int>(tape.orders.size()));
  EXPECT_EQ(ticks->GetHeldCount(), static_cast<int>(tape.ticks.size()));
  EXPECT_EQ(parts->GetCount(), static_cast<int>(tape.partOrders.size()));
  EXPECT_LT(parts->store.end, parts->GetCount());  // later parts replaced their orders
  ASSERT_EQ(levels->levels.size(), tape.levels.size());
  EXPECT_EQ(levels->levels.front().price, tape.levels.front().price);
  EXPECT_EQ(past->day.records.size(), 240u);
  EXPECT_EQ(past->day.prices[0], share.PrevCloseWire() * share.priceScale);
  for (CGoodsSeries* s : std::initializer_list<CGoodsSeries*>{orders, ticks, parts, levels}) s->Release();
  past->Unsubscribe();
}

}  // namespace
}  // namespace quotarium::test
