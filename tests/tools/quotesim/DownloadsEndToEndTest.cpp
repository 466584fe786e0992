// Downloads and the closing job against the real quotesim program: the day's files arrive through
// the download queue on the data socket, become Temp files and are processed into the caches.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/goods/ChangedGoods.h"
#include "core/goods/Folders.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/cache/QuoteCaches.h"
#include "net/download/ClosingJob.h"
#include "net/download/DataDownloadRequest.h"
#include "net/download/DownloadQueue.h"
#include "net/download/HistoryRequest.h"
#include "net/download/LockedWorker.h"
#include "net/download/SaveThread.h"
#include "net/download/StockListRequest.h"
#include "net/protocol/ConnectionHost.h"
#include "net/protocol/DataSocket.h"
#include "net/protocol/DataSocketHost.h"
#include "net/protocol/InfoStatusList.h"
#include "net/protocol/ServerKey.h"
#include "net/series/SeriesKinds.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "tests/net/socket/SocketTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tools/quotesim/DownloadSession.h"
#include "tests/tools/quotesim/FirstShare.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"
#include "tools/quotesim/market/SimMarket.h"

namespace quotarium::test {
namespace {

// Runs downloads and the closing job over a real socket to a quotesim process and checks the Temp
// files, the caches and the recorded dates. Each test loads the code list first, queues its
// requests, and waits for the message the queue posts to the recording shell. Process() then does
// by hand what the main window would start on UM_CLOSING_JOB. A second fixture starts the server
// with a fault option to see what a broken transfer leaves behind.
constexpr std::uint32_t kSeed = 5;
constexpr int kCount = 300;
constexpr std::uint32_t kDate = 20101220;
constexpr int kAfterClose = 160000;

// Keeps the codes the saver reports. Updates may arrive while the test polls Last(), so both sides
// take the mutex; read codes through Last() while the saver runs.
class ProgressLog : public ISaveProgressSink {
 public:
  void PostUpdate(const SaveProgress& update) override {
    std::lock_guard guard(m_mutex);
    codes.push_back(update.code);
  }
  int Last() {
    std::lock_guard guard(m_mutex);
    // -1 means that no update has come yet.
    return codes.empty() ? -1 : codes.back();
  }
  std::vector<int> codes;

 private:
  std::mutex m_mutex;
};

class DownloadsEndToEndTest : public QuotesimDownloadTest {
 protected:
  void SetUp() override { Start({}); }
  // Hides the base class's Start, which is why the call below is qualified. The closing job dates
  // live outside the fixture and outlast a test, so they are cleared first: a kDate left in
  // processed[0] would spoil the check in CutDownloadsTest.
  void Start(const QStringList& options) {
    for (int i = 0; i < 10; ++i) {
      GetClosingJobDates().processed[i] = 0;
      GetClosingJobDates().queued[i] = 0;
    }
    QuotesimDownloadTest::Start(kSeed, kCount, kDate, kAfterClose, options);
  }
  void TearDown() override {
    // The saver has to stop before the base class empties the goods table and detaches the caches
    // it works on.
    saver.Stop();
    QuotesimDownloadTest::TearDown();
  }
  // Stricter than the base class needs: all 300 securities must be in the goods table.
  void LoadCodeList() { QuotesimDownloadTest::LoadCodeList(static_cast<std::size_t>(kCount)); }

  // Runs the processing as UM_CLOSING_JOB starts it, to its end.
  void Process() {
    // The sink and the date are set before the start so that the run has both from its first step.
    saver.SetSink(&progress);
    saver.SetTradingDate(kDate);
    ASSERT_TRUE(saver.Start(-1));
    // Waits for an idle saver and an end code together. The log is not cleared between runs, so a
    // second call in one test could match the end code of the first.
    ASSERT_TRUE(WaitFor([&] { return saver.IsIdle() && progress.Last() >= kSaveHide; }, 60000));
  }

