#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One chosen or saved screening condition: a market segment (its category mask in the group id),
// a board (the board code in the minimum), a grade or a range of a field (the field id in the
// group id, the operator byte in the condition type).
struct CXGCondItem {
  std::string condition;
  std::string filter;
  std::int32_t groupId = 0;
  std::uint8_t conditionType = 0;
  std::int32_t minimum = 0;
  std::int32_t maximum = 0;
  std::uint8_t type = 0;
  std::uint8_t style = 0;

  bool operator==(const CXGCondItem&) const = default;
};

// What a chosen condition screens by, in the order the kinds are told apart.
enum class XGCondKind { kMarket, kIndustry, kRegion, kConcept, kValue };
XGCondKind GetXGCondKind(const CXGCondItem& c);

// The category mask the conditions screen within: 0x20000000 when nothing but market conditions
// could be chosen and none is, 0x12002002 (the A shares) when only boards and values are, else
// the OR of the market conditions' masks.
std::uint32_t GetXGMarketMask(const std::vector<CXGCondItem>& items);
