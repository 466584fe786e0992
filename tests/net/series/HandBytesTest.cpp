// Size statistics, futures daily data and quotes, Hong Kong changes and ladder shifts, written
// out bit by bit from the code tables, so that a misreading shared by the encoders shows.
#include <gtest/gtest.h>

#include <vector>

#include "core/goods/Goods.h"
#include "net/series/DailyDataDecoder.h"
#include "net/series/LadderCoding.h"
#include "net/series/QuoteDecoders.h"
#include "net/series/SizeStatDecoder.h"
#include "tests/net/series/QuoteTestSupport.h"

using quotetest::Bits;
using quotetest::WordSum;
using quotetest::Compose;
using quotetest::Packed;
using S = CQuoteSnapshot;
using namespace SizeStatWord;

namespace {

CQuoteSnapshot Trading(std::int64_t volume, std::int64_t amount, std::uint32_t trades) {
  CQuoteSnapshot q;
  q[S::kVolume] = Packed(volume);
  q[S::kAmount] = Packed(amount);
  q[S::kTrades] = trades;
  return q;
}

// Expected block words: counts plain, the rest as packed numbers.
struct Block {
  std::int64_t v[24];
  void ExpectIn(const std::uint32_t* w) const {
    for (int k = 0; k < 24; ++k) {
      const std::uint32_t want = k < 8 ? static_cast<std::uint32_t>(v[k]) : Packed(v[k]);
      EXPECT_EQ(w[k], want) << "word " << k;
    }
  }
};

}  // namespace

TEST(HandBytes, SizeStatsFullFirstBlockDerivesClassZeroColumns) {
  CBuffer b;
  Compose(b, {{0b10, 2}, {5, 8},                   // class 0: first count 5 (CountAbs 10)
              {0b0, 1}, {10, 12},                  //          second count 256 + 10
              {0b110, 3}, {1, 16},                 // class 1: first count 4,352 + 1
              {0b1110, 4}, {2, 24},                //          second count 69,888 + 2
              {0b110, 3}, {100, 12},               //          first volume 100 (VolumeAbs 110)
              {0b01, 2}, {5, 24},                  //          first amount 32,768 + 5 (AmountDiff 01)
              {0b10, 2}, {4, 16},                  //          second volume 4,096 + 4
              {0b10, 2}, {7, 28},                  //          second amount 8,421,376 + 7
              {0b1111, 4}, {7, 32},                // class 2: first count verbatim 7
              {0b10, 2}, {0, 8},                   //          second count 0
              {0b0, 1}, {1, 24},                   //          first volume 69,632 + 1
              {0b11, 2}, {Packed(20000000), 32},   //          first amount as a raw word
              {0b111, 3}, {Packed(300000), 32},    //          second volume as a raw word
              {0b00, 2}, {0xFFFE, 16},             //          second amount −2
              {0b10, 2}, {1, 8}, {0b10, 2}, {2, 8},            // class 3: counts 1 and 2
              {0b110, 3}, {3, 12}, {0b00, 2}, {4, 16},         //          first volume 3, amount 4
              {0b110, 3}, {5, 12}, {0b00, 2}, {6, 16}});       //          second volume 5, amount 6
  CBitStream bits(&b, true);
  std::uint32_t w[24] = {};
  DecodeSizeStats(bits, w, true, Trading(1000000, 50000000, 900));
  const Block want{{5, 4353, 7, 1, 266, 69890, 0, 2,
                    1000000 - 100 - 69633 - 3, 100, 69633, 3,          // first volumes
                    1000000 - 4100 - 300000 - 5, 4100, 300000, 5,      // second volumes
                    50000000 - 32773 - 20000000 - 4, 32773, 20000000, 4,
                    50000000 - 8421383 + 2 - 6, 8421383, -2, 6}};
  want.ExpectIn(w);
  EXPECT_EQ(bits.GetBitPos(), 2 + 8 + 1 + 12 + 3 + 16 + 4 + 24 + 3 + 12 + 2 + 24 + 2 + 16 + 2 + 28 + 4 + 32 + 2 + 8 + 1 +
                                  24 + 2 + 32 + 3 + 32 + 2 + 16 + 2 * (2 + 8) + 3 + 12 + 2 + 16 + 3 + 12 + 2 + 16);
}

