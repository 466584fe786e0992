/*
 * Checks the set of cache files that hold quotes: which file serves a requested bar resolution,
 * and how stored runs become bar arrays and tick buffers. Bars are written raw through WriteRun
 * and filtered, rounded, sorted and cut to a window only when LoadBarsFromCache reads them. For
 * ticks the run's user word is the position of its first record. One test covers the process-wide
 * record of which stocks had fetched bars stored, which readers follow by number.
 */
#include "net/cache/QuoteCaches.h"

#include <gtest/gtest.h>

#include "core/streams/CompactNumber.h"
#include "tests/support/TestEnvironment.h"

namespace {

using quotarium::test::TempDir;

// All four prices are the close, and the volume is stored as the word of a compact number, not as
// a plain integer.
CBarRecord Bar(std::uint32_t time, std::uint32_t close, std::int64_t volume) {
  CBarRecord b;
  b.time = time;
  b.open = b.high = b.low = b.close = close;
  b.volume = CompactNumber(volume).GetWord();
  return b;
}

TEST(QuoteCaches, FileByRequestedResolution) {
  struct Case {
    int kind, minutes;
    BarCacheFile file;
  } cases[] = {
      {4, 1, BarCacheFile::kDay},   {3, 15, BarCacheFile::kMin5}, {3, 60, BarCacheFile::kMin30},
      {3, 7, BarCacheFile::kMin1},  {3, 0, BarCacheFile::kMin1},  {3, 30, BarCacheFile::kMin30},
      {3, 5, BarCacheFile::kMin5},  {3, 1, BarCacheFile::kMin1},  {2, 0, BarCacheFile::kNone},
  };
  // Kind 4 takes the day file whatever the minutes. Kind 3 takes the coarsest file whose bars add
  // up to the request: 60 is made of 30s, 15 of 5s, and 7 only of single minutes. Zero minutes
  // fall back to the one-minute file.
  for (const Case& c : cases) EXPECT_EQ(ChooseBarCacheFile(c.kind, c.minutes), c.file) << c.kind << " " << c.minutes;
  // With 240 minutes the windows are 9 * 240 = 2160, 24 * 48 = 1152 and 299 * 8 = 2392 bars. The 0
  // of the day file means no limit.
  EXPECT_EQ(BarCacheWindow(BarCacheFile::kMin1, 240), 2160u);
  EXPECT_EQ(BarCacheWindow(BarCacheFile::kMin5, 240), 1152u);
  EXPECT_EQ(BarCacheWindow(BarCacheFile::kMin30, 240), 2392u);
  EXPECT_EQ(BarCacheWindow(BarCacheFile::kDay, 240), 0u);
}

TEST(QuoteCaches, RecordsPerPageOfTheNineFiles) {
  TempDir dir;
  CQuoteCaches caches;
  caches.SetFolder(dir.str());
  ASSERT_EQ(caches.OpenAll(), 0);
  const CDiskCache* files[] = {&caches.day,   &caches.min1,    &caches.min5,      &caches.min30,  &caches.order,
                               &caches.trade, &caches.bargain, &caches.partOrder, &caches.minute3};
  // The figures stand in the order of the pointers above and follow from the size of each record.
  const unsigned expected[] = {81, 81, 81, 81, 545, 430, 481, 511, 32};
  for (std::size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(files[i]->GetRecordsPerPage(), expected[i]) << i;
}

TEST(QuoteCaches, BarWindowAndFilters) {
  TempDir dir;
  CQuoteCaches caches;
  caches.SetFolder(dir.str());
  ASSERT_EQ(caches.OpenAll(), 0);
  std::vector<CBarRecord> minutes;
  for (std::uint32_t i = 0; i < 5000; ++i) minutes.push_back(Bar(1101010000 + i, 1000, 5));
  ASSERT_EQ(caches.min1.WriteRun(600000, minutes.data(), minutes.size(), 0, false), 0);
  CBarArray bars;
  ASSERT_EQ(LoadBarsFromCache(caches.min1, 600000, BarCacheWindow(BarCacheFile::kMin1, 240), 1112312400, 1, bars), 0);
  ASSERT_EQ(bars.size(), 2160u);
  // The window keeps the newest bars, so the first one left is number 5000 - 2160 = 2840.
  EXPECT_EQ(bars.Bars().front().time, 1101010000u + 5000 - 2160);

  // After the market date, without close, without volume (but for the two fund ranges), and a
  // two-decimal price rounded.
  const std::vector<CBarRecord> days = {Bar(20110103, 1234, 10), Bar(20110104, 0, 10), Bar(20110105, 1000, 0),
                                        Bar(20110106, 1000, 10), Bar(20110107, 1000, 10)};
  for (SecurityId id : {600000u, 1160001u, 519999u}) {
    ASSERT_EQ(caches.day.WriteRun(id, days.data(), days.size(), 0, false), 0);
    CBarArray held;
    ASSERT_EQ(LoadBarsFromCache(caches.day, id, 0, 20110106, 10, held), 0);
    const bool fund = id != 600000;
    // The bar of the 4th has no close and the one of the 7th lies after the date, so both are
    // dropped for every id. The one of the 5th has no volume and stays only for the two funds,
    // which makes 3 bars against 2.
    ASSERT_EQ(held.size(), fund ? 3u : 2u) << id;
    // The step of 10 rounds 1234 to 1230; a step of 1, as in the other calls, leaves prices
    // unchanged.
    EXPECT_EQ(held.Bars()[0].close, 1230u);
    EXPECT_EQ(held.Bars().back().time, 20110106u);
  }
}

// A run out of time order comes back in order with the first bar of each time; into an array
// that holds bars already, the held times stay as they are.
TEST(QuoteCaches, BarsOutOfOrderAndIntoHeldBars) {
  TempDir dir;
  CQuoteCaches caches;
  caches.SetFolder(dir.str());
  ASSERT_EQ(caches.OpenAll(), 0);
  const std::vector<CBarRecord> days = {Bar(20110105, 1050, 10), Bar(20110103, 1030, 10), Bar(20110105, 9999, 10),
                                        Bar(20110104, 1040, 10)};
  ASSERT_EQ(caches.day.WriteRun(600000, days.data(), days.size(), 0, false), 0);
  CBarArray bars;
  ASSERT_EQ(LoadBarsFromCache(caches.day, 600000, 0, 20991231, 1, bars), 0);
  // The 5th is stored twice; 1050 came first and stays, and 9999 is dropped.
  ASSERT_EQ(bars.size(), 3u);
  const std::uint32_t times[] = {20110103, 20110104, 20110105}, closes[] = {1030, 1040, 1050};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(bars.Bars()[i].time, times[i]) << i;
    EXPECT_EQ(bars.Bars()[i].close, closes[i]) << i;
  }

  CBarArray held;
  held.InsertSorted(Bar(20110104, 7777, 10));
  ASSERT_EQ(LoadBarsFromCache(caches.day, 600000, 0, 20991231, 1, held), 0);
  ASSERT_EQ(held.size(), 3u);
  // The bar already held for the 4th wins over the stored 1040, while the 3rd and the 5th are
  // added around it.
  EXPECT_EQ(held.Bars()[1].close, 7777u);
  EXPECT_EQ(held.Bars()[2].close, 1050u);
}

// The stores of fetched bars since a number: the stocks of those kept, or all when more were
// stored than are kept.
TEST(QuoteCaches, FetchedBarsStoredSinceANumber) {
  // The number counts for the whole process, so the test starts from the current one instead of 0.
  std::uint64_t since = LastFetchedBarsStored();
  bool all = true;
  EXPECT_TRUE(FetchedBarsStoredSince(since, all).empty());
  EXPECT_FALSE(all);
  NoteFetchedBarsStored(600000);
  NoteFetchedBarsStored(1000001);
  // The call moves since forward to the last store it has seen, so the old value is kept for the
  // comparison.
  const std::uint64_t before = since;
  EXPECT_EQ(FetchedBarsStoredSince(since, all), (std::vector<SecurityId>{600000, 1000001}));
  EXPECT_FALSE(all);
  EXPECT_EQ(since, before + 2);
  EXPECT_TRUE(FetchedBarsStoredSince(since, all).empty());
  for (SecurityId id = 600000; id < 600300; ++id) NoteFetchedBarsStored(id);
  const std::vector<SecurityId> kept = FetchedBarsStoredSince(since, all);
  EXPECT_TRUE(all) << "300 stores, fewer kept";
  ASSERT_FALSE(kept.empty());
  // When there were too many stores the oldest are given up, and the newest is still in the list.
  EXPECT_EQ(kept.back(), 600299u);
}

TEST(QuoteCaches, TickRunAtItsPositionsAndNewDayClearing) {
  TempDir dir;
  CQuoteCaches caches;
  caches.SetFolder(dir.str());
  ASSERT_EQ(caches.OpenAll(), 0);
  std::vector<COrderRecord> orders(500);
  for (std::uint32_t i = 0; i < 500; ++i) orders[i] = {93000 + i, 0, 1000, i, 0};
  // The user word 1000 is where the run starts within the day.
  ASSERT_EQ(caches.order.WriteRun(600000, orders.data(), orders.size(), 1000, false), 0);
  std::vector<COrderRecord> buffer;
  std::int32_t start = 0, end = 0;
  ASSERT_EQ(LoadTickRun(caches.order, 600000, buffer, start, end), 0);
  EXPECT_EQ(start, 1000);
  EXPECT_EQ(end, 1500);
  // The buffer is indexed by position: 500 records from 1000 on fill 1000 to 1499, and end is one
  // past the last.
  ASSERT_EQ(buffer.size(), 1500u);
  const std::uint32_t lastVolume = buffer[1499].volume;
  EXPECT_EQ(lastVolume, 499u);

  // A stored start beyond what a day holds sizes nothing.
  ASSERT_EQ(caches.order.WriteRun(600001, orders.data(), orders.size(), 0xFFFFFF00u, false), 0);
  // As an unsigned number this start plus 500 wraps round to 244, and as a signed one it is -256,
  // so it must be refused before it is used as a size.
  EXPECT_EQ(LoadTickRun(caches.order, 600001, buffer, start, end), -1);
  EXPECT_TRUE(buffer.empty());

  CTrendRecord trend;
  trend.time = 931;
  trend.price = 1000;
  trend.counts[1] = 7;
  ASSERT_EQ(caches.minute3.WriteRun(600000, &trend, 1, 0, false), 0);
  std::vector<CTrendRecord> trends;
  std::uint32_t user = 0;
  ASSERT_EQ(caches.minute3.Load(600000, trends, user), 0);
  ASSERT_EQ(trends.size(), 1u);
  EXPECT_EQ(trends[0].counts[1], 7u);

  // The day bar is there to show what the clearing leaves alone: the orders and the minute records
  // go, and the daily history stays.
  const CBarRecord day = Bar(20110103, 1000, 10);
  ASSERT_EQ(caches.day.WriteRun(600000, &day, 1, 0, false), 0);
  caches.ClearIntraday();
  EXPECT_EQ(LoadTickRun(caches.order, 600000, buffer, start, end), -1);
  EXPECT_EQ(caches.minute3.Load(600000, trends, user), -1);
  CBarArray held;
  EXPECT_EQ(LoadBarsFromCache(caches.day, 600000, 0, 20991231, 1, held), 0);
  EXPECT_EQ(held.size(), 1u);
}

}  // namespace
