/*
 * Checks the block cipher against known results for three key lengths, and the counter mode
 * against a key stream computed separately with mbedtls. Stream encrypts one counter block, and
 * XOR with the data gives the expected output. The tests also fix when the counter moves, since
 * that decides which stream block a later call starts with. Counter and CounterOf give the counter
 * as 16 plain bytes for comparison.
 */
#include "core/streams/AesCipher.h"

#include <gtest/gtest.h>
#include <mbedtls/aes.h>

#include <string>
#include <vector>

namespace {

// Reads two digits at a time; a single digit left at the end is ignored.
std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Both halves are laid out with the lowest byte first and the low half in front, so Counter(5, 0)
// starts with byte 5 followed by fifteen zeros.
std::vector<uint8_t> Counter(uint64_t low, uint64_t high) {
  std::vector<uint8_t> c(16);
  for (int i = 0; i < 8; ++i) {
    c[i] = static_cast<uint8_t>(low >> (8 * i));
    c[8 + i] = static_cast<uint8_t>(high >> (8 * i));
  }
  return c;
}

// Copies the bytes, because the cipher's own counter changes with later calls.
std::vector<uint8_t> CounterOf(const CAesCipher& aes) { return std::vector<uint8_t>(aes.Counter(), aes.Counter() + 16); }

const std::vector<uint8_t> kKey = Hex("000102030405060708090a0b0c0d0e0f");

// The key stream block for one counter value, independently of the cipher under test.
std::vector<uint8_t> Stream(const std::vector<uint8_t>& counter) {
  mbedtls_aes_context ctx;
  mbedtls_aes_init(&ctx);
  mbedtls_aes_setkey_enc(&ctx, kKey.data(), 128);
  std::vector<uint8_t> out(16);
  mbedtls_aes_crypt_ecb(&ctx, MBEDTLS_AES_ENCRYPT, counter.data(), out.data());
  mbedtls_aes_free(&ctx);
  return out;
}

}  // namespace

TEST(AesCipher, Fips197AppendixC) {
  struct Case {
    std::string key;
    std::string cipher;
  } cases[] = {
      {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
      {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
      {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
  };
  const auto plain = Hex("00112233445566778899aabbccddeeff");
  for (const Case& c : cases) {
    CAesCipher aes;
    const auto key = Hex(c.key);
    // SetKey takes the length in bits: 16, 24 and 32 bytes become 128, 192 and 256.
    ASSERT_EQ(aes.SetKey(key.data(), static_cast<int>(key.size() * 8)), 0);
    std::vector<uint8_t> out(16);
    aes.EncryptBlock(plain.data(), out.data());
    EXPECT_EQ(out, Hex(c.cipher)) << c.key;
  }
}

TEST(AesCipher, BadKeyLengthAndNoKey) {
  CAesCipher aes;
  uint8_t buf[4] = {1, 2, 3, 4};
  EXPECT_EQ(aes.CtrCrypt(buf, 4), 0);
  const auto counter = Counter(0, 0);
  const uint8_t key[32] = {};
  // Init returns 1 for a length that is not an AES key size, and CtrCrypt then processes 0 bytes,
  // as it does before any key is set.
  EXPECT_EQ(aes.Init(key, 160, counter.data()), 1);
  EXPECT_EQ(aes.CtrCrypt(buf, 4), 0);
  EXPECT_EQ(aes.Init(kKey.data(), 128, counter.data()), 0);
  EXPECT_EQ(aes.CtrCrypt(buf, 0), 0);
  EXPECT_EQ(aes.CtrCrypt(buf, 4), 4);
  // A later bad key stops the cipher rather than leaving it on a cleared schedule.
  EXPECT_EQ(aes.Init(key, 100, counter.data()), 1);
  EXPECT_EQ(aes.CtrCrypt(buf, 4), 0);
  // The byte started as 1 and was encrypted by the one call that returned 4. Undoing a single XOR
  // brings back 1, so the refused calls left the buffer alone.
  EXPECT_EQ(buf[0] ^ Stream(counter)[0], 1);
}

TEST(AesCipher, CounterRules) {
  // The counter rises between blocks but not after the last one, so it moves by (length - 1) / 16:
  // 16 bytes leave 5 at 5, 17 give 6 and 48 give 7. When the low half overflows it carries into
  // the high half, and with both halves full the counter wraps to zero.
  struct Case {
    int length;
    uint64_t low, high;          // counter before
    uint64_t lowAfter, highAfter;
  } cases[] = {
      {16, 5, 0, 5, 0},
      {17, 5, 0, 6, 0},
      {1, 5, 0, 5, 0},
      {48, 5, 0, 7, 0},
      {33, 5, 7, 7, 7},
      {17, ~0ull, 9, 0, 10},
      {17, ~0ull, ~0ull, 0, 0},
  };
  for (const Case& c : cases) {
    CAesCipher aes;
    const auto counter = Counter(c.low, c.high);
    ASSERT_EQ(aes.Init(kKey.data(), 128, counter.data()), 0);
    // XOR with zeros leaves the key stream itself in the buffer.
    std::vector<uint8_t> buf(c.length, 0);
    EXPECT_EQ(aes.CtrCrypt(buf.data(), c.length), c.length);
    EXPECT_EQ(CounterOf(aes), Counter(c.lowAfter, c.highAfter)) << c.length;
    // The buffer is the key stream of the counters in order.
    std::vector<uint8_t> expected;
    for (uint64_t lo = c.low, hi = c.high; expected.size() < buf.size();) {
      const auto s = Stream(Counter(lo, hi));
      expected.insert(expected.end(), s.begin(), s.end());
      // The low half reaching 0 means that it has wrapped, so the carry goes to the high half,
      // independently of the cipher's own code.
      if (++lo == 0) ++hi;
    }
    expected.resize(buf.size());
    EXPECT_EQ(buf, expected) << c.length;
  }
}

TEST(AesCipher, EachCallStartsAFreshBlock) {
  CAesCipher aes;
  const auto counter = Counter(1, 0);
  aes.Init(kKey.data(), 128, counter.data());
  uint8_t first[16] = {}, second[16] = {};
  aes.CtrCrypt(first, 16);
  // After exactly one block the counter still has its first value, so this call produces the same
  // stream again. Two calls of 16 bytes therefore differ from one call of 32, which would go on to
  // the next counter.
  aes.CtrCrypt(second, 16);
  EXPECT_EQ(std::vector<uint8_t>(first, first + 16), std::vector<uint8_t>(second, second + 16));
  uint8_t head[3] = {};
  aes.CtrCrypt(head, 3);
  EXPECT_EQ(head[0], first[0]);
  EXPECT_EQ(CounterOf(aes), counter);
  // Applying the same counter again restores the plain bytes.
  uint8_t text[20] = {'q', 'u', 'o', 't', 'e'};
  CAesCipher a, b;
  a.Init(kKey.data(), 128, counter.data());
  b.Init(kKey.data(), 128, counter.data());
  // Twenty bytes span two blocks and move a's counter, so decrypting takes a second cipher started
  // from the original counter.
  a.CtrCrypt(text, 20);
  b.CtrCrypt(text, 20);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text), 5), "quote");
}