TEST(HandBytes, SizeStatsFullSecondBlockDerivesTheRestOfTheQuote) {
  const std::vector<Bits> fields = {
      {0b10, 2}, {50, 8}, {0b110, 3}, {1000, 12}, {0b00, 2}, {2000, 16},  // class 0: no second count
      {0b10, 2}, {20, 8}, {0b10, 2}, {30, 8}, {0b110, 3}, {400, 12}, {0b00, 2}, {500, 16}, {0b110, 3}, {600, 12},
      {0b00, 2}, {700, 16},
      {0b10, 2}, {1, 8}, {0b10, 2}, {2, 8}, {0b10, 2}, {3, 16}, {0b01, 2}, {0, 24}, {0b110, 3}, {0, 12},
      {0b00, 2}, {0, 16},
      {0b0, 1}, {0, 12}, {0b10, 2}, {4, 8}, {0b110, 3}, {7, 12}, {0b00, 2}, {8, 16}, {0b110, 3}, {9, 12},
      {0b00, 2}, {10, 16}};
  // Counts read: 50 + 20 + 30 + 1 + 2 + 256 + 4 = 363; class 0's second count is what the
  // trades leave, and 0 when the counts reach them.
  for (std::uint32_t trades : {900u, 363u}) {
    CBuffer b;
    Compose(b, fields);
    CBitStream bits(&b, true);
    std::uint32_t w[24] = {};
    DecodeSizeStats(bits, w, false, Trading(1000000, 50000000, trades));
    const Block want{{50, 20, 1, 256, trades > 363 ? trades - 363 : 0, 30, 2, 4,
                      1000, 400, 4099, 7,
                      1000000 - (1000 + 400 + 4099 + 7) - (600 + 0 + 9), 600, 0, 9,
                      2000, 500, 32768, 8,
                      50000000 - (2000 + 500 + 32768 + 8) - (700 + 0 + 10), 700, 0, 10}};
    want.ExpectIn(w);
  }
}

