#pragma once

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "core/format/ValueFormat.h"

// The texts the chart's statistics dialogs show: a big number with its 万 or 亿 unit joined, and
// a price with two or three decimals.
inline std::string BigNumberText(double value) {
  std::string number, unit;
  FormatBigNumber(static_cast<std::int64_t>(value), number, unit);
  return number + unit;
}

inline std::string PriceText(double price, bool threeDecimals) {
  return threeDecimals ? fmt::format("{:.3f}", price) : fmt::format("{:.2f}", price);
}
