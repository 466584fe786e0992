#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/BarRecords.h"
#include "tools/quotesim/market/SimSecurity.h"

// The generated history of a security before the trading date: day bars of past weekdays ending
// at its previous close, and minute bars of the last of those days, at 1, 5 or 30 minutes. Every
// value is a hash of the seed, the security and the day, so any window can be recomputed.
namespace simbars {

constexpr int kDayBars = 1200;

// Up to count day bars, oldest first, the last dated the weekday before tradingDate.
std::vector<CBarRecord> DayBars(std::uint32_t seed, const CSimSecurity& s, std::uint32_t tradingDate, int count = kDayBars);
// Minute bars of the given resolution for the last days of DayBars, oldest first.
std::vector<CBarRecord> MinuteBars(std::uint32_t seed, const CSimSecurity& s, std::uint32_t tradingDate, int minutes,
                                   int days);

}  // namespace simbars
