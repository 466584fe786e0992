#include "core/streams/CompactNumber.h"

#include <gtest/gtest.h>

namespace {

int Exponent(const CompactNumber& n) { return static_cast<int>(n.GetWord() >> 29); }
int32_t Mantissa(const CompactNumber& n) { return static_cast<int32_t>(n.GetWord() << 3) >> 3; }

}  // namespace

TEST(CompactNumber, EncodingTable) {
  struct Case {
    int64_t value;
    int exponent;
    int32_t mantissa;
    int64_t readBack;
  } cases[] = {
      {0, 0, 0, 0},
      {1, 0, 1, 1},
      {-1, 0, -1, -1},
      {268435455, 0, 268435455, 268435455},
      {-268435456, 0, -268435456, -268435456},
      {268435456, 1, 16777216, 268435456},
      {268435464, 1, 16777217, 268435472},
      {-268435457, 1, -16777216, -268435456},
      {1000000000, 1, 62500000, 1000000000},
      {12345678901, 2, 48225308, 12345678848},
      {-5000000000, 2, -19531250, -5000000000},
      {72057593769492480, 7, 268435455, 72057593769492480},
  };
  for (const Case& c : cases) {
    const CompactNumber n(c.value);
    EXPECT_EQ(Exponent(n), c.exponent) << c.value;
    EXPECT_EQ(Mantissa(n), c.mantissa) << c.value;
    EXPECT_EQ(n.GetValue(), c.readBack) << c.value;
  }
  EXPECT_EQ(CompactNumber(0).GetWord(), 0u);
  EXPECT_EQ(CompactNumber(-1).GetWord(), 0x1FFFFFFFu);
  EXPECT_EQ(CompactNumber(268435455).GetWord(), 0x0FFFFFFFu);
}

TEST(CompactNumber, AddValueReencodes) {
  CompactNumber n(268435450);
  n.AddValue(10);
  EXPECT_EQ(Exponent(n), 1);
  EXPECT_EQ(Mantissa(n), 16777216);
  EXPECT_EQ(n.GetValue(), 268435456);
}

TEST(CompactNumber, RawWordsAndSaturation) {
  CompactNumber n;
  EXPECT_EQ(n.AssignWord(0x21000000u), 0x21000000u);
  EXPECT_EQ(n.GetValue(), 268435456);
  EXPECT_EQ(CompactNumber().SetWord(0xFFFFFFFFu).GetValue(), -(int64_t{1} << 28));
  EXPECT_EQ(CompactNumber(INT64_MAX).GetValue(), 72057593769492480);
  EXPECT_EQ(CompactNumber(INT64_MIN).GetValue(), -268435456 * (int64_t{1} << 28));
}
