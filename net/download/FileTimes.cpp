#include "net/download/FileTimes.h"

#include <utime.h>

#include <ctime>

#include "core/util/Date.h"

bool SetFileLocalTime(const std::string& path, std::uint32_t date, std::uint32_t time) {
  if (!IsValidDate(date) || !IsValidTime(time)) return false;
  std::tm tm{};
  tm.tm_year = static_cast<int>(date / 10000) - 1900;
  tm.tm_mon = static_cast<int>(date / 100 % 100) - 1;
  tm.tm_mday = static_cast<int>(date % 100);
  tm.tm_hour = static_cast<int>(time / 10000);
  tm.tm_min = static_cast<int>(time / 100 % 100);
  tm.tm_sec = static_cast<int>(time % 100);
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == -1) return false;
  utimbuf times{t, t};
  return ::utime(path.c_str(), &times) == 0;
}
