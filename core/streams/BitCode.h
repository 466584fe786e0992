#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

  // A code whose code and extra bits all lie within the next few bits of the stream, decoded in
  // advance: its value, its row and the row's kind, and the bits it takes (0 when the code is
  // longer, or none matches: then it is decoded by its row).
  struct Decoded {
    int32_t value;
    uint16_t row;
    uint8_t bits;
    char kind;
  };
  static constexpr int kDecodedWidth = 10;
  const Decoded& LookupDecoded(uint64_t window) const { return m_decoded[window >> m_decodedShift]; }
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
  // Indexed by the next 64 − m_decodedShift stream bits: as many as the longest code and extra
  // bits take, at most kDecodedWidth; two empty entries when a code is longer than that.
  unsigned m_decodedShift = 63;
  std::vector<Decoded> m_decoded;
};

// Two codes in a row, the first by one table and the second by another, decoded in advance from
// the next kWidth stream bits: one lookup yields both while their codes and extra bits lie within
// those bits, or the first alone when the second reaches past them.
class CBitCodePairTable {
 public:
  static constexpr int kWidth = 12;
  struct Pair {
    int32_t values[2];
    char kinds[2];
    uint8_t firstBits;  // 0 when the first code is longer than kWidth bits, or none matches
    uint8_t bits;       // firstBits, or both codes' bits when the second is decoded too
  };

  CBitCodePairTable(const CBitCodeTable& first, const CBitCodeTable& second);
  // Indexed by the next kWidth stream bits.
  const Pair* Pairs() const { return m_pairs.data(); }

 private:
  std::vector<Pair> m_pairs;
};

// The tables of a record's fields in the order the stream carries them, repeating after the last,
// with a pair table for each field and the one after it.
class CBitCodeSequence {
 public:
  explicit CBitCodeSequence(std::vector<const CBitCodeTable*> tables);

  int Period() const { return static_cast<int>(m_tables.size()); }
  const CBitCodeTable& Table(int field) const { return TableAt(field % Period()); }
  const CBitCodeTable& TableAt(int phase) const { return *m_tables[static_cast<std::size_t>(phase)]; }
  // The pair of the field at phase and the next, for the next 64 stream bits, left-aligned.
  const CBitCodePairTable::Pair& PairAt(int phase, uint64_t window) const {
    return m_pairAt[static_cast<std::size_t>(phase)][window >> (64 - CBitCodePairTable::kWidth)];
  }

 private:
  std::vector<const CBitCodeTable*> m_tables;
  std::vector<std::unique_ptr<CBitCodePairTable>> m_pairs;  // one per distinct pair of tables
  std::vector<const CBitCodePairTable::Pair*> m_pairAt;     // their pairs by phase
};
