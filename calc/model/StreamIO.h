#pragma once

#include <cstdint>
#include <cstring>

#include "core/streams/Buffer.h"
#include "core/streams/BufferNumbers.h"

// Little-endian numbers of the engine's records on a CBuffer.
namespace calc {

inline void WriteF64(CBuffer& b, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  b.WriteInt(static_cast<uint32_t>(bits));
  b.WriteInt(static_cast<uint32_t>(bits >> 32));
}
inline double ReadF64(CBuffer& b) {
  const uint64_t lo = b.ReadInt();
  const uint64_t hi = b.ReadInt();
  const uint64_t bits = lo | (hi << 32);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}
using ::ReadI16;
using ::ReadI32;
using ::WriteI16;
using ::WriteI32;

}  // namespace calc
