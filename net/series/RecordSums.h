#pragma once

#include <cstdint>

#include "core/streams/BinaryUtil.h"
#include "core/streams/StreamError.h"

// What the series record decoders (and their encoders) share: the byte sums of stored fields
// that their check bytes add up, and the rule that a stream running short ends a decoder with
// −2 while other stream failures pass on.
namespace RecordSums {

inline std::uint32_t Sum(std::uint32_t v) { return ByteSum(&v, sizeof v); }
inline std::uint32_t Sum(std::int32_t v) { return Sum(static_cast<std::uint32_t>(v)); }
inline std::uint32_t Sum(std::uint16_t v) { return (v & 0xFFu) + (v >> 8); }

template <typename Body>
int Guarded(Body body) {
  try {
    return body();
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -2;
  }
}

}  // namespace RecordSums
