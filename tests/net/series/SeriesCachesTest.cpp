/*
 * Opens the quote caches in a temporary folder and checks that the series of one Shanghai stock
 * load from them when fetched and save to them when released. The caches are installed and the
 * series kinds registered before a test asks for a series. Each test fills or edits records,
 * releases the series, and then reads the cache or fetches the series again.
 */
#include <gtest/gtest.h>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "net/cache/QuoteCaches.h"
#include "net/series/MinuteSeries.h"
#include "net/series/SeriesKinds.h"
#include "net/series/TickSeries.h"
#include "tests/support/TestEnvironment.h"

namespace {

using quotarium::test::TempDir;

class SeriesCachesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    caches.SetFolder(dir.str());
    ASSERT_EQ(caches.OpenAll(), 0);
    SetQuoteCaches(&caches);
    RegisterSeriesKinds();
    goods.market = kMarketShanghai;
    goods.code = 600000;
  }
  // The series go first, while the caches they may write to are still installed. The pointer is
  // cleared before the caches member is destroyed, and the factories are emptied so that no kind
  // stays registered.
  void TearDown() override {
    goods.ReleaseAllSeries();
    SetQuoteCaches(nullptr);
    for (std::uint16_t k = 0; k < 256; ++k) SetSeriesFactory(k, nullptr);
  }

  // Declared first so that it is destroyed last: the folder outlives the caches opened in it.
  TempDir dir;
  CQuoteCaches caches;
  CGoods goods;
};

TEST_F(SeriesCachesTest, OrdersComeBackAtTheirPositionsAndAreSavedOnRelease) {
  std::vector<COrderRecord> orders(500);
  for (std::uint32_t i = 0; i < 500; ++i) orders[i] = {93000 + i, 0, 1000, i, 0};
  // 500 orders from position 1000 fill 1000 to 1499, so end, which is exclusive, is 1500.
  ASSERT_EQ(caches.order.WriteRun(600000, orders.data(), orders.size(), 1000, false), 0);
  auto* series = dynamic_cast<COrderSeries*>(goods.GetSeries(14, 0, 0, 1));
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->store.start, 1000);
  EXPECT_EQ(series->store.end, 1500);
  EXPECT_EQ(series->store.total, 1500);
  ASSERT_NE(series->Record(1499), nullptr);
  const std::uint32_t volume = series->Record(1499)->volume;
  EXPECT_EQ(volume, 499u);
  // A series that received nothing does not write; one that did writes its window.
  series->store.start = 1200;
  series->Release();
  std::vector<COrderRecord> held;
  std::uint32_t first = 0;
  ASSERT_EQ(caches.order.Load(600000, held, first), 0);
  EXPECT_EQ(first, 1000u);
  series = dynamic_cast<COrderSeries*>(goods.GetSeries(14, 0, 0, 1));
  series->store.start = 1200;
  // With start at 1200 the window holds 1500 - 1200 = 300 records, the size expected below.
  series->changed = 1;
  series->Release();
  ASSERT_EQ(caches.order.Load(600000, held, first), 0);
  EXPECT_EQ(first, 1200u);
  EXPECT_EQ(held.size(), 300u);

  // After the start-of-day clearing nothing loads.
  caches.ClearIntraday();
  series = dynamic_cast<COrderSeries*>(goods.GetSeries(14, 0, 0, 1));
  EXPECT_EQ(series->store.end, 0);
  series->Release();
}

TEST_F(SeriesCachesTest, TodaysTrendIsKeptInMinute3) {
  auto* trend = dynamic_cast<CMinuteSeries*>(goods.GetSeries(2, 0, 0, 1));
  ASSERT_NE(trend, nullptr);
  EXPECT_EQ(trend->count, 240);
  trend->records.resize(3);
  for (std::uint16_t i = 0; i < 3; ++i) trend->records[i].time = static_cast<std::uint16_t>(931 + i);
  // Set by hand in place of a reply; Release then saves the three minutes 931 to 933.
  trend->changed = 1;
  trend->Release();
  trend = dynamic_cast<CMinuteSeries*>(goods.GetSeries(2, 0, 0, 1));
  ASSERT_EQ(trend->records.size(), 3u);
  EXPECT_EQ(trend->records[2].time, 933);
  trend->Release();
}

}  // namespace
