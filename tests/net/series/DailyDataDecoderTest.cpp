// Daily-data messages, dates and small counts written out bit by bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "core/goods/Goods.h"
#include "net/series/DailyDataDecoder.h"
#include "tests/net/series/QuoteTestSupport.h"

using quotetest::Bits;
using quotetest::Compose;
using quotetest::WordSum;

TEST(DecodeDate, DayNumbers) {
  CBuffer b;
  // Dates are day counts from 1980-01-01, so 11280 is 2010-11-19. The prefix 1111 is followed by
  // the whole count in 16 bits. The shorter codes stand for small counts: 0 is day 1, 1100 is day
  // 2, and 1101 with four zero bits is day 4.
  Compose(b, {{0b1111, 4}, {11280, 16}, {0b0, 1}, {0b1100, 4}, {0b1101, 4}, {0, 4}});
  CBitStream bits(&b, true);
  EXPECT_EQ(DecodeDate(bits), 20101119u);
  EXPECT_EQ(DecodeDate(bits), 19800102u);
  EXPECT_EQ(DecodeDate(bits), 19800103u);
  EXPECT_EQ(DecodeDate(bits), 19800105u);
}

TEST(DecodeSmallCount, Bands) {
  CBuffer b;
  // Each band starts where the one before it ends: 0 is 1, 10 adds 2 to seven bits and so reaches
  // 129, and 110 starts at 130. The prefix 1111 gives the value itself in 32 bits.
  Compose(b, {{0b0, 1}, {0b10, 2}, {127, 7}, {0b110, 3}, {0, 12}, {0b1111, 4}, {77, 32}});
  CBitStream bits(&b, true);
  EXPECT_EQ(DecodeSmallCount(bits), 1);
  EXPECT_EQ(DecodeSmallCount(bits), 129);
  EXPECT_EQ(DecodeSmallCount(bits), 130);
  EXPECT_EQ(DecodeSmallCount(bits), 77);
}

namespace {

// The short message with m = 10: float shares 1,000, total 1,500, date 1980-01-02, five prices
// around the last close, the three 5-day values.
std::vector<Bits> ShortMessage(std::uint8_t check, bool level2) {
  // Each pair is a value and its width in bits. Prices are coded against r, the last close divided
  // by m: 10000 / 10 = 1000. The check byte has to stay last, because the long-message tests
  // remove it and append their own.
  return {{1, 1},      {level2 ? 1u : 0u, 1},
          {0b00, 2},   {1000, 16},  // float shares
          {0b00, 2},   {500, 16},   // total shares on float shares
          {0b0, 1},                 // date: DayNumber 1
          {0b0, 1},    {1, 4},      // [10] r + 1
          {0b0, 1},    {0, 4},      // [11] r
          {0b0, 1},    {0xF, 4},    // [12] r − 1
          {0b1111, 4}, {1100, 32},  // [8] verbatim
          {0b1111, 4}, {900, 32},   // [9]
          {0b110, 3},  {42, 12},    // [509]
          {0b00, 2},   {7, 16},     // [508]
          {0b00, 2},   {0xFFFF, 16},  // [510] −1
          {check, 8}};
}

// The check covers the decoded values, not the bits sent: total shares count as 1500 although 500
// is on the wire, and prices count before they are multiplied by m. The scale and level bits are
// left out.
std::uint8_t ShortSum() {
  unsigned s = 0;
  for (std::int64_t v : {1000, 1500, 42, 7, -1}) s += WordSum(CompactNumber(v).GetWord());
  s += WordSum(19800102);
  for (std::uint32_t p : {1001u, 1000u, 999u, 1100u, 900u}) s += WordSum(p);
  return static_cast<std::uint8_t>(s);
}

}  // namespace

TEST(DailyData, ShortMessageWritesTheRecord) {
  CGoods g;
  g.market = kMarketShanghai;
  g.code = 600000;
  g.lastClose = 10000;
  CBuffer b;
  Compose(b, ShortMessage(ShortSum(), false));
  CBitStream bits(&b, true);
  ASSERT_EQ(DecodeDailyDataShort(bits, &g), 0);
  EXPECT_EQ(g.levelFlag, 1);
  EXPECT_EQ(g.floatShares.GetValue(), 1000);
  EXPECT_EQ(g.totalShares.GetValue(), 1500);
  EXPECT_EQ(g.reserved2, 19800102u);
  // Coded as r + 1 = 1001 and stored times m, which gives 10010.
  EXPECT_EQ(g.refCloses[0], 10010u);
  EXPECT_EQ(g.refCloses[2], 9990u);
  EXPECT_EQ(g.limitUp, 11000u);
  EXPECT_EQ(g.limitDown, 9000u);
  EXPECT_EQ(g.avgVolume5.GetValue(), 42);
  EXPECT_EQ(g.mainNetBuy4.GetValue(), -1);
}

