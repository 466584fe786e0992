// List rows, list counts and size distributions written out bit by bit.
#include <gtest/gtest.h>

#include <vector>

#include "core/streams/BinaryUtil.h"
#include "net/series/ListRowDecoder.h"
#include "net/series/SizeDistDecoder.h"
#include "tests/net/series/QuoteTestSupport.h"

using quotetest::Bits;
using quotetest::Compose;
using quotetest::WordSum;

namespace {

// The cast keeps the sum modulo 256, to match the 8-bit check field. Slot order doesn't matter,
// but a slot listed twice would count twice.
std::uint8_t RowSum(const CGridRow& row, std::initializer_list<int> slots) {
  unsigned s = 0;
  for (int i : slots) s += WordSum(row[static_cast<std::size_t>(i)].GetWord());
  return static_cast<std::uint8_t>(s);
}

}  // namespace

// Each band starts where the shorter one ends: 12 bits reach 4095, so payload 1 in the 24-bit band
// means 4096 + 1 = 4097. The 32-bit band has no offset and is read as signed, so all ones gives
// -1.
TEST(GridCode, Bands) {
  CBuffer b;
  Compose(b, {{0b0, 1}, {4095, 12}, {0b10, 2}, {1, 24}, {0b11, 2}, {0xFFFFFFFF, 32}});
  CBitStream bits(&b, true);
  std::int32_t v;
  ASSERT_EQ(DecodeGridCode(bits, v), 0);
  EXPECT_EQ(v, 4095);
  ASSERT_EQ(DecodeGridCode(bits, v), 0);
  EXPECT_EQ(v, 4097);
  ASSERT_EQ(DecodeGridCode(bits, v), 0);
  EXPECT_EQ(v, -1);
  CBuffer empty;
  empty.readMode = true;
  CBitStream none(&empty, true);
  // Running out of bits is reported as -2, distinct from the -5 of a wrong check byte.
  EXPECT_EQ(DecodeGridCode(none, v), -2);
}

// Slots 13 and 11 come first in the stream although the slot list doesn't name them; the listed
// slots follow in list order. The 11-bit field is two's complement: 0x7FD is 2045 - 2048 = -3.
TEST(GridRow, FullRowWithAPlainSlot) {
  CGridRow row{};
  const std::uint16_t slots[] = {0, 19};
  CBuffer b;
  CGridRow want{};
  want[13] = CompactNumber(5);
  want[11] = CompactNumber(-3);
  want[0] = CompactNumber(1234);
  want[19] = CompactNumber(3000000);
  Compose(b, {{0, 1},                       // full
              {0b0, 1}, {5, 10},            // slot 13: 0 D 10
              {0b0, 1}, {0x7FD, 11},        // slot 11: 0 I 11, −3
              {0b0, 1}, {1234, 16},         // slot 0: 0 D 16
              {0b1, 1}, {3000000, 22},      // slot 19: the 22-bit row
              {RowSum(want, {13, 11, 0, 19}), 8}});
  CBitStream bits(&b, true);
  ASSERT_EQ(DecodeGridRow(bits, row, slots), 0);
  // Comparing whole rows also proves that no slot outside these four was written.
  EXPECT_EQ(row, want);
  CGridRow scaled;
  ScaleGridRow(row, scaled);
  // Scaling depends on the slot: slot 0 is multiplied by 1,000,000, while slot 11 passes through
  // unchanged.
  EXPECT_EQ(scaled[0].GetValue(), 1234000000);
  EXPECT_EQ(scaled[11].GetValue(), -3);
}

// The row is both input and output here, so it must hold the previous values before the call. The
// check byte covers the resulting values of all six slots, including those that did not change.
TEST(GridRow, ChangeRowKeepsAndReplacesSlotsWithoutAChangeForm) {
  CGridRow row{};
  row[13] = CompactNumber(100);
  row[11] = CompactNumber(50);
  row[4] = CompactNumber(7);
  row[5] = CompactNumber(8);
  row[20] = CompactNumber(99);
  row[6] = CompactNumber(1000);
  const std::uint16_t slots[] = {4, 5, 20, 6};
  CGridRow want = row;
  want[13] = CompactNumber(101);
  want[5] = CompactNumber(65536 + 2);
  want[6] = CompactNumber(997);
  CBuffer b;
  Compose(b, {{1, 1},                     // change
              {0b10, 2}, {0, 3},          // slot 13: 10 D 3 1 → +1
              {0b0, 1}, {0, 4},           // slot 11: +0
              {0, 1},                     // slot 4 unchanged: one 0 bit
              {1, 1}, {0b0, 1}, {2, 20},  // slot 5: a 1 bit and its full form (0 D 20 65,536)
              {0b0, 1},                   // slot 20: code 0 keeps the held integer
              {0b0, 1}, {0xD, 4},         // slot 6: −3
              {RowSum(want, {13, 11, 4, 5, 20, 6}), 8}});
  CBitStream bits(&b, true);
  ASSERT_EQ(DecodeGridRow(bits, row, slots), 0);
  EXPECT_EQ(row, want);
}

