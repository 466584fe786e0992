#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One row of a prefix-code table: a right-aligned code of `length` bits (1 to 16), followed in
// the stream by `extra` bits (0 to 32) that the row's kind turns into a value with its base:
//   'C' base            'D' base + x          'O' x itself
//   'I' x sign-extended from extra bits minus base when its top bit is set, else x + base
//   'H' (base + x) × 100   'h' as 'I', then × 100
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
  CBitCodeTable(const BitCodeEntry* rows, int count);
  template <std::size_t N>
  explicit CBitCodeTable(const BitCodeEntry (&rows)[N]) : CBitCodeTable(rows, static_cast<int>(N)) {}

  int Count() const { return count_; }
  const BitCodeEntry* Rows() const { return rows_; }

  // The first row whose length is at most `width` and whose code is the top bits of `peek`,
  // the next 16 bits of the stream, left-aligned (bits past `width` are zero); null for none.
  const BitCodeEntry* Match(uint32_t peek, int width) const {
    if (width >= maxLength_) {
      const uint16_t i = lookup_[peek >> (16 - maxLength_)];
      return i == 0 ? nullptr : rows_ + (i - 1);
    }
    return MatchShort(peek, width);
  }

 private:
  const BitCodeEntry* MatchShort(uint32_t peek, int width) const;

  const BitCodeEntry* rows_;
  int count_;
  int maxLength_ = 0;
  std::vector<uint16_t> lookup_;  // row index + 1, 0 where no row matches
};