TEST(HandBytes, SizeStatsChangeFormOnThePreviousBlock) {
  std::uint32_t p[24];
  for (int k = 0; k < 24; ++k) p[k] = k < 8 ? 10u : Packed(k < 16 ? 10000 : 1000000);
  CBuffer b;
  Compose(b, {{0b00, 2},                                     // class 0: first count + 0 (CountDiff 00)
              {0b10, 2}, {3, 4},                             //          first volume + 300 (VolumeLots 10)
              {0b00, 2}, {0xF, 4},                           //          first amount − 1 (AmountPredDiff 00)
              {0b100, 3}, {0b101, 3},                        // class 1: counts + 1, + 2
              {0b0, 1}, {4, 8},                              //          first volume + (16 + 4) × 100
              {0b01, 2}, {0x80, 8},                          //          first amount − 128 − 8
              {0b110, 3}, {1, 12},                           //          second volume + (272 + 1) × 100
              {0b100, 3}, {1, 12},                           //          second amount + 136 + 1
              {0b01, 2}, {15, 4}, {0b110, 3}, {0, 6},        // class 2: counts + 18, + 19
              {0b11100, 5}, {5, 12},                         //          first volume + 5
              {0b101, 3}, {0, 16},                           //          first amount + 2,184
              {0b11101, 5}, {0, 16},                         //          second volume + 4,096
              {0b110, 3}, {0xFFFFFF, 24},                    //          second amount − 1 − 34,952
              {0b1110, 4}, {0, 10}, {0b1111, 4}, {7, 32},    // class 3: first count + 83, second verbatim 7
              {0b11110, 5}, {0, 24},                         //          first volume + 69,632
              {0b111, 3}, {Packed(5), 32},                   //          first amount verbatim 5
              {0b11111, 5}, {Packed(42), 32},                //          second volume verbatim 42
              {0b00, 2}, {0, 4}});                           //          second amount + 0
  CBitStream bits(&b, true);
  std::uint32_t w[24] = {};
  DecodeSizeStatsChange(bits, w, false, p, Trading(1000000, 50000000, 900));
  const std::int64_t firstVolumes[4] = {10300, 12000, 10005, 79632};
  const std::int64_t secondVolumes[4] = {0, 37300, 14096, 42};
  const std::int64_t firstAmounts[4] = {999999, 999864, 1002184, 5};
  const std::int64_t secondAmounts[4] = {0, 1000137, 965047, 1000000};
  const std::int64_t counts = 10 + 11 + 12 + 28 + 29 + 93 + 7;
  Block want{{10, 11, 28, 93, 900 - counts, 12, 29, 7}};
  for (int i = 0; i < 4; ++i) {
    want.v[FirstVolume(i)] = firstVolumes[i];
    want.v[SecondVolume(i)] = secondVolumes[i];
    want.v[FirstAmount(i)] = firstAmounts[i];
    want.v[SecondAmount(i)] = secondAmounts[i];
  }
  want.v[SecondVolume(0)] = 1000000 - (10300 + 12000 + 10005 + 79632) - (37300 + 14096 + 42);
  want.v[SecondAmount(0)] = 50000000 - (999999 + 999864 + 1002184 + 5) - (1000137 + 965047 + 1000000);
  want.ExpectIn(w);
}

TEST(HandBytes, FuturesDailyDataNinePricesAndOpenInterest) {
  CGoods g;
  g.market = kMarketFutures;
  g.lastClose = 35000;  // r = 3,500 with m = 10
  g.levelFlag = 2;
  g.floatShares = CompactNumber(77);
  const std::uint32_t wire[9] = {3503, 3496, 3508, 3460, 3667, 3332, 3669, 3600, 3507};
  std::vector<Bits> fields = {{1, 1},                 // m = 10
                              {0b1111, 4}, {11280, 16},  // date 2010-11-19
                              {0b0, 1}, {3, 4},       // r + 3
                              {0b0, 1}, {0xC, 4},     // r − 4
                              {0b10, 2}, {0, 6},      // r + 8
                              {0b10, 2}, {0x20, 6},   // r − 40
                              {0b110, 3}, {0x7F, 8},  // r + 167
                              {0b110, 3}, {0x80, 8},  // r − 168
                              {0b1110, 4}, {1, 16},   // r + 169
                              {0b1111, 4}, {3600, 32},  // previous settlement, verbatim
                              {0b0, 1}, {7, 4},       // settlement r + 7
                              {0b10, 2}, {4, 16},     // [509] 4,096 + 4
                              {0b01, 2}, {1, 24},     // [508] 32,768 + 1
                              {0b110, 3}, {5, 24}};   // previous open interest 34,816 + 5
  unsigned sum = WordSum(20101119) + WordSum(Packed(4100)) + WordSum(Packed(32769)) + WordSum(Packed(34821));
  for (std::uint32_t p : wire) sum += WordSum(p);
  for (int wrong : {1, 0}) {
    std::vector<Bits> msg = fields;
    msg.push_back({static_cast<std::uint8_t>(sum + static_cast<unsigned>(wrong)), 8});
    CBuffer b;
    Compose(b, msg);
    CBitStream bits(&b, true);
    ASSERT_EQ(DecodeFuturesDailyData(bits, &g), wrong ? -5 : 0);
    if (wrong) {
      EXPECT_EQ(g.settlement, 0u);
    }
  }
  EXPECT_EQ(g.reserved2, 20101119u);
  EXPECT_EQ(g.refCloses[0], 35030u);
  EXPECT_EQ(g.refCloses[1], 34960u);
  EXPECT_EQ(g.refCloses[2], 35080u);
  EXPECT_EQ(g.limitUp, 34600u);
  EXPECT_EQ(g.limitDown, 36670u);
  EXPECT_EQ(g.close10, 33320u);
  EXPECT_EQ(g.close20, 36690u);
  EXPECT_EQ(g.prevSettlement, 36000u);
  EXPECT_EQ(g.settlement, 35070u);
  EXPECT_EQ(g.avgVolume5.GetValue(), 4100);
  EXPECT_EQ(g.volume4.GetValue(), 32769);
  EXPECT_EQ(g.prevOpenInterest.GetValue(), 34821);
  // No level flag and no shares in the futures form.
  EXPECT_EQ(g.levelFlag, 2);
  EXPECT_EQ(g.floatShares.GetValue(), 77);
}

