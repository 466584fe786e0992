// One server session driven directly with a moving clock: the quotes it sends as changes against
// the previous ones decode in the terminal's snapshot request to what the market predicts, open
// snapshot and series requests are answered again after every step of the clock until they are
// cancelled or sent again, and illegal data drops the connection.
#include <gtest/gtest.h>

#include <cstring>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/protocol/PacketCutter.h"
#include "net/protocol/ServerKey.h"
#include "net/protocol/SnapshotRequest.h"
#include "net/series/MinuteSeries.h"
#include "net/series/OrderQueueSeries.h"
#include "net/series/SeriesKinds.h"
#include "net/series/TickSeries.h"
#include "tests/tools/quotesim/FirstShare.h"
#include "tools/quotesim/market/SimClock.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/market/SimTape.h"
#include "tools/quotesim/server/SimServerKey.h"
#include "tools/quotesim/server/SimSession.h"

namespace {

class SimSessionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(key.Load(QUOTESIM_KEY_FILE, error)) << error;
    session = std::make_unique<CSimSession>(market, key, CSimSession::Clock{[this] { return now; }, [] { return 20101220u; }});
  }

  bool Send(CBuffer& packet) {
    return terminal.Encode(kEncodingPlain, packet) == 0 && session->Receive(packet.GetData(), packet.GetSize());
  }

  // Hands every packet the session put out to the request with its id; the number of packets,
  // -1 for one that does not decode or is for none of them.
  int Deliver(const std::vector<CRequest*>& to) {
    int n = 0;
    while (session->Output().GetSize() > 0) {
      CPacketHeader header = CPacketHeader::Unnumbered();
      CBuffer body;
      if (CutRawPacket(session->Output(), header, body).result != CutResult::kPacket) return -1;
      if (terminal.Decode(header, body) != 0) return -1;
      const auto it = std::find_if(to.begin(), to.end(), [&](CRequest* r) { return r->header.requestId == header.requestId; });
      if (it == to.end()) return -1;
      (*it)->OnReply(header, body);
      ++n;
    }
    return n;
  }
  int Deliver(CRequest& request) { return Deliver(std::vector<CRequest*>{&request}); }

  // Sends the request's packet and hands it the session's reply; false without a reply.
  bool RoundTrip(CRequest& request) {
    CBuffer packet;
    request.Build(packet);
    return Send(packet) && Deliver(request) == 1;
  }

  // Moves the clock on and hands the requests what the session pushes.
  int StepTo(int t, const std::vector<CRequest*>& to) {
    now = t;
    if (!session->PushUpdates()) return -1;
    return Deliver(to);
  }
  int StepTo(int t, CRequest& request) { return StepTo(t, std::vector<CRequest*>{&request}); }

  void CancelOnServer(CRequest& request) {
    CBuffer packet;
    request.Cancel(packet);
    ASSERT_GT(packet.GetSize(), 0u);
    ASSERT_TRUE(Send(packet));
  }

  const CSimMarket market{11, 400};
  CSimServerKey key;
  std::unique_ptr<CSimSession> session;
  CPacketCodec terminal;
  int now = 93000;
};

TEST_F(SimSessionTest, ChangedQuotesDecodeToTheMarketsQuotes) {
  std::vector<std::uint32_t> ids;
  for (std::size_t i = 0; i < market.Securities().size(); i += 7) ids.push_back(market.Securities()[i].id);
  for (const std::uint32_t id : ids) ASSERT_TRUE(market.FillGoods(*GoodsFindOrAdd(id), id));
  CSnapshotRequest request;
  request.SetKeys(ids);
  // Ticks within a session, across the midday break and a key dropped and asked for again.
  for (const int t : {93000, 93003, 93006, 100000, 113000, 130000, 130003, 145957}) {
    now = t;
    if (t == 130000) request.SetKeys({ids.begin() + 1, ids.end()});
    if (t == 130003) request.SetKeys(ids);
    ASSERT_TRUE(RoundTrip(request)) << t;
    for (const CSnapshotRequest::CachedQuote& c : request.Cache()) {
      const CQuoteSnapshot expected = market.SnapshotAt(c.id, t);
      ASSERT_EQ(c.quote.words, expected.words) << c.id << " at " << t;
      EXPECT_EQ(GoodsFind(c.id)->quoteTime, expected[CQuoteSnapshot::kTime]);
    }
  }
}

