#include "core/goods/GlobalClock.h"

#include <ctime>

CGlobalClock& GlobalClock() {
  static CGlobalClock clock;
  return clock;
}

CMarketClock& GetMarketClock() {
  static CMarketClock clock;
  return clock;
}

std::uint32_t CurrentMarketDate() {
  const std::uint32_t date = GetMarketClock().marketDate.load();
  return date != 0 ? date : GlobalClock().date.load();
}

void SetGlobalClockToNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  CGlobalClock& clock = GlobalClock();
  clock.date = static_cast<std::uint32_t>((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
  clock.time = static_cast<std::uint32_t>(local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec);
}

void AdvanceGlobalClock() {
  SetGlobalClockToNow();
  GlobalClock().seconds.fetch_add(1, std::memory_order_relaxed);
}
