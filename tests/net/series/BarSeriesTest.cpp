/*
 * Runs the bar series of one security against cache files in a temporary folder: the request bytes
 * they send, their updates from the quote, and the range and merge queries on top. A series reads
 * its base bars when GetSeries makes it, so caches, clocks and profile settings have to be in
 * place before that call. Release gives the series back and can save its bars to the cache. The
 * fixture installs process-wide state and takes it down again; the last two tests work on plain
 * arrays without it.
 */
#include "net/series/BarSeries.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/streams/Buffer.h"
#include "core/streams/CompactNumber.h"
#include "net/series/Feeders.h"
#include "net/series/MinuteDecoders.h"
#include "net/series/SeriesKinds.h"
#include "platform/sys/Profile.h"
#include "tests/support/TestEnvironment.h"

namespace {

using quotarium::test::TempDir;

// A flat bar, with all four prices equal, so that a test has just one price and one volume to
// follow.
CBarRecord SeriesBar(std::uint32_t time, std::uint32_t close, std::int64_t volume) {
  CBarRecord b;
  b.time = time;
  b.open = b.high = b.low = b.close = close;
  b.volume = CompactNumber(volume).GetWord();
  return b;
}

// Little-endian reads. The top byte is widened before its shift, since a value of 0x80 or more
// shifted by 24 would not fit an int.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

class BarSeriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    caches.SetFolder(dir.str());
    ASSERT_EQ(caches.OpenAll(), 0);
    // The global pointer refers to a member of this fixture, so TearDown has to clear it before
    // the member is destroyed.
    SetQuoteCaches(&caches);
    RegisterSeriesKinds();
    // Both clocks name the same day, which decides what counts as today's bar in the tests.
    GetMarketClock().marketDate = 20110110;
    GlobalClock().date = 20110110;
    goods.market = kMarketShanghai;
    goods.code = 600000;
    goods.lastClose = 10000;
    // Some tests change these two settings, so they are put back to 1 before each test.
    WriteProfileInt("System", "MultiMin", 1);
    WriteProfileInt("System", "MultiDay", 1);
  }
  void TearDown() override {
    // Comes first, while the caches are still installed, because releasing a series can write to
    // them.
    goods.ReleaseAllSeries();
    SetQuoteCaches(nullptr);
    // The counter is 16 bits wide so that it can reach 256 and end the loop.
    for (std::uint16_t k = 0; k < 256; ++k) SetSeriesFactory(k, nullptr);
    GetMarketClock().marketDate = 0;
  }

  // Members are destroyed in reverse order, so the folder outlives the caches whose files lie in
  // it.
  TempDir dir;
  CQuoteCaches caches;
  CGoods goods;
};

TEST_F(BarSeriesTest, DayRequestCarriesTheHeldRange) {
  // The last bar has the market date set in SetUp. It is held and shown, but the request leaves it
  // out because it can still change.
  const std::vector<CBarRecord> days = {SeriesBar(20110104, 1000, 5), SeriesBar(20110105, 1010, 6),
                                        SeriesBar(20110106, 1020, 7), SeriesBar(20110110, 1030, 8)};
  ASSERT_EQ(caches.day.WriteRun(600000, days.data(), days.size(), 0, false), 0);
  auto* series = dynamic_cast<CBarSeries*>(goods.GetSeries(4, 1, 0, 1));
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->Base().size(), 4u);
  EXPECT_EQ(series->count, 4);
  CBuffer body;
  ASSERT_TRUE(series->WriteRequest(body));
  // 4 bytes of code, three 16-bit fields, four 32-bit fields and one check byte: 4 + 6 + 16 + 1 =
  // 27.
  ASSERT_EQ(body.GetSize(), 27u);
  const std::uint8_t* p = body.GetData();
  EXPECT_EQ(U32(p), 600000u);
  EXPECT_EQ(U16(p + 4), 4);
  EXPECT_EQ(U16(p + 6), 1);
  EXPECT_EQ(U16(p + 8), 1);
  EXPECT_EQ(U32(p + 10), 0u);
  EXPECT_EQ(U32(p + 14), 3u);  // today's bar is not counted
  EXPECT_EQ(U32(p + 18), 20110104u);
  EXPECT_EQ(U32(p + 22), 20110106u);
  // The sum of the three finished days' checksums, cut to its low eight bits.
  EXPECT_EQ(p[26], static_cast<std::uint8_t>(BarRecordChecksum(days[0]) + BarRecordChecksum(days[1]) + BarRecordChecksum(days[2])));
  series->Release();

  // No key, or a custom index: nothing to send.
  auto* quiet = dynamic_cast<CBarSeries*>(goods.GetSeries(4, 1, 0, 0));
  CBuffer none;
  EXPECT_FALSE(quiet->WriteRequest(none));
  quiet->Release();
}

