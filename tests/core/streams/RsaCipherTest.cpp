#include "core/streams/RsaCipher.h"

#include <gtest/gtest.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>

#include <vector>

namespace {

// A 1024-bit key pair made once for the suite; the cipher under test gets only N and E.
class RsaKeys : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mbedtls_entropy_init(&m_entropy);
    mbedtls_ctr_drbg_init(&m_drbg);
    ASSERT_EQ(mbedtls_ctr_drbg_seed(&m_drbg, mbedtls_entropy_func, &m_entropy, nullptr, 0), 0);
    mbedtls_rsa_init(&m_priv, MBEDTLS_RSA_PKCS_V15, 0);
    ASSERT_EQ(mbedtls_rsa_gen_key(&m_priv, mbedtls_ctr_drbg_random, &m_drbg, 1024, 65537), 0);
  }
  static void TearDownTestSuite() {
    mbedtls_rsa_free(&m_priv);
    mbedtls_ctr_drbg_free(&m_drbg);
    mbedtls_entropy_free(&m_entropy);
  }

  static std::vector<uint8_t> KeyBytes(const mbedtls_mpi& x) {
    std::vector<uint8_t> out(mbedtls_mpi_size(&x));
    mbedtls_mpi_write_binary(&x, out.data(), out.size());
    return out;
  }

  static void LoadPublic(CRsaCipher& rsa) {
    rsa.SetKeyBits(1024);
    const auto n = KeyBytes(m_priv.N);
    const auto e = KeyBytes(m_priv.E);
    ASSERT_EQ(rsa.SetKeyPart(0, n.data(), n.size()), 0);
    ASSERT_EQ(rsa.SetKeyPart(1, e.data(), e.size()), 0);
    ASSERT_EQ(rsa.Validate(1), 0);
  }

  // The private-key operation on a whole block, as the server does it.
  static std::vector<uint8_t> Private(const std::vector<uint8_t>& block) {
    std::vector<uint8_t> out(128);
    EXPECT_EQ(mbedtls_rsa_private(&m_priv, mbedtls_ctr_drbg_random, &m_drbg, block.data(), out.data()), 0);
    return out;
  }

  // 00 01, filler, 00, message.
  static std::vector<uint8_t> TypeOne(std::size_t messageLength, uint8_t filler = 0xFF, uint8_t type = 0x01) {
    std::vector<uint8_t> block(128, filler);
    block[0] = 0x00;
    block[1] = type;
    block[128 - messageLength - 1] = 0x00;
    for (std::size_t i = 0; i < messageLength; ++i) block[128 - messageLength + i] = static_cast<uint8_t>(i + 1);
    return block;
  }

  static inline mbedtls_entropy_context m_entropy;
  static inline mbedtls_ctr_drbg_context m_drbg;
  static inline mbedtls_rsa_context m_priv;
};

}  // namespace

TEST_F(RsaKeys, NothingWorksBeforeValidation) {
  CRsaCipher rsa;
  uint8_t in[128] = {}, out[128];
  std::size_t len = sizeof out;
  EXPECT_EQ(rsa.Encrypt(in, 10, out, 128), -1);
  EXPECT_EQ(rsa.Decrypt(in, 128, len, out), -1);

  rsa.SetKeyBits(1024);
  const auto n = KeyBytes(m_priv.N);
  ASSERT_EQ(rsa.SetKeyPart(0, n.data(), n.size()), 0);
  EXPECT_EQ(rsa.SetKeyPart(8, n.data(), n.size()), -1);
  EXPECT_EQ(rsa.Validate(1), -1);  // E never set
  EXPECT_EQ(rsa.Encrypt(in, 10, out, 128), -1);
  const uint8_t e[] = {0x00, 0x01, 0x00, 0x01};
  ASSERT_EQ(rsa.SetKeyPart(1, e, 4), 0);
  EXPECT_EQ(rsa.Validate(2), -1);
  EXPECT_EQ(rsa.Encrypt(in, 10, out, 128), -1);
  EXPECT_EQ(rsa.Validate(1), 0);
  EXPECT_EQ(rsa.Encrypt(in, 10, out, 128), 0);
}

TEST_F(RsaKeys, EncryptBuildsBlockTypeTwo) {
  CRsaCipher rsa;
  LoadPublic(rsa);
  std::vector<uint8_t> data(117);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  std::vector<uint8_t> out(128);
  ASSERT_EQ(rsa.Encrypt(data.data(), 117, out.data(), 128), 0);
  const auto block = Private(out);
  EXPECT_EQ(block[0], 0x00);
  EXPECT_EQ(block[1], 0x02);
  for (int i = 2; i < 10; ++i) EXPECT_NE(block[i], 0x00);
  EXPECT_EQ(block[10], 0x00);
  EXPECT_EQ(std::vector<uint8_t>(block.begin() + 11, block.end()), data);

  std::vector<uint8_t> shortData = {'h', 'i'};
  ASSERT_EQ(rsa.Encrypt(shortData.data(), 2, out.data(), 128), 0);
  const auto shortBlock = Private(out);
  for (int i = 2; i < 125; ++i) EXPECT_NE(shortBlock[i], 0x00) << i;
  EXPECT_EQ(shortBlock[125], 0x00);

  data.push_back(1);
  EXPECT_NE(rsa.Encrypt(data.data(), 118, out.data(), 128), 0);
  EXPECT_NE(rsa.Encrypt(data.data(), 10, out.data(), 127), 0);
}

TEST_F(RsaKeys, DecryptReadsBlockTypeOne) {
  CRsaCipher rsa;
  LoadPublic(rsa);
  struct Case {
    std::vector<uint8_t> block;
    std::size_t capacity;
    bool ok;
    std::size_t length;
  } cases[] = {
      {TypeOne(20), 128, true, 20},
      {TypeOne(20, 0x5A), 128, true, 20},       // filler need not be 0xFF
      {TypeOne(0), 128, true, 0},
      {TypeOne(100), 64, false, 0},
      {TypeOne(100), 100, true, 100},
      {TypeOne(20, 0xFF, 0x02), 128, false, 0},  // block type 2
      {std::vector<uint8_t>(128, 0x01), 128, false, 0},
  };
  cases[6].block[0] = 0x00;  // 00 01 01 01 ... with no zero byte
  for (const Case& c : cases) {
    const auto cipher = Private(c.block);
    std::vector<uint8_t> out(c.capacity);
    std::size_t len = c.capacity;
    const int result = rsa.Decrypt(cipher.data(), 128, len, out.data());
    EXPECT_EQ(result == 0, c.ok);
    if (c.ok) {
      ASSERT_EQ(len, c.length);
      for (std::size_t i = 0; i < len; ++i) EXPECT_EQ(out[i], i + 1);
    }
  }
  const auto cipher = Private(TypeOne(20));
  std::size_t len = 128;
  uint8_t out[128];
  EXPECT_NE(rsa.Decrypt(cipher.data(), 127, len, out), 0);
}
