#pragma once

#include <cstdint>

// A signed 64-bit quantity in one 32-bit word: bits 31-29 an exponent e (a power of 16), bits
// 28-0 a 29-bit two's complement mantissa m; value = m × 16^e. Exact up to ±268,435,455.
class CompactNumber {
 public:
  static constexpr int64_t kMantissaMin = -268435456;
  static constexpr int64_t kMantissaMax = 268435455;

  constexpr CompactNumber() = default;
  explicit CompactNumber(int64_t value) { SetValue(value); }

  int64_t GetValue() const {
    const int64_t m = static_cast<int32_t>(m_word << 3) >> 3;
    return m * (int64_t{1} << (4 * (m_word >> 29)));
  }
  // value > 0, from the mantissa's sign alone.
  bool IsPositive() const { return static_cast<int32_t>(m_word << 3) > 0; }
  uint32_t SetValue(int64_t value);
  uint32_t AddValue(int64_t delta) { return SetValue(GetValue() + delta); }
  uint32_t GetWord() const { return m_word; }
  uint32_t AssignWord(uint32_t word) { return m_word = word; }
  CompactNumber SetWord(uint32_t word) {
    m_word = word;
    return *this;
  }

  friend bool operator==(const CompactNumber&, const CompactNumber&) = default;

 private:
  uint32_t m_word = 0;
};

// The compact word of a value, and the value a compact word stands for.
inline std::uint32_t CompactWord(std::int64_t v) { return CompactNumber(v).GetWord(); }
inline std::int64_t CompactValue(std::uint32_t word) { return CompactNumber().SetWord(word).GetValue(); }
