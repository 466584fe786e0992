#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The coder library: single DES on one block, MD5 digests (RFC 1321).
class CDESCoder {
 public:
  // Enciphers (mode 1) or deciphers (any other mode) one 8-byte block under an 8-byte key in ECB
  // mode; writes the 8 resulting bytes to out.
  static void EnCodeDES(const uint8_t in[8], const uint8_t key[8], uint8_t out[8], int mode);
};

class CMD5Coder {
 public:
  // The digest as 32 lower-case hexadecimal digits.
  static std::string EncodeMD5(const void* data, std::size_t length);
  // The 16 raw digest bytes.
  static void EncodeMD5Raw(const void* data, std::size_t length, uint8_t out[16]);
};
