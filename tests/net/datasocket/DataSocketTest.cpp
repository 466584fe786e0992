// The data socket against a loopback peer of the data server, raw and through the HTTP tunnel:
// session start, keep-alive, session notices, snapshots and the key-list exchange.
#include <gtest/gtest.h>

#include "core/boards/Board.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/protocol/KeyListRequest.h"
#include "net/protocol/RequestTypes.h"
#include "net/protocol/ServerTimeRequest.h"
#include "net/protocol/SnapshotRequest.h"
#include "tests/net/datasocket/DataPeer.h"
#include "tests/net/datasocket/SnapshotBodies.h"

namespace quotarium::test {
namespace {

std::string Bytes(const CBuffer& b) { return std::string(reinterpret_cast<const char*>(b.GetData()), b.GetSize()); }

class DataSocketTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    InstallDataSocketHosts(connectionHost, list, shell, poster);
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = peer.Port();
    socket.protocol = static_cast<std::uint8_t>(GetParam());
  }
  void TearDown() override {
    socket.Disconnect();
    RemoveDataSocketHosts();
  }

  void StartSession() {
    socket.Connect();
    ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; }));
    ASSERT_TRUE(WaitFor([&] { return peer.Accepted() == 1; }));
  }
  // The context of a board as a view leaves it when the user moves to a stock.
  static void SetContextBoard(const std::string& className, const std::string& name, std::int16_t field,
                              std::uint8_t direction, std::uint32_t current) {
    CBoard board;
    board.className = className;
    board.boardName = name;
    board.sortField = field;
    board.sortDirection = direction;
    board.categoryMask = 0x2;
    BoardContext().SetBoard(current, &board);
  }

  DataPeer peer{GetParam() != 0};
  RecordingHost connectionHost;
  RecordingStatusList list;
  CDataSocket socket;
  RecordingShell shell{socket};
  CountingPoster poster;
};

TEST_P(DataSocketTest, SessionStartAsksForSnapshotsAndTheKeyList) {
  SetContextBoard("系统板块类", "沪A股", 10, 1, 600000);
  StartSession();
  EXPECT_TRUE(list.Saw("连接数据服务器(127.0.0.1)...", kStatusProgress));
  EXPECT_TRUE(socket.loggedIn);
  EXPECT_EQ(shell.downloadRequeues, 1);

  // The keys ascending, without the double.
  CBuffer keys;
  keys.WriteShort(3);
  for (std::uint32_t id : {1u, 300u, 1399001u}) keys.WriteInt(id);
  EXPECT_EQ(peer.Last(kTypeSnapshots).body, Bytes(keys));

  CBuffer context;
  context.WriteInt(1);       // change counter
  context.WriteInt(600000);  // current stock
  context.WriteShort(10);
  context.WriteByte(1);
  context.WriteByte(1);  // the board's definition follows: a system board by its mask
  context.WriteByte(1);
  context.WriteInt(0x2);
  const WirePacket keyList = peer.Last(kTypeKeyList);
  EXPECT_EQ(keyList.body, Bytes(context));

  // The server's ranking becomes the navigation list.
  CBuffer reply;
  reply.WriteInt(1);
  reply.WriteShort(3);
  for (std::uint32_t id : {600036u, 600000u, 601398u}) reply.WriteInt(id);
  peer.Reply(kTypeKeyList, keyList.header.requestId, reply);
  ASSERT_TRUE(WaitFor([] { return BoardContext().navigation.size() == 3; }));
  EXPECT_EQ(BoardContext().navigation, (std::vector<std::uint32_t>{600036, 600000, 601398}));
  EXPECT_EQ(BoardContext().refresh, 0);
  EXPECT_EQ(BoardContext().Next(601398), 600036u);

  // The context moves on: the request goes again, without the definition; a reply to the older
  // counter is ignored.
  BoardContext().SetCurrent(601398);
  socket.QueueKeyListRequest();
  ASSERT_TRUE(WaitFor([&] { return peer.Count(kTypeKeyList) == 2; }));
  EXPECT_EQ(peer.Last(kTypeKeyList).body.back(), '\0');
  CBuffer stale;
  stale.WriteInt(1);
  stale.WriteShort(1);
  stale.WriteInt(1);
  peer.Reply(kTypeKeyList, keyList.header.requestId, stale);
  QTest::qWait(100);
  EXPECT_EQ(BoardContext().navigation.size(), 3u);

  // Nothing changed since: queuing sends nothing.
  socket.QueueKeyListRequest();
  QTest::qWait(100);
  EXPECT_EQ(peer.Count(kTypeKeyList), 2u);
}

