#pragma once

#include <cstdint>
#include <cstring>

#include "core/streams/Buffer.h"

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
inline void WriteI16(CBuffer& b, int16_t v) { b.WriteShort(static_cast<uint16_t>(v)); }
inline int16_t ReadI16(CBuffer& b) { return static_cast<int16_t>(b.ReadShort()); }
inline void WriteI32(CBuffer& b, int32_t v) { b.WriteInt(static_cast<uint32_t>(v)); }
inline int32_t ReadI32(CBuffer& b) { return static_cast<int32_t>(b.ReadInt()); }

}  // namespace calc
