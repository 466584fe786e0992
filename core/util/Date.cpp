/*
 * Checks and computes with dates and times packed as decimal digits, taking them apart by division
 * and remainder. Weekdays go through a serial day number, which DateToDayNumber and
 * DayNumberToDate convert to and from. Apart from the two validity checks, the functions take
 * their input as given.
 */
#include "core/util/Date.h"

#include "core/goods/GlobalClock.h"

bool IsValidDate(std::uint32_t d) {
  if (d <= 19800100 || d > 20991231) return false;
  std::uint32_t month = d / 100 % 100;
  std::uint32_t day = d % 100;
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool IsValidTime(std::uint32_t t) {
  return t <= 239999 && t / 10000 <= 23 && t / 100 % 100 < 60 && t % 100 < 60;
}

// Works through seconds since midnight: 235950 plus 20 seconds is 86410, which comes back as
// 240010.
std::uint32_t AddSecondsToTime(std::uint32_t t, int seconds) {
  std::int64_t total = t / 10000 * 3600 + t / 100 % 100 * 60 + t % 100 + static_cast<std::int64_t>(seconds);
  return static_cast<std::uint32_t>(total / 3600 * 10000 + total % 3600 / 60 * 100 + total % 60);
}

// A carry out of the minutes moves the hour: 2350 plus 20 gives 70 minutes, so the hour becomes 24
// % 24 = 0 and the result is 10, meaning 00:10.
std::uint32_t AddMinutesToTime(std::uint32_t t, int minutes) {
  std::uint32_t hour = t / 100;
  std::uint32_t m = t % 100 + static_cast<std::uint32_t>(minutes);
  if (m < 60) return hour * 100 + m;
  hour = (hour + m / 60) % 24;
  return hour * 100 + m % 60;
}

bool IsCurrentReportPeriod(std::uint32_t report, std::uint32_t market) {
  std::uint32_t year = market / 10000;
  std::uint32_t month = market / 100 % 100;
  std::uint32_t reportYear = report / 10000;
  std::uint32_t reportDay = report % 10000;
  // The year-end report stays current through April beside the first-quarter one: for market date
  // 20240415 both 20231231 and 20240331 give true.
  if (reportYear + 1 == year) return reportDay == 1231 && month <= 4;
  if (reportYear != year) return false;
  switch (reportDay) {
    case 331: return month <= 4;
    case 630: return month >= 5 && month <= 8;
    case 930: return month == 9 || month == 10;
    case 1231: return month == 12;
    default: return false;
  }
}

bool IsCurrentReportPeriod(std::uint32_t reportDate) {
  return IsCurrentReportPeriod(reportDate, GetMarketClock().marketDate.load());
}

// Civil-date arithmetic after the well-known era-based algorithm.
std::int64_t DateToDayNumber(std::uint32_t d) {
  std::int64_t y = d / 10000;
  unsigned m = d / 100 % 100;
  unsigned day = d % 100;
  // January and February count as months 10 and 11 of the year before, which puts the leap day
  // last: 20240229 has y = 2023 and doy = 365.
  y -= m <= 2;
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  unsigned yoe = static_cast<unsigned>(y - era * 400);
  unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days; 719468 moves day zero from 0000-03-01 to 1970-01-01.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::uint32_t DayNumberToDate(std::int64_t z) {
  z += 719468;
  // Integer division truncates towards zero, so a negative z is shifted first to round down to its
  // era.
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = static_cast<unsigned>(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  unsigned day = doy - (153 * mp + 2) / 5 + 1;
  unsigned m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
  return static_cast<std::uint32_t>(y * 10000 + m * 100 + day);
}

int DayOfWeek(std::uint32_t d) {
  // 1970-01-01 was a Thursday.
  std::int64_t n = DateToDayNumber(d);
  // Day 0 must give 3 for Thursday. Adding 7 lifts a negative remainder: day -1 gives 9 % 7 = 2,
  // Wednesday.
  return static_cast<int>(((n % 7) + 7 + 3) % 7);
}
