#include "net/series/MinuteFill.h"

#include <gtest/gtest.h>

#include "core/goods/Goods.h"
#include "core/streams/CompactNumber.h"

namespace {

CHistoryMinuteRecord FillMinute(std::uint16_t time, std::uint32_t close, std::int64_t volume) {
  CHistoryMinuteRecord r;
  r.time = time;
  r.open = r.high = r.low = r.close = close;
  r.volume = CompactNumber(volume).GetWord();
  r.averagePrice = close;
  return r;
}

TEST(TrendFill, GapsBeforeAndBetweenRecordsTakeTheLastPrice) {
  CGoods goods;
  goods.market = kMarketShanghai;
  goods.code = 600000;
  goods.lastClose = 9900;
  std::vector<CTrendRecord> trend;
  CTrendFill fill(goods);
  fill.FeedSnapshots(trend, {FillMinute(1015, 10000, 300), FillMinute(1020, 10100, 0), FillMinute(1022, 10200, 200)});
  ASSERT_EQ(trend.size(), 240u);
  // 09:31 .. 10:14 at the previous close without volume.
  EXPECT_EQ(trend[0].time, 931);
  EXPECT_EQ(trend[0].price, 9900u);
  EXPECT_EQ(trend[43].time, 1014);
  EXPECT_EQ(trend[43].price, 9900u);
  EXPECT_EQ(trend[43].volume, 0u);
  EXPECT_EQ(trend[43].secondPrice, 0u);
  EXPECT_EQ(trend[44].time, 1015);
  EXPECT_EQ(trend[44].price, 10000u);
  // A price the record lacks comes from the last price.
  EXPECT_EQ(trend[44].secondPrice, 9900u);
  // The record without volume is skipped: its minute is a gap at 10:15's close.
  EXPECT_EQ(trend[49].time, 1020);
  EXPECT_EQ(trend[49].price, 10000u);
  EXPECT_EQ(trend[49].averagePrice, 10000u);
  EXPECT_EQ(trend[51].price, 10200u);
  // Up to the close at the last price.
  EXPECT_EQ(trend[239].time, 1500);
  EXPECT_EQ(trend[239].price, 10200u);
  EXPECT_EQ(trend[239].volume, 0u);
  EXPECT_EQ(fill.LastFed().time, 1500);

  // Fed again, each minute is replaced, none added.
  fill.FeedSnapshots(trend, {FillMinute(931, 9000, 5)});
  EXPECT_EQ(trend.size(), 240u);
  EXPECT_EQ(trend[0].price, 9000u);
  EXPECT_EQ(trend[239].price, 9000u);
}

}  // namespace
