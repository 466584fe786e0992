#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// Comparisons of the leading key of fixed records (the first 32-bit or 16-bit field), for the
// program's sorted arrays.

template <typename Key, typename Record>
Key LeadingKey(const Record& r) {
  static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) >= sizeof(Key));
  Key k;
  std::memcpy(&k, &r, sizeof k);
  return k;
}

template <typename A, typename B>
bool CompareKeyGreater(const A& a, const B& b) {
  return LeadingKey<std::uint32_t>(a) > LeadingKey<std::uint32_t>(b);
}
template <typename A, typename B>
bool CompareKeyLess(const A& a, const B& b) {
  return LeadingKey<std::uint32_t>(a) < LeadingKey<std::uint32_t>(b);
}
// The leading 32-bit id of a record: the first four bytes of a plain record, the id field of a row
// that holds strings (the edt rows, whose id comes first).
template <typename Record>
std::uint32_t LeadingId(const Record& r) {
  if constexpr (std::is_trivially_copyable_v<Record>) {
    return LeadingKey<std::uint32_t>(r);
  } else {
    return r.id;
  }
}
// 1 when the leading 32-bit ids of two records are equal, else 0: the equality test of the sorted
// record arrays.
template <typename A, typename B>
int SameLeadingId(const A& a, const B& b) {
  return LeadingId(a) == LeadingId(b) ? 1 : 0;
}

template <typename Record>
bool CompareU16Greater(std::uint16_t key, const Record& r) {
  return key > LeadingKey<std::uint16_t>(r);
}
template <typename Record>
bool EqualU16Key(std::uint16_t key, const Record& r) {
  return key == LeadingKey<std::uint16_t>(r);
}
template <typename Record>
bool CompareU16Less(std::uint16_t key, const Record& r) {
  return key < LeadingKey<std::uint16_t>(r);
}
