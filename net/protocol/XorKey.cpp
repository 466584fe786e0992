#include "net/protocol/XorKey.h"

int CXorKey::SetKey(const std::uint8_t* bytes, int length) {
  if (bytes == nullptr || length <= 0 || length > kMaxLength) return -1;
  m_key.assign(bytes, bytes + length);
  return 0;
}

int CXorKey::Apply(std::uint8_t* buffer, int length) const {
  if (m_key.empty() || length <= 0 || buffer == nullptr) return 0;
  const std::size_t keyLength = m_key.size();
  std::size_t p = static_cast<std::size_t>(length) % keyLength;
  for (int j = 0; j < length; ++j) {
    buffer[j] ^= m_key[p];
    if (++p == keyLength) p = 0;
  }
  return length;
}
