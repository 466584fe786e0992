#pragma once

#include <cstdint>
#include <string>

#include "core/streams/CompactNumber.h"

// Stored integers as market text: prices, lots, 万/亿-scaled numbers, percentages and the
// missing-value text, by the display class of a field or board statistic.

// " — ": a space, the dash, a space.
inline constexpr const char* kMissingValueText = " — ";

// Whether volumes below 100 lots show their odd shares as a fraction of a lot.
void SetShowOddLots(bool show);
bool GetShowOddLots();

// The text of a field of the stock with security id id (boardFlag 0), or of a statistic of the
// board with board id id (boardFlag 1); a non-zero preset is shown instead of the own value.
std::string FormatStockField(int boardFlag, std::uint32_t id, int fieldId, CompactNumber preset);

// Appends v's decimal digits, with leading zeros to at least minDigits of them: numbers drawn
// every second are written without a format string.
void AppendDigits(std::string& to, std::uint64_t v, int minDigits = 1);
// "whole.fraction" of v / 10^decimals for v >= 0, decimals > 0: "12.34" for (1234, 2).
std::string FixedPointText(std::uint64_t v, int decimals);

// Scaled to 万 or 亿 by magnitude, rounded half up; the sign leads the number.
void FormatBigNumber(std::int64_t value, std::string& number, std::string& unit);
// value / 10,000 with two decimals (truncated); unit stays empty.
void FormatInTenThousands(std::int64_t value, std::string& number, std::string& unit);
// Two decimals (rounded) or three; the sign is never shown.
std::string FormatPrice(std::int64_t price, bool threeDecimals);
// Whole and fraction digits of a price's magnitude by price format (0 two decimals, rounded; 1
// three; 2 tenths).
void SplitPriceParts(std::int64_t price, int priceFormat, std::string& whole, std::string& fraction);
// "+1.23%"; one decimal beyond ±99.99%.
std::string FormatChangePercent(std::int64_t value);
// Shares as lots (indices and bonds unchanged), odd lots as ".nn" when asked below 100 lots.
std::string FormatLots(std::int64_t shares, bool indexOrBond, bool showOddLots);
// The circled quarter digit ①..④ of a report date's month, empty otherwise.
std::string QuarterMark(std::int64_t reportDate);
