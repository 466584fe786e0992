#include "core/util/Date.h"

#include <gtest/gtest.h>

namespace {

TEST(Date, IsValidDate) {
  EXPECT_TRUE(IsValidDate(20110230));  // days per month are not checked
  EXPECT_FALSE(IsValidDate(20110013));
  EXPECT_FALSE(IsValidDate(20110100));
  EXPECT_FALSE(IsValidDate(20110132));
  EXPECT_FALSE(IsValidDate(19800100));
  EXPECT_TRUE(IsValidDate(19800101));
  EXPECT_TRUE(IsValidDate(20210101));
  EXPECT_TRUE(IsValidDate(20991231));
  EXPECT_FALSE(IsValidDate(21000101));
}

TEST(Date, IsValidTime) {
  EXPECT_TRUE(IsValidTime(0));
  EXPECT_TRUE(IsValidTime(235959));
  EXPECT_FALSE(IsValidTime(240000));
  EXPECT_FALSE(IsValidTime(236000));
  EXPECT_FALSE(IsValidTime(235960));
}

TEST(Date, TimeSums) {
  EXPECT_EQ(AddMinutesToTime(2350, 20), 10u);
  EXPECT_EQ(AddMinutesToTime(930, 29), 959u);
  EXPECT_EQ(AddMinutesToTime(930, 150), 1200u);
  EXPECT_EQ(AddSecondsToTime(235959, 2), 240001u);
  EXPECT_EQ(AddSecondsToTime(93059, 1), 93100u);
  EXPECT_EQ(AddSecondsToTime(93100, -1), 93059u);
}

TEST(Date, IsCurrentReportPeriod) {
  EXPECT_TRUE(IsCurrentReportPeriod(20101231, 20110415));
  EXPECT_FALSE(IsCurrentReportPeriod(20101231, 20110515));
  EXPECT_TRUE(IsCurrentReportPeriod(20110331, 20110415));
  EXPECT_TRUE(IsCurrentReportPeriod(20110630, 20110801));
  EXPECT_FALSE(IsCurrentReportPeriod(20110630, 20110901));
  EXPECT_TRUE(IsCurrentReportPeriod(20110930, 20111030));
  EXPECT_TRUE(IsCurrentReportPeriod(20111231, 20111215));
  EXPECT_FALSE(IsCurrentReportPeriod(20111231, 20111115));
  EXPECT_FALSE(IsCurrentReportPeriod(20091231, 20110115));
  EXPECT_FALSE(IsCurrentReportPeriod(20110515, 20110601));
}

TEST(Date, DayNumbers) {
  EXPECT_EQ(DateToDayNumber(19700101), 0);
  EXPECT_EQ(DayNumberToDate(DateToDayNumber(20120229) + 1), 20120301u);
  EXPECT_EQ(DayOfWeek(20110519), 3);  // Thursday
  EXPECT_EQ(DayOfWeek(20110522), 6);  // Sunday
  EXPECT_EQ(DayOfWeek(20261214), 0);  // Monday
}

}  // namespace
