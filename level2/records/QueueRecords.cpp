/*
 * Scales a colour's three channels separately, so one never carries into the next.
 */
#include "level2/records/QueueRecords.h"

COLORREF ScaleColor(COLORREF color, int num, int den) {
  auto channel = [&](int shift) {
    const auto c = static_cast<int>((color >> shift) & 0xFFu);
    return static_cast<COLORREF>(((c * num / den) & 0xFF) << shift);
  };
  return channel(0) | channel(8) | channel(16);
}
