// The screening run: its progress text, the hits of a whole scan against a hand loop, workers,
// stopping, and the result file's hits.
#include "formula/screen/ConditionScreen.h"

#include <gtest/gtest.h>

#include "core/streams/Buffer.h"
#include "formula/screen/ScreeningHits.h"
#include "net/series/BarSeries.h"
#include "tests/formula/HandScreen.h"
#include "tests/formula/MarketFixture.h"

namespace {

TEST(ScreenProgressText, ReadsDoneSelectedAndTheirShare) {
  struct Case {
    int done, count, selected;
    const char* text;
  };
  // The selected share is taken of the stocks done, not of the whole list: 1 of 3 gives 33.33%
  // although 10 are to be scanned.
  const Case cases[] = {
      {3, 10, 1, "已完成30%, 选中数量:1, 选中比例:33.33%"},
      {1, 3, 0, "已完成33%, 选中数量:0, 选中比例:0.00%"},
      {10, 10, 10, "已完成100%, 选中数量:10, 选中比例:100.00%"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScreenProgressText(c.done, c.count, c.selected), c.text);
}

class ConditionScreenTest : public formulatest::MarketFixture {
 protected:
  void SetUp() override {
    MarketFixture::SetUp();
    // The library scope emptied the library when the fixture was constructed, so the system
    // formulas must be loaded before a test copies MACD from them.
    IndLibrary().LoadDaf(QUOTARIUM_SYS_DAF);
    for (int n = 0; n < 12; ++n) m_stocks.push_back(Share(n));
  }

  // The crosses of every stock over the range, as the hand loop finds them on the same bars.
  CIdValueArray HandHits(std::uint32_t from, std::uint32_t to, std::vector<std::uint32_t>& ids, bool all = false) {
    CIdValueArray hits;
    for (CGoods* g : m_stocks) {
      std::unique_ptr<CBarSeries> series;
      int first = 0, last = 0;
      // A stock without bars in the range contributes neither hits nor an id.
      if (GetBarRange(*g, 4, 1, from, to, series, first, last) == 0) continue;
      const auto& bars = series->Display();
      const int before = hits.GetSize();
      // The whole series is passed along with the range's indexes, because the averages start at
      // the first bar; starting them at the range would give other crosses.
      handscreen::AddHandHits(hits, g->GetId(), bars.data(), static_cast<int>(bars.size()), first, last, all);
      // An id is listed once, and only if its stock added hits, in the order of m_stocks. The
      // tests compare this order with the run's ids directly.
      if (hits.GetSize() > before) ids.push_back(g->GetId());
    }
    return hits;
  }

  formulatest::LibraryScope m_library;  // the shipped formulas only while the test runs
  std::vector<CGoods*> m_stocks;
};

void ExpectSameHits(const CIdValueArray& a, const CIdValueArray& b) {
  // Different sizes end the comparison here, so the loop cannot index past the shorter array.
  // Extra and value are not compared.
  ASSERT_EQ(a.GetSize(), b.GetSize());
  for (int i = 0; i < a.GetSize(); ++i) {
    EXPECT_EQ(a[i].id, b[i].id) << i;
    EXPECT_EQ(a[i].key, b[i].key) << i;
    EXPECT_EQ(a[i].flag, b[i].flag) << i;
  }
}

TEST_F(ConditionScreenTest, DateRangeGivesTheHandLoopsCrossesOnAnyNumberOfWorkers) {
  const CScreenCondition condition{handscreen::MacdCross()};
  std::vector<std::uint32_t> handIds;
  const CIdValueArray hand = HandHits(19900101, 20991231, handIds);
  // Without a minimum, two empty lists would agree and the test would prove nothing.
  ASSERT_GT(hand.GetSize(), 20);
  // The number of workers must change neither the hits nor the order of the ids.
  for (const int workers : {1, 2, 3}) {
    CScreenProgress progress;
    const CScreenResult result =
        RunConditionScreen(condition, m_stocks, 19900101, 20991231, nullptr, &progress, workers);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(result.ids, handIds) << workers;
    ExpectSameHits(result.hits, hand);
    // Progress is a zero-based index: twelve stocks end at 11, while the text counts 12 of 12
    // done.
    EXPECT_EQ(progress.maximum.load(), 11);
    EXPECT_EQ(progress.position.load(), 11);
    EXPECT_EQ(progress.Text(), ScreenProgressText(12, 12, static_cast<int>(handIds.size())));
  }
}

TEST_F(ConditionScreenTest, ACombinationListsEachStockAndBarOnce) {
  CIndConditionGroup either;
  either.m_bAllMustHold = 0;
  // The same condition twice, joined by "or", is met twice on each matching bar, so a run that
  // simply appended hits would list them double.
  either.m_arrConditions = {handscreen::MacdCross(), handscreen::MacdCross()};
  std::vector<std::uint32_t> handIds;
  const CIdValueArray hand = HandHits(20000101, 20991231, handIds);
  const CScreenResult result =
      RunConditionScreen(CScreenCondition{either}, m_stocks, 20000101, 20991231, nullptr, nullptr, 2);
  EXPECT_EQ(result.ids, handIds);
  ExpectSameHits(result.hits, hand);
}

TEST_F(ConditionScreenTest, AllOfThreeConditionsGiveTheBarsWhereTheHandLoopFindsAllThree) {
  std::vector<std::uint32_t> handIds;
  // The last argument makes the hand loop ask for all three conditions instead of the single
  // cross.
  const CIdValueArray hand = HandHits(19900101, 20991231, handIds, true);
  ASSERT_GT(hand.GetSize(), 3);
  const CScreenResult result = RunConditionScreen(CScreenCondition{handscreen::Combination()}, m_stocks, 19900101,
                                                  20991231, nullptr, nullptr, 2);
  EXPECT_EQ(result.ids, handIds);
  ExpectSameHits(result.hits, hand);
}

TEST_F(ConditionScreenTest, NullAndEmptySourcesAndAStop) {
  const CScreenCondition condition{handscreen::MacdCross()};
  // With no stocks there is nothing left undone, so the run counts as complete.
  const CScreenResult none = RunConditionScreen(condition, {}, 0, 0);
  EXPECT_TRUE(none.complete);
  EXPECT_TRUE(none.ids.empty());
  EXPECT_EQ(none.hits.GetSize(), 0);

  // A null entry is passed over without progress.
  CScreenProgress progress;
  const std::vector<CGoods*> withNull = {m_stocks[0], nullptr};
  EXPECT_TRUE(RunConditionScreen(condition, withNull, 19900101, 20991231, nullptr, &progress).complete);
  EXPECT_EQ(progress.position.load(), 0);

  // The flag is set before the run begins, so no stock is selected and the result is marked
  // incomplete.
  const std::atomic<bool> stop{true};
  const CScreenResult stopped = RunConditionScreen(condition, m_stocks, 19900101, 20991231, &stop, nullptr, 2);
  EXPECT_FALSE(stopped.complete);
  EXPECT_TRUE(stopped.ids.empty());
}

TEST(ScreeningHits, LoadingInsertsIntoTheRecordsPresent) {
  CBuffer b;
  WriteScreeningResults(
      b, {{600000, 0, 20240102, 20240102, 0}, {1, 1, 20240103, 20240105, 86.5}, {600000, 0, 20240102, 20240102, 0}});
  b.readMode = true;
  CIdValueArray hits;
  // Same id and key as the second record in the buffer, but with flag 0 instead of 1, which shows
  // below whose record survives.
  hits.InsertSorted({1, 0, 20240103, 20240103, 0});
  ReadScreeningHits(b, hits);
  // Three records are read, but the two of 600000 are equal and the one of id 1 is already
  // present, so only one is added.
  ASSERT_EQ(hits.GetSize(), 2);
  EXPECT_EQ(hits[0].id, 1u);
  EXPECT_EQ(hits[0].flag, 0);  // the one present stays
  EXPECT_EQ(hits[1].id, 600000u);
}

}  // namespace
