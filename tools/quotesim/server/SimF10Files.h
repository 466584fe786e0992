#pragma once

#include <cstdint>
#include <vector>

#include "tools/quotesim/market/SimSecurity.h"

// A security's company information as the F10 download carries it, unpacked: u32 index length,
// u32 text length, then the index file and the text file. The index is an information index of
// one 1024-byte record a section (title, date, the section's offset and length in the text, the
// security as its related code) after the 16-byte header; the text holds the sections' texts
// one after the other, in GBK.
std::vector<std::uint8_t> SimF10Pair(std::uint32_t seed, const CSimSecurity& s, std::uint32_t tradingDate);
