#pragma once

#include <cstdint>
#include <string>

// One criterion of the rapid-screening panel: a market segment, a board (the board id in the
// minimum) or a range of a field (the field id in the group id, the range in the field's units).
struct CXGCondItem {
  std::string condition;
  std::string filter;
  std::int32_t groupId = 0;
  std::uint8_t conditionType = 0;
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
  std::uint8_t type = 0;
  std::uint8_t style = 0;
};
