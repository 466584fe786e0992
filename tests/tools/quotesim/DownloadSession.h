#pragma once

// The downloads of a terminal's data socket against the real quotesim program: the shell as they
// need it, and a fixture that connects the socket to a quotesim of its own with the quote caches in
// a folder of their own.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/goods/ChangedGoods.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/GoodsTable.h"
#include "net/cache/QuoteCaches.h"
#include "net/download/DownloadQueue.h"
#include "net/download/LockedWorker.h"
#include "net/download/StockListRequest.h"
#include "net/protocol/ConnectionHost.h"
#include "net/protocol/DataSocket.h"
#include "net/protocol/DataSocketHost.h"
#include "net/protocol/InfoStatusList.h"
#include "net/protocol/ServerKey.h"
#include "net/series/SeriesKinds.h"
#include "platform/sys/Folders.h"
#include "tests/net/socket/SocketTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"

namespace quotarium::test {

// The shell as the downloads need it: posts to the main window recorded, the download queue told
// of lost and new connections.
class DownloadShell : public IConnectionHost, public IDataSocketHost {
 public:
  bool IsClosing() const override { return false; }
  void ShowStatus(const std::string&, int) override {}
  void PostSocketStatus(WPARAM, LPARAM) override {}
  void PostToMainWindow(UINT message, WPARAM wParam, LPARAM) override { posts.emplace_back(message, wParam); }
  void CollectSnapshotKeys(std::vector<std::uint32_t>&) override {}
  void OnSessionStarted() override { ++sessions; }
  void QueueWaitingDownloads() override { Downloads().QueueAll(); }
  void ParkDownloads(CRequestList& pending) override { Downloads().OnConnectionLost(pending); }
  void PostConnection(WPARAM, LPARAM) override {}
  void ClearPreviousDay(std::uint32_t tradingDate) override { GetMarketClock().tradingDate = tradingDate; }

  int Count(UINT message) const {
    int n = 0;
    for (const auto& p : posts) n += p.first == message ? 1 : 0;
    return n;
  }
  std::vector<std::pair<UINT, WPARAM>> posts;
  int sessions = 0;
};

// The communication-status lines, for the failure messages.
class StatusLines : public IInfoStatusList {
 public:
  void AddLine(const std::string& text, int) override { all += text + "\n"; }
  void Clear() override {}
  void ShowList(bool) override {}
  std::string all;
};

class QuotesimDownloadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }

  // The program and shared folders, the caches, the clocks after the close of date, then quotesim
  // of the market and the session.
  void Start(std::uint32_t seed, int count, std::uint32_t date, int time, const QStringList& options = {}) {
    SetProgramFolder(program.str() + "/");
    SetSharedFolder(program.str() + "/");
    TakeChangedGoods();  // no stale records left in the changed list
    GoodsTable().Clear();
    caches.SetFolder(program.str());
    ASSERT_EQ(caches.OpenAll(), 0);
    SetQuoteCaches(&caches);
    RegisterSeriesKinds();
    GlobalClock().date = date;
    GlobalClock().time = time;
    GetMarketClock().tradingDate = date;
    server = std::make_unique<QuoteSimProcess>(seed, count, date, time, options);
    ASSERT_NE(server->Port(), 0);
    SetConnectionHost(&shell);
    SetDataSocketHost(&shell);
    SetInfoStatusList(&status);
    Downloads().SetSocket(&socket);
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = server->Port();
    socket.Connect();
    ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; }, 60000));
  }
  void TearDown() override {
    BarImportWorker().Stop();
    socket.Disconnect();
    Downloads().Cancel();
    Downloads().SetSocket(nullptr);
    SetDataSocketHost(nullptr);
    SetInfoStatusList(nullptr);
    SetConnectionHost(nullptr);
    TakeChangedGoods();  // no stale records left in the changed list
    GoodsTable().Clear();
    SetQuoteCaches(nullptr);
  }

  // The code list first, as a fresh installation's first connection does.
  void LoadCodeList(std::size_t least) {
    Downloads().Append(std::make_unique<CStockListRequest>());
    Downloads().StartIfIdle();
    ASSERT_TRUE(WaitFor([&] { return shell.Count(UM_STOCK_LIST_LOADED) == 1; }, 60000));
    ASSERT_GE(GoodsTable().GetCount(), least);
  }

  TempDir program;
  CQuoteCaches caches;
  DownloadShell shell;
  StatusLines status;
  CDataSocket socket;
  std::unique_ptr<QuoteSimProcess> server;
};

}  // namespace quotarium::test
