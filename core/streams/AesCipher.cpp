#include "core/streams/AesCipher.h"

#include <cstring>

namespace {

uint64_t LoadLe64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void StoreLe64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

CAesCipher::CAesCipher() { mbedtls_aes_init(&m_ctx); }

CAesCipher::~CAesCipher() { mbedtls_aes_free(&m_ctx); }

int CAesCipher::SetKey(const uint8_t* key, int bits) {
  mbedtls_aes_free(&m_ctx);
  mbedtls_aes_init(&m_ctx);
  m_expanded = false;
  if (bits != 128 && bits != 192 && bits != 256) return 1;
  if (mbedtls_aes_setkey_enc(&m_ctx, key, static_cast<unsigned>(bits)) != 0) return 1;
  m_expanded = true;
  return 0;
}

void CAesCipher::EncryptBlock(const uint8_t in[16], uint8_t out[16]) const {
  if (!m_expanded) {
    std::memset(out, 0, 16);
    return;
  }
  (void)mbedtls_aes_crypt_ecb(const_cast<mbedtls_aes_context*>(&m_ctx), MBEDTLS_AES_ENCRYPT, in, out);
}

int CAesCipher::Init(const uint8_t* key, int bits, const uint8_t counter[16]) {
  const int result = SetKey(key, bits);
  // A failed key leaves no schedule, so the cipher stops working until the next good key.
  m_keySet = result == 0;
  if (m_keySet) std::memcpy(m_counter, counter, 16);
  return result;
}

void CAesCipher::AdvanceCounter() {
  const uint64_t low = LoadLe64(m_counter) + 1;
  StoreLe64(m_counter, low);
  if (low == 0) StoreLe64(m_counter + 8, LoadLe64(m_counter + 8) + 1);
}

int CAesCipher::CtrCrypt(uint8_t* buffer, int length) {
  if (!m_keySet || length <= 0) return 0;
  // Key stream for a batch of counter blocks at a time, so that the block encryptions overlap.
  constexpr int kBatch = 8;
  uint8_t stream[16 * kBatch];
  bool first = true;
  for (int done = 0; done < length;) {
    const int n = length - done < 16 * kBatch ? length - done : 16 * kBatch;
    for (int b = 0; b < n; b += 16) {
      if (!first) AdvanceCounter();
      first = false;
      EncryptBlock(m_counter, stream + b);
    }
    int i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t a, k;
      std::memcpy(&a, buffer + done + i, 8);
      std::memcpy(&k, stream + i, 8);
      a ^= k;
      std::memcpy(buffer + done + i, &a, 8);
    }
    for (; i < n; ++i) buffer[done + i] ^= stream[i];
    done += n;
  }
  return length;
}
