#include "core/util/KeyCompare.h"

#include <gtest/gtest.h>

namespace {

struct Keyed {
  std::uint32_t word;
  std::uint32_t key;
};

TEST(KeyCompare, SecondKeyIsComparedUnsignedAndAloneDecides) {
  const Keyed high{0, 0x80000000u}, one{0, 1}, otherWord{99, 1};
  EXPECT_EQ(CompareSecondKeyGreater(&high, &one), 1);
  EXPECT_EQ(CompareSecondKeyLess(&high, &one), 0);
  EXPECT_EQ(CompareSecondKeyLess(&one, &high), 1);
  EXPECT_EQ(CompareSecondKeyEqual(&one, &otherWord), 1);
  EXPECT_EQ(CompareSecondKeyGreater(&one, &otherWord), 0);
  EXPECT_EQ(CompareSecondKeyLess(&one, &otherWord), 0);
}

TEST(KeyCompare, InitialisersClearTheEntries) {
  RectEntry r{7, CRect(1, 2, 3, 4)};
  EXPECT_EQ(&InitRectEntry(r), &r);
  EXPECT_EQ(r.value, 0);
  EXPECT_TRUE(r.rect.IsRectNull());
  RangeEntry e{1, 2, 3.5, 4.5};
  EXPECT_EQ(&ZeroTwoIntsTwoDoubles(e), &e);
  EXPECT_EQ(e.a + e.b, 0);
  EXPECT_EQ(e.x, 0.0);
  EXPECT_EQ(e.y, 0.0);
}

}  // namespace
