#pragma once

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/pk.h>

#include <cstdint>
#include <string>
#include <vector>

// The server's RSA private key: signs the key blocks of the key packets, which the terminal
// opens with the matching public key of its settings.
class CSimServerKey {
 public:
  CSimServerKey();
  ~CSimServerKey();
  CSimServerKey(const CSimServerKey&) = delete;
  CSimServerKey& operator=(const CSimServerKey&) = delete;

  // Reads a PEM or DER RSA private key; false with the reason in error.
  bool Load(const std::string& path, std::string& error);
  // The message as a block of type 1 under the private key, of the key's length; empty when the
  // message does not fit or the key operation fails.
  std::vector<std::uint8_t> SignBlock(const std::vector<std::uint8_t>& message);
  std::size_t KeyLength() const;

 private:
  mbedtls_pk_context m_pk;
  mbedtls_entropy_context m_entropy;
  mbedtls_ctr_drbg_context m_drbg;
  bool m_loaded = false;
};
