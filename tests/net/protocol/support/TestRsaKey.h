#pragma once

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/rsa.h>

#include <cstdint>
#include <vector>

// A 1,024-bit RSA key pair made for the tests, standing for the server's: the public half is
// installed as the server key, the private half makes what the server would send.
class TestRsaKey {
 public:
  static TestRsaKey& Shared();

  std::vector<std::uint8_t> Modulus() const;
  // Installs the public key as ServerPublicKey() (codecs built afterwards load it).
  void InstallAsServerKey() const;
  // The message in a block of type 1 under the private key.
  std::vector<std::uint8_t> SignBlock(const std::vector<std::uint8_t>& message);
  // The message of a type-2 block made with the public key; empty when it is not one.
  std::vector<std::uint8_t> OpenBlock(const std::uint8_t* block, std::size_t length);

 private:
  TestRsaKey();
  mbedtls_rsa_context m_rsa;
  mbedtls_entropy_context m_entropy;
  mbedtls_ctr_drbg_context m_drbg;
};
