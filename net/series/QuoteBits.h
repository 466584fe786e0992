#pragma once

#include <cstdint>

#include "core/streams/BitStream.h"
#include "core/streams/CompactNumber.h"

// Field reads of the quote messages. "On" adds the decoded difference to a base, "Below"
// subtracts it; a table's verbatim row ('O') ignores the base. Bases are 64-bit for packed
// numbers, so that predictions are not rounded before the difference is added.
namespace QuoteBits {

inline std::int32_t Int(CBitStream& bits, const CBitCodeTable& table) {
  std::int32_t v;
  bits.DecodeInt(v, table);
  return v;
}
inline std::uint32_t IntOn(CBitStream& bits, const CBitCodeTable& table, std::uint32_t base) {
  std::int32_t v;
  const std::int32_t b = static_cast<std::int32_t>(base);
  bits.DecodeInt(v, table, &b);
  return static_cast<std::uint32_t>(v);
}
inline std::uint32_t IntBelow(CBitStream& bits, const CBitCodeTable& table, std::uint32_t base) {
  std::int32_t v;
  const std::int32_t b = static_cast<std::int32_t>(base);
  bits.DecodeInt(v, table, &b, true);
  return static_cast<std::uint32_t>(v);
}

// A packed number's word.
inline std::uint32_t Compact(CBitStream& bits, const CBitCodeTable& table) {
  CompactNumber n;
  bits.DecodeCompact(n, table);
  return n.GetWord();
}
inline std::uint32_t CompactOn(CBitStream& bits, const CBitCodeTable& table, std::int64_t base) {
  std::int32_t v;
  std::uint8_t n;
  const BitCodeEntry& row = bits.DecodeCode(v, n, table);
  if (row.kind == 'O') return static_cast<std::uint32_t>(v);
  return CompactNumber(base + v).GetWord();
}
// The value of a packed word.
inline std::int64_t Value(std::uint32_t word) { return CompactNumber().SetWord(word).GetValue(); }

}  // namespace QuoteBits
