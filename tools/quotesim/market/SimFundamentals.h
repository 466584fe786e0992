#pragma once

#include <cstdint>

#include "core/goods/Fundamentals.h"
#include "tools/quotesim/market/SimSecurity.h"

// The quarter end whose report is out on a trading date: a quarter's report appears within a
// month of its end (the half year's within two), so in December the third quarter's holds.
std::uint32_t SimReportDate(std::uint32_t tradingDate);

// The latest report of a generated share or Hong Kong stock: its share structure as the market
// holds it (float shares as A, B or H shares, the rest restricted, state and legal-person
// shares), earnings at a price-earnings ratio and net assets at a price-to-book ratio that fit its
// previous close, a balance sheet and profit statement that add up, and its holders. Other
// classes get an empty record.
CJbmRecord SimFundamentals(std::uint32_t seed, const CSimSecurity& s, std::uint32_t tradingDate);
