// A system test end to end against the real quotesim program: the day bars of the board 全部股票
// downloaded into the caches as the data download queues them, the shipped MA cross system tested
// over them with every stock in one account, beside the hand loop, then saved as a .TST file and
// read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "core/goods/ChangedGoods.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "net/cache/QuoteCaches.h"
#include "net/download/DataDownloadRequest.h"
#include "net/download/DownloadQueue.h"
#include "net/download/LockedWorker.h"
#include "net/download/StockListRequest.h"
#include "net/protocol/DataSocket.h"
#include "net/protocol/ServerKey.h"
#include "net/series/SeriesKinds.h"
#include "platform/sys/Folders.h"
#include "systest/run/RunSysTest.h"
#include "tests/formula/ShippedFormulas.h"
#include "tests/net/socket/SocketTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/systest/HandMaCross.h"
#include "tests/tools/quotesim/DownloadShell.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"

namespace quotarium::test {
namespace {

constexpr std::uint32_t kSeed = 11;
constexpr int kCount = 400;
constexpr std::uint32_t kDate = 20101220;
constexpr int kAfterClose = 160000;

std::vector<std::uint8_t> FileBytes(const CSysTest& test) {
  CBuffer buffer;
  test.WriteTest(buffer);
  return {buffer.GetData(), buffer.GetData() + buffer.GetLength()};
}

class SysTestQuotesimTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }

  void SetUp() override {
    LoadShippedFormulas();
    SetProgramFolder(program.str() + "/");
    SetSharedFolder(program.str() + "/");
    TakeChangedGoods();
    GoodsTable().Clear();
    caches.SetFolder(program.str());
    ASSERT_EQ(caches.OpenAll(), 0);
    SetQuoteCaches(&caches);
    RegisterSeriesKinds();
    GlobalClock().date = kDate;
    GlobalClock().time = kAfterClose;
    GetMarketClock().tradingDate = kDate;
    GetMarketClock().marketDate = kDate;
    ASSERT_NE(server.Port(), 0);
    SetConnectionHost(&shell);
    SetDataSocketHost(&shell);
    SetInfoStatusList(&status);
    Downloads().SetSocket(&socket);
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = server.Port();
    socket.Connect();
    ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; }, 20000));
  }

  void TearDown() override {
    BarImportWorker().Stop();
    socket.Disconnect();
    Downloads().Cancel();
    Downloads().SetSocket(nullptr);
    SetDataSocketHost(nullptr);
    SetInfoStatusList(nullptr);
    SetConnectionHost(nullptr);
    for (std::size_t i = 0; i < GoodsTable().GetCount(); ++i) GoodsTable().GetAt(i)->ReleaseAllSeries();
    TakeChangedGoods();
    GoodsTable().Clear();
    SetQuoteCaches(nullptr);
    GetMarketClock().marketDate = 0;
  }

  // The code list, then the day bars of the board's members as the data download asks for them.
  std::vector<std::uint32_t> DownloadAllStocks() {
    Downloads().Append(std::make_unique<CStockListRequest>());
    Downloads().StartIfIdle();
    EXPECT_TRUE(WaitFor([&] { return shell.Count(UM_STOCK_LIST_LOADED) == 1; }, 20000));
    CBoard board;
    board.className = "系统板块类";
    board.boardName = "全部股票";
    board.categoryMask = GetSystemBoardMask(board.boardName);
    board.Load();
    std::vector<std::uint32_t> ids;
    for (const CGoods* g : board.members) ids.push_back(g->GetId());
    EXPECT_GE(ids.size(), static_cast<std::size_t>(kCount / 2));
    const std::uint64_t applied = BarImportWorker().AppliedCount();
    auto request = std::make_unique<CBarDownloadRequest>(0);
    request->m_boardMask = board.categoryMask;
    request->m_ids = ids;
    request->m_dateTo = kDate;
    Downloads().Append(std::move(request));
    Downloads().SetCompletion(kCommandDownloadDone, 0);
    Downloads().StartIfIdle();
    EXPECT_TRUE(WaitFor([&] { return shell.Count(0x0111) == 1; }, 60000)) << status.all;
    EXPECT_TRUE(WaitFor([&] { return BarImportWorker().AppliedCount() - applied >= ids.size(); }, 60000));
    return ids;
  }

  TempDir program;
  CQuoteCaches caches;
  DownloadShell shell;
  StatusLines status;
  CDataSocket socket;
  QuoteSimProcess server{kSeed, kCount, kDate, kAfterClose};
};

