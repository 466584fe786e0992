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

CAesCipher::CAesCipher() { mbedtls_aes_init(&ctx_); }

CAesCipher::~CAesCipher() { mbedtls_aes_free(&ctx_); }

int CAesCipher::SetKey(const uint8_t* key, int bits) {
  mbedtls_aes_free(&ctx_);
  mbedtls_aes_init(&ctx_);
  expanded_ = false;
  if (bits != 128 && bits != 192 && bits != 256) return 1;
  if (mbedtls_aes_setkey_enc(&ctx_, key, static_cast<unsigned>(bits)) != 0) return 1;
  expanded_ = true;
  return 0;
}

void CAesCipher::EncryptBlock(const uint8_t in[16], uint8_t out[16]) const {
  if (!expanded_) {
    std::memset(out, 0, 16);
    return;
  }
  (void)mbedtls_aes_crypt_ecb(const_cast<mbedtls_aes_context*>(&ctx_), MBEDTLS_AES_ENCRYPT, in, out);
}

int CAesCipher::Init(const uint8_t* key, int bits, const uint8_t counter[16]) {
  const int result = SetKey(key, bits);
  // A failed key leaves no schedule, so the cipher stops working until the next good key.
  keySet_ = result == 0;
  if (keySet_) std::memcpy(counter_, counter, 16);
  return result;
}

void CAesCipher::AdvanceCounter() {
  const uint64_t low = LoadLe64(counter_) + 1;
  StoreLe64(counter_, low);
  if (low == 0) StoreLe64(counter_ + 8, LoadLe64(counter_ + 8) + 1);
}

int CAesCipher::CtrCrypt(uint8_t* buffer, int length) {
  if (!keySet_ || length <= 0) return 0;
  uint8_t stream[16];
  int done = 0;
  for (;;) {
    EncryptBlock(counter_, stream);
    const int n = length - done < 16 ? length - done : 16;
    if (n == 16) {
      uint64_t a[2], b[2];
      std::memcpy(a, buffer + done, 16);
      std::memcpy(b, stream, 16);
      a[0] ^= b[0];
      a[1] ^= b[1];
      std::memcpy(buffer + done, a, 16);
    } else {
      for (int i = 0; i < n; ++i) buffer[done + i] ^= stream[i];
    }
    done += n;
    if (done == length) break;
    AdvanceCounter();
  }
  return length;
}
