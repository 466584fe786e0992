#include "net/protocol/XorKey.h"

#include <algorithm>

int CXorKey::SetKey(const std::uint8_t* bytes, int length) {
  if (bytes == nullptr || length <= 0 || length > kMaxLength) return -1;
  m_key.assign(bytes, bytes + length);
  return 0;
}

int CXorKey::Apply(std::uint8_t* buffer, int length) const {
  if (m_key.empty() || length <= 0 || buffer == nullptr) return 0;
  const std::size_t keyLength = m_key.size();
  const auto n = static_cast<std::size_t>(length);
  std::size_t p = n % keyLength;
  // Runs of the key from position p to its end, each a plain loop over contiguous bytes.
  for (std::size_t j = 0; j < n; p = 0) {
    const std::size_t run = std::min(keyLength - p, n - j);
    const std::uint8_t* key = m_key.data() + p;
    for (std::size_t i = 0; i < run; ++i) buffer[j + i] ^= key[i];
    j += run;
  }
  return length;
}
