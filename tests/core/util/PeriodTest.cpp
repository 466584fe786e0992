/*
 * Pins down the period arithmetic on bar times. A period is a pair of code and multiplier: code 3
 * counts minutes, code 13 is the tick line, and under code 4 the multipliers 1 to 6 select day,
 * week, month, quarter, half-year and year. Day-based values are dates such as 20110331, minute
 * values pack year, month, day, hour and minute as in 1103311005. The tests cover looking up a
 * pair, deciding whether two times share a bar, and finding the bounds of the larger bar around a
 * time.
 */
#include "core/util/Period.h"

#include <gtest/gtest.h>

namespace {

TEST(Period, TableAndNames) {
  ASSERT_EQ(PeriodTable.size(), 13u);
  EXPECT_EQ(FindPeriodRow(4, 3), 7);
  EXPECT_EQ(PeriodTable[11].code, 3);
  EXPECT_EQ(PeriodTable[11].multiplier, -1);
  // A pair without a row gives -1; in the name lookups below, such a pair gives an empty text.
  EXPECT_EQ(FindPeriodRow(3, 2), -1);
  EXPECT_EQ(GetPeriodName(3, 15), "15分钟");
  EXPECT_EQ(GetPeriodName(3, -1), "多分钟");
  EXPECT_EQ(GetPeriodName(4, 5), "半年线");
  EXPECT_EQ(GetPeriodName(4, -1), "多日线");
  EXPECT_EQ(GetPeriodName(4, 7), "");
  EXPECT_EQ(GetPeriodName(13, 0), "分笔线");
  EXPECT_EQ(GetPeriodName(5, 1), "");
}

struct SameCase {
  std::uint32_t a, b;
  int code, multiplier;
  bool same;
};

TEST(Period, IsSamePeriod) {
  const SameCase cases[] = {
      {20110331, 20110401, 4, 4, false},
      {20110331, 20110401, 4, 5, true},
      {20100315, 20110315, 4, 5, false},
      {20110701, 20111231, 4, 5, true},
      {20110630, 20110701, 4, 5, false},
      {20110228, 20110301, 4, 3, false},
      {20110301, 20110331, 4, 3, true},
      {20110101, 20111231, 4, 6, true},
      {20110502, 20110508, 4, 2, true},   // Monday .. Sunday
      {20110508, 20110509, 4, 2, false},  // Sunday, next Monday
      {20101231, 20110102, 4, 2, true},   // a week across the new year
      {20110502, 20110503, 4, 1, false},
      {20110502, 20110502, 4, 1, true},
      {1103311005, 1103311014, 3, 15, true},
      {1103311015, 1103311016, 3, 15, false},
      {1103311130, 1103311300, 3, 30, true},  // the lunch break joins the last morning bar
      {1103311005, 1104011005, 3, 15, false},
      {1103311005, 1103311006, 3, 1, false},
      {1103311005, 1103311006, 13, 1, false},
  };
  // Minute bars include their closing minute: with multiplier 15, 10:05 and 10:14 share a bar, but
  // 10:15 ends one and 10:16 begins the next.
  for (const SameCase& c : cases) {
    EXPECT_EQ(IsSamePeriod(c.a, c.b, c.code, c.multiplier, 0), c.same)
        << c.a << " " << c.b << " (" << c.code << ", " << c.multiplier << ")";
  }
}

TEST(Period, IsSamePeriodDate) {
  EXPECT_TRUE(IsSamePeriodDate(20110502, 20110508, kSameWeek));
  EXPECT_FALSE(IsSamePeriodDate(20110501, 20110502, kSameWeek));
  EXPECT_TRUE(IsSamePeriodDate(20110501, 20110531, kSameMonth));
  EXPECT_FALSE(IsSamePeriodDate(20110331, 20110401, kSameQuarter));
  EXPECT_TRUE(IsSamePeriodDate(20110401, 20110630, kSameQuarter));
  EXPECT_FALSE(IsSamePeriodDate(20101231, 20110101, kSameYear));
  EXPECT_TRUE(IsSamePeriodDate(20101231, 20101231, 9));
}

TEST(Period, GetPeriodRange) {
  // Both start at 1 so that the zeros expected after a failure must have been written by the call.
  std::uint32_t start = 1, end = 1;
  EXPECT_EQ(GetPeriodRange(20110519, 4, 1, 4, 4, start, end), 0);
  EXPECT_EQ(start, 20110401u);
  // The end of a month-based range is always day 31, even in June or February: it is an upper
  // bound for comparing numbers, not a calendar date.
  EXPECT_EQ(end, 20110631u);
  // The target must be longer than the source: quarter to week fails, and so does week to week
  // below.
  EXPECT_EQ(GetPeriodRange(20110519, 4, 4, 4, 2, start, end), -1);
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u);
  EXPECT_EQ(GetPeriodRange(20110519, 4, 2, 4, 2, start, end), -1);
  EXPECT_EQ(GetPeriodRange(20110519, 4, 1, 4, 2, start, end), 0);  // a Thursday
  EXPECT_EQ(start, 20110516u);
  EXPECT_EQ(end, 20110522u);
  EXPECT_EQ(GetPeriodRange(20110228, 4, 1, 4, 3, start, end), 0);
  EXPECT_EQ(start, 20110201u);
  EXPECT_EQ(end, 20110231u);
  EXPECT_EQ(GetPeriodRange(20110819, 4, 1, 4, 5, start, end), 0);
  EXPECT_EQ(start, 20110701u);
  EXPECT_EQ(end, 20111231u);
  EXPECT_EQ(GetPeriodRange(20110819, 4, 1, 4, 6, start, end), 0);
  EXPECT_EQ(start, 20110101u);
  EXPECT_EQ(end, 20111231u);
  EXPECT_EQ(GetPeriodRange(20110819, 4, 1, 4, -1, start, end), -1);
  EXPECT_EQ(GetPeriodRange(20110819, 4, -1, 4, 9, start, end), 0);
  EXPECT_EQ(start, 20110819u);
  EXPECT_EQ(end, 20110819u);
  // From minute bars to days the bounds become minute times.
  EXPECT_EQ(GetPeriodRange(20110519, 3, 5, 4, 3, start, end), 0);
  EXPECT_EQ(start, 1105010930u);
  EXPECT_EQ(end, 1105311500u);
  // Minute targets count back from the value.
  EXPECT_EQ(GetPeriodRange(1105191010, 3, 1, 3, 15, start, end), 0);
  // 10:10 less 15 minutes is 09:55; the start is not moved to a quarter of an hour.
  EXPECT_EQ(start, 1105190955u);
  EXPECT_EQ(end, 1105191010u);
  EXPECT_EQ(GetPeriodRange(1105191010, 3, 1, 13, 1, start, end), -1);
  EXPECT_EQ(GetPeriodRange(1105191010, 4, 1, 3, 15, start, end), -1);
}

}  // namespace
