#pragma once

#include <cstdint>
#include <vector>

#include "tools/quotesim/market/SimSecurity.h"

// The generated securities, sorted by id: the main indices of both exchanges, the index futures
// of the trading date's contract months, and about count securities in all, spread over the
// boards of both exchanges and Hong Kong in proportions like a real market's.
std::vector<CSimSecurity> BuildSimUniverse(std::uint32_t seed, int count, std::uint32_t tradingDate);
