#pragma once

#include <mbedtls/rsa.h>

#include <cstddef>
#include <cstdint>

// Public-key RSA for the packet codec: PKCS#1 v1.5 block type 2 encryption to the server, and
// reading back the block type 1 blocks the server makes with its private key.
class CRsaCipher {
 public:
  CRsaCipher();
  ~CRsaCipher();
  CRsaCipher(const CRsaCipher&) = delete;
  CRsaCipher& operator=(const CRsaCipher&) = delete;

  // Starts a new key of bits / 8 bytes. Returns 0.
  int SetKeyBits(int bits);
  // Big-endian bytes into N, E, D, P, Q, DP, DQ or QP for index 0 to 7: the library's result
  // (0 on success); -1 for any other index.
  int SetKeyPart(int index, const uint8_t* bytes, std::size_t count);
  // Kind 1 (public key): with N and E set and the public-key check passing, the cipher is ready
  // and 0 is returned; otherwise -1.
  int Validate(int kind);

  // -1 when not ready; 0 on success; another non-zero code when outputSize is not the key length,
  // count exceeds key length − 11, or the key operation fails.
  int Encrypt(const uint8_t* data, std::size_t count, uint8_t* output, std::size_t outputSize);
  // -1 when not ready; 0 on success with outputLength (the output's capacity on entry) set to the
  // message length; another non-zero code for a bad input length, bad padding or a message
  // longer than the capacity.
  int Decrypt(const uint8_t* data, std::size_t count, std::size_t& outputLength, uint8_t* output);

  std::size_t KeyLength() const { return m_ctx.len; }

 private:
  bool m_ready = false;
  mbedtls_rsa_context m_ctx;
};
