#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "core/streams/CompactNumber.h"

namespace quotetest {

struct Bits {
  std::uint32_t value;
  int n;
};

// A read-mode buffer holding the given fields, most significant bit first.
inline void Compose(CBuffer& b, const std::vector<Bits>& fields) {
  CBitStream w(&b, false);
  for (const Bits& f : fields) w.WriteBits(f.value, f.n);
  b.readMode = true;
}
inline void Compose(CBuffer& b, std::initializer_list<Bits> fields) { Compose(b, std::vector<Bits>(fields)); }

// The compact word of a value, and the value a compact word stands for.
inline std::uint32_t Packed(std::int64_t v) { return CompactWord(v); }
inline std::int64_t Value(std::uint32_t w) { return CompactValue(w); }

inline std::uint8_t WordSum(std::uint32_t w) {
  return static_cast<std::uint8_t>((w & 0xFF) + (w >> 8 & 0xFF) + (w >> 16 & 0xFF) + (w >> 24));
}

// Runs fn(stream) over a buffer filled by write(stream).
template <typename Write, typename Read>
auto RoundTrip(Write write, Read read) {
  CBuffer b;
  {
    CBitStream w(&b, false);
    write(w);
  }
  b.readMode = true;
  CBitStream r(&b, true);
  return read(r);
}

}  // namespace quotetest
