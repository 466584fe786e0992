/*
 * Checks the minute and bar decoders against replies spelled out as value and width pairs or made
 * by the series encoder. DecodeBits turns such pairs into a bit stream and hands it to a decoder,
 * which fills the test's own vector or day and returns how many records it read. The hand-written
 * replies end in a check byte, so a changed field needs a new check value too. The Hong Kong test
 * needs no stream: it cleans records made in place.
 */
#include <gtest/gtest.h>

#include "core/goods/Goods.h"
#include "net/series/MinuteDecoders.h"
#include "tests/net/series/QuoteTestSupport.h"
#include "tests/net/series/SeriesTestSupport.h"

using quotetest::Bits;
using quotetest::Compose;
using namespace seriestest;

namespace {

// The buffer and the stream live only for this call, so decode has to leave its results in objects
// of the caller.
template <typename Decode>
int DecodeBits(std::initializer_list<Bits> fields, Decode decode) {
  CBuffer b;
  Compose(b, fields);
  CBitStream bits(&b, true);
  return decode(bits);
}

TEST(MinuteDecodersTest, ATrendReplyThatClearsWithoutRecordsEmptiesTheDay) {
  CGoods goods;
  MakeShare(goods);
  std::vector<CTrendRecord> records(2);
  records[1].time = 931;
  // No records and check 0: the two old minutes must go although no new one comes, and 0 is a
  // success here.
  EXPECT_EQ(DecodeBits({{1, 1}, {0b0, 1}, {0, 3}, {0, 8}}, [&](CBitStream& b) { return DecodeTrend(b, &goods, records); }), 0);
  EXPECT_TRUE(records.empty());
}

TEST(MinuteDecodersTest, AnIndexFutureMinuteEndsAfterItsOpenInterest) {
  CGoods goods;
  goods.market = kMarketFutures;
  goods.code = 1012;
  std::vector<CTrendRecord> records;
  // One minute, 571 minutes after 00:00: 3200, average +2, 40 contracts, amount 5000, open
  // interest 1500; no option bits.
  const int r = DecodeBits({{1, 1}, {0b10, 2}, {0, 4}, {0b111, 3}, {571, 16}, {0b0, 1}, {3200 - 256, 16}, {0b0, 1}, {2, 4},
                     {0b0, 1}, {40, 12}, {0b00, 2}, {5000, 16}, {0b0, 1}, {1500, 12}, {100, 8}},
                    [&](CBitStream& b) { return DecodeTrend(b, &goods, records); });
  // The check byte 100 is the low byte of the byte sum over the record's values: 931 gives 166,
  // 3200 gives 140, 3202 gives 142, 40 itself, 5000 gives 155 and 1500 gives 225, together 868 = 3
  // × 256 + 100.
  ASSERT_EQ(r, 1);
  ASSERT_EQ(records.size(), 1u);
  const CTrendRecord& m = records[0];
  EXPECT_EQ(m.time, 931);
  EXPECT_EQ(m.price, 3200u);
  EXPECT_EQ(m.averagePrice, 3202u);
  EXPECT_EQ(m.volume, 40u);
  EXPECT_EQ(m.amount, 5000u);
  EXPECT_EQ(m.trades, 1500u);
  EXPECT_EQ(m.secondPrice, 0u);
  EXPECT_EQ(m.packed1[0], 0u);
}

TEST(MinuteDecodersTest, TheSameMinuteTwiceLeavesTheSecond) {
  CGoods goods;
  MakeShare(goods);
  std::vector<CTrendRecord> records;
  for (const std::uint32_t price : {10000u, 10050u}) {
    CTrendRecord m;
    m.time = 931;
    m.price = price;
    m.averagePrice = price - 3;
    m.volume = CompactNumber(12000).GetWord();
    m.amount = CompactNumber(1200000).GetWord();
    m.trades = 30;
    m.secondPrice = m.thirdPrice = price;
    CBuffer b;
    {
      CBitStream w(&b, false);
      SeriesEncode::TrendOptions o;
      // Without clear the reply merges into the records already there; with it the second pass
      // would start from an empty vector and show nothing about replacing.
      o.clear = false;
      o.hasExtra = true;
      SeriesEncode::Trend(w, {m}, 10, o);
    }
    b.readMode = true;
    CBitStream bits(&b, true);
    ASSERT_EQ(DecodeTrend(bits, &goods, records), 1);
  }
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].price, 10050u);
  EXPECT_EQ(records[0].averagePrice, 10047u);
}