TEST(DailyData, WrongCheckByteOrShortStreamLeavesTheRecord) {
  CGoods g;
  g.lastClose = 10000;
  CBuffer b;
  Compose(b, ShortMessage(static_cast<std::uint8_t>(ShortSum() + 1), true));
  CBitStream bits(&b, true);
  EXPECT_EQ(DecodeDailyDataShort(bits, &g), -5);
  // The level flag is stored as soon as it is read, so it changes even though the check fails. The
  // other fields wait for the check byte.
  EXPECT_EQ(g.levelFlag, 2);
  EXPECT_EQ(g.limitUp, 0u);
  CBuffer cut;
  Compose(cut, ShortMessage(ShortSum(), false));
  cut.RemoveTail(8);
  CBitStream c(&cut, true);
  EXPECT_EQ(DecodeDailyDataShort(c, &g), -2);
  EXPECT_EQ(g.floatShares.GetValue(), 0);
  // This stream has already run out, yet the result is −1 and not −2: the missing record is
  // noticed before any bit is read.
  EXPECT_EQ(DecodeDailyDataShort(c, nullptr), -1);
}

TEST(DailyData, LongMessageWithTradingLine) {
  CGoods g;
  g.lastClose = 10000;
  std::vector<Bits> f = ShortMessage(0, true);
  f.pop_back();
  for (Bits p : {Bits{0b0, 1}, Bits{2, 4}, Bits{0b0, 1}, Bits{3, 4}}) f.push_back(p);  // 10 and 20 days
  // Index the fields after the five prices: 10- and 20-day closes go before [509].
  std::vector<Bits> msg(f.begin(), f.begin() + 17);
  msg.insert(msg.end(), f.end() - 4, f.end());
  msg.insert(msg.end(), f.begin() + 17, f.end() - 4);
  // The industry code is 64 + 1 = 65. Four day counters follow, each with a prefix bit that
  // chooses five bits (0) or eight (1): 3, 200, 0 and 31. Then a sign bit of 0 means minus, and
  // the small count 3 + 2 = 5 makes the trading line −5.
  for (Bits p : {Bits{0b10, 2}, Bits{1, 8}, Bits{0b0, 1}, Bits{3, 5}, Bits{0b1, 1}, Bits{200, 8}, Bits{0b0, 1},
                 Bits{0, 5}, Bits{0b0, 1}, Bits{31, 5}, Bits{0, 1}, Bits{0b10, 2}, Bits{3, 7}}) {
    msg.push_back(p);
  }
  // The industry code and the counters enter the sum as plain bytes, the trading line as the
  // 32-bit word of −5.
  unsigned s = ShortSum() + WordSum(1002) + WordSum(1003) + (65 & 0xFF) + 3 + 200 + 0 + 31 +
               WordSum(static_cast<std::uint32_t>(-5));
  msg.push_back({static_cast<std::uint8_t>(s), 8});
  CBuffer b;
  Compose(b, msg);
  CBitStream bits(&b, true);
  ASSERT_EQ(DecodeDailyData(bits, &g, false), 0);
  EXPECT_EQ(g.close10, 10020u);
  EXPECT_EQ(g.close20, 10030u);
  EXPECT_EQ(g.industryCode, 65);
  EXPECT_EQ(g.dayCounters[1], 200);
  EXPECT_EQ(g.dayCounters[3], 31);
  EXPECT_EQ(g.tradingLine, -5);
}

TEST(DailyData, NegativeTradingLineOfTheLargestMagnitudeWraps) {
  // A verbatim SmallCount of 0x80000000 under a minus sign: no value has that magnitude, and the
  // sender's 32-bit negation gives the same word back.
  CGoods g;
  g.lastClose = 10000;
  std::vector<Bits> msg = ShortMessage(0, true);
  msg.pop_back();
  for (Bits p : {Bits{0b0, 1}, Bits{0, 4}, Bits{0b0, 1}, Bits{0, 4}}) msg.push_back(p);  // 10 and 20 days
  // Moves the last four pairs to position 17, directly behind the five prices, where the 10- and
  // 20-day closes belong.
  std::rotate(msg.begin() + 17, msg.end() - 4, msg.end());
  for (Bits p : {Bits{0b0, 1}, Bits{0, 6}, Bits{0b0, 1}, Bits{0, 5}, Bits{0b0, 1}, Bits{0, 5}, Bits{0b0, 1},
                 Bits{0, 5}, Bits{0b0, 1}, Bits{0, 5}, Bits{0, 1}, Bits{0b1111, 4}, Bits{0x80000000u, 32}}) {
    msg.push_back(p);
  }
  // The industry code and counters are 0 and add nothing, so just the two closes and the trading
  // line's word join the short sum.
  const unsigned s = ShortSum() + WordSum(1000) + WordSum(1000) + WordSum(0x80000000u);
  msg.push_back({static_cast<std::uint8_t>(s), 8});
  CBuffer b;
  Compose(b, msg);
  CBitStream bits(&b, true);
  ASSERT_EQ(DecodeDailyData(bits, &g, false), 0);
  EXPECT_EQ(g.tradingLine, INT32_MIN);
}
