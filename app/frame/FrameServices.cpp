/*
 * Reads the clock once, so all three fields describe the same instant: 15:30:00 gives time 153000
 * and seconds 55800.
 */
#include "app/frame/FrameServices.h"

#include <ctime>

CLocalTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  CLocalTime t;
  t.date = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  t.time = local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec;
  t.seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return t;
}
