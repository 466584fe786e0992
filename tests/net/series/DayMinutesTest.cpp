/*
 * Checks that a day's minute records are completed to the full session of their market and that
 * days are kept in date order, one entry a date. Filling depends on the security, the date and a
 * global Hong Kong setting.
 */
#include "net/series/DayMinutes.h"

#include <gtest/gtest.h>

namespace {

TEST(DayMinutes, MissingMinutesAreAddedEmpty) {
  CDayMinutes day;
  day.date = 110308;
  day.records.push_back({1000, 5000, 5000, 1, 1});
  CompleteDayMinutes(day, 600000);
  ASSERT_EQ(day.records.size(), 240u);
  // The one record, 10:00, lands at index 29, counted from 09:31. Minutes before it keep a price
  // of 0, as there is nothing to carry forward.
  EXPECT_EQ(day.records[0].time, 931);
  EXPECT_EQ(day.records[0].price, 0u);
  EXPECT_EQ(day.records[29].price, 5000u);
  EXPECT_EQ(day.records[239].time, 1500);
}

TEST(DayMinutes, EarlyHongKongDaysTakeTheLaterMorning) {
  SetHongKongVariant(1);
  const SecurityId hk = MakeSecurityId(kMarketHongKong, 5);
  for (std::uint32_t date : {110307u, 110308u}) {
    CDayMinutes day;
    day.date = date;
    day.records.push_back({1200, 7000, 7100, 3, 3});
    CompleteDayMinutes(day, hk);
    if (date == 110307) {
      // Both mornings have 150 minutes, so the size alone cannot tell them apart; the times do.
      ASSERT_EQ(day.records.size(), 300u);
      EXPECT_EQ(day.records[0].time, 1001);
      EXPECT_EQ(day.records[119].time, 1200);
      EXPECT_EQ(day.records[120].time, 1201);
      EXPECT_EQ(day.records[120].price, 7000u);  // carried from the minute before
      EXPECT_EQ(day.records[120].volume, 0u);
      EXPECT_EQ(day.records[149].time, 1230);
      EXPECT_EQ(day.records[150].time, 1331);
    } else {
      ASSERT_EQ(day.records.size(), 300u);
      EXPECT_EQ(day.records[0].time, 931);
      EXPECT_EQ(day.records[149].time, 1200);
    }
  }
  // The setting is global and would reach later tests.
  SetHongKongVariant(0);
}

TEST(DayMinutes, ASecondReplyForADateReplacesIt) {
  std::vector<CDayMinutes> days;
  CDayMinutes a;
  a.date = 110310;
  a.records.resize(2);
  CDayMinutes b;
  b.date = 110309;
  StoreDayEntry(days, a);
  StoreDayEntry(days, b);
  a.records.resize(5);
  StoreDayEntry(days, a);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].date, 110309u);
  EXPECT_EQ(days[1].records.size(), 5u);
}

}  // namespace
