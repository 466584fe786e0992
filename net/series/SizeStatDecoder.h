#pragma once

#include <cstdint>

#include "core/goods/QuoteSnapshot.h"

class CBitStream;

// The order-size statistics of a quote (24 words: first and second counts of the four size
// classes, then the first and second volumes, then the first and second amounts). The first
// block of a quote is read with first set, the second without; the values the stream does not
// carry are derived from the quote's volume, amount and trades.
void DecodeSizeStats(CBitStream& bits, std::uint32_t* block, bool first, const CQuoteSnapshot& quote);
void DecodeSizeStatsChange(CBitStream& bits, std::uint32_t* block, bool first, const std::uint32_t* previous,
                           const CQuoteSnapshot& quote);

// Block words.
namespace SizeStatWord {
constexpr int FirstCount(int i) { return i; }
constexpr int SecondCount(int i) { return 4 + i; }
constexpr int FirstVolume(int i) { return 8 + i; }
constexpr int SecondVolume(int i) { return 12 + i; }
constexpr int FirstAmount(int i) { return 16 + i; }
constexpr int SecondAmount(int i) { return 20 + i; }
// Which of the class's values the stream carries.
constexpr bool HasSecondCount(int i, bool first) { return i > 0 || first; }
constexpr bool HasFirstColumn(int i, bool first) { return i > 0 || !first; }
constexpr bool HasSecondColumn(int i) { return i > 0; }

enum class Field { kCount, kVolume, kAmount };
// The words the stream carries, in stream order: fn(field, word index).
template <typename Fn>
constexpr void ForEachSent(bool first, Fn fn) {
  for (int i = 0; i < 4; ++i) {
    fn(Field::kCount, FirstCount(i));
    if (HasSecondCount(i, first)) fn(Field::kCount, SecondCount(i));
    if (HasFirstColumn(i, first)) {
      fn(Field::kVolume, FirstVolume(i));
      fn(Field::kAmount, FirstAmount(i));
    }
    if (HasSecondColumn(i)) {
      fn(Field::kVolume, SecondVolume(i));
      fn(Field::kAmount, SecondAmount(i));
    }
  }
}
}  // namespace SizeStatWord

// Fills the derived class-0 values of a decoded block.
void DeriveSizeStats(std::uint32_t* block, bool first, const CQuoteSnapshot& quote);
