// The terminal's data socket against the real quotesim program on a loopback port, raw and
// through the HTTP tunnel: the key packet opens with the terminal's default server key, the
// session starts, snapshots carry the generated market and the keep-alive sets the clock.
#include <gtest/gtest.h>

#include <QProcess>

#include <signal.h>

#include <set>

#include "core/boards/Board.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/protocol/ServerKey.h"
#include "net/protocol/SnapshotRequest.h"
#include "tests/net/datasocket/DataPeer.h"
#include "tests/support/ProxyFixture.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"
#include "tools/quotesim/market/SimMarket.h"

namespace quotarium::test {
namespace {

constexpr std::uint32_t kServerSeed = 7;
constexpr int kServerCount = 600;
constexpr std::uint32_t kServerDate = 20101220;
constexpr int kServerTime = 100003;

// One security of each class of the generated market, and the indices the main window needs.
std::vector<std::uint32_t> SampleKeys(const CSimMarket& market) {
  std::set<std::uint32_t> keys = {1, 300, 1399001};
  std::set<SimClass> seen;
  for (const CSimSecurity& s : market.Securities())
    if (seen.insert(s.simClass).second) keys.insert(s.id);
  return {keys.begin(), keys.end()};
}

class QuoteSimServerTest : public ::testing::TestWithParam<int> {
 protected:
  // Codecs load the key when they are built, so before the fixture's socket: the setting's
  // default pairs with the server's key.
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }

  void SetUp() override {
    TakeChanged();
    InstallDataSocketHosts(connectionHost, list, shell, poster);
    shell.keys = SampleKeys(market);
    ASSERT_GE(shell.keys.size(), 8u);  // the three indices and one of each class
  for (const std::uint32_t id : shell.keys) ASSERT_TRUE(market.FillGoods(*GoodsFindOrAdd(id), id)) << id;
    ASSERT_NE(server.Port(), 0);
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = server.Port();
    socket.protocol = static_cast<std::uint8_t>(GetParam());
  }
  void TearDown() override {
    socket.Disconnect();
    RemoveDataSocketHosts();
  }

  // The changed records, their flags cleared as the shell's handler clears them.
  static std::size_t TakeChanged() {
    const std::vector<CGoods*> changed = TakeChangedGoods();
    for (CGoods* goods : changed) goods->changedFlag = 0;
    return changed.size();
  }

  // Every key's cached quote, once the snapshot reply is in.
  bool SnapshotsArrived() const {
    const CSnapshotRequest* r = socket.GetSnapshotRequest();
    if (r == nullptr || r->Cache().size() != shell.keys.size()) return false;
    for (const CSnapshotRequest::CachedQuote& c : r->Cache())
      if (c.quote[CQuoteSnapshot::kTime] == 0) return false;
    return true;
  }

  std::string Describe() const {
    std::string text;
    if (const CSnapshotRequest* r = socket.GetSnapshotRequest())
      for (const CSnapshotRequest::CachedQuote& c : r->Cache())
        text += std::to_string(c.id) + ":" + std::to_string(c.quote[CQuoteSnapshot::kTime]) + " ";
    return text;
  }

  const CSimMarket market{kServerSeed, kServerCount, kServerDate};
  QuoteSimProcess server{kServerSeed, kServerCount, kServerDate, kServerTime};
  RecordingHost connectionHost;
  RecordingStatusList list;
  CDataSocket socket;
  RecordingShell shell{socket};
  CountingPoster poster;
};

TEST_P(QuoteSimServerTest, SnapshotsCarryTheGeneratedMarket) {
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; }));
  ASSERT_TRUE(WaitFor([&] { return SnapshotsArrived(); })) << connectionHost.All() << Describe();
  EXPECT_TRUE(socket.connected);
  for (const CSnapshotRequest::CachedQuote& c : socket.GetSnapshotRequest()->Cache()) {
    const CQuoteSnapshot expected = market.SnapshotAt(c.id, kServerTime);
    EXPECT_EQ(c.quote.words, expected.words) << c.id;
    const CGoods* goods = GoodsFind(c.id);
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->quoteTime, expected[CQuoteSnapshot::kTime]) << c.id;
    EXPECT_EQ(goods->last, goods->GetPriceScale() * expected[CQuoteSnapshot::kLast]) << c.id;
  }
  EXPECT_EQ(poster.posts, 1);
  EXPECT_EQ(TakeChanged(), shell.keys.size());

  // Asked again, the burst is answered afresh (the cache may have missed part of a reply): the
  // same quotes in full.
  socket.RequestSnapshots();
  ASSERT_TRUE(WaitFor([&] { return poster.posts == 2; }));
  EXPECT_EQ(TakeChanged(), shell.keys.size());
  for (const CSnapshotRequest::CachedQuote& c : socket.GetSnapshotRequest()->Cache())
    EXPECT_EQ(c.quote.words, market.SnapshotAt(c.id, kServerTime).words) << c.id;
  EXPECT_TRUE(server.StoppedCleanly());
}

