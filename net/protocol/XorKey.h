#pragma once

#include <cstdint>
#include <vector>

// The repeating-key XOR scrambler of body encoding 1. The starting key byte depends on the
// length: Apply begins at key position length mod key length.
class CXorKey {
 public:
  static constexpr int kMaxLength = 65536;

  // 0, or -1 for no bytes or a length outside 1 to 65,536 (the old key stays).
  int SetKey(const std::uint8_t* bytes, int length);
  // Scrambles (or unscrambles: the same operation) in place; the length, or 0 without a key or for
  // length 0.
  int Apply(std::uint8_t* buffer, int length) const;
  bool HasKey() const { return !m_key.empty(); }

 private:
  std::vector<std::uint8_t> m_key;
};