TEST_F(BarSeriesTest, MinuteRequestsAskForTheirBaseAndUseItsFile) {
  // A period of −1 takes its length from the MultiMin setting, and a setting of 0 counts as 1. In
  // these cases the base is the longest of 1, 5 and 30 minutes that divides the length: 15 and 10
  // use 5, 60 and 90 use 30, and 7 is left with 1.
  struct Case {
    std::int16_t period;
    int multiMin;
    std::uint16_t written, baseCode;
    BarCacheFile file;
  } cases[] = {
      {15, 1, 15, 3, BarCacheFile::kMin5}, {60, 1, 60, 4, BarCacheFile::kMin30}, {7, 1, 7, 2, BarCacheFile::kMin1},
      {1, 1, 1, 2, BarCacheFile::kMin1},   {-1, 10, 10, 3, BarCacheFile::kMin5}, {-1, 90, 90, 4, BarCacheFile::kMin30},
      {-1, 0, 1, 2, BarCacheFile::kMin1},
  };
  for (const Case& c : cases) {
    WriteProfileInt("System", "MultiMin", c.multiMin);
    auto* series = dynamic_cast<CBarSeries*>(goods.GetSeries(3, c.period, 0, 1));
    CBuffer body;
    ASSERT_TRUE(series->WriteRequest(body));
    EXPECT_EQ(U16(body.GetData(6)), c.written) << c.period;
    EXPECT_EQ(series->GetBaseCode(), c.baseCode) << c.period;
    EXPECT_EQ(series->GetCacheFile(), c.file) << c.period;
    series->Release();
  }
  WriteProfileInt("System", "MultiDay", -4);
  auto* nDays = dynamic_cast<CBarSeries*>(goods.GetSeries(4, -1, 0, 1));
  CBuffer body;
  ASSERT_TRUE(nDays->WriteRequest(body));
  // The period goes out as −1 in 16 bits, and the number of days follows without its sign: −4 is
  // sent as 4, so the direction of counting stays on this side.
  EXPECT_EQ(U16(body.GetData(6)), 0xFFFF);
  EXPECT_EQ(U16(body.GetData(8)), 4);
  nDays->Release();
}

TEST_F(BarSeriesTest, TodayBarUpdatesByDifferenceAndANewDateRebuilds) {
  const std::vector<CBarRecord> days = {SeriesBar(20110103, 1000, 5), SeriesBar(20110104, 1010, 6)};
  ASSERT_EQ(caches.day.WriteRun(600000, days.data(), days.size(), 0, false), 0);
  GlobalClock().date = 20110104;
  GetMarketClock().marketDate = 20110104;
  goods.last = 1050;
  goods.volume = CompactNumber(900);
  auto* week = dynamic_cast<CBarSeries*>(goods.GetSeries(4, 2, 0, 1));
  ASSERT_EQ(week->Display().size(), 1u);
  // The cached bar of 01-04 had a volume of 6. The quote's 9 lots replace it; they are not added
  // to it.
  EXPECT_DOUBLE_EQ(week->Display()[0].volume, 5 + 9);  // today's bar from the quote: 900 shares
  goods.volume = CompactNumber(1500);
  UpdateDayBars(goods, true);
  ASSERT_EQ(week->Display().size(), 1u);
  EXPECT_DOUBLE_EQ(week->Display()[0].volume, 5 + 15);
  EXPECT_EQ(week->updateCount, 1);
  // The next market day is a new base bar: the week is rebuilt with it.
  GetMarketClock().marketDate = 20110105;
  UpdateDayBars(goods, true);
  ASSERT_EQ(week->Display().size(), 1u);
  // The quote still says 1500 shares, so the new day's bar also gets 15. 01-05 lies in the same
  // week, which is why there is still one bar.
  EXPECT_DOUBLE_EQ(week->Display()[0].volume, 5 + 15 + 15);
  EXPECT_EQ(week->Base().size(), 3u);
  week->Release();  // saved: the day cache now holds the three days
  std::vector<CBarRecord> held;
  std::uint32_t user = 0;
  ASSERT_EQ(caches.day.Load(600000, held, user), 0);
  EXPECT_EQ(held.size(), 3u);
}

