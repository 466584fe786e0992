#pragma once

#include <cstdint>

// The one-letter marker of an order type without a price (types 1 to 5), or null.
const char* OrderTypeMarker(int type);
// The tip naming the order type for a direction (+1 buy, -1 sell, 0 cancellation), or null.
const char* OrderTypeTip(int type, int direction);
// An order record's side as a direction: +1 buy, -1 sell, 0 cancellation.
int OrderDirection(std::uint8_t flags);
inline int OrderType(std::uint8_t flags) { return (flags >> 2) & 7; }
