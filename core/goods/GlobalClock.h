#pragma once

#include <atomic>
#include <cstdint>

// The application clock: local date (yyyymmdd), time (HHMMSS) and a running count of seconds,
// set at start-up and advanced by the main window's one-second timer.
struct CGlobalClock {
  std::atomic<std::uint32_t> date{0};
  std::atomic<std::uint32_t> time{0};
  std::atomic<std::uint32_t> seconds{0};
};

// The market's clock as the data server tells it (keep-alive replies), and the dates the
// application keeps with it.
struct CMarketClock {
  std::atomic<std::uint32_t> marketDate{0};
  std::atomic<std::uint32_t> marketTime{0};
  std::atomic<std::uint32_t> tradingDate{0};
  std::atomic<std::uint32_t> quoteTime{0};
  std::atomic<std::uint32_t> valueDate{0};
  std::atomic<std::uint32_t> startupDate{0};
};

CGlobalClock& GlobalClock();
CMarketClock& GetMarketClock();

// The market date (yyyymmdd): the server's, or the application clock's before it answered. It is
// "today" for the quotes and their bars, also where the computer's date differs.
std::uint32_t CurrentMarketDate();

// Sets date and time from the local clock; the seconds count is left alone.
void SetGlobalClockToNow();
// The one-second tick: reads the local clock and counts one second.
void AdvanceGlobalClock();
