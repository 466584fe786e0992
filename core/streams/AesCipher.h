#pragma once

#include <mbedtls/aes.h>

#include <cstddef>
#include <cstdint>

// AES (FIPS-197) encryption, used only in counter mode.
//
// Counter mode: each call starts a fresh key-stream block at the current counter; the counter
// (bytes 0-7 the low and 8-15 the high little-endian 64-bit half) advances between blocks of a
// call, never after the block that holds the last byte. After n bytes (n > 0) the counter has
// advanced by ceil(n / 16) − 1. Both peers rely on exactly this.
class CAesCipher {
 public:
  CAesCipher();
  ~CAesCipher();
  CAesCipher(const CAesCipher&) = delete;
  CAesCipher& operator=(const CAesCipher&) = delete;

  // 0 on success, 1 when bits is not 128, 192 or 256.
  int SetKey(const uint8_t* key, int bits);
  void EncryptBlock(const uint8_t in[16], uint8_t out[16]) const;
  // SetKey, then on success takes the initial counter and enables CtrCrypt.
  int Init(const uint8_t* key, int bits, const uint8_t counter[16]);
  // Transforms the buffer in place; returns length, or 0 (buffer untouched) without a key or
  // for length 0.
  int CtrCrypt(uint8_t* buffer, int length);

  const uint8_t* Counter() const { return m_counter; }

 private:
  void AdvanceCounter();

  mbedtls_aes_context m_ctx;
  uint8_t m_counter[16] = {};
  bool m_keySet = false;
  bool m_expanded = false;
};
