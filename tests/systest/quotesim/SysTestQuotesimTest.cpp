// A system test end to end against the real quotesim program: the day bars of the board 全部股票
// downloaded into the caches as the data download queues them, the shipped MA cross system tested
// over them with every stock in one account, beside the hand loop, then saved as a .TST file and
// read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/streams/Buffer.h"
#include "systest/run/RunSysTest.h"
#include "tests/formula/ShippedFormulas.h"
#include "tests/systest/HandMaCross.h"
#include "tests/tools/quotesim/DownloadSession.h"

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

class SysTestQuotesimTest : public QuotesimDownloadTest {
 protected:
  void SetUp() override {
    LoadShippedFormulas();
    GetMarketClock().marketDate = kDate;
    Start(kSeed, kCount, kDate, kAfterClose);
  }
  void TearDown() override {
    for (std::size_t i = 0; i < GoodsTable().GetCount(); ++i) GoodsTable().GetAt(i)->ReleaseAllSeries();
    QuotesimDownloadTest::TearDown();
    GetMarketClock().marketDate = 0;
  }

  // The code list, then the day bars of the board's members as the data download asks for them.
  std::vector<std::uint32_t> DownloadAllStocks() {
    LoadCodeList(static_cast<std::size_t>(kCount) * 9 / 10);
    const std::vector<std::uint32_t> ids = handloop::AllStocks();
    EXPECT_GE(ids.size(), static_cast<std::size_t>(kCount / 2));
    const std::uint64_t applied = BarImportWorker().AppliedCount();
    auto request = handloop::DayBarDownload(ids, kDate);
    Downloads().Append(std::move(request));
    Downloads().SetCompletion(kCommandDownloadDone, 0);
    Downloads().StartIfIdle();
    EXPECT_TRUE(WaitFor([&] { return shell.Count(0x0111) == 1; }, 60000)) << status.all;
    EXPECT_TRUE(WaitFor([&] { return BarImportWorker().AppliedCount() - applied >= ids.size(); }, 60000));
    return ids;
  }
};

TEST_F(SysTestQuotesimTest, TheWholeMarketGivesTheHandLoopsTradesAndItsFileReadsBackEqual) {
  CSysTest test = handloop::MaCrossTest(DownloadAllStocks());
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
  EXPECT_EQ(handloop::DifferentTransaction(hand.m_arrTransactions, test.m_arrTransactions), -1)
      << hand.m_arrTransactions.items.size() << " against " << test.m_arrTransactions.items.size();
  EXPECT_EQ(handloop::DifferentResult(hand.m_arrResults, test.m_arrResults), -1);

  const std::filesystem::path folder = std::filesystem::path(program.str()) / "Test";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "交易系统-MA交易系统-全部股票.TST").string();
  test.Save(path);
  CSysTest loaded;
  loaded.Load(path);
  EXPECT_EQ(loaded.m_arrStockIds, test.m_arrStockIds);
  EXPECT_EQ(handloop::DifferentTransaction(loaded.m_arrTransactions, test.m_arrTransactions), -1);
  EXPECT_EQ(handloop::DifferentResult(loaded.m_arrResults, test.m_arrResults), -1);
  EXPECT_EQ(loaded.m_nTestDays, test.m_nTestDays);
  const std::vector<std::uint8_t> bytes = FileBytes(test);
  EXPECT_EQ(FileBytes(loaded), bytes);
  ASSERT_GT(bytes.size(), 20u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 2, 16), CSysTest::kTag20);
}

}  // namespace
}  // namespace quotarium::test
