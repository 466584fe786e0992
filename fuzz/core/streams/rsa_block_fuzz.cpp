// Decoding of server RSA blocks: raw outside bytes, and outside block contents put through the
// private-key operation, so that the padding checks see every layout.
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/rsa.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/streams/RsaCipher.h"

namespace {

// A fixed, repeatable key: the generator is fed constant "entropy".
int ConstantEntropy(void*, unsigned char* out, size_t n) {
  std::memset(out, 0x5C, n);
  return 0;
}

// A matching pair: mbedtls keeps the private key, and its modulus and exponent are copied into
// pub. The binary form is big-endian and zero-filled on the left, so 65537 in four bytes becomes
// 00 01 00 01.
struct Keys {
  Keys() {
    mbedtls_ctr_drbg_init(&drbg);
    mbedtls_ctr_drbg_seed(&drbg, ConstantEntropy, nullptr, nullptr, 0);
    mbedtls_rsa_init(&priv, MBEDTLS_RSA_PKCS_V15, 0);
    if (mbedtls_rsa_gen_key(&priv, mbedtls_ctr_drbg_random, &drbg, 1024, 65537) != 0) std::abort();
    std::vector<uint8_t> n(128), e(4);
    mbedtls_mpi_write_binary(&priv.N, n.data(), n.size());
    mbedtls_mpi_write_binary(&priv.E, e.data(), e.size());
    pub.SetKeyBits(1024);
    pub.SetKeyPart(0, n.data(), n.size());
    pub.SetKeyPart(1, e.data(), e.size());
    if (pub.Validate(1) != 0) std::abort();
  }
  mbedtls_ctr_drbg_context drbg;
  mbedtls_rsa_context priv;
  CRsaCipher pub;
};

Keys& TheKeys() {
  static Keys keys;
  return keys;
}

// The extra byte at out[capacity] is a guard: a decryption that overruns its capacity by changing
// it aborts, even when the call reports failure.
void Check(CRsaCipher& rsa, const uint8_t* block, size_t size, size_t capacity) {
  std::vector<uint8_t> out(capacity + 1, 0xEE);
  size_t len = capacity;
  if (rsa.Decrypt(block, size, len, out.data()) == 0 && len > capacity) std::abort();
  if (out[capacity] != 0xEE) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Keys& keys = TheKeys();
  const size_t capacity = size == 0 ? 0 : data[0];
  Check(keys.pub, data, size, capacity);
  if (size < 2) return 0;
  // The leading zero byte keeps the block, read as a big-endian number, below the 1024-bit
  // modulus; mbedtls_rsa_private refuses larger values, which would abort here.
  uint8_t block[128] = {};
  std::memcpy(block + 1, data + 1, size - 1 < 127 ? size - 1 : 127);
  // The top bit of the first byte chooses: 0x05 forces type 1 with capacity 5, 0x85 keeps the
  // input's own type byte with capacity 133.
  block[1] = (data[0] & 0x80) ? block[1] : 0x01;
  uint8_t cipher[128];
  if (mbedtls_rsa_private(&keys.priv, mbedtls_ctr_drbg_random, &keys.drbg, block, cipher) != 0) std::abort();
  Check(keys.pub, cipher, sizeof cipher, capacity);
  return 0;
}
