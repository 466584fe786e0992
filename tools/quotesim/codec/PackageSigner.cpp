#include "tools/quotesim/codec/PackageSigner.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/pk.h>
#include <mbedtls/sha256.h>

#include "net/download/PackageSignature.h"

std::vector<std::uint8_t> SignPackage(const std::vector<std::uint8_t>& payload, const std::string& keyFile) {
  mbedtls_pk_context pk;
  mbedtls_entropy_context entropy;
  mbedtls_ctr_drbg_context drbg;
  mbedtls_pk_init(&pk);
  mbedtls_entropy_init(&entropy);
  mbedtls_ctr_drbg_init(&drbg);
  std::vector<std::uint8_t> out;
  unsigned char hash[32];
  unsigned char sig[MBEDTLS_PK_SIGNATURE_MAX_SIZE];
  std::size_t sigLength = 0;
  static const char personal[] = "quotesim-package";
  if (mbedtls_ctr_drbg_seed(&drbg, mbedtls_entropy_func, &entropy, reinterpret_cast<const unsigned char*>(personal),
                            sizeof personal) == 0 &&
      mbedtls_pk_parse_keyfile(&pk, keyFile.c_str(), nullptr) == 0 &&
      mbedtls_sha256_ret(payload.data(), payload.size(), hash, 0) == 0 &&
      mbedtls_pk_sign(&pk, MBEDTLS_MD_SHA256, hash, sizeof hash, sig, &sigLength, mbedtls_ctr_drbg_random, &drbg) ==
          0) {
    out = payload;
    out.insert(out.end(), sig, sig + sigLength);
    out.push_back(static_cast<std::uint8_t>(sigLength & 0xFF));
    out.push_back(static_cast<std::uint8_t>(sigLength >> 8));
    out.insert(out.end(), kPackageSignatureTag, kPackageSignatureTag + 4);
  }
  mbedtls_pk_free(&pk);
  mbedtls_ctr_drbg_free(&drbg);
  mbedtls_entropy_free(&entropy);
  return out;
}