TEST_F(SysTestQuotesimTest, TheWholeMarketGivesTheHandLoopsTradesAndItsFileReadsBackEqual) {
  CSysTest test;
  ASSERT_TRUE(IndLibrary().CopyFormula(2, "MA交易系统", test.m_ind));
  test.m_bWholeMarket = 1;
  test.m_nMoneyMode = 1;
  test.m_dMoneyValue = 30;
  CInd_PCTJ& cc = test.m_closeConditions;
  cc.m_bTakeProfit = 1;
  cc.m_dTakeProfit = 15;
  cc.m_bStopLoss = 1;
  cc.m_dStopLoss = 8;
  cc.m_bFallBack = 1;
  cc.m_nFallBackBars = 5;
  cc.m_dFallBack = 6;
  for (std::uint32_t id : DownloadAllStocks()) test.AddStockId(id);
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(test.IsReady());
  ASSERT_EQ(RunSysTest(test, nullptr, 2), SysTestOutcome::kDone);

  CSysTest hand = test;
  const std::vector<handloop::CCrosses> engine = handloop::EngineSignals(test);
  const std::size_t ties = handloop::RunHandTest(hand, 5, 20, &engine);
  RecordProperty("stocks", static_cast<int>(test.m_arrStockIds.size()));
  RecordProperty("transactions", static_cast<int>(test.m_arrTransactions.items.size()));
  RecordProperty("tie_crosses", static_cast<int>(ties));
  ASSERT_EQ(test.m_arrResults.size(), test.m_arrStockIds.size() + 1);
  EXPECT_EQ(test.m_arrResults[0].name, "全市场");
  ASSERT_GT(test.m_arrTransactions.items.size(), 100u);
  ASSERT_EQ(hand.m_arrTransactions.items.size(), test.m_arrTransactions.items.size());
  for (std::size_t i = 0; i < test.m_arrTransactions.items.size(); ++i) {
    const CSysTestTransaction &a = test.m_arrTransactions.items[i], &b = hand.m_arrTransactions.items[i];
    ASSERT_EQ(std::tie(a.date, a.stockId, a.kind, a.sellBar, a.shares), std::tie(b.date, b.stockId, b.kind, b.sellBar, b.shares)) << i;
    EXPECT_EQ(a.price, b.price) << i;
    EXPECT_EQ(a.profit, b.profit) << i;
  }
  ASSERT_EQ(hand.m_arrResults.size(), test.m_arrResults.size());
  for (std::size_t i = 0; i < test.m_arrResults.size(); ++i) {
    const CSysTestStockResult &a = test.m_arrResults[i], &b = hand.m_arrResults[i];
    EXPECT_EQ(a.stockId, b.stockId) << i;
    EXPECT_EQ(a.signalCount, b.signalCount) << i;
    EXPECT_EQ(a.netProfit, b.netProfit) << i;
    EXPECT_EQ(a.largestExposure, b.largestExposure) << i;
    EXPECT_EQ(a.buyAndHold, b.buyAndHold) << i;
  }

  const std::filesystem::path folder = std::filesystem::path(program.str()) / "Test";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "交易系统-MA交易系统-全部股票.TST").string();
  test.Save(path);
  CSysTest loaded;
  loaded.Load(path);
  EXPECT_EQ(loaded.m_arrStockIds, test.m_arrStockIds);
  EXPECT_EQ(loaded.m_arrTransactions.items.size(), test.m_arrTransactions.items.size());
  ASSERT_EQ(loaded.m_arrResults.size(), test.m_arrResults.size());
  EXPECT_EQ(loaded.m_arrResults[0].netProfit, test.m_arrResults[0].netProfit);
  EXPECT_EQ(loaded.m_nTestDays, test.m_nTestDays);
  const std::vector<std::uint8_t> bytes = FileBytes(test);
  EXPECT_EQ(FileBytes(loaded), bytes);
  ASSERT_GT(bytes.size(), 20u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 2, 16), CSysTest::kTag20);
}

}  // namespace
}  // namespace quotarium::test
