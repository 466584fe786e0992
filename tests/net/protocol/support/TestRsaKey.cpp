#include "tests/net/protocol/support/TestRsaKey.h"

#include <cstring>

#include "net/protocol/ServerKey.h"

TestRsaKey& TestRsaKey::Shared() {
  static TestRsaKey key;
  return key;
}

TestRsaKey::TestRsaKey() {
  mbedtls_rsa_init(&m_rsa, MBEDTLS_RSA_PKCS_V15, 0);
  mbedtls_entropy_init(&m_entropy);
  mbedtls_ctr_drbg_init(&m_drbg);
  static const char personal[] = "quotarium test key";
  mbedtls_ctr_drbg_seed(&m_drbg, mbedtls_entropy_func, &m_entropy, reinterpret_cast<const unsigned char*>(personal),
                        sizeof personal);
  mbedtls_rsa_gen_key(&m_rsa, mbedtls_ctr_drbg_random, &m_drbg, 1024, 65537);
}

std::vector<std::uint8_t> TestRsaKey::Modulus() const {
  std::vector<std::uint8_t> n(128);
  mbedtls_mpi_write_binary(&m_rsa.N, n.data(), n.size());
  return n;
}

void TestRsaKey::InstallAsServerKey() const { ServerPublicKey().modulus = Modulus(); }

std::vector<std::uint8_t> TestRsaKey::SignBlock(const std::vector<std::uint8_t>& message) {
  std::vector<std::uint8_t> block(128, 0xFF);
  block[0] = 0x00;
  block[1] = 0x01;
  const std::size_t start = 128 - message.size();
  block[start - 1] = 0x00;
  std::memcpy(block.data() + start, message.data(), message.size());
  std::vector<std::uint8_t> out(128);
  mbedtls_rsa_private(&m_rsa, mbedtls_ctr_drbg_random, &m_drbg, block.data(), out.data());
  return out;
}

std::vector<std::uint8_t> TestRsaKey::OpenBlock(const std::uint8_t* block, std::size_t length) {
  if (length != 128) return {};
  std::vector<std::uint8_t> plain(128);
  if (mbedtls_rsa_private(&m_rsa, mbedtls_ctr_drbg_random, &m_drbg, block, plain.data()) != 0) return {};
  if (plain[0] != 0 || plain[1] != 2) return {};
  std::size_t i = 2;
  while (i < plain.size() && plain[i] != 0) ++i;
  if (i == plain.size()) return {};
  return {plain.begin() + static_cast<long>(i) + 1, plain.end()};
}
