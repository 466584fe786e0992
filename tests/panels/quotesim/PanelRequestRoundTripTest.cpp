// A panel's own request against the real quotesim program: the body the panel writes reaches the
// server, the reply body reaches the panel, and a cancel detaches the request.
#include <gtest/gtest.h>

#include "core/goods/GoodsTable.h"
#include "net/protocol/ServerKey.h"
#include "net/series/SeriesRequest.h"
#include "panels/base/BlockWnd.h"
#include "tests/net/datasocket/DataPeer.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"
#include "tools/quotesim/market/SimMarket.h"

namespace quotarium::test {
namespace {

// Runs one panel request end to end against a server process that the fixture starts. The local
// market and the server are built from the same constants, so a security id taken from the local
// one is known to the server. SetUp installs the hosts, connects and waits for a session; the test
// then lets the panel send its request, and TearDown disconnects before it takes the hosts away.
constexpr std::uint32_t kTripSeed = 5;
constexpr int kTripCount = 120;
constexpr std::uint32_t kTripDate = 20101220;
constexpr int kTripTime = 100000;

// Asks the quotes of one key with the key-list request.
class KeyListPanel : public CBlockWnd {
 public:
  explicit KeyListPanel(std::uint32_t key) : CBlockWnd(nullptr), m_key(key) { m_nRequestType = 21239; }
  BOOL WriteRequest(CBuffer& body) override {
    body.WriteShort(1);
    body.WriteInt(m_key);
    ++writes;
    return TRUE;
  }
  BOOL OnReply(CBuffer& body) override {
    const bool before = body.readMode;
    body.readMode = true;
    replyCount = body.ReadShort();
    // A reply that counts zero entries carries no key here, so the key is read after a positive
    // count and otherwise stays 0.
    if (replyCount > 0) replyKey = body.ReadInt();
    body.readMode = before;
    ++replies;
    return TRUE;
  }
  int writes = 0;
  int replies = 0;
  // Starts at -1 so that an unparsed reply differs from one that lists nothing.
  int replyCount = -1;
  std::uint32_t replyKey = 0;

 private:
  std::uint32_t m_key;
};

class PanelRoundTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }
  void SetUp() override {
    InstallDataSocketHosts(connectionHost, list, shell, poster);
    SetSeriesSocket(&socket);
    ASSERT_NE(server.Port(), 0) << "quotesim did not start";
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = server.Port();
    key = market.Securities().front().id;
    ASSERT_NE(GoodsFindOrAdd(key), nullptr);
    // Dereferencing GoodsFind relies on the row the line above added.
    ASSERT_TRUE(market.FillGoods(*GoodsFind(key), key));
    socket.Connect();
    ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; }, 30000)) << connectionHost.All();
  }
  void TearDown() override {
    socket.Disconnect();
    // The socket is a member of this fixture, so the global pointer must be cleared before it
    // dies.
    SetSeriesSocket(nullptr);
    RemoveDataSocketHosts();
  }

  const CSimMarket market{kTripSeed, kTripCount, kTripDate};
  QuoteSimProcess server{kTripSeed, kTripCount, kTripDate, kTripTime};
  RecordingHost connectionHost;
  RecordingStatusList list;
  CDataSocket socket;
  // Bound to the socket, which must therefore be declared first.
  RecordingShell shell{socket};
  CountingPoster poster;
  std::uint32_t key = 0;
};

TEST_F(PanelRoundTrip, BodyWrittenReplyParsedAndCancelDetaches) {
  KeyListPanel panel(key);
  panel.RequestData();
  // Fetched before the cancel, because the panel returns null afterwards while the request's own
  // state is still checked.
  CPanelRequest* request = panel.GetPanelRequest();
  ASSERT_NE(request, nullptr);
  ASSERT_TRUE(WaitFor([&] { return panel.replies > 0; }, 30000)) << connectionHost.All();
  EXPECT_EQ(panel.writes, 1);
  EXPECT_EQ(panel.replyCount, 1);
  EXPECT_EQ(panel.replyKey, key);

  panel.CancelRequest();
  EXPECT_EQ(panel.GetPanelRequest(), nullptr);
  EXPECT_EQ(request->state, kRequestCancel);
  EXPECT_EQ(request->GetClient(), nullptr);
}

}  // namespace
}  // namespace quotarium::test
