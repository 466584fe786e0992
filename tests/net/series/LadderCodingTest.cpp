// Ladder forms written out bit by bit.
#include <gtest/gtest.h>

#include "core/goods/SecurityId.h"
#include "net/series/LadderCoding.h"
#include "tests/net/series/QuoteTestSupport.h"

using quotetest::Bits;
using quotetest::Compose;
using quotetest::Packed;
using quotetest::Value;
using S = CQuoteSnapshot;

namespace {

// A c = 10 ladder with bids 1000 down to 991 and asks 1001 up to 1010, 100 shares a level.
CQuoteSnapshot TenLevels() {
  CQuoteSnapshot p;
  p.SetLevelCounts(10, 10);
  std::uint32_t* prices = LadderPrices(p, 10);
  std::uint32_t* volumes = LadderVolumes(p, 10);
  for (int i = 0; i < 20; ++i) {
    prices[i] = 991 + static_cast<std::uint32_t>(i);
    volumes[i] = Packed(100 * (i + 1));
  }
  return p;
}

}  // namespace

TEST(Ladder, TenContiguousLevelsAroundTheLastPrice) {
  CBuffer b;
  std::vector<Bits> fields = {{0, 1}, {0b00, 2}, {0b01, 2}};  // counts 10 and 10, mode 0, x = last
  for (int i = 0; i < 20; ++i) fields.push_back({0b10, 2}), fields.push_back({static_cast<std::uint32_t>(i % 16), 4});
  {
    CBitStream w(&b, false);
    for (const Bits& f : fields) w.WriteBits(f.value, f.n);
  }
  b.readMode = true;
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  out[S::kLast] = 1234;
  ASSERT_EQ(DecodeLadder(bits, out, kMarketShanghai, true), 0);
  EXPECT_EQ(out.BidCount(), 10);
  EXPECT_EQ(out.AskCount(), 10);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(out[S::kBidPrice1 + 1 - k], 1234u - static_cast<std::uint32_t>(k) + 1);
    EXPECT_EQ(out[S::kAskPrice1 - 1 + k], 1234u + static_cast<std::uint32_t>(k));
  }
  // Volumes from bid 10 (slot 0) up to ask 10, VolumeLots x × 100.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Value(out[S::kBidVolume10 + i]), (i % 16) * 100);
}

TEST(Ladder, AnchorCodeZeroPutsAskOneAtTheLastPrice) {
  CBuffer b;
  // Counts 2 and 2 (w = 4: 3 bits each), mode 1 with the gap at index 4 (bid 1 to ask 1),
  // anchor code 00; the gap is the step down from ask 1 to bid 1: GapStep 10 D 3 → 3 + 2 = 5.
  Compose(b, {{1, 1}, {2, 3}, {2, 3}, {0b01, 2}, {0b00, 2}, {4, 4}, {0b10, 2}, {2, 3},
              {0b10, 2}, {1, 4}, {0b10, 2}, {2, 4}, {0b10, 2}, {3, 4}, {0b10, 2}, {4, 4}});
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  out[S::kLast] = 700;
  ASSERT_EQ(DecodeLadder(bits, out, kMarketShanghai, false), 0);
  const std::uint32_t* p = LadderPrices(out, 5);
  EXPECT_EQ(p[5], 700u);  // ask 1
  EXPECT_EQ(p[6], 701u);  // ask 2
  EXPECT_EQ(p[4], 695u);  // bid 1, five units below
  EXPECT_EQ(p[3], 694u);
  EXPECT_EQ(p[2], 0u);    // outside the counts
  EXPECT_EQ(Value(out[S::kBidVolume1 - 1]), 100);
  EXPECT_EQ(Value(out[S::kAskVolume1 + 1]), 400);
}

TEST(Ladder, CountAboveTheLadderIsRefused) {
  CBuffer b;
  Compose(b, {{1, 1}, {6, 3}, {2, 3}, {0, 24}});
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  EXPECT_EQ(DecodeLadder(bits, out, kMarketShanghai, false), -1);
  std::uint32_t prices[10] = {};
  EXPECT_EQ(DecodeLadderPrices(bits, 4, 1, 1, prices, 100), -1);
  EXPECT_EQ(DecodeLadderPrices(bits, 5, 1, 1, nullptr, 100), -1);
  EXPECT_EQ(DecodeLadderPrices(bits, 5, -1, 1, prices, 100), -1);
}

TEST(LadderChange, OpTwoDropsBidOneAndAddsADeepestBid) {
  const CQuoteSnapshot p = TenLevels();
  CBuffer b;
  // Mode 2, counts 10 and 10, op 2, NewLevelPrice 0 → 1; volumes: list of no indexes.
  Compose(b, {{0b10, 2}, {0, 1}, {2, 4}, {0b0, 1}, {0, 1}, {0, 2}});
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  ASSERT_EQ(DecodeLadderChange(bits, out, p, kMarketShanghai, true), 0);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(out[S::kBidPrice1 + 1 - k], 1000u - static_cast<std::uint32_t>(k));
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(out[S::kAskPrice1 - 1 + k], 1000u + static_cast<std::uint32_t>(k));
  // Bid volumes follow their prices; the new deepest bid predicts 0.
  EXPECT_EQ(Value(out[S::kBidVolume1]), 900);
  EXPECT_EQ(Value(out[S::kBidVolume10]), 0);
  EXPECT_EQ(Value(out[S::kAskVolume1]), 1100);
}