TEST_F(SimSessionTest, AnOpenSnapshotRequestGetsTheChangesOfEveryStepUntilCancelled) {
  std::vector<std::uint32_t> ids{1, 1399001};
  for (std::size_t i = 0; i < market.Securities().size(); i += 37) ids.push_back(market.Securities()[i].id);
  for (const std::uint32_t id : ids) ASSERT_TRUE(market.FillGoods(*GoodsFindOrAdd(id), id));
  CSnapshotRequest request;
  request.SetKeys(ids);
  now = 100000;
  ASSERT_TRUE(RoundTrip(request));
  auto matchesTheMarket = [&](int t) {
    for (const CSnapshotRequest::CachedQuote& c : request.Cache())
      if (c.quote.words != market.SnapshotAt(c.id, t).words) return false;
    return true;
  };
  // Asked once, answered at every step; within a step nothing more.
  for (int t = 100003; t <= 100030; t += 3) {
    ASSERT_EQ(StepTo(t, request), 1) << t;
    EXPECT_TRUE(matchesTheMarket(t)) << t;
    EXPECT_EQ(GoodsFind(1)->quoteTime, market.SnapshotAt(1, t)[CQuoteSnapshot::kTime]);
    now = t + 1;
    EXPECT_EQ(StepTo(t + 1, request), 0);
  }
  // Sent again with fewer keys, the request is answered afresh and its pushes carry those keys.
  request.SetKeys({ids.begin(), ids.begin() + 3});
  ASSERT_TRUE(RoundTrip(request));
  ASSERT_EQ(StepTo(100033, request), 1);
  EXPECT_TRUE(matchesTheMarket(100033));
  EXPECT_NE(GoodsFind(ids[4])->quoteTime, market.SnapshotAt(ids[4], 100033)[CQuoteSnapshot::kTime]);
  // The lunch break changes nothing; a cancel ends the stream.
  EXPECT_EQ(StepTo(113000, request), 1);
  EXPECT_EQ(StepTo(120000, request), 0);
  CancelOnServer(request);
  EXPECT_EQ(StepTo(130003, request), 0);
}

// Forwards a series' packets and replies, as the series' own request does on the data socket.
class SeriesClient : public CRequestClient {
 public:
  explicit SeriesClient(CGoodsSeries& series) : m_series(series) {}
  std::uint16_t GetRequestType() const override { return static_cast<std::uint16_t>(m_series.requestType); }
  void WriteRequest(CBuffer& body) override { m_series.WriteRequest(body); }
  void OnRequestReply(const CPacketHeader&, CBuffer& body) override {
    CReadModeScope cursor(body);
    m_series.ParseReply(body);
  }
  void OnRequestDeleted(CRequest*) override {}

 private:
  CGoodsSeries& m_series;
};

