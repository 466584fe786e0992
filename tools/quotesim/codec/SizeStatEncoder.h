#pragma once

#include <cstdint>

class CBitStream;

// The order-size statistics of a quote: the values the stream carries (the derived class-0
// values are not sent).
void EncodeSizeStats(CBitStream& bits, const std::uint32_t* block, bool first);
void EncodeSizeStatsChange(CBitStream& bits, const std::uint32_t* block, bool first, const std::uint32_t* previous);
