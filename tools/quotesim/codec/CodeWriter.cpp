#include "tools/quotesim/codec/CodeWriter.h"

#include <optional>
#include <stdexcept>

#include "core/streams/CompactNumber.h"

namespace CodeWriter {

namespace {

bool InRange(std::int64_t d, int bits) { return d >= 0 && (bits >= 63 || d < (std::int64_t{1} << bits)); }

// The extra bits that make the row produce v, if it can.
std::optional<std::uint32_t> Fit(const BitCodeEntry& row, std::int64_t v) {
  const std::int64_t base = row.base;
  const int e = row.extra;
  auto unsignedFit = [&](std::int64_t t) -> std::optional<std::uint32_t> {
    if (InRange(t - base, e)) return static_cast<std::uint32_t>(t - base);
    return std::nullopt;
  };
  auto signedFit = [&](std::int64_t t) -> std::optional<std::uint32_t> {
    if (e == 0) return t == base ? std::optional<std::uint32_t>(0) : std::nullopt;
    const std::int64_t half = std::int64_t{1} << (e - 1);
    if (t >= base && t - base < half) return static_cast<std::uint32_t>(t - base);
    if (t <= -base - 1 && t >= -base - half) {
      const std::uint64_t mask = e >= 32 ? 0xFFFFFFFFull : (std::uint64_t{1} << e) - 1;
      return static_cast<std::uint32_t>(static_cast<std::uint64_t>(t + base) & mask);
    }
    return std::nullopt;
  };
  switch (row.kind) {
    case 'C': return v == base ? std::optional<std::uint32_t>(0) : std::nullopt;
    case 'D': return unsignedFit(v);
    case 'I': return signedFit(v);
    case 'H': return v % 100 == 0 ? unsignedFit(v / 100) : std::nullopt;
    case 'h': return v % 100 == 0 ? signedFit(v / 100) : std::nullopt;
    default: return std::nullopt;
  }
}

void WriteRow(CBitStream& bits, const BitCodeEntry& row, std::uint32_t x) {
  bits.WriteBits(static_cast<std::uint16_t>(row.code), row.length);
  if (row.extra > 0) bits.WriteBits(x, row.extra);
}

// The shortest row other than the verbatim one that produces v; false when none does.
bool WriteBanded(CBitStream& bits, const CBitCodeTable& table, std::int64_t v) {
  const BitCodeEntry* best = nullptr;
  std::uint32_t bestX = 0;
  for (int i = 0; i < table.Count(); ++i) {
    const BitCodeEntry& row = table.Rows()[i];
    if (row.kind == 'O') continue;
    const std::optional<std::uint32_t> x = Fit(row, v);
    if (x && (best == nullptr || row.length + row.extra < best->length + best->extra)) {
      best = &row;
      bestX = *x;
    }
  }
  if (best == nullptr) return false;
  WriteRow(bits, *best, bestX);
  return true;
}

std::int64_t Wrapped(std::uint32_t v) { return static_cast<std::int32_t>(v); }

}  // namespace

void Verbatim(CBitStream& bits, const CBitCodeTable& table, std::uint32_t x) {
  for (int i = 0; i < table.Count(); ++i) {
    const BitCodeEntry& row = table.Rows()[i];
    if (row.kind != 'O') continue;
    if (row.extra < 32 && x >= (std::uint32_t{1} << row.extra)) break;
    WriteRow(bits, row, x);
    return;
  }
  throw std::out_of_range("value outside the code table");
}

void Int(CBitStream& bits, const CBitCodeTable& table, std::int32_t value) {
  if (!WriteBanded(bits, table, value)) Verbatim(bits, table, static_cast<std::uint32_t>(value));
}

void IntOn(CBitStream& bits, const CBitCodeTable& table, std::uint32_t value, std::uint32_t base) {
  if (!WriteBanded(bits, table, Wrapped(value - base))) Verbatim(bits, table, value);
}

void IntBelow(CBitStream& bits, const CBitCodeTable& table, std::uint32_t value, std::uint32_t base) {
  if (!WriteBanded(bits, table, Wrapped(base - value))) Verbatim(bits, table, value);
}

void Compact(CBitStream& bits, const CBitCodeTable& table, std::uint32_t word) {
  CompactOn(bits, table, word, 0);
}

void CompactOn(CBitStream& bits, const CBitCodeTable& table, std::uint32_t word, std::int64_t base) {
  const std::int64_t target = CompactNumber().SetWord(word).GetValue();
  const std::int64_t d = static_cast<std::int64_t>(static_cast<std::uint64_t>(target) - static_cast<std::uint64_t>(base));
  const bool exact = CompactNumber(target).GetWord() == word;
  if (exact && d >= INT32_MIN && d <= INT32_MAX && WriteBanded(bits, table, d)) return;
  Verbatim(bits, table, word);
}

}  // namespace CodeWriter
