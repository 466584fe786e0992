/*
 * Wraps the mbedtls public-key operation with its own PKCS#1 v1.5 padding. A key is set up in
 * order: SetKeyBits clears the context and sets the block length, SetKeyPart loads the numbers,
 * and Validate checks them and sets m_ready, without which Encrypt and Decrypt refuse to run.
 */
#include "core/streams/RsaCipher.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kMinDecryptLength = 48;
constexpr std::size_t kMaxDecryptLength = 512;

// Non-zero random filler bytes from the system's random source.
bool FillNonZero(uint8_t* p, std::size_t n) {
  // Zeros are dropped and more bytes drawn, because a zero in the filler would be taken for the
  // separator before the message.
  std::size_t done = 0;
  while (done < n) {
    uint8_t chunk[256];
    const std::size_t want = n - done < sizeof chunk ? n - done : sizeof chunk;
    const ssize_t got = getrandom(chunk, want, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t i = 0; i < got && done < n; ++i) {
      if (chunk[i] != 0) p[done++] = chunk[i];
    }
  }
  return true;
}

}  // namespace

CRsaCipher::CRsaCipher() { mbedtls_rsa_init(&m_ctx, MBEDTLS_RSA_PKCS_V15, 0); }

CRsaCipher::~CRsaCipher() { mbedtls_rsa_free(&m_ctx); }

int CRsaCipher::SetKeyBits(int bits) {
  m_ready = false;
  mbedtls_rsa_free(&m_ctx);
  mbedtls_rsa_init(&m_ctx, MBEDTLS_RSA_PKCS_V15, 0);
  // Every block has this length: 1024 bits give 128 bytes.
  m_ctx.len = bits > 0 ? static_cast<std::size_t>(bits) / 8 : 0;
  return 0;
}

int CRsaCipher::SetKeyPart(int index, const uint8_t* bytes, std::size_t count) {
  mbedtls_mpi* parts[] = {&m_ctx.N, &m_ctx.E, &m_ctx.D, &m_ctx.P, &m_ctx.Q, &m_ctx.DP, &m_ctx.DQ, &m_ctx.QP};
  if (index < 0 || index > 7) return -1;
  // Changing any part withdraws readiness until Validate passes again.
  m_ready = false;
  return mbedtls_mpi_read_binary(parts[index], bytes, count);
}

int CRsaCipher::Validate(int kind) {
  m_ready = false;
  if (kind != 1) return -1;
  const std::size_t nBits = mbedtls_mpi_bitlen(&m_ctx.N);
  const std::size_t eBits = mbedtls_mpi_bitlen(&m_ctx.E);
  if (nBits == 0 || eBits == 0 || nBits > 4096 || eBits > 64) return -1;
  if (mbedtls_rsa_check_pubkey(&m_ctx) != 0) return -1;
  m_ready = true;
  return 0;
}

int CRsaCipher::Encrypt(const uint8_t* data, std::size_t count, uint8_t* output, std::size_t outputSize) {
  if (!m_ready) return -1;
  const std::size_t len = m_ctx.len;
  // The 11 bytes are 3 of framing and at least 8 of filler, so a 128-byte key carries up to 117.
  // The test of len comes first because the unsigned subtraction would wrap.
  if (outputSize != len || len < 11 || count > len - 11) return MBEDTLS_ERR_RSA_BAD_INPUT_DATA;
  const std::size_t filler = len - count - 3;
  std::vector<uint8_t> block(len);
  block[0] = 0x00;
  block[1] = 0x02;
  if (!FillNonZero(block.data() + 2, filler)) return MBEDTLS_ERR_RSA_RNG_FAILED;
  block[2 + filler] = 0x00;
  if (count != 0) std::memcpy(block.data() + 3 + filler, data, count);
  return mbedtls_rsa_public(&m_ctx, block.data(), output);
}

int CRsaCipher::Decrypt(const uint8_t* data, std::size_t count, std::size_t& outputLength, uint8_t* output) {
  if (!m_ready) return -1;
  const std::size_t len = m_ctx.len;
  // The upper limit is also the size of the stack block that receives len bytes.
  if (count != len || count < kMinDecryptLength || count > kMaxDecryptLength) return MBEDTLS_ERR_RSA_BAD_INPUT_DATA;
  uint8_t block[kMaxDecryptLength];
  const int result = mbedtls_rsa_public(&m_ctx, data, block);
  if (result != 0) return result;
  if (block[0] != 0x00 || block[1] != 0x01) return MBEDTLS_ERR_RSA_INVALID_PADDING;
  // The first zero after the two leading bytes ends the padding. With len 128 and that zero at
  // 100, the message is the last 27 bytes.
  std::size_t i = 2;
  while (i < len && block[i] != 0) ++i;
  if (i == len) return MBEDTLS_ERR_RSA_INVALID_PADDING;
  const std::size_t message = len - i - 1;
  // outputLength still holds the caller's capacity here and changes only on success.
  if (message > outputLength) return MBEDTLS_ERR_RSA_OUTPUT_TOO_LARGE;
  if (message != 0) std::memcpy(output, block + i + 1, message);
  outputLength = message;
  return 0;
}