TEST_P(DataSocketTest, FailedConnectionIsReportedAndShowsTheList) {
  socket.serverPort = 1;  // nothing listens there
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return list.Saw("数据服务器连接失败!", kStatusError); }));
  EXPECT_EQ(list.shown, (std::vector<bool>{true}));
  EXPECT_EQ(shell.sessions, 0);
  EXPECT_FALSE(socket.connecting);
}

TEST_P(DataSocketTest, SessionStartsOnceTheProxyConnectedUs) {
  ProxyProcess proxy;
  ASSERT_TRUE(proxy.StartMicrosocks());
  CProxySettings& settings = ProxySettings();
  settings.useProxy = true;
  settings.address = "127.0.0.1";
  settings.port = proxy.Port();
  settings.type = kProxyTypeSocks5;
  StartSession();
  EXPECT_TRUE(list.Saw("通过代理连接数据服务器(127.0.0.1)...", kStatusProgress));
  EXPECT_TRUE(list.Saw("连接代理服务器成功!", kStatusProgress));
  EXPECT_EQ(socket.handshakeStage, 0);
  EXPECT_EQ(peer.Last(kTypeSnapshots).body.size(), 2u + 3 * 4);
  socket.Disconnect();
  ProxySettings() = CProxySettings{};
}

TEST_P(DataSocketTest, EveryKeepAliveReusesTheOneServerTimeRequest) {
  socket.QueueServerTime();  // no connection yet: nothing
  StartSession();
  for (std::size_t n = 1; n <= 5; ++n) {
    socket.QueueServerTime();
    ASSERT_TRUE(WaitFor([&] { return peer.Count(kTypeServerTime) == n; })) << n;
  }
  QTest::qWait(100);
  const std::vector<WirePacket> sent = peer.Packets(kTypeServerTime);
  ASSERT_EQ(sent.size(), 5u);
  for (const WirePacket& p : sent) {
    EXPECT_TRUE(p.body.empty());
    EXPECT_EQ(p.header.requestId, sent[0].header.requestId);
  }
}

TEST_P(DataSocketTest, NewTradingDateClearsThePreviousDayOnce) {
  StartSession();
  GetMarketClock().tradingDate = 20261215;
  socket.QueueServerTime();
  const WirePacket ask = peer.Last(kTypeServerTime);
  CBuffer reply;
  for (std::uint32_t v : {20261216u, 91500u, 20261216u, 91500u}) reply.WriteInt(v);
  peer.Reply(kTypeServerTime, ask.header.requestId, reply);
  ASSERT_TRUE(WaitFor([&] { return shell.clearedDays.size() == 1; }));
  EXPECT_EQ(shell.clearedDays[0], 20261216u);
  EXPECT_EQ(GetMarketClock().marketDate.load(), 20261216u);
  EXPECT_EQ(socket.GetServerTimeRequest()->state, kRequestResend);

  // The same trading date again only moves the quote time.
  CBuffer later;
  for (std::uint32_t v : {20261216u, 93005u, 20261216u, 93000u}) later.WriteInt(v);
  peer.Reply(kTypeServerTime, ask.header.requestId, later);
  ASSERT_TRUE(WaitFor([] { return GetMarketClock().quoteTime.load() == 93000u; }));
  EXPECT_EQ(shell.clearedDays.size(), 1u);
}

TEST_P(DataSocketTest, SessionNoticeWithCodeZeroPostsNothing) {
  StartSession();
  CBuffer zero, two;
  zero.WriteByte(0);
  two.WriteByte(2);
  peer.ReplyAll({{0, &zero}, {0, &two}}, kTypeSessionNotice);
  ASSERT_TRUE(WaitFor([&] { return !shell.connectionPosts.empty(); }));
  QTest::qWait(50);
  EXPECT_EQ(shell.connectionPosts, (std::vector<std::pair<WPARAM, LPARAM>>{{102, 0}}));
}