TEST_P(QuoteSimServerTest, KeepAliveSetsTheClock) {
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; }));
  socket.QueueServerTime();
  ASSERT_TRUE(WaitFor([&] { return shell.clearedDays.size() == 1; })) << connectionHost.All();
  EXPECT_EQ(shell.clearedDays[0], kServerDate);
  EXPECT_EQ(GetMarketClock().marketDate.load(), kServerDate);
  EXPECT_EQ(GetMarketClock().marketTime.load(), static_cast<std::uint32_t>(kServerTime));
  // The trading date stands now: the next round trip sets the quote time.
  GetMarketClock().quoteTime = 0;
  socket.QueueServerTime();
  ASSERT_TRUE(WaitFor([&] { return GetMarketClock().quoteTime.load() == static_cast<std::uint32_t>(kServerTime); }));
  EXPECT_EQ(shell.clearedDays.size(), 1u);
}

TEST_P(QuoteSimServerTest, KeyListRanksTheBoardMembers) {
  CBoard board;
  board.className = "系统板块类";
  board.boardName = "沪A股";
  board.sortField = 10;
  board.sortDirection = 1;
  board.categoryMask = market.Securities().front().category;
  BoardContext().SetBoard(market.Securities().front().id, &board);
  socket.Connect();
  ASSERT_TRUE(WaitFor([] { return !BoardContext().navigation.empty(); })) << connectionHost.All();
  std::set<std::uint32_t> members;
  for (const CSimSecurity& s : market.Securities())
    if (s.category & board.categoryMask) members.insert(s.id);
  const std::vector<std::uint32_t> navigation = BoardContext().navigation;
  EXPECT_EQ(std::set<std::uint32_t>(navigation.begin(), navigation.end()), members);
  EXPECT_EQ(navigation.size(), members.size());
}

TEST_P(QuoteSimServerTest, SnapshotsComeThroughASocks5ProxyWithCredentials) {
  ProxyProcess proxy;
  ASSERT_TRUE(proxy.StartMicrosocks("quote", "s1m-pass")) << proxy.Log();
  CProxySettings& settings = ProxySettings();
  settings.useProxy = true;
  settings.address = "127.0.0.1";
  settings.port = proxy.Port();
  settings.type = kProxyTypeSocks5;
  settings.name = "quote";
  settings.password = "s1m-pass";
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return SnapshotsArrived(); })) << connectionHost.All() << proxy.Log();
  EXPECT_TRUE(list.Saw("连接代理服务器成功!", kStatusProgress));
  for (const CSnapshotRequest::CachedQuote& c : socket.GetSnapshotRequest()->Cache())
    EXPECT_EQ(c.quote.words, market.SnapshotAt(c.id, kServerTime).words) << c.id;
  socket.Disconnect();
  ProxySettings() = CProxySettings{};
}

TEST_P(QuoteSimServerTest, SignalsSendTheSessionNotices) {
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return SnapshotsArrived(); })) << connectionHost.All();
  ASSERT_EQ(::kill(static_cast<pid_t>(server.ProcessId()), SIGUSR2), 0);
  ASSERT_TRUE(WaitFor([&] { return shell.connectionPosts.size() == 1; })) << connectionHost.All();
  EXPECT_EQ(shell.connectionPosts[0], (std::pair<WPARAM, LPARAM>{102, 0}));
  ASSERT_EQ(::kill(static_cast<pid_t>(server.ProcessId()), SIGUSR1), 0);
  ASSERT_TRUE(WaitFor([&] { return shell.connectionPosts.size() == 2; })) << connectionHost.All();
  EXPECT_EQ(shell.connectionPosts[1], (std::pair<WPARAM, LPARAM>{101, 0}));
  EXPECT_TRUE(server.StoppedCleanly());
}

INSTANTIATE_TEST_SUITE_P(RawAndTunnel, QuoteSimServerTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& p) { return p.param == 0 ? "Raw" : "Tunnel"; });

}  // namespace
}  // namespace quotarium::test
