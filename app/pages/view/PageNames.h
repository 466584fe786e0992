#pragma once

#include <cstdint>
#include <string>

// The name of a page number's group (number / 100): "自定义" and the number for group 0, the
// group's name for 1 to 12, the number alone for any other.
std::string GetPageGroupName(int page);
// The number of a page file: its name after the last backslash or slash, cut at the first dot,
// read as atol reads it (0 without leading digits).
std::int32_t PageNumberFromPath(const std::string& path);
// A window event's target (minus a page number) that stands for the stock's analysis page of the
// chart period last used: 444 for minutes, 455 for bars.
inline constexpr std::int32_t kStockAnalysisPage = -499;