TEST(MinuteDecodersTest, ADayMinuteWithSignZeroHasANegativeAmount) {
  CDayMinutes day;
  // Prices in thousandths; day prices 1000, +5, −3; one minute at 09:31: 1001, second price
  // 1000, 25 shares, sign 0, amount 700.
  const int r = DecodeBits({{0, 1}, {0b0, 1}, {1000 - 256, 16}, {0b0, 1}, {5, 4}, {0b0, 1}, {0b1101, 4}, {0b10, 2}, {0, 4},
                     {0b111, 3}, {571, 16}, {0b0, 1}, {1, 4}, {0b0, 1}, {0, 4}, {0b0, 1}, {25, 12}, {0, 1}, {0b00, 2}, {700, 16},
                     {245, 8}},
                    [&](CBitStream& b) { return DecodeDayMinutes(b, day); });
  // The check 245 covers the minute but not the three day prices: 166 + 236 + 235 + 25 for time,
  // prices and volume, and 607 for −700 packed as 0x1FFFFD44, make 1269 = 4 × 256 + 245.
  ASSERT_EQ(r, 1);
  EXPECT_EQ(day.prices[0], 1000u);
  EXPECT_EQ(day.prices[1], 1005u);
  EXPECT_EQ(day.prices[2], 997u);
  ASSERT_EQ(day.records.size(), 1u);
  EXPECT_EQ(day.records[0].time, 931);
  EXPECT_EQ(day.records[0].price, 1001u);
  EXPECT_EQ(CompactNumber().SetWord(day.records[0].amount).GetValue(), -700);
}

TEST(MinuteDecodersTest, OldHongKongSessionsLoseTheirEarlyAndAfternoonMinutes) {
  // The variant is global state, saved here and put back at the end so that later tests find the
  // old setting.
  const int variant = GetHongKongVariant();
  SetHongKongVariant(1);
  const std::uint16_t times[] = {931, 945, 1000, 1001, 1331, 1359, 1400, 1430, 1431};
  // The earlier date loses 09:31 to 10:00 and 13:31 to 14:30, both ends included, so 10:01 and
  // 14:31 stay; a week later all nine minutes do.
  for (const auto [date, left] : {std::pair{20110301u, std::vector<int>{1001, 1431}},
                                  std::pair{20110308u, std::vector<int>(std::begin(times), std::end(times))}}) {
    std::vector<CDayMinuteRecord> records;
    for (std::uint16_t t : times) records.push_back({t, 1000, 1000, 1, 1});
    CleanHongKongMinutes(MakeSecurityId(kMarketHongKong, 5), date, records);
    std::vector<int> kept;
    for (const CDayMinuteRecord& m : records) kept.push_back(m.time);
    EXPECT_EQ(kept, left) << date;
  }
  SetHongKongVariant(variant);
}

TEST(MinuteDecodersTest, ADayBarWithoutVolumeIsFlat) {
  CGoods goods;
  MakeShare(goods);
  std::vector<CBarRecord> bars;
  // One bar, day 11,311 after 1980-01-01 (verbatim), close 10.00, volume 0, no class sums.
  const int r = DecodeBits({{0b0, 1}, {0, 1}, {0b1111, 4}, {11311, 16}, {0b0, 1}, {1000 - 256, 16}, {0b1111, 4}, {0, 1}, {134, 8}},
                    [&](CBitStream& b) { return DecodeBars(b, &goods, bars, kBarsDay); });
  // Without volume the check takes in the time and a single price: 20101220 gives 335, 10000 gives
  // 55, and 390 − 256 = 134. Open, high and low are not in the stream and take the close.
  ASSERT_EQ(r, 1);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].time, 20101220u);
  EXPECT_EQ(bars[0].open, 10000u);
  EXPECT_EQ(bars[0].high, 10000u);
  EXPECT_EQ(bars[0].low, 10000u);

  CBarRecord b = bars[0];
  b.trades = 77;  // not counted without volume
  b.amount = 5;
  EXPECT_EQ(BarRecordChecksum(b), BarRecordChecksum(bars[0]));
  b.reserved[0] = 0x00010002;  // the two 16-bit values always are
  EXPECT_EQ(BarRecordChecksum(b), static_cast<std::uint8_t>(BarRecordChecksum(bars[0]) + 3));
}

TEST(MinuteDecodersTest, FiveMinuteBarsRestartTheTimeOfDayWithANewDay) {
  CGoods goods;
  MakeShare(goods);
  std::vector<CBarRecord> bars;
  // Day 11,311 at 09:35 (explicit step 575 from 00:00), then the next day (+1) at 09:35 again.
  // Two bars (SmallCount 2).
  const int r2 = DecodeBits({{0b10, 2}, {0, 7}, {0, 1},
                      {0b11110, 5}, {11311, 16}, {1, 1}, {0b11, 2}, {575, 12}, {0b0, 1}, {1000 - 256, 16}, {0b1111, 4}, {0, 1},
                      {0b10, 2}, {1, 1}, {0b11, 2}, {575, 12}, {0b0, 1}, {0, 4}, {0b1111, 4}, {0, 1},
                      {126, 8}},
                     [&](CBitStream& b) { return DecodeBars(b, &goods, bars, kBarsMinute5); });
  ASSERT_EQ(r2, 2);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].time, 1012200935u);
  // The second step of 575 counts from 00:00 again; carried on from 09:35 it would give 1150
  // minutes, 19:10.
  EXPECT_EQ(bars[1].time, 1012210935u);
}

}  // namespace
