#pragma once

#include <vector>

#include "core/streams/Buffer.h"

// A reply the terminal joins from parts: the content packed with LZHUF and cut into parts of at
// most kPartBytes packed bytes, each one reply: u8 flags (2 the first part, 4 the last), on the
// first part the u32 packed length, then u16 n and n bytes.
inline constexpr std::uint32_t kSimPartBytes = 4096;
std::vector<CBuffer> SimPackedParts(const CBuffer& content);
