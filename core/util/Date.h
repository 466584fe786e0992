#pragma once

#include <cstdint>

// Date (yyyymmdd) and time (HHMMSS, HHMM) checks and sums.

// Plausible dates run from 19800101 to 20991231; days per month are not checked.
bool IsValidDate(std::uint32_t yyyymmdd);
bool IsValidTime(std::uint32_t hhmmss);
// Hours are not wrapped at 24.
std::uint32_t AddSecondsToTime(std::uint32_t hhmmss, int seconds);
// The hour wraps at 24.
std::uint32_t AddMinutesToTime(std::uint32_t hhmm, int minutes);

// True when the report date is the latest quarterly report date by the given market date.
bool IsCurrentReportPeriod(std::uint32_t reportDate, std::uint32_t marketDate);
// The same by the application's market date.
bool IsCurrentReportPeriod(std::uint32_t reportDate);

// Days since 1970-01-01 of a calendar date (proleptic Gregorian), and back.
std::int64_t DateToDayNumber(std::uint32_t yyyymmdd);
std::uint32_t DayNumberToDate(std::int64_t days);
// 0 Monday .. 6 Sunday.
int DayOfWeek(std::uint32_t yyyymmdd);
