#pragma once

#include <cstdint>
#include <vector>

// One trade of a quote step: its second within the step, price, volume and side.
struct CSimStepTrade {
  std::uint32_t time = 0;  // HHMMSS
  std::uint32_t wire = 0;  // wire price
  std::int64_t volume = 0;
};

// What a step of the quotes traded, split into its trades: the step's new trades (the growth of
// the quote's trade count; at least 1, at most one per quantum and kMaxTradesPerStep), spread over
// the seconds of the step, their prices walking from the previous price to the step's last one
// and the step's volume shared out in whole quanta, in sizes as heavy-tailed as a real tape's.
struct CSimStepInput {
  std::uint64_t key = 0;       // the hash key of the security and step
  std::uint32_t time = 0;      // the step's time (its last second)
  int seconds = 3;             // the step's length
  std::uint32_t fromWire = 0;  // the previous trade's price
  std::uint32_t toWire = 0;    // the step's last price
  std::uint32_t tick = 1;      // price step in wire units
  std::int64_t volume = 0;     // the step's volume
  std::int64_t quantum = 100;  // shares of a lot (1 for bonds and futures)
  std::int64_t newTrades = 1;  // growth of the quote's trade count
};

inline constexpr int kMaxTradesPerStep = 60;

std::vector<CSimStepTrade> SplitStepTrades(const CSimStepInput& in);
