// K-line bars of a stock from the quote server's answer, kept in the day and minute caches, and
// after a restart shown from the cache before the server answers.
#include <gtest/gtest.h>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/streams/Buffer.h"
#include "net/cache/QuoteCaches.h"
#include "net/series/BarSeries.h"
#include "net/series/MultiDaySeries.h"
#include "net/series/SeriesKinds.h"
#include "tests/support/TestEnvironment.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/server/SimBarAnswers.h"

namespace {

using quotarium::test::TempDir;

constexpr std::uint32_t kKLineDate = 20101220;

class KLineBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSeriesKinds();
    GetMarketClock().marketDate = kKLineDate;
    GlobalClock().date = kKLineDate;
    for (const CSimSecurity& s : market.Securities()) {
      if (s.simClass == SimClass::kShare && s.market == kMarketShanghai) {
        id = s.id;
        break;
      }
    }
    ASSERT_NE(id, 0u);
  }
  void TearDown() override {
    SetQuoteCaches(nullptr);
    GetMarketClock().marketDate = 0;
  }

  // One run of the terminal: its caches and the stock's record, the series asked for.
  struct Run {
    explicit Run(const std::string& folder, const CSimMarket& market, SecurityId id) {
      caches.SetFolder(folder);
      caches.OpenAll();
      SetQuoteCaches(&caches);
      market.FillGoods(goods, id);
    }
    ~Run() { goods.ReleaseAllSeries(); }
    CQuoteCaches caches;
    CGoods goods;
  };

  // The series' request answered by the server and the answer parsed.
  static void Exchange(const CSimMarket& market, CBarSeries& series) {
    CBuffer request;
    ASSERT_TRUE(series.WriteRequest(request));
    request.readMode = true;
    CBuffer reply;
    ASSERT_TRUE(AnswerBarRequest(market, request, reply));
    reply.readMode = true;
    ASSERT_TRUE(series.ParseReply(reply));
  }

  const CSimMarket market{7, 300, kKLineDate};
  TempDir dir;
  SecurityId id = 0;
};

TEST_F(KLineBarsTest, FromTheServerIntoTheCacheAndBackAfterARestart) {
  std::vector<CKLineBar> weeks, fifteens;
  {
    Run first(dir.str(), market, id);
    auto* days = dynamic_cast<CBarSeries*>(first.goods.GetSeries(4, 2, 0, 1));
    ASSERT_NE(days, nullptr);
    const std::size_t fromQuote = days->Base().size();  // at most today's bar from the quote
    EXPECT_LE(fromQuote, 1u);
    Exchange(market, *days);
    ASSERT_GT(days->Base().size(), 1000u);
    EXPECT_EQ(days->headerDate, kKLineDate);
    weeks = days->Display();
    ASSERT_GT(weeks.size(), 200u);
    auto* minutes = dynamic_cast<CBarSeries*>(first.goods.GetSeries(3, 15, 0, 1));
    Exchange(market, *minutes);
    ASSERT_EQ(minutes->GetBaseCode(), 3);
    EXPECT_EQ(minutes->Base().size(), 10u * 48);
    fifteens = minutes->Display();
    EXPECT_EQ(fifteens.size(), 10u * 16);
    days->Release();
    minutes->Release();
  }
  Run second(dir.str(), market, id);
  auto* days = dynamic_cast<CBarSeries*>(second.goods.GetSeries(4, 2, 0, 1));
  // Before any answer: the weeks from Day.dat.
  ASSERT_EQ(days->Display().size(), weeks.size());
  for (std::size_t i = 0; i + 1 < weeks.size(); ++i) {
    ASSERT_EQ(days->Display()[i].time, weeks[i].time);
    ASSERT_DOUBLE_EQ(days->Display()[i].close, weeks[i].close);
    ASSERT_DOUBLE_EQ(days->Display()[i].volume, weeks[i].volume);
  }
  // The request tells what is held; the server then sends nothing the cache has.
  CBuffer request;
  ASSERT_TRUE(days->WriteRequest(request));
  EXPECT_GT(request.GetData()[14] | request.GetData()[15] << 8, 1000);
  Exchange(market, *days);
  EXPECT_EQ(days->Display().size(), weeks.size());
  auto* minutes = dynamic_cast<CBarSeries*>(second.goods.GetSeries(3, 15, 0, 1));
  EXPECT_EQ(minutes->Display().size(), fifteens.size());
  days->Release();
  minutes->Release();
}

// Today's bar from the closing quote sits among the history's bars, for an index (whose volume
// unit is one share) as for a share (lots of a hundred).
TEST_F(KLineBarsTest, TodaysVolumeIsInTheScaleOfTheHistory) {
  for (const SecurityId stock : {SecurityId{1}, id}) {
    Run run(dir.str(), market, stock);
    run.goods.ApplySnapshot(market.SnapshotAt(stock, 150000), true);
    auto* days = dynamic_cast<CBarSeries*>(run.goods.GetSeries(4, 1, 0, 1));
    ASSERT_NE(days, nullptr);
    Exchange(market, *days);
    const std::vector<CKLineBar>& bars = days->Display();
    ASSERT_GT(bars.size(), 21u);
    EXPECT_EQ(bars.back().time, kKLineDate);
    double mean = 0;
    for (std::size_t i = bars.size() - 21; i + 1 < bars.size(); ++i) mean += bars[i].volume / 20;
    EXPECT_GT(bars.back().volume, mean / 4) << stock;
    EXPECT_LT(bars.back().volume, mean * 4) << stock;
    days->Release();
  }
}

TEST_F(KLineBarsTest, MultiDayMinutesOneDayPerReply) {
  Run run(dir.str(), market, id);
  auto* days = dynamic_cast<CGoodsSeries26229*>(run.goods.GetSeries(6, 0, 0, 1));
  ASSERT_NE(days, nullptr);
  days->firstWanted = 3;
  CBuffer request;
  ASSERT_TRUE(days->WriteRequest(request));
  request.readMode = true;
  std::vector<CBuffer> replies = AnswerMultiDayRequest(market, request);
  ASSERT_EQ(replies.size(), 3u);
  for (CBuffer& reply : replies) {
    reply.readMode = true;
    ASSERT_TRUE(days->ParseReply(reply));
  }
  EXPECT_EQ(days->count, 10);
  ASSERT_EQ(days->days.size(), 3u);
  EXPECT_LT(days->days[0].date, days->days[2].date);
  EXPECT_EQ(days->days[2].date, 101217u);  // the Friday before the trading day
  for (const CDayMinutes& day : days->days) EXPECT_EQ(day.records.size(), 240u);
  days->Release();
}

}  // namespace
