/*
 * Makes and checks password digests. A new digest joins a tag, the iteration count, a random salt
 * and a PBKDF2 key with '$'; checking splits that text, derives a key again with the stored salt
 * and count, and compares the two. A digest of 32 hexadecimal digits goes down a separate MD5
 * path. Renewal follows a successful check, since it does not verify the password itself.
 */
#include "core/streams/PasswordDigest.h"

#include <sys/random.h>

#include <mbedtls/md.h>
#include <mbedtls/pkcs5.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/streams/Coder.h"

namespace {

constexpr const char* kTag = "PBKDF2-SHA256";
constexpr unsigned kIterations = 100000;
// Bounds the work that a stored digest can ask for when it is checked.
constexpr unsigned kMaxIterations = 10000000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;

// getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop goes on
// until all n are filled.
bool RandomBytes(unsigned char* out, std::size_t n) {
  while (n > 0) {
    const ssize_t got = getrandom(out, n, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

std::string Hex(const unsigned char* bytes, std::size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(2 * n, '0');
  for (std::size_t i = 0; i < n; ++i) {
    text[2 * i] = kDigits[bytes[i] >> 4];
    text[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// On a bad digit out is left partly filled, so its content counts only when the result is true.
bool FromHex(const std::string& text, std::vector<unsigned char>& out) {
  if (text.empty() || text.size() % 2 != 0) return false;
  out.resize(text.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int hi = HexValue(text[2 * i]), lo = HexValue(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<unsigned char>(hi << 4 | lo);
  }
  return true;
}

// Equal lengths compare every byte whatever differs.
bool SameBytes(const unsigned char* a, const unsigned char* b, std::size_t n) {
  // Differences are gathered and tested once at the end, with no early exit that would reveal
  // where the first one lies.
  unsigned char diff = 0;
  for (std::size_t i = 0; i < n; ++i) diff = static_cast<unsigned char>(diff | (a[i] ^ b[i]));
  return diff == 0;
}

bool DeriveKey(const std::string& password, const unsigned char* salt, std::size_t saltBytes, unsigned iterations,
               unsigned char* key, std::size_t keyBytes) {
  const mbedtls_md_info_t* info = mbedtls_md_info_from_type(MBEDTLS_MD_SHA256);
  if (info == nullptr) return false;
  mbedtls_md_context_t md;
  mbedtls_md_init(&md);
  // The 1 asks for the HMAC buffers that PBKDF2 needs. The context is freed whether or not either
  // step succeeds.
  const bool ok =
      mbedtls_md_setup(&md, info, 1) == 0 &&
      mbedtls_pkcs5_pbkdf2_hmac(&md, reinterpret_cast<const unsigned char*>(password.data()), password.size(), salt,
                                saltBytes, iterations, static_cast<uint32_t>(keyBytes), key) == 0;
  mbedtls_md_free(&md);
  return ok;
}

// The four fields of a tagged digest; false when it is not one.
bool SplitTagged(const std::string& digest, unsigned& iterations, std::vector<unsigned char>& salt,
                 std::vector<unsigned char>& key) {
  std::vector<std::string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t bar = digest.find('$', at);
    parts.push_back(digest.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
    // Stops at a fifth part, which is enough to reject the text.
    if (bar == std::string::npos || parts.size() > 4) break;
    at = bar + 1;
  }
  // Eight digits give at most 99999999, so the conversion below cannot overflow before the range
  // check.
  if (parts.size() != 4 || parts[0] != kTag || parts[1].empty() || parts[1].size() > 8) return false;
  for (char c : parts[1])
    if (c < '0' || c > '9') return false;
  iterations = static_cast<unsigned>(std::strtoul(parts[1].c_str(), nullptr, 10));
  return iterations > 0 && iterations <= kMaxIterations && FromHex(parts[2], salt) && FromHex(parts[3], key) &&
         key.size() <= 64;
}

}  // namespace

// The result has 118 characters: 13 for the tag, 6 for the count, 32 for the salt, 64 for the key
// and 3 separators. It is empty when random bytes or the key derivation fail.
std::string MakePasswordDigest(const std::string& password) {
  unsigned char salt[kSaltBytes];
  unsigned char key[kKeyBytes];
  if (!RandomBytes(salt, sizeof salt) || !DeriveKey(password, salt, sizeof salt, kIterations, key, sizeof key))
    return {};
  return std::string(kTag) + "$" + std::to_string(kIterations) + "$" + Hex(salt, sizeof salt) + "$" +
         Hex(key, sizeof key);
}

bool IsLegacyPasswordDigest(const std::string& digest) {
  if (digest.size() != 32) return false;
  for (char c : digest)
    if (HexValue(c) < 0) return false;
  return true;
}

bool CheckPasswordDigest(const std::string& password, const std::string& digest) {
  // The two forms cannot be confused, as a tagged digest contains '$', which is no hexadecimal
  // digit.
  if (IsLegacyPasswordDigest(digest)) {
    std::vector<unsigned char> stored, typed;
    FromHex(digest, stored);
    typed.resize(16);
    CMD5Coder::EncodeMD5Raw(password.data(), password.size(), typed.data());
    return SameBytes(stored.data(), typed.data(), 16);
  }
  unsigned iterations = 0;
  std::vector<unsigned char> salt, key;
  if (!SplitTagged(digest, iterations, salt, key)) return false;
  // The stored key sets the length to derive, and the stored count is used in place of
  // kIterations, so digests made with other settings still verify.
  std::vector<unsigned char> derived(key.size());
  return DeriveKey(password, salt.data(), salt.size(), iterations, derived.data(), derived.size()) &&
         SameBytes(derived.data(), key.data(), key.size());
}

std::string RenewPasswordDigest(const std::string& password, const std::string& digest) {
  if (!IsLegacyPasswordDigest(digest)) return digest;
  std::string renewed = MakePasswordDigest(password);
  // If no new digest can be made, the old one is kept, so the password goes on working.
  return renewed.empty() ? digest : renewed;
}
