// The Level-2 panels of one busy share against the real quotesim program with its clock running:
// the queues, the trades and the snapshots arrive, the panels fill, and a few seconds later the
// trades and snapshots have moved on and the lists follow them.
#include <QImage>

#include "net/protocol/ServerKey.h"
#include "net/series/SeriesRequest.h"
#include "level2/queue/BlockOrderQueue.h"
#include "level2/ticks/BlockBargain.h"
#include "level2/ticks/BlockTickList.h"
#include "tests/level2/support/L2PanelFixture.h"
#include "tests/net/datasocket/DataPeer.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"

namespace quotarium::test {
namespace {

constexpr std::uint32_t kSeed = 7;
constexpr int kCount = 400;
constexpr std::uint32_t kDate = 20101220;

class LiveLevel2 : public L2PanelTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }

  void SetUp() override {
    L2PanelTest::SetUp();
    InstallDataSocketHosts(connectionHost, list, shell, poster);
    SetSeriesSocket(&socket);
    ASSERT_NE(server.Port(), 0) << "quotesim did not start";
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = server.Port();
    socket.Connect();
    ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; })) << connectionHost.All();
  }
  void TearDown() override {
    L2PanelTest::TearDown();
    socket.Disconnect();
    SetSeriesSocket(nullptr);
    RemoveDataSocketHosts();
  }

  QuoteSimProcess server{kSeed, kCount, kDate, kTime, {"--start", QString::number(kTime)}};
  RecordingHost connectionHost;
  RecordingStatusList list;
  CDataSocket socket;
  RecordingShell shell{socket};
  CountingPoster poster;
};

TEST_F(LiveLevel2, ThePanelsOfOneStockFillAndMoveLive) {
  CBlockTickList ticks(nullptr);
  CBlockBargain bargain(nullptr);
  CBlockOrderQueue queue(nullptr);
  Place(ticks, 420, 420);
  Place(bargain, 300, 420);
  Place(queue, 620, 420);
  for (CBlockWnd* p : view.panels) p->SetStock(static_cast<int>(share->id), nullptr);
  auto* trades = static_cast<CTradeSeries*>(ticks.m_pSeries);
  auto* snapshots = static_cast<CSnapshotTickSeries*>(bargain.m_pSeries);
  auto* queues = static_cast<COrderQueueSeries*>(queue.m_pSeries);
  ASSERT_NE(trades, nullptr);
  ASSERT_NE(snapshots, nullptr);
  ASSERT_NE(queues, nullptr);
  auto settle = [&] {
    for (CBlockWnd* p : view.panels) p->OnQuotesChanged();
  };
  ASSERT_TRUE(WaitFor([&] { return trades->updateCount >= 1 && snapshots->updateCount >= 1 && queues->updateCount >= 1; }))
      << connectionHost.All();
  settle();
  // The tick list asked for its last rows first; once the total is known it asks from its top.
  ASSERT_TRUE(WaitFor([&] {
    settle();
    return ticks.RecordCount() > 0 && ticks.EndIndex() == ticks.RecordCount();
  }));
  EXPECT_FALSE(queue.BuySide().Rows().empty());
  EXPECT_FALSE(queue.SellSide().Rows().empty());
  const int tradesBefore = ticks.RecordCount();
  const int snapshotsBefore = bargain.RecordCount();
  SaveGrab(ticks, "live_ticklist_1");
  SaveGrab(queue, "live_orderqueue_1");

  // Three seconds on, the server's next step: asked again (as a new snapshot makes the terminal
  // do), the series bring the newer records and the lists follow the end.
  ASSERT_TRUE(WaitFor(
      [&] {
        trades->Subscribe();
        snapshots->Subscribe();
        queues->Subscribe();
        WaitFor([] { return false; }, 600);
        settle();
        return ticks.RecordCount() > tradesBefore && bargain.RecordCount() > snapshotsBefore;
      },
      60000));
  EXPECT_EQ(ticks.EndIndex(), ticks.RecordCount());
  EXPECT_EQ(bargain.EndIndex(), bargain.RecordCount());
  EXPECT_EQ(view.highlight.high, static_cast<int>(snapshots->Record(snapshots->store.end - 1)->trades));
  SaveGrab(ticks, "live_ticklist_2");
  SaveGrab(bargain, "live_bargain_2");
  SaveGrab(queue, "live_orderqueue_2");
}

}  // namespace
}  // namespace quotarium::test
