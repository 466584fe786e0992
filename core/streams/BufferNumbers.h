#pragma once

#include <cstdint>

#include "core/streams/Buffer.h"

// Signed little-endian numbers of the stored records on a CBuffer.
inline std::int16_t ReadI16(CBuffer& b) { return static_cast<std::int16_t>(b.ReadShort()); }
inline void WriteI16(CBuffer& b, std::int16_t v) { b.WriteShort(static_cast<std::uint16_t>(v)); }
inline std::int32_t ReadI32(CBuffer& b) { return static_cast<std::int32_t>(b.ReadInt()); }
inline void WriteI32(CBuffer& b, std::int32_t v) { b.WriteInt(static_cast<std::uint32_t>(v)); }
