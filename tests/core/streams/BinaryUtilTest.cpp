#include "core/streams/BinaryUtil.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(BinaryUtil, Checksums) {
  EXPECT_EQ(Crc16("123456789", 9), 0x31C3);
  EXPECT_EQ(Crc16("abc", 3), 0x9DD6);
  EXPECT_EQ(Crc16("", 0), 0);
  const uint8_t bytes[] = {0xFF, 0x02};
  EXPECT_EQ(ByteSum(bytes, 2), 0x01);
  EXPECT_EQ(ByteSum(bytes, 0), 0);
}

TEST(BinaryUtil, ByteOrderSwaps) {
  const uint8_t in[4] = {1, 2, 3, 4};
  uint8_t out[4] = {9, 9, 9, 9};
  EXPECT_EQ(NetToHostOrder(out, in, 4), 4);
  EXPECT_EQ(std::memcmp(out, "\x04\x03\x02\x01", 4), 0);
  uint8_t shortOut[4] = {9, 9, 9, 9};
  EXPECT_EQ(HostToNetOrder(shortOut, in, 2), 2);
  EXPECT_EQ(std::memcmp(shortOut, "\x02\x01\x09\x09", 4), 0);
}

TEST(BinaryUtil, ZeroedBlocks) {
  auto* heap = static_cast<uint8_t*>(AllocZeroed(100));
  ASSERT_NE(heap, nullptr);
  EXPECT_EQ(heap[0] | heap[99], 0);
  FreeBlock(heap);
  auto* vm = static_cast<uint8_t*>(VirtualAllocZeroed(10000));
  ASSERT_NE(vm, nullptr);
  EXPECT_EQ(vm[0] | vm[9999], 0);
  VirtualFreeBlock(vm, 10000);
}

TEST(BinaryUtil, Rounding) {
  struct Case {
    double in;
    int64_t out;
  } cases[] = {{2.5, 3}, {-2.5, -3}, {2.4999, 2}, {-0.4, 0}, {1e15 + 0.5, 1000000000000001}};
  for (const Case& c : cases) EXPECT_EQ(RoundToInt64(c.in), c.out) << c.in;
}

TEST(BinaryUtil, LinearRegressionEnds) {
  const double three[] = {1, 2, 4};
  double first = -1, last = -1;
  LinearRegressionEnds(three, 3, first, last);
  EXPECT_NEAR(first, 0.8333333, 1e-6);
  EXPECT_NEAR(last, 3.8333333, 1e-6);
  const double two[] = {5, 7};
  LinearRegressionEnds(two, 2, first, last);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(last, 7);
  first = last = -1;
  LinearRegressionEnds(nullptr, 3, first, last);
  LinearRegressionEnds(two, 0, first, last);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(last, -1);
}

TEST(BinaryUtil, CodeToGoodsId) {
  struct Case {
    uint32_t code;
    uint32_t id;
  } cases[] = {{600000, 600000}, {699999, 699999}, {510050, 510050}, {1, 1000001},
               {159901, 1159901}, {700000, 1700000}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(CodeToGoodsId(c.code), c.id) << c.code;
}
