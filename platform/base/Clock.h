#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

#include "platform/base/Types.h"

// Milliseconds since the system started; the 32-bit form wraps after 49.7 days.
DWORD GetTickCount();
std::uint64_t GetTickCount64();

// Blocks the calling thread; 0 gives up the rest of its time slice.
void Sleep(DWORD ms);

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;      // 1..12
  WORD wDayOfWeek;  // 0 Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

// The wall clock, in milliseconds since 1970-01-01 UTC. Tests may fix it.
std::int64_t CurrentTimeMs();
std::time_t CurrentTime();
void SetClockForTesting(std::optional<std::int64_t> msSinceEpoch);

// The wall clock in the user's time zone (TZ).
void GetLocalTime(SYSTEMTIME* st);
std::tm LocalTm(std::time_t t);

// The market clock: Beijing time (UTC+8, no daylight saving) whatever the user's time zone.
void GetBeijingTime(SYSTEMTIME* st);
std::tm BeijingTm(std::time_t t);
