#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/base/Clock.h"

TEST(Clock, TickCountAdvancesWithSleep) {
  const auto before = std::chrono::steady_clock::now();
  std::uint64_t t0 = GetTickCount64();
  Sleep(30);
  std::uint64_t t1 = GetTickCount64();
  const auto around = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before);
  EXPECT_GE(t1 - t0, 30u);
  // Counted in milliseconds: no more than passed around it, however long that was.
  EXPECT_LE(t1 - t0, static_cast<std::uint64_t>(around.count()) + 1);
}

TEST(Clock, LocalAndBeijingTimeOfAFixedInstant) {
  // 2013-01-02 02:20:30.250 UTC is 10:20:30 in Beijing.
  SetClockForTesting(1357093230250);
  SYSTEMTIME bj{};
  GetBeijingTime(&bj);
  EXPECT_EQ(bj.wYear, 2013);
  EXPECT_EQ(bj.wMonth, 1);
  EXPECT_EQ(bj.wDay, 2);
  EXPECT_EQ(bj.wDayOfWeek, 3);
  EXPECT_EQ(bj.wHour, 10);
  EXPECT_EQ(bj.wMinute, 20);
  EXPECT_EQ(bj.wSecond, 30);
  EXPECT_EQ(bj.wMilliseconds, 250);
  EXPECT_EQ(CurrentTime(), 1357093230);

  // The market clock does not follow the user's zone; the local clock does.
  const char* saved = std::getenv("TZ");
  std::string old = saved ? saved : "";
  setenv("TZ", "America/New_York", 1);
  tzset();
  SYSTEMTIME local{};
  GetLocalTime(&local);
  GetBeijingTime(&bj);
  EXPECT_EQ(local.wHour, 21);
  EXPECT_EQ(local.wDay, 1);
  EXPECT_EQ(bj.wHour, 10);
  setenv("TZ", old.c_str(), 1);
  tzset();
  SetClockForTesting(std::nullopt);
  EXPECT_GT(CurrentTime(), 1700000000);
}
