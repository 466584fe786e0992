#pragma once

#include <cstdint>
#include <cstring>

#include "platform/base/Geometry.h"

// Records whose first field is a 32-bit word and whose second a 32-bit key, ordered by that key
// as an unsigned number; the binary searches of the sorted arrays take these three.
inline std::uint32_t SecondKey(const void* record) {
  std::uint32_t key;
  std::memcpy(&key, static_cast<const std::uint8_t*>(record) + 4, sizeof key);
  return key;
}
inline int CompareSecondKeyGreater(const void* a, const void* b) { return SecondKey(a) > SecondKey(b) ? 1 : 0; }
inline int CompareSecondKeyEqual(const void* a, const void* b) { return SecondKey(a) == SecondKey(b) ? 1 : 0; }
inline int CompareSecondKeyLess(const void* a, const void* b) { return SecondKey(a) < SecondKey(b) ? 1 : 0; }

// The array entries of the sector statistics chart.
struct RectEntry {
  std::int32_t value = 0;
  CRect rect;
};
struct RangeEntry {
  std::int32_t a = 0;
  std::int32_t b = 0;
  double x = 0;
  double y = 0;
};

inline RectEntry& InitRectEntry(RectEntry& entry) {
  entry.value = 0;
  entry.rect.SetRectEmpty();
  return entry;
}
inline RangeEntry& ZeroTwoIntsTwoDoubles(RangeEntry& entry) {
  entry.a = entry.b = 0;
  entry.x = entry.y = 0.0;
  return entry;
}