namespace {

CQuoteSnapshot HKPrevious() {
  CQuoteSnapshot p;
  p[S::kTime] = 100000;
  p[S::kOpen] = 500;
  p[S::kHigh] = 510;
  p[S::kLow] = 495;
  p[S::kLast] = 505;
  p[S::kVolume] = Packed(20000);
  p[S::kAmount] = Packed(10100000);
  p[S::kNominalPrice] = 505;
  p[S::kBidPrice1] = 504;
  p[S::kAskPrice1] = 506;
  p[S::kBidVolume1] = Packed(800);
  p[S::kAskVolume1 + 1] = Packed(1200);
  p[S::kInnerVolume] = Packed(9000);
  p[S::kCurrentVolume] = Packed(100);
  p[S::kQuoteFlag] = 1;
  p[S::kEarlierPrice] = 504;
  return p;
}

}  // namespace

TEST(HandBytes, HongKongChangeWithEveryPartSent) {
  CGoods g;
  g.market = kMarketHongKong;
  g.code = 5;
  const CQuoteSnapshot p = HKPrevious();
  CQuoteSnapshot want;
  want[S::kTime] = 100005;
  want[S::kOpen] = 500;
  want[S::kHigh] = 518;
  want[S::kLow] = 494;
  want[S::kLast] = 507;
  want[S::kVolume] = Packed(20300);
  // The prediction: 10,100,000 + 300 × 507 × 10, then + 13.
  want[S::kAmount] = Packed(10100000 + 300 * 507 * 10 + 13);
  want[S::kNominalPrice] = 506;
  want[S::kBidPrice1] = 506;
  want[S::kAskPrice1] = 507;
  want[S::kInnerVolume] = Packed(9000 + 1600);
  want[S::kCurrentVolume] = Packed(300);
  want[S::kQuoteFlag] = 1;
  want[S::kEarlierPrice] = 507;
  CBuffer b;
  Compose(b, {{1, 1}, {1, 1},                   // change-coded, m = 10
              {0b10, 2}, {5, 4},                // TimeStep 5 seconds
              {4, 3},                           // k = 4: last, low, high, open
              {0b0, 1}, {2, 4},                 // last + 2
              {0b0, 1}, {0xF, 4},               // low − 1
              {0b10, 2}, {0, 6},                // high + 8
              {0b0, 1}, {0, 4},                 // open + 0
              {1, 1}, {0b10, 2}, {3, 4},        // B: volume + 300 (VolumeLots)
              {0b01, 2}, {5, 8},                // amount: prediction + 8 + 5 (AmountPredDiff)
              {0b0, 1}, {1, 4},                 // nominal + 1
              {0, 1},                           // no auction
              {0b0, 1}, {2, 4}, {0b0, 1}, {1, 4},  // bid 1 + 2, ask 1 + 1
              {1, 1}, {0b0, 1}, {0, 8},         // D: inner + 1,600
              {0b10, 2}, {3, 4}, {2, 2},        //    current 300, flag 1
              {1, 1}, {0b0, 1}, {3, 4},         // E: earlier + 3
              {want.ChecksumDetail(), 8}});
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  ASSERT_EQ(DecodeHKQuote(bits, &g, &out, &p), 0);
  EXPECT_EQ(out.words, want.words);
}

