#pragma once

#include <cstdint>
#include <cstring>

#include "core/streams/Buffer.h"

// Signed little-endian numbers of the stored records on a CBuffer.
inline std::int16_t ReadI16(CBuffer& b) { return static_cast<std::int16_t>(b.ReadShort()); }
inline void WriteI16(CBuffer& b, std::int16_t v) { b.WriteShort(static_cast<std::uint16_t>(v)); }
inline std::int32_t ReadI32(CBuffer& b) { return static_cast<std::int32_t>(b.ReadInt()); }
inline void WriteI32(CBuffer& b, std::int32_t v) { b.WriteInt(static_cast<std::uint32_t>(v)); }
// An 8-byte IEEE double, little-endian as the records store it.
inline void WriteF64(CBuffer& b, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  b.WriteInt(static_cast<std::uint32_t>(bits));
  b.WriteInt(static_cast<std::uint32_t>(bits >> 32));
}
inline double ReadF64(CBuffer& b) {
  const std::uint64_t lo = b.ReadInt();
  const std::uint64_t hi = b.ReadInt();
  const std::uint64_t bits = lo | (hi << 32);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}
