#include "platform/base/Clock.h"

#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr std::int64_t kNoFixedTime = INT64_MIN;
std::atomic<std::int64_t> g_fixedTimeMs{kNoFixedTime};

SYSTEMTIME ToSystemTime(const std::tm& tm, std::int64_t ms) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(tm.tm_year + 1900);
  st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  st.wDay = static_cast<WORD>(tm.tm_mday);
  st.wHour = static_cast<WORD>(tm.tm_hour);
  st.wMinute = static_cast<WORD>(tm.tm_min);
  st.wSecond = static_cast<WORD>(tm.tm_sec);
  st.wMilliseconds = static_cast<WORD>(((ms % 1000) + 1000) % 1000);
  return st;
}

std::time_t MsToSeconds(std::int64_t ms) {
  return static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
}

}  // namespace

std::uint64_t GetTickCount64() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void Sleep(DWORD ms) {
  if (ms == 0) sched_yield();
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::int64_t CurrentTimeMs() {
  std::int64_t fixed = g_fixedTimeMs.load(std::memory_order_relaxed);
  if (fixed != kNoFixedTime) return fixed;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::time_t CurrentTime() { return MsToSeconds(CurrentTimeMs()); }

void SetClockForTesting(std::optional<std::int64_t> msSinceEpoch) {
  g_fixedTimeMs.store(msSinceEpoch.value_or(kNoFixedTime), std::memory_order_relaxed);
}

std::tm LocalTm(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::tm BeijingTm(std::time_t t) {
  std::time_t shifted = t + 8 * 3600;
  std::tm tm{};
  gmtime_r(&shifted, &tm);
  return tm;
}

void GetLocalTime(SYSTEMTIME* st) {
  std::int64_t ms = CurrentTimeMs();
  *st = ToSystemTime(LocalTm(MsToSeconds(ms)), ms);
}

void GetBeijingTime(SYSTEMTIME* st) {
  std::int64_t ms = CurrentTimeMs();
  *st = ToSystemTime(BeijingTm(MsToSeconds(ms)), ms);
}
