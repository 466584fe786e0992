#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One row of a prefix-code table: a right-aligned code of `length` bits (1 to 16), followed in
// the stream by `extra` bits (0 to 32) that the row's kind turns into a value with its base:
//   'C' base            'D' base + x          'O' x itself
//   'I' x sign-extended from extra bits minus base when its top bit is set, else x + base
//   'H' (base + x) × 100   'h' as 'I', then × 100          any other kind: 0
struct BitCodeEntry {
  int16_t code;
  uint8_t length;
  char kind;
  uint8_t extra;
  int32_t base;
};

// A code table: the rows (not copied; they outlive the table, usually static arrays) and a
// lookup from the next bits of a stream to the first row, in table order, whose code they begin
// with, so a code is matched with one look-ahead and one table read.
class CBitCodeTable {
 public:
  // A row prepared for decoding: value = ((x & keep) sign-extended when its sign bit is set ?
  // that − base : that + add) × scale, in wrapping 32-bit arithmetic.
  struct Decoder {
    const BitCodeEntry* row;
    uint32_t keep;
    uint32_t signBit;
    uint32_t extend;
    uint32_t base;
    uint32_t add;
    uint32_t scale;
    uint8_t length;
    uint8_t extra;

    int32_t Value(uint32_t x) const {
      const uint32_t t = x & keep;
      const uint32_t negative = 0u - static_cast<uint32_t>((t & signBit) != 0);  // all ones or 0
      const uint32_t v = (((t | extend) - base) & negative) | ((t + add) & ~negative);
      return static_cast<int32_t>(v * scale);
    }
  };

  CBitCodeTable(const BitCodeEntry* rows, int count);
  template <std::size_t N>
  explicit CBitCodeTable(const BitCodeEntry (&rows)[N]) : CBitCodeTable(rows, static_cast<int>(N)) {}

  int Count() const { return m_count; }
  const BitCodeEntry* Rows() const { return m_rows; }
  int MaxLength() const { return static_cast<int>(m_maxLength); }

  // The first row whose length is at most `width` and whose code is the top bits of `peek`,
  // the next 16 bits of the stream, left-aligned (bits past `width` are zero); null for none.
  const Decoder* Match(uint32_t peek, int width) const {
    if (static_cast<std::size_t>(width) >= m_maxLength) return Lookup(peek);
    return MatchShort(peek, width);
  }
  // Match with a full 16-bit look-ahead.
  const Decoder* Lookup(uint32_t peek) const {
    const uint32_t e = LookupEntry(uint64_t{peek} << 48);
    return e == 0 ? nullptr : DecoderOf(e);
  }
  // The raw lookup entry for the next 64 stream bits, left-aligned: 0 for no row, else the row's
  // index + 1 in the low 16 bits and its code length + extra bits above them.
  uint32_t LookupEntry(uint64_t window) const { return m_lookup[window >> m_lookupShift]; }
  const Decoder* DecoderOf(uint32_t entry) const { return &m_decoders[(entry & 0xFFFF) - 1]; }
  const Decoder& DecoderAt(int row) const { return m_decoders[static_cast<std::size_t>(row)]; }

 private:
  const Decoder* MatchShort(uint32_t peek, int width) const;

  const BitCodeEntry* m_rows;
  int m_count;
  std::size_t m_maxLength = 0;
  unsigned m_lookupShift = 63;  // 64 − m_maxLength, and 63 (two empty entries) for a table without rows
  std::vector<Decoder> m_decoders;  // one per row
  std::vector<uint32_t> m_lookup;   // see LookupEntry
};

// The tables of a record's fields in the order the stream carries them, repeating after the last.
// Its lookup takes the next kWidth bits at any field of the order and yields the codes that lie
// wholly within them, code and extra bits, up to kMaxRun: one table read for several short codes.
class CBitCodeSequence {
 public:
  static constexpr int kWidth = 12;
  static constexpr int kMaxRun = 3;

  explicit CBitCodeSequence(std::vector<const CBitCodeTable*> tables);

  int Period() const { return static_cast<int>(m_tables.size()); }
  const CBitCodeTable& Table(int field) const { return TableAt(field % Period()); }
  const CBitCodeTable& TableAt(int phase) const { return *m_tables[static_cast<std::size_t>(phase)]; }
  // The run at field `phase` (0 .. Period() − 1) for the stream bits left-aligned in `window`:
  // the number of codes in bits 0-1 (0: decode one at a time), and for code k, from bit 2 + 8k,
  // its row in the low 4 bits and the offset where its extra bits end in the high 4.
  uint32_t Run(int phase, uint64_t window) const {
    return m_lookup[static_cast<std::size_t>(phase) << kWidth | window >> (64 - kWidth)];
  }
  // The prepared rows of the codes of a run at the phase: 16 per code of the run, by row.
  const CBitCodeTable::Decoder* const* RunDecoders(int phase) const {
    return &m_runDecoders[static_cast<std::size_t>(phase) * kMaxRun * 16];
  }

 private:
  std::vector<const CBitCodeTable*> m_tables;
  std::vector<uint32_t> m_lookup;
  std::vector<const CBitCodeTable::Decoder*> m_runDecoders;
};