TEST(LadderChange, EditListDeletion) {
  CQuoteSnapshot p;
  p.SetLevelCounts(5, 5);
  std::uint32_t* old = LadderPrices(p, 5);
  for (int i = 0; i < 10; ++i) old[i] = 500 + 2 * static_cast<std::uint32_t>(i);
  CBuffer b;
  // Mode 2, counts 5 and 5, op 9 (one edit): position 3 (4 bits), delete; volumes: none.
  Compose(b, {{0b10, 2}, {0, 1}, {9, 4}, {3, 4}, {1, 1}, {0, 1}, {0, 2}});
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  ASSERT_EQ(DecodeLadderChange(bits, out, p, kMarketShenzhen, false), 0);
  const std::uint32_t* now = LadderPrices(out, 5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(now[i], old[i]);
  for (int i = 3; i < 9; ++i) EXPECT_EQ(now[i], old[i + 1]);
  EXPECT_EQ(now[9], 0u);
}

TEST(LadderChange, EditListInsertion) {
  CQuoteSnapshot p;
  p.SetLevelCounts(5, 5);
  std::uint32_t* old = LadderPrices(p, 5);
  for (int i = 0; i < 10; ++i) old[i] = 500 + 2 * static_cast<std::uint32_t>(i);
  CBuffer b;
  // One edit: insert at new index 2 a price one unit above index 1.
  Compose(b, {{0b10, 2}, {0, 1}, {9, 4}, {2, 4}, {0, 1}, {0b0, 1}, {0, 1}, {0, 2}});
  CBitStream bits(&b, true);
  CQuoteSnapshot out;
  ASSERT_EQ(DecodeLadderChange(bits, out, p, kMarketShenzhen, false), 0);
  const std::uint32_t* now = LadderPrices(out, 5);
  EXPECT_EQ(now[1], 502u);
  EXPECT_EQ(now[2], 503u);
  EXPECT_EQ(now[3], 504u);
  EXPECT_EQ(now[9], 516u);
}

TEST(LadderChange, TradedVolumeLowersBidOne) {
  CQuoteSnapshot p = TenLevels();
  p[S::kVolume] = Packed(10000);
  CQuoteSnapshot out;
  out[S::kVolume] = Packed(10500);
  out[S::kLast] = 1000;  // bid 1's price
  CBuffer b;
  Compose(b, {{0b01, 2}, {0, 1}, {0, 2}});  // mode 1: same prices; no coded differences
  CBitStream bits(&b, true);
  ASSERT_EQ(DecodeLadderChange(bits, out, p, kMarketShanghai, true), 0);
  EXPECT_EQ(Value(out[S::kBidVolume1]), 1000 - 500);
  EXPECT_EQ(Value(out[S::kAskVolume1]), 1100);
}

TEST(LadderChange, CodedDifferencesByMaskAndByList) {
  CQuoteSnapshot p = TenLevels();
  CQuoteSnapshot out;
  CBuffer b;
  // Mode 1; the mask form over 20 levels with bits for index 19 (ask 10) and index 0;
  // VolumeLotsDiff 0 h 6: +2 → 200 and 0x3F → −1 → −100.
  Compose(b, {{0b01, 2}, {1, 1}, {(1u << 19) | 1u, 20}, {0b0, 1}, {2, 6}, {0b0, 1}, {0x3F, 6}});
  CBitStream bits(&b, true);
  ASSERT_EQ(DecodeLadderChange(bits, out, p, kMarketShanghai, true), 0);
  EXPECT_EQ(Value(out[S::kBidVolume10]), 100 + 200);
  EXPECT_EQ(Value(out[S::kBidVolume10 + 19]), 2000 - 100);

  CBuffer l;
  // The list form: two indexes, the second beyond the ladder.
  Compose(l, {{0b01, 2}, {0, 1}, {2, 2}, {5, 5}, {0b0, 1}, {1, 6}, {30, 5}, {0b0, 1}, {1, 6}});
  CBitStream lb(&l, true);
  CQuoteSnapshot out2;
  ASSERT_EQ(DecodeLadderChange(lb, out2, p, kMarketShanghai, true), 0);
  EXPECT_EQ(Value(out2[S::kBidVolume10 + 5]), 600 + 100);
  EXPECT_EQ(Value(out2[S::kBidVolume10 + 4]), 500);  // index 30 lies outside: read and dropped
}

TEST(Auction, FullAndChangeForms) {
  CQuoteSnapshot out;
  out[S::kLast] = 1000;
  CBuffer b;
  Compose(b, {{0b0, 1}, {2, 4}, {0b110, 3}, {50, 12}, {1, 1}, {0b110, 3}, {7, 12}});
  CBitStream bits(&b, true);
  DecodeAuction(bits, out);
  EXPECT_EQ(out[S::kBidPrice1], 1002u);
  EXPECT_EQ(out[S::kAskPrice1], 1002u);
  EXPECT_EQ(Value(out[S::kBidVolume1]), 50);
  EXPECT_EQ(Value(out[S::kAskVolume1]), 50);
  EXPECT_EQ(Value(out[S::kBidVolume1 - 1]), 7);
  EXPECT_TRUE(out.IsAuction());

  CQuoteSnapshot next;
  CBuffer c;
  // Price −1; matched volume VolumeLots 10 H 4: +300; ask-side rest on P's bid 2 (7): +100.
  Compose(c, {{0b0, 1}, {0xF, 4}, {0b10, 2}, {3, 4}, {0, 1}, {0b10, 2}, {1, 4}});
  CBitStream cb(&c, true);
  DecodeAuctionChange(cb, next, out);
  EXPECT_EQ(next[S::kAskPrice1], 1001u);
  EXPECT_EQ(Value(next[S::kAskVolume1]), 350);
  EXPECT_EQ(Value(next[S::kAskVolume1 + 1]), 107);
  EXPECT_EQ(next[S::kBidVolume1 - 1], 0u);
}