TEST_F(BarSeriesTest, WithoutADaySeriesTodayGoesToTheCache) {
  goods.last = 1050;
  goods.volume = CompactNumber(900);
  UpdateDayBars(goods, false);
  std::vector<CBarRecord> held;
  std::uint32_t user = 0;
  // Without the flag nothing is written, and loading a code that has no bars returns −1.
  EXPECT_EQ(caches.day.Load(600000, held, user), -1);
  UpdateDayBars(goods, true);
  ASSERT_EQ(caches.day.Load(600000, held, user), 0);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].time, 20110110u);
  EXPECT_EQ(held[0].close, 1050u);
}

// The volume is 64 bits wide, so shares times price is worked out in 64 bits before it is packed.
CHistoryMinuteRecord Minute(std::uint16_t time, std::uint32_t price, std::int64_t shares) {
  CHistoryMinuteRecord r;
  r.time = time;
  r.open = r.high = r.low = r.close = price;
  r.volume = CompactNumber(shares).GetWord();
  r.amount = CompactNumber(shares * price).GetWord();
  return r;
}

TEST_F(BarSeriesTest, HistoryMinutesEndingAt1450FillFlatBarsTo1500) {
  std::vector<CHistoryMinuteRecord> records;
  // Counts in hhmm and skips 1360 to 1399, which are no minutes. Each price ends in its minute, so
  // 14:50 closes at 10050.
  for (std::uint16_t t = 1300; t <= 1450; ++t) {
    if (t % 100 < 60) records.push_back(Minute(t, 10000 + t % 100, 100));
  }
  // Moves the 13:00 record to the first minute of the day. The minutes from 09:32 to 11:30 are
  // then missing and have to be filled.
  records.front().time = 931;
  FeedSeries(goods, records);
  std::vector<CBarRecord> held;
  std::uint32_t user = 0;
  ASSERT_EQ(caches.min1.Load(600000, held, user), 0);
  ASSERT_FALSE(held.empty());
  EXPECT_EQ(held.front().time, 1101100931u);
  EXPECT_EQ(held.back().time, 1101101500u);
  EXPECT_EQ(held.back().close, 10050u);
  EXPECT_EQ(held.back().volume, 0u);
  EXPECT_EQ(held[held.size() - 2].time, 1101101459u);
  EXPECT_EQ(held[held.size() - 2].close, 10050u);
  // 120 minutes from 09:31 to 11:30 and 120 from 13:01 to 15:00. The coarser caches follow from
  // this: 240 / 5 = 48 and 240 / 30 = 8.
  EXPECT_EQ(held.size(), 240u);
  // The five- and thirty-minute caches are fed as well, at their own resolutions.
  ASSERT_EQ(caches.min5.Load(600000, held, user), 0);
  EXPECT_EQ(held.size(), 48u);
  EXPECT_EQ(held.back().time, 1101101500u);
  EXPECT_EQ(held.back().close, 10050u);
  // The third bar from the end is the last with real trading: five minutes of 100 shares make 500
  // shares, or 5 lots.
  EXPECT_EQ(CompactNumber().SetWord(held[held.size() - 3].volume).GetValue(), 5);  // 14:46-14:50, lots
  ASSERT_EQ(caches.min30.Load(600000, held, user), 0);
  EXPECT_EQ(held.size(), 8u);
}

