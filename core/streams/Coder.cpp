/*
 * Wraps mbedTLS for single-block DES and MD5. No state is kept between calls: each DES call sets
 * up its own key schedule, so callers chain blocks themselves.
 */
#include "core/streams/Coder.h"

#include <mbedtls/des.h>
#include <mbedtls/md5.h>

void CDESCoder::EnCodeDES(const uint8_t in[8], const uint8_t key[8], uint8_t out[8], int mode) {
  mbedtls_des_context ctx;
  mbedtls_des_init(&ctx);
  if (mode == 1) {
    mbedtls_des_setkey_enc(&ctx, key);
  } else {
    mbedtls_des_setkey_dec(&ctx, key);
  }
  mbedtls_des_crypt_ecb(&ctx, in, out);
  mbedtls_des_free(&ctx);
}

void CMD5Coder::EncodeMD5Raw(const void* data, std::size_t length, uint8_t out[16]) {
  mbedtls_md5_ret(static_cast<const unsigned char*>(data), length, out);
}

std::string CMD5Coder::EncodeMD5(const void* data, std::size_t length) {
  uint8_t digest[16];
  EncodeMD5Raw(data, length, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(32, '0');
  // Each byte gives two digits, high half first: 0xA7 becomes "a7".
  for (int i = 0; i < 16; ++i) {
    text[2 * i] = kHex[digest[i] >> 4];
    text[2 * i + 1] = kHex[digest[i] & 15];
  }
  return text;
}
