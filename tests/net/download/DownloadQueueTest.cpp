/*
 * Runs the Downloads() queue and the closing-job batches without a network: started requests land
 * in the test socket's pending list, and Reply feeds a request the bytes a server would send. When
 * the running request finishes, the next one starts by itself, and the end of the batch shows as a
 * post to the recording host. Downloads that survive a lost connection take a side path through a
 * waiting list. The queue, file dates and profile are shared between tests, so the fixtures and
 * some tests reset them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "net/download/ClosingJob.h"
#include "net/download/DataDownloadRequest.h"
#include "net/download/FileDownloadRequest.h"
#include "net/download/HistoryRequest.h"
#include "net/protocol/ServerTimeRequest.h"
#include "platform/sys/Profile.h"
#include "tests/net/download/DownloadTestSupport.h"

namespace {

using namespace download_test;

class RecordingView : public IDownloadView {
 public:
  void OnCaptionChanged() override { ++captions; }
  void OnQueueDone() override { ++closes; }
  int captions = 0;
  int closes = 0;
};

class DownloadQueueTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    Downloads().SetView(&view);
  }
  void TearDown() override {
    // The view is a member of the fixture, so the queue must let go of it before it is destroyed.
    // The file dates are shared with later tests and go back to 0.
    Downloads().SetView(nullptr);
    for (auto& date : DownloadFileDates()) date = 0;
    DownloadTest::TearDown();
  }
  RecordingView view;
};

TEST_F(DownloadQueueTest, AnEmptyBatchPostsItsCompletionAtOnceAndCloses) {
  // A completion message of 0 selects the default: 0x0111 is posted with the first argument as
  // wParam. Batches that name UM_CLOSING_JOB get that message instead.
  Downloads().SetCompletion(kCommandDownloadDone, 0);
  Downloads().StartIfIdle();
  ASSERT_EQ(host.posts.size(), 1u);
  EXPECT_EQ(host.posts[0].message, 0x0111u);
  EXPECT_EQ(host.posts[0].wParam, kCommandDownloadDone);
  EXPECT_EQ(view.closes, 1);
  // The completion is used up by its post, so another start on the empty queue posts nothing.
  Downloads().StartNext();
  EXPECT_EQ(host.posts.size(), 1u);
}

TEST_F(DownloadQueueTest, RequestsRunOneAtATimeAndTheLastPostsTheCompletion) {
  Downloads().Append(std::make_unique<CHistoryRequest>(0, kHistoryQuotes));
  Downloads().Append(std::make_unique<CHistoryRequest>(1, kHistoryQuotes));
  Downloads().SetCompletion(1, UM_CLOSING_JOB);
  Downloads().StartIfIdle();
  ASSERT_EQ(socket.pending.Size(), 1u);
  auto* first = dynamic_cast<CHistoryRequest*>(socket.pending.At(0));
  EXPECT_EQ(Downloads().RunningId(), static_cast<std::int32_t>(first->header.requestId));
  EXPECT_EQ(Downloads().Caption(), "正在下载上海行情");
  Downloads().StartIfIdle();
  EXPECT_EQ(socket.pending.Size(), 1u);
  // An empty file with the end flag finishes the first; the second goes out.
  Bytes end;
  // One packet of 25 bytes: flags 6 (2 starts, 4 ends), a size of 0, 16 digest bytes and a chunk
  // length of 0.
  end.u8(2 | 4).u32(0).raw(std::vector<std::uint8_t>(16, 0)).u32(0);
  Reply(*first, end.data);
  // The finished request is still in the pending list, so the second one appears at index 1.
  EXPECT_EQ(socket.pending.Size(), 2u);
  EXPECT_EQ(Downloads().Caption(), "正在下载深圳行情");
  Reply(*dynamic_cast<CHistoryRequest*>(socket.pending.At(1)), end.data);
  EXPECT_EQ(Downloads().RunningId(), 0);
  ASSERT_EQ(host.Count(UM_CLOSING_JOB), 1);
  EXPECT_EQ(host.posts.back().wParam, 1u);
}

TEST_F(DownloadQueueTest, ParkingMovesOnlyTheDownloadsThatSurviveReconnects) {
  auto bar1 = std::make_unique<CBarDownloadRequest>(0);
  auto bar2 = std::make_unique<CBarDownloadRequest>(1);
  // Raw pointers are taken before the moves, to prove that parking hands over the same objects in
  // the same order.
  CDownloadRequest* b1 = bar1.get();
  CDownloadRequest* b2 = bar2.get();
  Downloads().Append(std::move(bar1));
  Downloads().Append(std::make_unique<CHistoryRequest>(0, kHistoryQuotes));
  Downloads().Append(std::move(bar2));
  Downloads().ParkDownloads();
  ASSERT_EQ(Downloads().QueuedCount(), 1u);
  EXPECT_NE(dynamic_cast<CHistoryRequest*>(Downloads().QueuedAt(0)), nullptr);
  ASSERT_EQ(Downloads().WaitingCount(), 2u);
  EXPECT_EQ(Downloads().WaitingAt(0), b1);
  EXPECT_EQ(Downloads().WaitingAt(1), b2);
}

TEST_F(DownloadQueueTest, ARunningBarDownloadWaitsOutADisconnectAndResumes) {
  Downloads().Append(std::make_unique<CBarDownloadRequest>(0));
  Downloads().Append(std::make_unique<CHistoryRequest>(0, kHistoryQuotes));
  Downloads().SetCompletion(kCommandDownloadDone, 0);
  Downloads().StartIfIdle();
  CRequest* running = socket.pending.At(0);
  running->state = kRequestSent;
  // The connection goes down: the bar download leaves the pending list, nothing runs.
  Downloads().OnConnectionLost(socket.pending);
  // Clearing the list must come second: OnConnectionLost has moved the bar download to the waiting
  // list by then, so running still points at a live object.
  socket.pending.Clear();
  EXPECT_EQ(Downloads().RunningId(), 0);
  ASSERT_EQ(Downloads().WaitingCount(), 1u);
  EXPECT_EQ(Downloads().WaitingAt(0), running);
  EXPECT_EQ(Downloads().QueuedCount(), 1u);
  // A connection begins: the history request, then the bar download.
  Downloads().QueueAll();
  ASSERT_EQ(socket.pending.Size(), 1u);
  EXPECT_NE(dynamic_cast<CHistoryRequest*>(socket.pending.At(0)), nullptr);
  Bytes end;
  end.u8(2 | 4).u32(0).raw(std::vector<std::uint8_t>(16, 0)).u32(0);
  Reply(*dynamic_cast<CHistoryRequest*>(socket.pending.At(0)), end.data);
  ASSERT_EQ(socket.pending.Size(), 2u);
  EXPECT_EQ(socket.pending.At(1), running);
  // The server ends the bar download: the batch is done.
  Reply(*dynamic_cast<CBarDownloadRequest*>(running), {0, 0x80, 0, 0, 0});
  EXPECT_EQ(host.Count(0x0111), 1);
  EXPECT_EQ(host.posts.back().wParam, kCommandDownloadDone);
}

TEST_F(DownloadQueueTest, CancelDropsTheBatchWithoutItsCompletion) {
  Downloads().Append(std::make_unique<CHistoryRequest>(0, kHistoryQuotes));
  Downloads().Append(std::make_unique<CHistoryRequest>(1, kHistoryQuotes));
  Downloads().SetCompletion(1, UM_CLOSING_JOB);
  Downloads().StartIfIdle();
  Downloads().Cancel();
  // The running request is not pulled out of the pending list, only marked cancelled; the queued
  // one is dropped.
  EXPECT_EQ(socket.pending.At(0)->state, kRequestCancel);
  EXPECT_EQ(Downloads().QueuedCount(), 0u);
  EXPECT_EQ(Downloads().RunningId(), 0);
  EXPECT_EQ(host.Count(UM_CLOSING_JOB), 0);
}

TEST(DownloadStatusText, CountsAreShownInFull) {
  EXPECT_EQ(DownloadStatusText(0, 0, 0), "正在等待下载...");
  EXPECT_EQ(DownloadStatusText(0, 70000, 1200), "共 70000K 字节, 已下载了 1200K 字节...");
  EXPECT_EQ(DownloadStatusText(1, 300, 12), "共 300 个股票, 已下载了 12 个...");
}

TEST_F(DownloadQueueTest, ProgressIsKeptIn32Bits) {
  CHistoryRequest request(0, kHistoryQuotes);
  Bytes start;
  // 70000 * 1024 is 71680000 bytes, which the request turns back into 70000 K, more than 16 bits
  // hold. The request was never queued, yet its progress reaches Downloads().
  start.u8(2).u32(70000u * 1024).raw(std::vector<std::uint8_t>(16, 0)).u32(0);
  Reply(request, start.data);
  EXPECT_EQ(request.m_totalK, 70000);
  EXPECT_EQ(Downloads().Total(), 70000);
  // TakeDirty clears the flag as it reads it.
  EXPECT_TRUE(Downloads().TakeDirty());
  EXPECT_FALSE(Downloads().TakeDirty());
}

// The closing job's batches.

class ClosingJobTest : public DownloadQueueTest {
 protected:
  void SetUp() override {
    DownloadQueueTest::SetUp();
    for (int i = 0; i < 10; ++i) {
      GetClosingJobDates().processed[i] = 0;
      GetClosingJobDates().queued[i] = 0;
    }
  }
  // Starting a batch moves its first request to the pending list, so the whole batch is the
  // pending requests followed by the queued ones. Each pair is market and kind; other request
  // types are skipped.
  std::vector<std::pair<int, int>> Batch() {
    std::vector<std::pair<int, int>> out;
    for (std::size_t i = 0; i < socket.pending.Size(); ++i) {
      if (auto* h = dynamic_cast<CHistoryRequest*>(socket.pending.At(i))) out.emplace_back(h->m_market, h->m_kind);
    }
    for (std::size_t i = 0; i < Downloads().QueuedCount(); ++i) {
      if (auto* h = dynamic_cast<CHistoryRequest*>(Downloads().QueuedAt(i))) out.emplace_back(h->m_market, h->m_kind);
    }
    return out;
  }
};

TEST_F(ClosingJobTest, DayQuotesOnlyQueueFiveRequestsAndCompleteWithFiveFiles) {
  ClosingJobSettings settings;
  settings.minuteType = 4;
  EXPECT_EQ(QueueClosingJob(settings, 20240315), 5);
  EXPECT_EQ(Batch(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  EXPECT_EQ(Downloads().CompletionMessage(), UM_CLOSING_JOB);
  for (int i = 0; i < 5; ++i) GetClosingJobDates().MarkProcessed(i, 20240315);
  EXPECT_TRUE(ClosingJobComplete(settings, 20240315));
  // The same five files fall short once the setting asks for more than day quotes.
  settings.minuteType = 2;
  EXPECT_FALSE(ClosingJobComplete(settings, 20240315));
  EXPECT_EQ(GetProfileInt("SystemL2", "SaveDate5", 0), 20240315);
}

TEST_F(ClosingJobTest, TheAutomaticStepQueuesOnlyWhatTheServerHasAndIsMissing) {
  ClosingJobSettings settings;  // thirty-minute bars
  // Only market 2 has a file of this date on the server, so two requests follow: its quotes, kind
  // 0, and its bars, kind 4.
  DownloadFileDates()[2] = 20240315;
  EXPECT_EQ(QueueAutomaticClosingJob(settings, 20240315), 2);
  EXPECT_EQ(Batch(), (std::vector<std::pair<int, int>>{{2, 0}, {2, 4}}));
  // Queued already: nothing again.
  EXPECT_EQ(QueueAutomaticClosingJob(settings, 20240315), 0);
  settings.autoSave = 0;
  // Market 0 now has a new file, so the 0 returned comes from autoSave being off and not from a
  // lack of work.
  DownloadFileDates()[0] = 20240315;
  EXPECT_EQ(QueueAutomaticClosingJob(settings, 20240315), 0);
}

TEST_F(ClosingJobTest, TheFirstConnectionOfATradingDateQueuesTheCodeListAndSixFiles) {
  WriteProfileInt("SystemL2", "DownDate", 0);
  WriteProfileInt("Scroll", "Date", 20240314);
  // Seven is the code list, which starts at once and so is pending, plus six files still queued.
  EXPECT_EQ(QueueDailyDownloads(20240315), 7);
  ASSERT_EQ(socket.pending.Size(), 1u);
  EXPECT_EQ(Downloads().Caption(), "下载股票代码");
  std::vector<int> kinds;
  for (std::size_t i = 0; i < Downloads().QueuedCount(); ++i) {
    auto* file = dynamic_cast<CFileDownloadRequest*>(Downloads().QueuedAt(i));
    ASSERT_NE(file, nullptr);
    kinds.push_back(file->m_kind);
    if (file->m_kind == kFileScroll) EXPECT_EQ(file->m_dateStamp, 20240314u);
  }
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 5, 6, 11, 12}));
  EXPECT_EQ(QueueDailyDownloads(20240315), 0);
  WriteProfileInt("Scroll", "Date", 0);
  WriteProfileInt("SystemL2", "DownDate", 0);
}

TEST_F(ClosingJobTest, AKeepAliveThatMovesAnAvailableDateTellsTheMainWindow) {
  struct Recorder : RecordingHost {
    void PostSocketStatus(WPARAM w, LPARAM) override { statuses.push_back(w); }
    std::vector<WPARAM> statuses;
  } recorder;
  SetConnectionHost(&recorder);
  GetMarketClock().tradingDate = 20240315;
  CServerTimeRequest request;
  Bytes body;
  body.u32(20240315).u32(153000).u32(20240315).u32(150000).u32(0).u32(0).u32(20240315);
  Reply(request, body.data);
  Reply(request, body.data);  // the same dates again: no notice
  EXPECT_EQ(recorder.statuses, std::vector<WPARAM>{kSocketStatusDownloadDates});
  EXPECT_EQ(DownloadFileDates()[2].load(), 20240315u);
  // The recorder is local, so the fixture's host goes back before it dies. The checks above are
  // EXPECTs, which don't return early and skip this line.
  SetConnectionHost(&host);
}

}  // namespace