TEST_F(BarSeriesTest, AddedBarsReplaceTheirTimesAndTempSeriesAdjust) {
  const std::vector<CBarRecord> days = {SeriesBar(20110103, 2000, 5), SeriesBar(20110104, 2000, 6),
                                        SeriesBar(20110105, 1000, 12)};
  AddBars(goods, 0, days, false);
  // The same date again: the bar is replaced, so its volume is 14 and not 26, and there are still
  // three bars.
  AddBars(goods, 0, {SeriesBar(20110105, 1000, 14)}, false);
  std::vector<CBarRecord> held;
  std::uint32_t user = 0;
  ASSERT_EQ(caches.day.Load(600000, held, user), 0);
  ASSERT_EQ(held.size(), 3u);
  EXPECT_EQ(CompactNumber().SetWord(held[2].volume).GetValue(), 14);

  FhspRecord bonus;
  bonus.id = 600000;
  bonus.date = 20110105;
  bonus.bonus = 10000000;
  FhspTable().Add(bonus);
  goods.last = 1000;
  std::unique_ptr<CBarSeries> series;
  int first = -1, last = -1;
  ASSERT_EQ(GetBarRange(goods, 4, 1, 20110104, 20110105, series, first, last), 1);
  // Both ends are indices into the display bars and both are included.
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  EXPECT_EQ(series->subKey, 2);
  EXPECT_NEAR(series->Display()[1].close, 1.0, 1e-6);  // forward-adjusted
  EXPECT_EQ(GetBarRange(goods, 13, 1, 0, 0, series, first, last), 0);
  auto weeks = GetMergedBars(goods, nullptr, 0, 4, 0, 0, 4, 2);
  ASSERT_EQ(weeks.size(), 2u);  // today's bar from the quote opens the second week
  // The days before the bonus date count double, 10 + 12, and 01-05 itself counts as it is, 14,
  // which makes 36.
  EXPECT_NEAR(weeks[0].volume, 5 * 2 + 6 * 2 + 14, 1e-5);
}

TEST(BarRange, OneSearchForEveryBarType) {
  std::vector<CKLineBar> minutes(3);
  minutes[0].time = 2401020935;
  minutes[1].time = 2401021500;
  minutes[2].time = 2401030935;
  int first = -1, last = -1;
  // The limits are full dates while the bars hold yymmddhhmm, so 20240102 has to match both 09:35
  // and 15:00 of that day.
  EXPECT_EQ(GetBarRange(minutes.data(), 3, 3, 20240102, 20240102, first, last), 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
  // An end date of 0 sets no upper limit.
  EXPECT_EQ(GetBarRange(minutes.data(), 3, 3, 20240103, 0, first, last), 1);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 2);
  // When nothing matches, both indices are 0, which is also a valid index, so a caller has to test
  // the return value.
  EXPECT_EQ(GetBarRange(minutes.data(), 3, 3, 20240104, 0, first, last), 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
}

TEST(LocalRecords, LayoutAndCopyWithinCapacity) {
  CLocalBarRecord r{};
  r.date = 0x01020304;
  r.amount = 0x1112131415161718;
  r.volume = 0x2122232425262728;
  r.trades = 0x31323334;
  // Amount starts at offset 20, which is not a multiple of 8, so the layout holds only while the
  // struct is packed without alignment gaps.
  std::uint8_t bytes[40];
  std::memcpy(bytes, &r, 40);
  EXPECT_EQ(bytes[0], 0x04);
  EXPECT_EQ(bytes[20], 0x18);  // amount before volume
  EXPECT_EQ(bytes[28], 0x28);
  EXPECT_EQ(bytes[36], 0x34);

  std::vector<CLocalBarRecord> records(400);
  // Stepping by 100 gives values such as 20101301, which is no date; the copy needs just rising
  // numbers.
  for (std::uint32_t i = 0; i < 400; ++i) records[i].date = 20101001 + i * 100;  // runs across the year end
  CLocalBarRecord out[50];
  // All 400 records match, but the capacity stops the copy at the oldest 50.
  EXPECT_EQ(CopyLocalRecords(records, out, 50, 20101001, 20991231), 50u);
  EXPECT_EQ(out[49].date, records[49].date);
  // Both limits are included: 20101101, 20101201 and 20101301.
  EXPECT_EQ(CopyLocalRecords(records, out, 50, 20101101, 20101301), 3u);
  EXPECT_EQ(CopyLocalRecords(records, out, 50, 30000000, 0xFFFFFFFF), 0u);
  EXPECT_EQ(CopyLocalRecords({}, out, 50, 0, 0xFFFFFFFF), 0u);
}

}  // namespace
