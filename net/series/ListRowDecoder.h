#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/streams/CompactNumber.h"

class CBitStream;

// A row of a ranking or list reply: 24 packed value slots (slots 18 to 21 hold plain integers
// as packed numbers of exponent 0).
using CGridRow = std::array<CompactNumber, 24>;

// One count of the list replies: 0, or −2 when the stream ran short.
int DecodeGridCode(CBitStream& bits, std::int32_t& value);
// Slots 13 and 11, then the listed slots, in full or as changes against the row held; slot
// numbers outside 0..23 carry nothing. 0, −5 when the check byte does not match (the decoded
// slots stay), −2 when the stream ran short.
int DecodeGridRow(CBitStream& bits, CGridRow& row, std::span<const std::uint16_t> slots);
// Slots with a factor other than 1 multiplied by it (non-zero values only).
void ScaleGridRow(const CGridRow& in, CGridRow& out);
