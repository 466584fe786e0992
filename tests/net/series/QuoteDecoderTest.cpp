// Quote messages written out bit by bit from the code tables.
#include <gtest/gtest.h>

#include <random>

#include "core/goods/Goods.h"
#include "net/series/LadderCoding.h"
#include "net/series/QuoteBits.h"
#include "net/series/QuoteDecoders.h"
#include "tests/net/series/QuoteTestSupport.h"

using quotetest::Bits;
using quotetest::Compose;
using S = CQuoteSnapshot;

namespace {

// Base for the change-coded tests. It has a best bid, so a test can tell whether levels are
// carried over.
CQuoteSnapshot Previous() {
  CQuoteSnapshot p;
  p[S::kTime] = 93000;
  p[S::kOpen] = 1000;
  p[S::kHigh] = 1010;
  p[S::kLow] = 990;
  p[S::kLast] = 1005;
  p[S::kVolume] = CompactNumber(123400).GetWord();
  p[S::kAmount] = CompactNumber(12400000).GetWord();
  p[S::kTrades] = 77;
  p[S::kStrength] = 5;
  p[S::kBidPrice1] = 1004;
  p[S::kBidVolume1] = CompactNumber(300).GetWord();
  return p;
}

}  // namespace

TEST(ShareQuote, ChangeWithoutTradesOrLadderCopiesAndGivesOne) {
  CGoods goods;
  goods.market = kMarketShanghai;
  goods.code = 600000;
  const CQuoteSnapshot p = Previous();
  // The quote as it must come out: P's prices and trading, three seconds later, no ladder.
  CQuoteSnapshot want;
  want[S::kTime] = 93003;
  // Relies on open to trades being consecutive words. The earlier bid of 1004 is left at 0 in
  // want: without a ladder in the stream the levels come out empty, not copied.
  for (int i = S::kOpen; i <= S::kTrades; ++i) want[i] = p[i];
  want[S::kStrength] = 5;
  CBuffer b;
  Compose(b, {{0, 1}, {1, 1},  // no detail, change-coded
              {1, 1},          // unit 10
              {0b0, 1},        // TimeStep: 3 seconds
              {0, 3},          // k = 0: prices as they were
              {1, 1}, {0, 1},  // A = 1 (no ladder), B = 0 (no trading)
              {0, 1}, {0, 1}, {0, 1},  // C, D, E
              {0b0, 1}, {0, 3},        // StrengthDiff 0
              {want.ChecksumFull(false), 8}});
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  // out starts empty, so the words that match p were put there by the decoder.
  ASSERT_EQ(DecodeShareQuote(bits, &goods, &out, &p), 1);
  EXPECT_EQ(out.words, want.words);
}

TEST(ShareQuote, ChangeNeedsAPreviousQuoteAndArguments) {
  CGoods goods;
  CBuffer b;
  // The two bits mean no detail and change-coded. Thirty more bits follow, so −1 cannot be
  // mistaken for running out of data, which gives −2.
  Compose(b, {{0b01, 2}, {0, 30}});
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  EXPECT_EQ(DecodeShareQuote(bits, &goods, &out, nullptr), -1);
  EXPECT_EQ(DecodeShareQuote(bits, nullptr, &out, nullptr), -1);
  EXPECT_EQ(DecodeShareQuote(bits, &goods, nullptr, nullptr), -1);
}

