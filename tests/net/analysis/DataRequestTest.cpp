// The analysis-data requests and their worker against a real memcached: newest first within a
// bounded queue, the answers of the analysis cache, and the flush and the exit while a get waits.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "net/analysis/DataRequestThread.h"
#include "tests/net/analysis/AnalysisFixture.h"
#include "tests/net/analysis/RecordedReplies.h"

namespace {

using DataRequestTest = AnalysisFixture;

// Waits until the worker has taken every queued request.
bool Taken(CDataRequestThread& requests) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (requests.Queue().Size() != 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST(DataRequestQueueTest, TwentyFiveRequestsWhileTheWorkerIsHeldKeepTheNewestTwentyServedNewestFirst) {
  RecordedReplies replies;
  CDataRequestThread requests(replies);
  replies.Hold();
  requests.Request(600000, "first");
  ASSERT_TRUE(replies.WaitFor(1));  // the worker waits in its hand-over
  for (int id = 1; id <= 25; ++id) requests.Request(id, "cofinance");
  EXPECT_EQ(requests.Queue().Size(), 20u);
  replies.Release();
  ASSERT_TRUE(replies.WaitFor(21));
  const std::vector<CDataRequest> answers = replies.Answers();
  ASSERT_EQ(answers.size(), 21u);
  EXPECT_EQ(answers[0].key, "first");
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(answers[static_cast<std::size_t>(i)].stockId, 26 - i);
    EXPECT_EQ(answers[static_cast<std::size_t>(i)].key, "cofinance");
  }
  // Without a cache the answers are empty.
  EXPECT_EQ(answers[1].text, "");
  EXPECT_TRUE(answers[1].rows.empty());
}

TEST_F(DataRequestTest, AnswersComeFromTheCacheTheTechnicalTableWithItsMarket) {
  ASSERT_TRUE(server.Set("ORVANE_SDD_QUOTES_sz399001", R"([{"I5":1.5,"F5":-2}])"));
  ASSERT_TRUE(server.Set("costock399001", R"({"root":[{"top":[{"data":[{"info":"深成指"}]}],
      "result":[{"group":[{"data":[{"GoodBad":"利好"}]}]}]}]})"));
  RecordedReplies replies;
  CDataRequestThread requests(replies);
  requests.SetCache(cache.get());
  requests.Request(1399001, "TechTable");
  ASSERT_TRUE(replies.WaitFor(1));
  requests.Request(1399001, "cofinance");
  ASSERT_TRUE(replies.WaitFor(2));
  requests.Request(1399001, "coNewsType");
  ASSERT_TRUE(replies.WaitFor(3));
  const std::vector<CDataRequest> answers = replies.Answers();
  EXPECT_EQ(answers[0].rows, (std::vector<std::string>{"1.500000", "-2.000000"}));
  EXPECT_EQ(answers[0].stockId, 1399001);
  EXPECT_EQ(answers[1].text, "深成指");
  EXPECT_EQ(answers[1].key, "cofinance");
  EXPECT_EQ(answers[2].rows, std::vector<std::string>{"利好"});
  EXPECT_EQ(answers[2].text, "");
}

TEST_F(DataRequestTest, TheFlushWaitsForTheRequestInFlightWhileTheServerIsStoppedThenFetchesAnew) {
  ASSERT_TRUE(server.Set("costock600000", R"({"root":[{"top":[{"data":[{"info":"旧"}]}]}]})"));
  RecordedReplies replies;
  CDataRequestThread requests(replies);
  requests.SetCache(cache.get());
  requests.Request(600000, "cofinance");
  ASSERT_TRUE(replies.WaitFor(1));
  ASSERT_TRUE(server.Set("costock600000", R"({"root":[{"top":[{"data":[{"info":"新"}]}]}]})"));
  requests.Request(600000, "cofinance");
  ASSERT_TRUE(replies.WaitFor(2));
  EXPECT_EQ(replies.Answers()[1].text, "旧");  // from memory

  server.Pause();
  requests.Request(1, "TechTable");  // its get waits on the stopped server
  ASSERT_TRUE(Taken(requests));
  requests.OnAnalysisCacheTimer();
  EXPECT_EQ(replies.Count(), 3u);  // the request ended before the cache was cleared
  EXPECT_TRUE(replies.Answers()[2].rows.empty());
  server.Resume();

  // The client may hold the server as failed for a moment; the cleared entry is fetched anew.
  std::string text;
  for (std::size_t n = 4; text != "新" && n < 400; ++n) {
    requests.Request(600000, "cofinance");
    ASSERT_TRUE(replies.WaitFor(n));
    text = replies.Answers().back().text;
  }
  EXPECT_EQ(text, "新");
}

TEST_F(DataRequestTest, TheWorkerStopsAtExitWhileAGetWaitsOnAStoppedServer) {
  RecordedReplies replies;
  {
    CDataRequestThread requests(replies);
    requests.SetCache(cache.get());
    server.Pause();
    requests.Request(600000, "coDes");
    ASSERT_TRUE(Taken(requests));
    requests.Request(600001, "coDes");  // left in the queue, deleted unanswered
  }
  server.Resume();
  ASSERT_EQ(replies.Count(), 1u);
  EXPECT_EQ(replies.Answers()[0].stockId, 600000);
}

TEST(AnalysisRequestsTest, APanelsRequestReachesTheInstalledRequestsOnly) {
  RecordedReplies replies;
  CDataRequestThread requests(replies);
  RequestAnalysisData(600000, "coDes");  // none installed: dropped
  SetAnalysisRequests(&requests);
  RequestAnalysisData(600000, "coDes");
  SetAnalysisRequests(nullptr);
  ASSERT_TRUE(replies.WaitFor(1));
  EXPECT_EQ(replies.Answers()[0].key, "coDes");
  EXPECT_EQ(replies.Count(), 1u);
}

}  // namespace
