#pragma once

#include <cstdint>

#include "core/streams/BitStream.h"

// Writes values by the rows of a prefix-code table, choosing the shortest row that gives the
// value back, or the table's verbatim row ('O'). The forms mirror the decoders' reads: "On" a
// difference added to a base, "Below" one subtracted from it. A value that no row of the table
// can carry throws std::out_of_range.
namespace CodeWriter {

void Int(CBitStream& bits, const CBitCodeTable& table, std::int32_t value);
void IntOn(CBitStream& bits, const CBitCodeTable& table, std::uint32_t value, std::uint32_t base);
void IntBelow(CBitStream& bits, const CBitCodeTable& table, std::uint32_t value, std::uint32_t base);
// A packed number's word, without a base and on a 64-bit base.
void Compact(CBitStream& bits, const CBitCodeTable& table, std::uint32_t word);
void CompactOn(CBitStream& bits, const CBitCodeTable& table, std::uint32_t word, std::int64_t base);
// The verbatim row with x as its extra bits.
void Verbatim(CBitStream& bits, const CBitCodeTable& table, std::uint32_t x);

}  // namespace CodeWriter
