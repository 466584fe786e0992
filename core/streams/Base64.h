#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Base64 of RFC 4648 (alphabet "A-Za-z0-9+/", "=" padding).
class CBase64 {
 public:
  // With CR LF after every 72 characters. Returns 1.
  static int EncodeToString(std::span<const uint8_t> bytes, std::string& text);
  // Without line breaks. Returns 1.
  static int EncodeToBytes(std::span<const uint8_t> bytes, std::vector<uint8_t>& text);

  // TAB, LF, CR and space are skipped. A "=" ends decoding with 1 (a "=" as the second, third
  // or fourth character of a group keeps none, one or two of its bytes). Any other character
  // outside the alphabet gives 0 and nothing. Input that ends without "=" gives 0: the bytes are
  // kept when it ends after a whole group, nothing when it ends inside one or after skipped
  // characters where a group would begin.
  static int DecodeString(std::string_view text, std::vector<uint8_t>& bytes);
  static int DecodeBytes(std::span<const uint8_t> text, std::vector<uint8_t>& bytes);
};