TEST(ShareQuote, FullQuoteWithTheLadderAndAWrongCheckByte) {
  CGoods goods;
  goods.market = kMarketShanghai;
  goods.code = 600000;
  goods.lastClose = 10000;  // 10.000 yuan: 1000 in units of 0.01
  CQuoteSnapshot want;
  want[S::kTime] = 93105;
  want[S::kOpen] = 1002;
  want[S::kHigh] = 1006;
  want[S::kLow] = 1001;
  want[S::kLast] = 1003;
  want[S::kVolume] = CompactNumber(4096 + 5).GetWord();
  // The amount's prediction: (1006 + 1001) / 2 × 10 × 4101 = 1003 × 41010.
  want[S::kAmount] = CompactNumber(1003LL * 41010 + 7).GetWord();
  want[S::kTrades] = 3;
  // Five contiguous levels a side around last (detail 0: c = 5), 100 shares each.
  want.SetLevelCounts(5, 5);
  for (int k = 1; k <= 5; ++k) {
    // Bids run backwards from kBidPrice1 and asks forwards from kAskPrice1, so the words rise in
    // price: k = 1 puts 1003 and 1004 in the middle, k = 5 puts 999 and 1008 at the ends.
    want[S::kBidPrice1 + 1 - k] = 1003 - static_cast<std::uint32_t>(k) + 1;
    want[S::kAskPrice1 - 1 + k] = 1003 + static_cast<std::uint32_t>(k);
    want[S::kBidVolume1 + 1 - k] = CompactNumber(100).GetWord();
    want[S::kAskVolume1 - 1 + k] = CompactNumber(100).GetWord();
  }
  want[S::kInnerVolume] = CompactNumber(2).GetWord();
  want[S::kCurrentVolume] = CompactNumber(200).GetWord();
  // The two-bit code less 1 is the flag, so code 0 is −1; it is kept as one byte, 0xFF, not as a
  // sign-extended word.
  want[S::kQuoteFlag] = 0xFF;  // −1
  want[S::kEarlierPrice] = 1003;
  std::initializer_list<Bits> fields = {
      {0, 1}, {0, 1}, {1, 1},            // no detail, full, unit 10
      {93105, 18},                       // time
      {0b0, 1}, {2, 4},                  // open = PriceDiff 2 on 1000
      {0b0, 1}, {4, 4},                  // high = open + 4
      {0b0, 1}, {1, 4},                  // low = open − 1
      {0b0, 1}, {2, 4},                  // last = low + 2
      {0, 1},                            // A = 0
      {0b10, 2}, {5, 16},                // volume: VolumeAbs 4096 + 5
      {0b00, 2}, {7, 16},                // amount: AmountDiff 7 on the prediction
      {0b10, 2}, {3, 8},                 // trades: CountAbs 3
      {1, 1}, {0, 1},                    // L = 1, the full ladder
      {0, 1},                            // both counts 5
      {0b00, 2}, {0b01, 2},              // mode 0, anchor x = last
      {0b10, 2}, {1, 4}, {0b10, 2}, {1, 4}, {0b10, 2}, {1, 4}, {0b10, 2}, {1, 4}, {0b10, 2}, {1, 4},
      {0b10, 2}, {1, 4}, {0b10, 2}, {1, 4}, {0b10, 2}, {1, 4}, {0b10, 2}, {1, 4}, {0b10, 2}, {1, 4},
      {0, 1},                            // C = 0
      {0b110, 3}, {2, 12},               // inner volume 2
      {0b10, 2}, {2, 4},                 // current volume 200
      {0, 2},                            // quote flag −1
      {0b0, 1}, {0, 4},                  // earlier price = last
      {0b00, 2}, {0, 8},                 // strength 0
  };
  for (int wrong : {0, 1}) {
    CBuffer b;
    {
      CBitStream w(&b, false);
      for (const Bits& f : fields) w.WriteBits(f.value, f.n);
      // Adding 1 spoils the check byte; the cast wraps 255 + 1 to 0, which is still a wrong value.
      w.WriteBits(static_cast<std::uint8_t>(want.ChecksumFull(true) + wrong), 8);
    }
    b.readMode = true;
    CBitStream bits(&b, true);
    CQuoteSnapshot out;
    ASSERT_EQ(DecodeShareQuote(bits, &goods, &out, nullptr), wrong ? -5 : 0);
    // On −5 the quote has been filled in all the same, so a caller has to go by the result and not
    // by the contents of out.
    EXPECT_EQ(out.words, want.words);
  }
}

TEST(ShareQuote, ShortStreamGivesMinusTwo) {
  CGoods goods;
  CBuffer b;
  Compose(b, {{0, 2}, {1, 1}, {93105, 18}});
  // Three bytes hold 24 bits, and the flags and the time take 21 of them. The open price needs
  // more than the 3 left.
  b.RemoveTail(b.GetSize() - 3);
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  EXPECT_EQ(DecodeShareQuote(bits, &goods, &out, nullptr), -2);
}