  // Built from the same seed, count and date as the server process, so its securities can serve as
  // the expected values for what was downloaded.
  const CSimMarket market{kSeed, kCount, kDate};
  // Members are destroyed in reverse order, so progress goes before saver. The Stop() in
  // TearDown() keeps the saver from posting into a log that is gone.
  CSaveThread saver;
  ProgressLog progress;
};

TEST_F(DownloadsEndToEndTest, TheClosingJobFillsTheDayAndMinuteCachesAndRecordsItsDates) {
  LoadCodeList();
  ClosingJobSettings settings;
  settings.minuteType = 1;  // one-minute bars, with five- and thirty-minute bars built from them
  // Ten files: quotes and one-minute bars for each of the five markets checked below.
  EXPECT_EQ(QueueClosingJob(settings, kDate), 10);
  ASSERT_TRUE(WaitFor([&] { return shell.Count(UM_CLOSING_JOB) == 1; }, 60000));
  for (unsigned m = 0; m < 5; ++m) {
    EXPECT_TRUE(std::filesystem::exists(HistoryTempPath(kDate, m, kHistoryQuotes))) << m;
    EXPECT_TRUE(std::filesystem::exists(HistoryTempPath(kDate, m, kHistoryMinute1))) << m;
  }
  Process();
  EXPECT_EQ(progress.Last(), kSaveDone);
  EXPECT_TRUE(ClosingJobComplete(settings, kDate));
  // One saved date for each of the ten files, numbered from 1.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(GetProfileInt("SystemL2", "SaveDate" + std::to_string(i), 0), kDate) << i;

  const CSimSecurity& share = FirstShare(market, kMarketShanghai);
  std::vector<CBarRecord> bars;
  std::uint32_t first = 0;
  ASSERT_EQ(caches.day.Load(share.id, bars, first), 0);
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(bars.back().time, kDate);
  for (CRecordCache<CBarRecord>* cache : {&caches.min1, &caches.min5, &caches.min30}) {
    ASSERT_EQ(cache->Load(share.id, bars, first), 0);
    ASSERT_FALSE(bars.empty());
    // The last four digits of a minute bar's time are the hour and minute, so 1500 is 15:00.
    EXPECT_EQ(bars.back().time % 10000, 1500u);  // the generated minute bars end on the day before
  }
  EXPECT_EQ(GoodsFind(share.id)->lastClose, share.prevClose);
}

TEST_F(DownloadsEndToEndTest, AParkedBarDownloadResumesAfterAReconnectAndEndsItsBatch) {
  LoadCodeList();
  auto request = std::make_unique<CBarDownloadRequest>(0);
  // More bars than one socket notification reads (16 reads of 64 KiB), so the drop comes mid-way.
  for (int round = 0; round < 8; ++round)
    for (const CSimSecurity& s : market.Securities())
      if (s.simClass == SimClass::kShare) request->m_ids.push_back(s.id);
  // Ownership moves to the queue on the next line; the plain pointer is kept to watch the progress
  // of the request while the queue holds it.
  CBarDownloadRequest* bars = request.get();
  Downloads().Append(std::move(request));
  // Set before the queue starts, so that the end of the batch finds its completion command.
  Downloads().SetCompletion(kCommandDownloadDone, 0);
  Downloads().StartIfIdle();
  // The connection drops once the first stocks have come.
  ASSERT_TRUE(WaitFor([&] { return bars->m_doneK > 0; }, 60000));
  socket.Disconnect();
  // Checked without waiting: the shell's ParkDownloads() has handed the request to the queue by
  // the time Disconnect() returns. A parked batch has not ended, so no completion message may be
  // there.
  EXPECT_EQ(Downloads().RunningId(), 0);
  ASSERT_EQ(Downloads().WaitingCount(), 1u);
  EXPECT_EQ(shell.Count(0x0111), 0);
  // Nothing is appended or started again here. The new session has to bring the request back
  // through the shell's QueueWaitingDownloads().
  socket.Connect();
  // The values streamed below are evaluated only if the wait fails, so bars is not read once the
  // batch has ended normally.
  ASSERT_TRUE(WaitFor([&] { return shell.Count(0x0111) == 1; }, 30000))
      << shell.sessions << " " << Downloads().WaitingCount() << " " << Downloads().QueuedCount() << " "
      << socket.pending.Size() << " " << Downloads().RunningId() << " " << bars->state << " " << bars->m_doneK
      << status.all;
  EXPECT_EQ(shell.posts.back().second, kCommandDownloadDone);
  const CSimSecurity& share = FirstShare(market, kMarketShanghai);
  // The bars may reach the day cache after the completion message, so the cache is polled instead
  // of read once.
  ASSERT_TRUE(WaitFor(
      [&] {
        std::vector<CBarRecord> held;
        std::uint32_t first = 0;
        return caches.day.Load(share.id, held, first) == 0 && held.size() >= 200;
      },
      20000));
}

// Replaces SetUp() completely, so the server is started once, with the fault option, and not first
// without it.
class CutDownloadsTest : public DownloadsEndToEndTest {
 protected:
  void SetUp() override { Start({"--download-fault", "cut"}); }
};

TEST_F(CutDownloadsTest, ACutTransferLeavesItsDayUnprocessed) {
  LoadCodeList();
  ClosingJobSettings settings;
  settings.minuteType = 4;
  QueueClosingJob(settings, kDate);
  // The completion message is expected even though the transfers were cut; it tells that the queue
  // has finished, not that the files arrived.
  ASSERT_TRUE(WaitFor([&] { return shell.Count(UM_CLOSING_JOB) == 1; }, 60000));
  EXPECT_FALSE(std::filesystem::exists(HistoryTempPath(kDate, 0, kHistoryQuotes)));
  Process();
  // The run itself still ends normally. The missing file shows in the dates: processed[0] does not
  // become kDate, and so the job does not count as complete.
  EXPECT_EQ(progress.Last(), kSaveDone);
  EXPECT_NE(GetClosingJobDates().processed[0].load(), kDate);
  EXPECT_FALSE(ClosingJobComplete(settings, kDate));
}

}  // namespace
}  // namespace quotarium::test
