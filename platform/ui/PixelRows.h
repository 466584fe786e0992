#pragma once

// Private to the window layer: short rows of 32-bit pixels (a list cell's, a glyph's) written as
// a few 16-byte moves, the last overlapping the one before it, rather than by a call.

#include <QRgb>

#include <cstdint>
#include <cstring>

namespace dclayer {

// Four pixels, as one 16-byte move takes them.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));

// Copies width pixels; rows past 16 pixels go to memcpy.
inline void CopyShortRow(QRgb* to, const QRgb* from, int width) {
  if (width > 16) {
    std::memcpy(to, from, static_cast<std::size_t>(width) * sizeof(QRgb));
  } else if (width >= 4) {
    for (int k = 0; k + 4 < width; k += 4) std::memcpy(to + k, from + k, sizeof(Pixels4));
    std::memcpy(to + width - 4, from + width - 4, sizeof(Pixels4));
  } else if (width >= 2) {
    std::memcpy(to, from, 2 * sizeof(QRgb));
    std::memcpy(to + width - 2, from + width - 2, 2 * sizeof(QRgb));
  } else if (width == 1) {
    *to = *from;
  }
}

// Fills width >= 4 pixels with the four of four.
inline void FillRow(QRgb* to, int width, const Pixels4& four) {
  for (int k = 0; k + 4 < width; k += 4) std::memcpy(to + k, &four, sizeof four);
  std::memcpy(to + width - 4, &four, sizeof four);
}

}  // namespace dclayer