TEST(HandBytes, HongKongChangeInTheCallAuction) {
  CGoods g;
  g.market = kMarketHongKong;
  const CQuoteSnapshot p = HKPrevious();
  CQuoteSnapshot want;
  want[S::kTime] = 100003;
  for (int i = S::kOpen; i <= S::kAmount; ++i) want[i] = p[i];
  want[S::kNominalPrice] = 505;
  want[S::kBidPrice1] = want[S::kAskPrice1] = 503;
  want[S::kBidVolume1] = want[S::kAskVolume1] = Packed(800 + 200);
  // P has no bid 2 volume, so the unmatched asks are coded on P's ask 2 volume.
  want[S::kAskVolume1 + 1] = Packed(1200 + 400);
  want[S::kAuctionFlag] = 1;
  for (int i = S::kInnerVolume; i <= S::kQuoteFlag; ++i) want[i] = p[i];
  want[S::kEarlierPrice] = p[S::kEarlierPrice];
  CBuffer b;
  Compose(b, {{1, 1}, {0, 1}, {0b0, 1}, {0, 3},  // change-coded, m = 1, 3 seconds, k = 0
              {0, 1},                            // B = 0
              {0b0, 1}, {0, 4},                  // nominal as before
              {1, 1},                            // the call-auction form
              {0b0, 1}, {0xF, 4},                // matched price: bid 1 − 1
              {0b10, 2}, {2, 4},                 // matched volume + 200
              {0, 1}, {0b10, 2}, {4, 4},         // the rest on the ask side, + 400
              {0, 1}, {0, 1},                    // D, E
              {want.ChecksumDetail(), 8}});
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  ASSERT_EQ(DecodeHKQuote(bits, &g, &out, &p), 0);
  EXPECT_EQ(out.words, want.words);
}

TEST(HandBytes, FuturesFullQuoteWithItsLadder) {
  CGoods g;
  g.market = kMarketFutures;
  g.code = 1001;
  g.lastClose = 35000;
  g.levelFlag = 1;
  CQuoteSnapshot want;
  want[S::kTime] = 93015;
  want[S::kOpen] = 35002;
  want[S::kHigh] = 35010;
  want[S::kLow] = 34986;
  want[S::kLast] = 35006;
  want[S::kVolume] = Packed(69632 + 1000);
  want[S::kAmount] = Packed(2472000000);
  want[S::kOpenInterest] = Packed(2048 + 100);
  // Three bids and two asks of a five-level ladder; a coded gap of 4 below bid 1.
  want.SetLevelCounts(3, 2);
  const std::uint32_t prices[5] = {35000, 35001, 35005, 35006, 35007};
  const std::int64_t volumes[5] = {10, 20, 30, 4096, 5};
  for (int k = 0; k < 5; ++k) {
    want[S::kBidPrice1 - 2 + k] = prices[k];
    want[S::kBidVolume1 - 2 + k] = Packed(volumes[k]);
  }
  want[S::kInnerVolume] = Packed(500);
  want[S::kCurrentVolume] = Packed(7);
  want[S::kQuoteFlag] = 0xFF;
  want[S::kOpenInterestChange] = Packed(-1);
  want[S::kEarlierPrice] = 35006;
  CBuffer b;
  Compose(b, {{1, 1}, {0, 1}, {0, 1},            // detail (c = 5, w = 4), full, m = 1
              {93015, 18},
              {0b0, 1}, {2, 4},                  // open = r + 2
              {0b0, 1}, {8, 4},                  // high = open + 8
              {0b10, 2}, {0, 6},                 // low = open − 16
              {0b10, 2}, {4, 6},                 // last = low + 20
              {0b0, 1}, {1000, 24},              // volume 69,632 + 1,000 (VolumeAbs 0)
              {0b11, 2}, {Packed(2472000000), 32},  // amount: a raw word, no prediction
              {0b10, 2}, {100, 16},              // open interest 2,048 + 100
              {1, 1},                            // the ladder follows
              {1, 1}, {3, 3}, {2, 3},            // counts 3 and 2 (w − 1 bits)
              {1, 2},                            // mode 1: one gap
              {0b10, 2}, {0xF, 4},               // anchor bid 1 = last − 1
              {3, 4},                            // the gap lies between indices 3 and 4
              {0b10, 2}, {1, 3},                 // GapStep 3 + 1
              {0b110, 3}, {10, 12}, {0b110, 3}, {20, 12}, {0b110, 3}, {30, 12},  // volumes (VolumeAbs)
              {0b10, 2}, {0, 16}, {0b111, 3}, {Packed(5), 32},
              {0b110, 3}, {500, 12},             // inner volume
              {0b110, 3}, {7, 12},               // current volume (VolumeAbs, not VolumeLots)
              {0, 2},                            // flag −1
              {0b0, 1}, {0xFFF, 12},             // open-interest change −1
              {0b0, 1}, {0, 4},                  // earlier = last
              {want.ChecksumShort(true), 8}});
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  ASSERT_EQ(DecodeFuturesQuote(bits, &g, &out, nullptr), 0);
  EXPECT_EQ(out.words, want.words);
  EXPECT_EQ(g.levelFlag, 2);
}