TEST_P(DataSocketTest, SnapshotBurstUpdatesTheRecordsAndPostsOnce) {
  CGoods* sh = GoodsFindOrAdd(600000);
  CGoods* sz = GoodsFindOrAdd(1000001);
  ASSERT_NE(sh, nullptr);
  ASSERT_NE(sz, nullptr);
  sh->lastClose = sz->lastClose = 10000;
  sh->changedFlag = sz->changedFlag = 0;
  const std::uint32_t quotesBefore = sh->updateCounters[1];
  shell.keys = {600000, 1000001};
  StartSession();
  const WirePacket ask = peer.Last(kTypeSnapshots);
  const std::uint32_t id = ask.header.requestId;

  // Two replies in one receive; the first carries more detail values than a record keeps.
  const CQuoteSnapshot sh1 = ShareQuote(93000, 1015, 500), sz1 = ShareQuote(93000, 1002, 800);
  const CQuoteSnapshot sh2 = ShareQuote(93003, 1018, 700);
  QuoteDetail detail;
  for (std::uint32_t v = 1; v <= 12; ++v) detail.values.push_back(v * 11);
  for (int i = 0; i < 6; ++i) detail.counters[i] = static_cast<std::uint16_t>(100 + i);
  CBuffer first, second;
  first.WriteShort(2);
  AppendQuoteRecord(first, 600000, sh1, nullptr, 10000, &detail);
  AppendQuoteRecord(first, 1000001, sz1, nullptr, 10000);
  second.WriteShort(1);
  AppendQuoteRecord(second, 600000, sh2, &sh1, 10000);
  peer.ReplyAll({{id, &first}, {id, &second}}, kTypeSnapshots);
  ASSERT_TRUE(WaitFor([&] { return sh->updateCounters[1] == quotesBefore + 2; }));

  EXPECT_EQ(poster.posts, 1);
  EXPECT_EQ(sh->last, sh->GetPriceScale() * 1018);
  EXPECT_EQ(sh->volume.GetValue(), 700);
  EXPECT_EQ(sz->last, sz->GetPriceScale() * 1002);
  ASSERT_NE(sh->detail, nullptr);
  EXPECT_EQ(sh->detail->valueCount, 10);
  EXPECT_EQ(sh->detail->values[9], 110u);
  EXPECT_EQ(sh->detail->rising, 100);
  EXPECT_EQ(sh->detail->breadth[2], 105);
  const std::vector<CGoods*> changed = TakeChangedGoods();
  EXPECT_EQ(changed, (std::vector<CGoods*>{sh, sz}));
  EXPECT_EQ(socket.GetSnapshotRequest()->state, kRequestSent);

  // After the repaint the next burst posts again.
  sh->NotifySeries();
  CBuffer third;
  third.WriteShort(1);
  AppendQuoteRecord(third, 600000, ShareQuote(93006, 1020, 900), &sh2, 10000);
  peer.Reply(kTypeSnapshots, id, third);
  ASSERT_TRUE(WaitFor([&] { return poster.posts == 2; }));
  EXPECT_EQ(sh->last, sh->GetPriceScale() * 1020);
}

TEST_P(DataSocketTest, TwoSnapshotCallsBeforeTheSendPassSendOnePacket) {
  StartSession();
  ASSERT_TRUE(WaitFor([&] { return peer.Count(kTypeSnapshots) == 1; }));
  shell.keys = {300};
  socket.RequestSnapshots();
  shell.keys = {1399001, 1};
  socket.RequestSnapshots();
  ASSERT_TRUE(WaitFor([&] { return peer.Count(kTypeSnapshots) == 2; }));
  QTest::qWait(100);
  EXPECT_EQ(peer.Count(kTypeSnapshots), 2u);
  CBuffer keys;
  keys.WriteShort(2);
  keys.WriteInt(1);
  keys.WriteInt(1399001);
  EXPECT_EQ(peer.Last(kTypeSnapshots).body, Bytes(keys));
}

TEST_P(DataSocketTest, DisconnectForgetsThePersistentRequests) {
  StartSession();
  socket.QueueServerTime();
  ASSERT_TRUE(WaitFor([&] { return peer.Count(kTypeServerTime) == 1; }));
  socket.Disconnect();
  EXPECT_EQ(shell.parks, 1);
  EXPECT_EQ(socket.GetSnapshotRequest(), nullptr);
  EXPECT_EQ(socket.GetServerTimeRequest(), nullptr);
  EXPECT_EQ(socket.GetKeyListRequest(), nullptr);
  EXPECT_EQ(socket.pending.Size(), 0u);
  EXPECT_EQ(socket.RequestSnapshots(), -1);
  // Without a socket the key-list request waits in the pending list.
  socket.QueueKeyListRequest();
  EXPECT_EQ(socket.pending.Size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(RawAndTunnel, DataSocketTest, ::testing::Values(0, 1),
                         [](const auto& p) { return p.param == 0 ? "Raw" : "Tunnel"; });

}  // namespace
}  // namespace quotarium::test
