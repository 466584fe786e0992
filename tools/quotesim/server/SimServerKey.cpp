#include "tools/quotesim/server/SimServerKey.h"

#include <mbedtls/error.h>
#include <mbedtls/rsa.h>

#include <cstring>

CSimServerKey::CSimServerKey() {
  mbedtls_pk_init(&m_pk);
  mbedtls_entropy_init(&m_entropy);
  mbedtls_ctr_drbg_init(&m_drbg);
  static const char personal[] = "quotesim";
  mbedtls_ctr_drbg_seed(&m_drbg, mbedtls_entropy_func, &m_entropy, reinterpret_cast<const unsigned char*>(personal),
                        sizeof personal);
}

CSimServerKey::~CSimServerKey() {
  mbedtls_pk_free(&m_pk);
  mbedtls_ctr_drbg_free(&m_drbg);
  mbedtls_entropy_free(&m_entropy);
}

bool CSimServerKey::Load(const std::string& path, std::string& error) {
  const int r = mbedtls_pk_parse_keyfile(&m_pk, path.c_str(), nullptr);
  if (r != 0) {
    char text[160];
    mbedtls_strerror(r, text, sizeof text);
    error = text;
    return false;
  }
  if (mbedtls_pk_get_type(&m_pk) != MBEDTLS_PK_RSA) {
    error = "not an RSA key";
    return false;
  }
  m_loaded = true;
  return true;
}

std::size_t CSimServerKey::KeyLength() const {
  const mbedtls_rsa_context* rsa = m_loaded ? mbedtls_pk_rsa(m_pk) : nullptr;
  return rsa != nullptr ? rsa->len : 0;
}

std::vector<std::uint8_t> CSimServerKey::SignBlock(const std::vector<std::uint8_t>& message) {
  const std::size_t length = KeyLength();
  if (length == 0 || message.size() + 11 > length) return {};
  std::vector<std::uint8_t> block(length, 0xFF);
  block[0] = 0x00;
  block[1] = 0x01;
  const std::size_t start = length - message.size();
  block[start - 1] = 0x00;
  std::memcpy(block.data() + start, message.data(), message.size());
  std::vector<std::uint8_t> out(length);
  if (mbedtls_rsa_private(mbedtls_pk_rsa(m_pk), mbedtls_ctr_drbg_random, &m_drbg, block.data(), out.data()) != 0)
    return {};
  return out;
}