namespace {

// Five levels a side: bids 3,496 up to 3,500, asks 3,501 up to 3,505; index i holds 10 × (i + 1).
CQuoteSnapshot FiveLevels() {
  CQuoteSnapshot p;
  p.SetLevelCounts(5, 5);
  std::uint32_t* prices = LadderPrices(p, 5);
  std::uint32_t* volumes = LadderVolumes(p, 5);
  for (int i = 0; i < 10; ++i) {
    prices[i] = 3496 + static_cast<std::uint32_t>(i);
    volumes[i] = Packed(10 * (i + 1));
  }
  return p;
}

std::vector<std::int64_t> VolumesOf(const CQuoteSnapshot& q, int c) {
  const std::uint32_t* v = LadderVolumes(q, c);
  std::vector<std::int64_t> out;
  for (int i = 0; i < 2 * c; ++i) out.push_back(CompactNumber().SetWord(v[i]).GetValue());
  return out;
}

}  // namespace

TEST(HandBytes, FuturesLadderChangeAddsOpenInterestDifferences) {
  CQuoteSnapshot p = FiveLevels();
  p[S::kVolume] = Packed(1000);
  struct Case {
    const char* name;
    std::vector<Bits> volumes;
    std::vector<std::int64_t> want;
  };
  const Case cases[] = {
      {"by mask", {{1, 1}, {1u << 4 | 1u << 9, 10},   // indices 4 and 9
                   {0b0, 1}, {0xFFE, 12},             // − 2 (InterestDiff 0)
                   {0b110, 3}, {1, 24}},              // + 34,816 + 1
       {10, 20, 30, 40, 50 - 3 - 2, 60, 70, 80, 90, 100 + 34817}},
      {"by list", {{0, 1}, {2, 2},
                   {0, 4}, {0b0, 1}, {5, 12},                   // index 0: + 5
                   {7, 4}, {0b111, 3}, {Packed(1000), 32}},     // index 7: + 1,000 verbatim
       {15, 20, 30, 40, 50 - 3, 60, 70, 1080, 90, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Bits> fields = {{1, 2}};  // mode 1: prices and counts as before
    fields.insert(fields.end(), c.volumes.begin(), c.volumes.end());
    CBuffer b;
    Compose(b, fields);
    CBitStream bits(&b, true);
    CQuoteSnapshot out;
    out[S::kLast] = 3500;  // traded at bid 1: 3 lots come off its prediction
    out[S::kVolume] = Packed(1003);
    ASSERT_EQ(DecodeLadderChange(bits, out, p, kMarketFutures, true), 0);
    EXPECT_EQ(VolumesOf(out, 5), c.want);
  }
}

TEST(HandBytes, LadderShiftOperations) {
  // A share ladder without detail: c = 5, w = 4; P's prices 995..999 and 1001..1005.
  CQuoteSnapshot p;
  p.SetLevelCounts(5, 5);
  const std::uint32_t old[10] = {995, 996, 997, 998, 999, 1001, 1002, 1003, 1004, 1005};
  std::copy(old, old + 10, LadderPrices(p, 5));
  struct Case {
    int op;
    int asks;
    std::vector<Bits> value;  // NewLevelPrice
    std::vector<std::uint32_t> want;
  };
  const Case cases[] = {
      // 0: all move up one index, a new deepest bid 3 below.
      {0, 5, {{0b10, 2}, {1, 4}}, {992, 995, 996, 997, 998, 999, 1001, 1002, 1003, 1004}},
      // The empty-level value empties the new level.
      {0, 5, {{0b1110, 4}}, {0, 995, 996, 997, 998, 999, 1001, 1002, 1003, 1004}},
      // 1: a new ask 1 one above bid 1 pushes the asks out.
      {1, 5, {{0b0, 1}}, {995, 996, 997, 998, 999, 1000, 1001, 1002, 1003, 1004}},
      // 3: a new bid 1 pushes the bids out.
      {3, 5, {{0b0, 1}}, {996, 997, 998, 999, 1000, 1001, 1002, 1003, 1004, 1005}},
      // 4: ask 1 is gone, a new deepest ask 18 above.
      {4, 5, {{0b110, 3}, {0, 16}}, {995, 996, 997, 998, 999, 1002, 1003, 1004, 1005, 1023}},
      // 5: all move down one index, a new deepest ask given verbatim.
      {5, 5, {{0b1111, 4}, {7, 32}}, {996, 997, 998, 999, 1001, 1002, 1003, 1004, 1005, 1012}},
      // 6 and 7: no move; a value sets the deepest bid below the second, the empty value nothing.
      {6, 5, {{0b10, 2}, {0, 4}}, {994, 996, 997, 998, 999, 1001, 1002, 1003, 1004, 1005}},
      {7, 5, {{0b1110, 4}}, {995, 996, 997, 998, 999, 1001, 1002, 1003, 1004, 1005}},
      // Prices past the ask count are cleared.
      {7, 4, {{0b0, 1}}, {995, 996, 997, 998, 999, 1001, 1002, 1003, 1004, 0}},
      {1, 3, {{0b0, 1}}, {995, 996, 997, 998, 999, 1000, 1001, 1002, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << " asks " << c.asks);
    std::vector<Bits> fields = {{2, 2}};  // mode 2: prices by an operation
    if (c.asks == 5) {
      fields.push_back({0, 1});
    } else {
      fields.insert(fields.end(), {{1, 1}, {5, 3}, {static_cast<std::uint32_t>(c.asks), 3}});
    }
    fields.push_back({static_cast<std::uint32_t>(c.op), 4});
    fields.insert(fields.end(), c.value.begin(), c.value.end());
    fields.insert(fields.end(), {{0, 1}, {0, 2}});  // no coded volume differences
    CBuffer b;
    Compose(b, fields);
    CBitStream bits(&b, true);
    CQuoteSnapshot out;
    ASSERT_EQ(DecodeLadderChange(bits, out, p, kMarketShanghai, false), 0);
    const std::uint32_t* prices = LadderPrices(out, 5);
    EXPECT_EQ(std::vector<std::uint32_t>(prices, prices + 10), c.want);
    EXPECT_EQ(out.AskCount(), c.asks);
  }
}
