/*
 * Splits a package from its end backwards and checks the signature over what comes before it. Both
 * functions read the tag in the last 4 bytes, then the length in the 2 bytes before it, low byte
 * first. The key comes from the caller as text.
 */
#include "net/download/PackageSignature.h"

#include <mbedtls/pk.h>
#include <mbedtls/sha256.h>

#include <cstring>

#include "core/streams/Base64.h"
#include "platform/sys/Profile.h"

std::string GetPackagePublisherKey() { return GetProfileString("System", "UpdateSignKey", ""); }

std::size_t PackagePayloadSize(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || size < 6 || std::memcmp(data + size - 4, kPackageSignatureTag, 4) != 0) return 0;
  const std::size_t sigLength = std::size_t{data[size - 6]} | std::size_t{data[size - 5]} << 8;
  if (sigLength == 0 || sigLength + 6 > size) return 0;
  // A 1262-byte package with a 256-byte signature leaves 1262 - 6 - 256 = 1000 payload bytes.
  return size - 6 - sigLength;
}

bool VerifyPackageSignature(const std::uint8_t* data, std::size_t size, const std::string& keyBase64) {
  if (keyBase64.empty() || data == nullptr || size < 6) return false;
  if (std::memcmp(data + size - 4, kPackageSignatureTag, 4) != 0) return false;
  const std::size_t sigLength = std::size_t{data[size - 6]} | std::size_t{data[size - 5]} << 8;
  if (sigLength == 0 || sigLength + 6 > size) return false;
  const std::size_t payload = size - 6 - sigLength;
  std::vector<std::uint8_t> der;
  CBase64::DecodeString(keyBase64, der);
  if (der.empty()) return false;
  unsigned char hash[32];
  if (mbedtls_sha256_ret(data, payload, hash, 0) != 0) return false;
  mbedtls_pk_context pk;
  mbedtls_pk_init(&pk);
  // Verification runs only once the key has parsed; the context is freed on either outcome, so no
  // return may come between.
  bool ok = mbedtls_pk_parse_public_key(&pk, der.data(), der.size()) == 0 &&
            mbedtls_pk_verify(&pk, MBEDTLS_MD_SHA256, hash, sizeof hash, data + payload, sigLength) == 0;
  mbedtls_pk_free(&pk);
  return ok;
}
