/*
 * Decodes the rows of ranking and list replies and scales them afterwards. A row is updated in
 * place: a change bit at its start decides whether slots are coded on the values already held, so
 * the caller must pass the same row again. Every carried slot enters the check sum with its
 * resulting word, whether or not it changed, which also verifies the held values.
 */
#include "net/series/ListRowDecoder.h"

#include <cstdint>

#include "net/series/QuoteBits.h"
#include "net/series/QuoteCodeTables.h"
#include "net/series/QuoteParts.h"

namespace {

void DecodeSlot(CBitStream& bits, CGridRow& row, int slot, bool change) {
  const CBitCodeTable* full = QuoteCode::GridFull(slot);
  if (full == nullptr) return;
  const CBitCodeTable* changeForm = QuoteCode::GridChange(slot);
  CompactNumber& value = row[static_cast<std::size_t>(slot)];
  // A slot without a change table spends one bit on whether it was sent; if it was, it comes in
  // full.
  if (change && changeForm == nullptr && !QuoteBits::Bit(bits)) return;
  const bool onHeld = change && changeForm != nullptr;
  const CBitCodeTable& table = onHeld ? *changeForm : *full;
  if (QuoteCode::IsPlainGridSlot(slot)) {
    const std::uint32_t v = onHeld ? QuoteBits::IntOn(bits, table, static_cast<std::uint32_t>(value.GetValue()))
                                   : static_cast<std::uint32_t>(QuoteBits::Int(bits, table));
    // Keeping the low 29 bits leaves the packed exponent at 0, so the word reads back as the plain
    // integer.
    value.AssignWord(v & 0x1FFFFFFF);
  } else {
    value.AssignWord(onHeld ? QuoteBits::CompactOn(bits, table, value.GetValue()) : QuoteBits::Compact(bits, table));
  }
}

// Adds the four bytes modulo 256: 0x01020304 gives 10.
std::uint8_t WordSum(std::uint32_t w) {
  return static_cast<std::uint8_t>((w & 0xFF) + (w >> 8 & 0xFF) + (w >> 16 & 0xFF) + (w >> 24));
}

}  // namespace

int DecodeGridCode(CBitStream& bits, std::int32_t& value) {
  return QuoteParts::Guarded([&] {
    value = QuoteBits::Int(bits, QuoteCode::GridCode);
    return 0;
  });
}

int DecodeGridRow(CBitStream& bits, CGridRow& row, std::span<const std::uint16_t> slots) {
  return QuoteParts::Guarded([&] {
    const bool change = QuoteBits::Bit(bits);
    std::uint8_t sum = 0;
    auto slot = [&](int s) {
      // Unknown slots must be skipped before the row is indexed, since listed numbers may lie
      // beyond its end.
      if (QuoteCode::GridFull(s) == nullptr) return;
      DecodeSlot(bits, row, s, change);
      sum = static_cast<std::uint8_t>(sum + WordSum(row[static_cast<std::size_t>(s)].GetWord()));
    };
    slot(13);
    slot(11);
    for (std::uint16_t s : slots) slot(s);
    return QuoteParts::Check(bits, sum, 0);
  });
}

// Each slot is read before it is written, so both arguments may be the same row.
void ScaleGridRow(const CGridRow& in, CGridRow& out) {
  for (int s = 0; s < QuoteCode::kGridSlots; ++s) {
    const auto i = static_cast<std::size_t>(s);
    const int factor = QuoteCode::GridFactor(s);
    const std::int64_t v = in[i].GetValue();
    std::int64_t scaled;
    // A product beyond 64 bits saturates, as the packed form does.
    if (__builtin_mul_overflow(v, std::int64_t{factor}, &scaled)) scaled = v < 0 ? INT64_MIN : INT64_MAX;
    out[i] = factor != 1 && v != 0 ? CompactNumber(scaled) : in[i];
  }
}