TEST_F(SimSessionTest, OpenSeriesRequestsGetWhatEveryStepAddsUntilCancelled) {
  RegisterSeriesKinds();
  const CSimSecurity& share = quotarium::test::FirstShare(market, kMarketShanghai);
  CGoods* goods = GoodsFindOrAdd(share.id);
  ASSERT_TRUE(market.FillGoods(*goods, share.id));
  auto* trades = static_cast<CTradeSeries*>(goods->GetSeries(11, 0, 0, 1));
  auto* parts = static_cast<CGoodsSeries22703*>(goods->GetSeries(12, 0, 0, 1));
  auto* ticks = static_cast<CSnapshotTickSeries*>(goods->GetSeries(13, 0, 0, 1));
  auto* orders = static_cast<COrderSeries*>(goods->GetSeries(14, 0, 0, 1));
  auto* levels = static_cast<CPriceLevelSeries*>(goods->GetSeries(21, 0, 0, 1));
  auto* queues = static_cast<COrderQueueSeries*>(goods->GetSeries(22, 0, 0, 1));
  auto* trend = static_cast<CMinuteSeries*>(goods->GetSeries(2, 0, 0, 1));
  std::vector<CGoodsSeries*> all{trades, parts, ticks, orders, levels, queues, trend};
  std::vector<std::unique_ptr<SeriesClient>> clients;
  std::vector<std::unique_ptr<COwnerRequest>> requests;
  std::vector<CRequest*> open;
  trades->firstWanted = -50;
  for (CGoodsSeries* series : {static_cast<CGoodsSeries*>(parts), static_cast<CGoodsSeries*>(ticks),
                               static_cast<CGoodsSeries*>(orders)})
    series->firstWanted = 0;
  now = 100002;
  for (CGoodsSeries* series : all) {
    clients.push_back(std::make_unique<SeriesClient>(*series));
    requests.push_back(std::make_unique<COwnerRequest>(clients.back().get()));
    open.push_back(requests.back().get());
    CBuffer packet;
    requests.back()->Build(packet);
    ASSERT_TRUE(Send(packet));
    ASSERT_GE(Deliver(*requests.back()), 1) << series->kind;
  }
  int firstTrade = trades->store.start;

  auto holdsTheTape = [&](int t) {
    const CSimTape tape(market, share.id, t);
    EXPECT_EQ(trades->store.start, firstTrade) << t;
    EXPECT_EQ(trades->store.end, static_cast<int>(tape.trades.size())) << t;
    EXPECT_EQ(trades->GetCount(), static_cast<int>(tape.trades.size())) << t;
    const CTradeRecord* last = trades->Record(trades->store.end - 1);
    EXPECT_TRUE(last != nullptr && std::memcmp(last, &tape.trades.back(), sizeof *last) == 0) << t;
    EXPECT_EQ(parts->GetCount(), static_cast<int>(tape.partOrders.size())) << t;
    EXPECT_EQ(ticks->GetHeldCount(), static_cast<int>(tape.ticks.size())) << t;
    EXPECT_EQ(+ticks->Record(ticks->store.end - 1)->time, +tape.ticks.back().time) << t;
    EXPECT_EQ(orders->GetCount(), static_cast<int>(tape.orders.size())) << t;
    ASSERT_EQ(levels->levels.size(), tape.levels.size()) << t;
    for (std::size_t i = 0; i < tape.levels.size(); ++i) {
      EXPECT_EQ(levels->levels[i].price, tape.levels[i].price);
      EXPECT_EQ(levels->levels[i].firstVolume, tape.levels[i].firstVolume);
    }
    const COrderQueueBook book = SimOrderQueues(market, share.id, t);
    EXPECT_EQ(queues->book.bidTime, book.bidTime) << t;
    ASSERT_EQ(queues->book.asks.size(), book.asks.size()) << t;
    for (std::size_t i = 0; i < book.asks.size(); ++i) EXPECT_EQ(queues->book.asks[i].orders, book.asks[i].orders);
    ASSERT_EQ(trend->records.size(), tape.trend.size()) << t;
    EXPECT_EQ(trend->records.back().time, tape.trend.back().time) << t;
    EXPECT_EQ(trend->records.back().volume, tape.trend.back().volume) << t;
    EXPECT_EQ(trend->records.back().averagePrice, tape.trend.back().averagePrice) << t;
  };
  // Steps within a minute, across a minute's end and over several steps at once.
  for (const int t : {100005, 100008, 100059, 100102, 100130}) {
    ASSERT_GE(StepTo(t, open), 1) << t;
    holdsTheTape(t);
  }
  // The trades asked for again from the open are answered in full, then appended to once a step.
  trades->firstWanted = 0;
  ASSERT_TRUE(RoundTrip(*requests[0]));
  EXPECT_EQ(trades->store.start, 0);
  firstTrade = 0;
  ASSERT_GE(StepTo(100133, open), 1);
  holdsTheTape(100133);

  for (auto& request : requests) CancelOnServer(*request);
  EXPECT_EQ(StepTo(100200, open), 0);
  for (auto& request : requests) request.reset();
  for (CGoodsSeries* series : all) series->Release();
}

TEST_F(SimSessionTest, IllegalDataDropsTheConnection) {
  const std::uint8_t bad[16] = {0x11, 0x22};
  EXPECT_FALSE(session->Receive(bad, sizeof bad));

  // A header that announces more than a packet may hold.
  CSimSession other(market, key, CSimSession::Clock{[] { return 93000; }, [] { return 20101220u; }});
  CPacketHeader h;
  h.bodyLength = kMaxPacketBytes;
  std::uint8_t head[CPacketHeader::kSize];
  h.ToBytes(head);
  EXPECT_FALSE(other.Receive(head, sizeof head));
}

}  // namespace
