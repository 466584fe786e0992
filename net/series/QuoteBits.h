#pragma once

#include <cstdint>

#include "core/streams/BitStream.h"
#include "core/streams/CompactNumber.h"

// Field reads of the quote messages. "On" adds the decoded difference to a base, "Below"
// subtracts it; a table's verbatim row ('O') ignores the base. Bases are 64-bit for packed
// numbers, so that predictions are not rounded before the difference is added.
namespace QuoteBits {

// n raw bits (0 to 32; 0 reads nothing and gives 0): straight from the data while it lasts,
// else as a code of n-bit values, so that the end of the data fails as a code does.
extern const CBitCodeTable* const* const kRawTables;  // indexed by n, 1 to 32
inline std::uint32_t Raw(CBitStream& bits, int n) {
  if (n <= 0) return 0;
  std::uint32_t u;
  if (bits.TryReadRaw(n, u)) return u;
  std::int32_t v;
  bits.DecodeInt(v, *kRawTables[n]);
  return static_cast<std::uint32_t>(v);
}
inline bool Bit(CBitStream& bits) { return Raw(bits, 1) != 0; }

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

// The word of a packed number, as CompactNumber::SetValue makes it; values of the mantissa's
// range are the word itself.
std::uint32_t PackLarge(std::int64_t v);
inline std::uint32_t Pack(std::int64_t v) {
  if (v >= CompactNumber::kMantissaMin && v <= CompactNumber::kMantissaMax) {
    return static_cast<std::uint32_t>(v) & 0x1FFFFFFFu;
  }
  return PackLarge(v);
}

// A packed number's word.

inline std::uint32_t Compact(CBitStream& bits, const CBitCodeTable& table) {
  std::int32_t v;
  std::uint8_t n;
  const BitCodeEntry& row = bits.DecodeCode(v, n, table);
  if (row.kind == 'O') return static_cast<std::uint32_t>(v);
  return Pack(v);
}
// 64-bit sums and products of the amount predictions wrap, as the messages' arithmetic does.
inline std::int64_t WrapAdd(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
// The amount of a full quote: the middle of high and low, times the unit, times the volume.
inline std::int64_t MiddleAmount(std::uint32_t high, std::uint32_t low, std::uint32_t m, std::int64_t volume) {
  return static_cast<std::int64_t>((std::uint64_t{high} + low) / 2 * m * static_cast<std::uint64_t>(volume));
}
// The amount of a change: the previous amount and the added volume at the last price.
inline std::int64_t AddedAmount(std::int64_t amount, std::int64_t added, std::uint32_t last, std::uint32_t m) {
  return WrapAdd(amount, static_cast<std::int64_t>(static_cast<std::uint64_t>(added) * last * m));
}

inline std::uint32_t CompactOn(CBitStream& bits, const CBitCodeTable& table, std::int64_t base) {
  std::int32_t v;
  std::uint8_t n;
  const BitCodeEntry& row = bits.DecodeCode(v, n, table);
  if (row.kind == 'O') return static_cast<std::uint32_t>(v);
  return Pack(WrapAdd(base, v));
}
// A sign bit and a decoded magnitude as one value; the negation wraps (the magnitude can be
// INT32_MIN, which has no positive counterpart), as the sender's 32-bit arithmetic does.
inline std::int32_t Signed(bool positive, std::int32_t magnitude) {
  return positive ? magnitude : static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(magnitude));
}
// The value of a packed word.
inline std::int64_t Value(std::uint32_t word) { return CompactNumber().SetWord(word).GetValue(); }

// The value of a packed number's code, without packing it: a verbatim row's word unpacked,
// else the decoded value as its word would hold it.
inline std::int64_t CompactValue(CBitStream& bits, const CBitCodeTable& table) {
  std::int32_t v;
  std::uint8_t n;
  const BitCodeEntry& row = bits.DecodeCode(v, n, table);
  if (row.kind == 'O') return Value(static_cast<std::uint32_t>(v));
  if (v >= CompactNumber::kMantissaMin && v <= CompactNumber::kMantissaMax) return v;
  return Value(PackLarge(v));
}

// Pack, with the value the word holds (v itself within the mantissa's range), so that sums of
// decoded numbers stay in 64 bits without unpacking the words again.
inline std::uint32_t PackHeld(std::int64_t v, std::int64_t& held) {
  if (v >= CompactNumber::kMantissaMin && v <= CompactNumber::kMantissaMax) {
    held = v;
    return static_cast<std::uint32_t>(v) & 0x1FFFFFFFu;
  }
  const std::uint32_t word = PackLarge(v);
  held = Value(word);
  return word;
}
// A packed number from a decoded code: a verbatim row's word as it came, else the value on the
// base; held is the value of the word.
inline std::uint32_t PackCode(char kind, std::int32_t v, std::int64_t base, std::int64_t& held) {
  if (kind == 'O') {
    held = Value(static_cast<std::uint32_t>(v));
    return static_cast<std::uint32_t>(v);
  }
  return PackHeld(WrapAdd(base, v), held);
}
inline std::uint32_t CompactOn(CBitStream& bits, const CBitCodeTable& table, std::int64_t base, std::int64_t& held) {
  std::int32_t v;
  std::uint8_t n;
  const char kind = bits.DecodeCode(v, n, table).kind;
  return PackCode(kind, v, base, held);
}
inline std::uint32_t Compact(CBitStream& bits, const CBitCodeTable& table, std::int64_t& held) {
  return CompactOn(bits, table, 0, held);
}

}  // namespace QuoteBits