TEST(HKQuote, FullQuoteGivesZeroWithoutALadder) {
  CGoods goods;
  goods.market = kMarketHongKong;
  goods.code = 5;
  goods.lastClose = 5000;
  CQuoteSnapshot want;
  want[S::kTime] = 100000;
  // The last close 5000 is in thousandths, 500 in the quote's units, so four differences of 0 give
  // 500 throughout.
  want[S::kOpen] = want[S::kHigh] = want[S::kLow] = want[S::kLast] = 500;
  want[S::kNominalPrice] = 501;
  want[S::kBidPrice1] = 499;
  want[S::kAskPrice1] = 502;
  want[S::kEarlierPrice] = 500;
  CBuffer b;
  Compose(b, {{0, 1}, {1, 1}, {100000, 18},
              {0b0, 1}, {0, 4}, {0b0, 1}, {0, 4}, {0b0, 1}, {0, 4}, {0b0, 1}, {0, 4},  // prices
              {0b110, 3}, {0, 12},    // volume 0
              {0b00, 2}, {0, 16},     // amount 0 on a prediction of 0
              {0b0, 1}, {1, 4},       // nominal 501
              {0, 1},                 // no auction
              {0b0, 1}, {0xF, 4},     // bid 1: −1
              {0b0, 1}, {2, 4},       // ask 1: +2
              {0b110, 3}, {0, 12}, {0b10, 2}, {0, 4}, {1, 2},  // inner, current, flag 0
              {0b0, 1}, {0, 4},       // earlier = last
              {want.ChecksumDetail(), 8}});
  // Bid and ask are both coded against last, not against the nominal price: 500 − 1 and 500 + 2,
  // where the 4-bit 0xF is −1.
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  ASSERT_EQ(DecodeHKQuote(bits, &goods, &out, nullptr), 0);
  EXPECT_EQ(out.words, want.words);
}

TEST(FuturesQuote, ChangeWithoutTheLadderGivesZeroAndSetsTheLevelFlag) {
  CGoods goods;
  goods.market = kMarketFutures;
  goods.code = 1001;
  goods.levelFlag = 2;
  CQuoteSnapshot p = Previous();
  p.SetLevelCounts(1, 1);
  p[S::kOpenInterest] = CompactNumber(5000).GetWord();
  CQuoteSnapshot want;
  want[S::kTime] = 93006;
  for (int i = S::kOpen; i <= S::kAmount; ++i) want[i] = p[i];
  want[S::kOpenInterest] = p[S::kOpenInterest];
  // Has to follow the loop, which has just copied the earlier 1005: k = 1 moves last by 2 to 1007
  // and leaves open, high and low alone.
  want[S::kLast] = 1007;
  CBuffer b;
  Compose(b, {{0, 1}, {1, 1}, {0, 1},  // no detail, change-coded, unit 1
              {0b110, 3},              // TimeStep 6
              {1, 3}, {0b0, 1}, {2, 4},  // k = 1: last + 2
              {0, 1},                  // B = 0
              {0, 1},                  // no ladder
              {0, 1}, {0, 1},          // D, E
              {want.ChecksumShort(true), 8}});
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  ASSERT_EQ(DecodeFuturesQuote(bits, &goods, &out, &p), 0);
  EXPECT_EQ(out.words, want.words);
  // The decoder writes to the goods record as well as to out: levelFlag goes from 2 to 1.
  EXPECT_EQ(goods.levelFlag, 1);
}

TEST(QuoteBits, PackMatchesCompactNumber) {
  std::mt19937_64 random(17);
  // Limits of the packed form, a signed mantissa with a power of 16: 268435455 is 2^28 − 1, the
  // last value held unscaled, 268435464 lies halfway between two multiples of 16, and
  // 72057593769492480 is 268435455 × 16^7, the largest that fits. INT64_MIN is left out; it has no
  // positive counterpart in 64 bits.
  const std::int64_t edges[] = {0, 1, -1, 268435455, 268435456, -268435456, -268435457, 268435464, 12345678901LL,
                                -5000000000LL, 72057593769492480LL, 72057593769492481LL, INT64_MAX, INT64_MIN + 1};
  for (std::int64_t v : edges) EXPECT_EQ(QuoteBits::Pack(v), CompactNumber(v).GetWord()) << v;
  for (int i = 0; i < 100000; ++i) {
    // Shifting right by 0 to 63 bits gives short and long numbers of both signs; the fixed seed
    // makes each run test the same ones.
    const std::int64_t v = static_cast<std::int64_t>(random()) >> (random() % 64);
    ASSERT_EQ(QuoteBits::Pack(v), CompactNumber(v).GetWord()) << v;
  }
}