// An empty slot list still reads slots 13 and 11. The row is updated in place, so after -5 the
// caller finds the new 9 there, not the old 0.
TEST(GridRow, WrongCheckByteKeepsTheDecodedSlots) {
  CGridRow row{};
  CBuffer b;
  Compose(b, {{0, 1}, {0b0, 1}, {9, 10}, {0b0, 1}, {0, 11}, {0x55, 8}});
  CBitStream bits(&b, true);
  EXPECT_EQ(DecodeGridRow(bits, row, {}), -5);
  EXPECT_EQ(row[13].GetValue(), 9);
}

TEST(SizeDistribution, FullFormAndWrongCheckByte) {
  CSizeDistRecord r;
  CBuffer b;
  std::vector<Bits> fields;
  CSizeDistRecord want;
  for (std::size_t i = 0; i < 25; ++i) {
    fields.push_back({0b110, 3}), fields.push_back({static_cast<std::uint32_t>(i % 16), 4});  // trades: 110 D 4
    fields.push_back({0b1110, 4});                                                           // volume: 0
    fields.push_back({0b0, 1}), fields.push_back({1, 8});                                     // orders: 17
    fields.push_back({0b10, 2}), fields.push_back({5, 12});                                   // order volume 5
    want.tradeCounts[i] = static_cast<std::uint32_t>(i % 16);
    want.orderCounts[i] = 17;
    want.orderVolumes[i] = CompactNumber(5).GetWord();
  }
  fields.push_back({0b0, 1}), fields.push_back({0, 16});  // total 4096
  fields.push_back({0b110, 3}), fields.push_back({9, 12});
  want.totals = {4096, 9};
  // The sum runs over 408 bytes, that is 102 four-byte words: four groups of 25 and the two
  // totals. They must therefore lie back to back from tradeCounts on.
  const std::uint8_t sum = ByteSum(want.tradeCounts.data(), 408);
  // Adding one modulo 256 always gives a different byte, even when the sum is 255.
  fields.push_back({static_cast<std::uint8_t>(sum + 1), 8});
  {
    // The block ends the writer's lifetime before the buffer is switched to reading.
    CBitStream w(&b, false);
    for (const Bits& f : fields) w.WriteBits(f.value, f.n);
  }
  b.readMode = true;
  CBitStream bits(&b, true);
  EXPECT_EQ(DecodeSizeDistribution(r, bits), -5);
  EXPECT_EQ(r.tradeCounts, want.tradeCounts);
  EXPECT_EQ(r.totals, want.totals);
  EXPECT_EQ(SizeDistChecksum(r), sum);
}

// Unlike a full form, a delta is applied all or nothing: on -5 the counts and the header stay as
// they were.
TEST(SizeDistribution, DeltaWithAWrongCheckByteLeavesTheRecord) {
  CSizeDistRecord held;
  held.header = 77;
  held.tradeCounts[3] = 10;
  held.totals[1] = 40;
  CSizeDistRecord want = held;
  want.header = 0;
  want.tradeCounts[3] = 11;  // 10 D 4 1 → +1
  want.totals[1] = 140;      // 10 H 6 0 → +100
  auto message = [&](std::uint8_t check) {
    CBuffer b;
    std::vector<Bits> fields;
    for (std::size_t i = 0; i < 25; ++i) {
      if (i == 3) {
        fields.push_back({0b10, 2}), fields.push_back({0, 4});
      } else {
        fields.push_back({0b0, 1});
      }
      // The other three fields of each bucket carry their zero-change codes, so an unchanged
      // bucket takes 1 + 2 + 1 + 2 = 6 bits.
      fields.push_back({0b00, 2}), fields.push_back({0b0, 1}), fields.push_back({0b00, 2});
    }
    fields.push_back({0b0, 1});
    fields.push_back({0b10, 2}), fields.push_back({1, 6});
    fields.push_back({check, 8});
    CBitStream w(&b, false);
    for (const Bits& f : fields) w.WriteBits(f.value, f.n);
    return b;
  };
  const std::uint8_t sum = SizeDistChecksum(want);
  CBuffer bad = message(static_cast<std::uint8_t>(sum ^ 1));
  bad.readMode = true;
  CBitStream bits(&bad, true);
  CSizeDistRecord r = held;
  EXPECT_EQ(DecodeSizeDistributionDelta(r, bits), -5);
  EXPECT_EQ(r.tradeCounts, held.tradeCounts);
  EXPECT_EQ(r.header, 77u);
  CBuffer good = message(sum);
  good.readMode = true;
  CBitStream ok(&good, true);
  // The same record is reused after the failure. Had the bad message been partly applied, bucket 3
  // would now be 12 instead of 11. Success also clears the header from 77 to 0.
  ASSERT_EQ(DecodeSizeDistributionDelta(r, ok), 0);
  EXPECT_EQ(r.tradeCounts, want.tradeCounts);
  EXPECT_EQ(r.totals, want.totals);
  EXPECT_EQ(r.header, 0u);
}
