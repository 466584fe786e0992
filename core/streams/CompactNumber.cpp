/*
 * Packs a signed 64-bit value by dividing it by 16, rounding halves away from zero, until it fits
 * the mantissa; 268435456 becomes mantissa 16777216 with exponent 1.
 */
#include "core/streams/CompactNumber.h"

uint32_t CompactNumber::SetValue(int64_t value) {
  uint32_t e = 0;
  while (e < 7 && (value < kMantissaMin || value > kMantissaMax)) {
    int64_t q = value / 16;
    const int64_t r = value - 16 * q;
    if (r >= 8) ++q;
    if (r <= -8) --q;
    value = q;
    ++e;
  }
  // Magnitudes the form cannot hold saturate at its largest value.
  if (value > kMantissaMax) value = kMantissaMax;
  if (value < kMantissaMin) value = kMantissaMin;
  m_word = (e << 29) | (static_cast<uint32_t>(value) & 0x1FFFFFFFu);
  return m_word;
}
