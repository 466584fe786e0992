#include "net/protocol/PacketCodec.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

#include "net/protocol/ServerKey.h"
#include "platform/sys/Profile.h"
#include "tests/net/protocol/support/TestRsaKey.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Fill(CBuffer& buffer, const Bytes& bytes) {
  buffer.Clear();
  buffer.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

Bytes Content(const CBuffer& buffer) { return Bytes(buffer.GetData(), buffer.GetData() + buffer.GetSize()); }

// A packet of header and plain body, as a request's build leaves it.
void MakePacket(CBuffer& packet, const Bytes& body) {
  CPacketHeader h;
  h.type = 21103;
  h.bodyLength = static_cast<std::uint32_t>(body.size());
  std::uint8_t head[16];
  h.ToBytes(head);
  packet.Clear();
  packet.Write(head, 16);
  packet.Write(body.data(), static_cast<std::uint32_t>(body.size()));
}

CPacketHeader HeaderOf(const CBuffer& packet) { return CPacketHeader::FromBytes(packet.GetData()); }

CPacketHeader Received(std::uint8_t encoding, std::uint16_t checksum, std::size_t length) {
  CPacketHeader h = CPacketHeader::Unnumbered();
  h.encodingWord = static_cast<std::uint16_t>(encoding | (checksum << 4));
  h.bodyLength = static_cast<std::uint32_t>(length);
  return h;
}

Bytes KeyBlock(int bits, std::size_t keyBytes, const Bytes& xorKey, std::uint8_t seed = 1) {
  Bytes b{static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)};
  for (std::size_t i = 0; i < keyBytes; ++i) b.push_back(static_cast<std::uint8_t>(seed + i));
  for (int i = 0; i < 16; ++i) b.push_back(static_cast<std::uint8_t>(0xA0 + i));
  b.push_back(static_cast<std::uint8_t>(xorKey.size()));
  b.insert(b.end(), xorKey.begin(), xorKey.end());
  return b;
}

// L, the signed key block, then the payload as it goes on the wire.
Bytes KeyPacketBody(const Bytes& keyBlock, const Bytes& wirePayload) {
  const Bytes block = TestRsaKey::Shared().SignBlock(keyBlock);
  Bytes body{static_cast<std::uint8_t>(block.size())};
  body.insert(body.end(), block.begin(), block.end());
  body.insert(body.end(), wirePayload.begin(), wirePayload.end());
  return body;
}

class PacketCodecTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestRsaKey::Shared().InstallAsServerKey(); }

  int DecodeBody(CPacketCodec& c, std::uint8_t encoding, const Bytes& body, std::uint16_t checksum,
                 CPacketHeader* out = nullptr) {
    CPacketHeader h = Received(encoding, checksum, body.size());
    Fill(buffer, body);
    const int r = c.Decode(h, buffer);
    if (out != nullptr) *out = h;
    return r;
  }

  CPacketCodec codec;
  CBuffer buffer;
  const Bytes xorKey{0x11, 0x22, 0x33, 0x44};
  const Bytes payload{'q', 'u', 'o', 't', 'e', 's', 0, 7};
};

TEST(PacketHeaderTest, WireLayoutAndRequestIds) {
  CPacketHeader a;
  CPacketHeader b;
  EXPECT_EQ(b.requestId, a.requestId + 1);
  EXPECT_NE(a.requestId, 0u);
  a.type = 27101;
  a.bodyLength = 0x01020304;
  a.encodingWord = 0xABC2;
  std::uint8_t bytes[16];
  a.ToBytes(bytes);
  EXPECT_EQ(bytes[0], 0x88);
  EXPECT_EQ(bytes[1], 0x99);
  EXPECT_EQ(bytes[8], 0x04);
  EXPECT_EQ(bytes[11], 0x01);
  const CPacketHeader c = CPacketHeader::FromBytes(bytes);
  EXPECT_EQ(c.requestId, a.requestId);
  EXPECT_EQ(c.Encoding(), 2);
  EXPECT_EQ(c.Checksum(), 0xABC);
  CPacketHeader copy = a;  // copying takes no new id
  EXPECT_EQ(copy.requestId, a.requestId);
  const std::uint8_t big[3] = {0xFF, 0xFF, 0xFF};
  EXPECT_EQ(BodyChecksum(big, 3), (3 * 255) & 0xFFF);
}

TEST_F(PacketCodecTest, EmptyPlainBodyGoesOutWithZeroLengthAndWord) {
  MakePacket(buffer, {});
  ASSERT_EQ(codec.Encode(kEncodingPlain, buffer), 0);
  EXPECT_EQ(HeaderOf(buffer).bodyLength, 0u);
  EXPECT_EQ(HeaderOf(buffer).encodingWord, 0);
  Fill(buffer, {1, 2, 3});
  EXPECT_EQ(codec.Encode(kEncodingPlain, buffer), -1);
}

TEST_F(PacketCodecTest, PlainBodyCarriesChecksumAndKeyEncodingsGoOutPlain) {
  MakePacket(buffer, payload);
  ASSERT_EQ(codec.Encode(7, buffer), 0);
  const CPacketHeader h = HeaderOf(buffer);
  EXPECT_EQ(h.Encoding(), kEncodingPlain);
  EXPECT_EQ(h.Checksum(), BodyChecksum(payload.data(), payload.size()));
  EXPECT_EQ(Bytes(buffer.GetData(16), buffer.GetData(16) + payload.size()), payload);
}

TEST_F(PacketCodecTest, XorAndAesNeedAKeyForNonEmptyBodies) {
  for (const std::uint8_t encoding : {kEncodingXor, kEncodingAes}) {
    MakePacket(buffer, {});
    EXPECT_EQ(codec.Encode(encoding, buffer), 0) << int(encoding);
    MakePacket(buffer, payload);
    EXPECT_EQ(codec.Encode(encoding, buffer), -2) << int(encoding);
  }
}

TEST_F(PacketCodecTest, RsaBodyTakesAtMost117Bytes) {
  const Bytes body(117, 0x5A);
  MakePacket(buffer, body);
  ASSERT_EQ(codec.Encode(kEncodingRsa, buffer), 0);
  ASSERT_EQ(buffer.GetSize(), 16u + 128u);
  const CPacketHeader h = HeaderOf(buffer);
  EXPECT_EQ(h.bodyLength, 128u);
  EXPECT_EQ(h.Encoding(), kEncodingRsa);
  EXPECT_EQ(h.Checksum(), BodyChecksum(body.data(), body.size()));
  EXPECT_EQ(TestRsaKey::Shared().OpenBlock(buffer.GetData(16), 128), body);

  MakePacket(buffer, Bytes(118, 1));
  EXPECT_EQ(codec.Encode(kEncodingRsa, buffer), -2);
}

TEST_F(PacketCodecTest, DecodeChecksLengthAndChecksum) {
  CPacketHeader h = Received(kEncodingPlain, BodyChecksum(payload.data(), payload.size()), payload.size() + 1);
  Fill(buffer, payload);
  EXPECT_EQ(codec.Decode(h, buffer), -1);
  EXPECT_EQ(Content(buffer), payload);  // nothing transformed
  EXPECT_EQ(DecodeBody(codec, kEncodingPlain, payload, BodyChecksum(payload.data(), payload.size())), 0);
  EXPECT_EQ(DecodeBody(codec, kEncodingPlain, payload, 1), -10);
  EXPECT_EQ(DecodeBody(codec, kEncodingXor, payload, BodyChecksum(payload.data(), payload.size())), -10);
}

TEST_F(PacketCodecTest, RsaReplyIsReadWithThePublicKey) {
  const Bytes m_signed = TestRsaKey::Shared().SignBlock(payload);
  CPacketHeader h = CPacketHeader::Unnumbered();
  ASSERT_EQ(DecodeBody(codec, kEncodingRsa, m_signed, BodyChecksum(payload.data(), payload.size()), &h), 0);
  EXPECT_EQ(h.bodyLength, payload.size());
  EXPECT_EQ(Content(buffer), payload);
  EXPECT_EQ(DecodeBody(codec, kEncodingRsa, m_signed, 0), -10);
  EXPECT_EQ(DecodeBody(codec, kEncodingRsa, Bytes(128, 3), BodyChecksum(payload.data(), payload.size())), -10);
}

TEST_F(PacketCodecTest, MalformedKeyPacketsAreRefused) {
  struct Case {
    const char* what;
    std::uint8_t encoding;
    Bytes body;
    int expected;
  };
  Bytes shortBody = KeyPacketBody(KeyBlock(128, 16, xorKey), {});
  shortBody.resize(100);
  Bytes garbage(129, 7);
  garbage[0] = 128;
  Bytes forty = KeyBlock(128, 16, xorKey);
  forty.push_back(0);
  const Case cases[] = {
      {"empty", kEncodingKeyPlain, {}, -2},
      {"shorter than its RSA block", kEncodingKeyPlain, shortBody, -3},
      {"RSA block that does not decode", kEncodingKeyPlain, garbage, -10},
      {"key block of 18 bytes", kEncodingKeyPlain, KeyPacketBody(Bytes(18, 0), {}), -4},
      {"40 bytes where 39 are due", kEncodingKeyPlain, KeyPacketBody(forty, {}), -4},
      {"bit count not a multiple of 8", kEncodingKeyPlain, KeyPacketBody(KeyBlock(129, 16, xorKey), {}), -4},
      {"AES key of 160 bits", kEncodingKeyPlain, KeyPacketBody(KeyBlock(160, 20, xorKey), {}), -5},
  };
  for (const Case& c : cases) {
    CPacketCodec fresh;
    EXPECT_EQ(DecodeBody(fresh, c.encoding, c.body, 0), c.expected) << c.what;
  }
}

TEST_F(PacketCodecTest, KeyPacketWithoutPayloadInstallsKeys) {
  CPacketHeader h = CPacketHeader::Unnumbered();
  ASSERT_EQ(DecodeBody(codec, kEncodingKeyPlain, KeyPacketBody(KeyBlock(128, 16, xorKey), {}), 0, &h), 0);
  EXPECT_EQ(h.bodyLength, 0u);
  EXPECT_EQ(buffer.GetSize(), 0u);
  EXPECT_TRUE(codec.Xor().HasKey());
  MakePacket(buffer, payload);
  EXPECT_EQ(codec.Encode(kEncodingAes, buffer), 0);
  MakePacket(buffer, payload);
  EXPECT_EQ(codec.Encode(kEncodingXor, buffer), 0);
}

TEST_F(PacketCodecTest, KeyPacketEncodingWithoutPayloadRuleFailsAfterInstalling) {
  EXPECT_EQ(DecodeBody(codec, 9, KeyPacketBody(KeyBlock(128, 16, xorKey), payload), 0), -6);
  EXPECT_TRUE(codec.Xor().HasKey());
  CPacketCodec fresh;
  EXPECT_EQ(DecodeBody(fresh, 9, KeyPacketBody(KeyBlock(128, 16, xorKey), {}), 0), 0);
}

TEST_F(PacketCodecTest, KeyPacketPayloadIsDecodedWithTheNewKeys) {
  const std::uint16_t sum = BodyChecksum(payload.data(), payload.size());
  // The server's side of the same keys.
  CXorKey peerXor;
  peerXor.SetKey(xorKey.data(), static_cast<int>(xorKey.size()));
  Bytes xored = payload;
  peerXor.Apply(xored.data(), static_cast<int>(xored.size()));
  const Bytes block = KeyBlock(256, 32, xorKey, 9);
  CAesCipher peerAes;
  peerAes.Init(block.data() + 2, 256, block.data() + 34);
  Bytes aesed = payload;
  peerAes.CtrCrypt(aesed.data(), static_cast<int>(aesed.size()));

  CPacketHeader h = CPacketHeader::Unnumbered();
  ASSERT_EQ(DecodeBody(codec, kEncodingKeyPlain, KeyPacketBody(KeyBlock(192, 24, xorKey), payload), sum, &h), 0);
  EXPECT_EQ(Content(buffer), payload);
  EXPECT_EQ(h.bodyLength, payload.size());
  ASSERT_EQ(DecodeBody(codec, kEncodingKeyXor, KeyPacketBody(KeyBlock(128, 16, xorKey), xored), sum), 0);
  EXPECT_EQ(Content(buffer), payload);
  ASSERT_EQ(DecodeBody(codec, kEncodingKeyAes, KeyPacketBody(block, aesed), sum), 0);
  EXPECT_EQ(Content(buffer), payload);
  EXPECT_EQ(DecodeBody(codec, kEncodingKeyPlain, KeyPacketBody(block, payload), sum + 1), -7);
}

TEST_F(PacketCodecTest, XorAndAesBodiesRoundTripBetweenPeersInStep) {
  const Bytes keys = KeyPacketBody(KeyBlock(128, 16, xorKey), {});
  CPacketCodec peer;
  ASSERT_EQ(DecodeBody(codec, kEncodingKeyPlain, keys, 0), 0);
  ASSERT_EQ(DecodeBody(peer, kEncodingKeyPlain, keys, 0), 0);
  for (int round = 0; round < 3; ++round) {
    for (const std::uint8_t encoding : {kEncodingAes, kEncodingXor}) {
      Bytes body(40 + round, static_cast<std::uint8_t>(round));
      MakePacket(buffer, body);
      ASSERT_EQ(codec.Encode(encoding, buffer), 0);
      CPacketHeader h = HeaderOf(buffer);
      EXPECT_NE(Bytes(buffer.GetData(16), buffer.GetData(16) + body.size()), body);
      CBuffer wire;
      wire.Write(buffer.GetData(16), h.bodyLength);
      ASSERT_EQ(peer.Decode(h, wire), 0) << int(encoding) << " round " << round;
      EXPECT_EQ(Content(wire), body);
    }
  }
}

TEST(XorKeyTest, StartsAtLengthModuloKeyLength) {
  CXorKey key;
  std::uint8_t data[10] = {};
  EXPECT_EQ(key.Apply(data, 10), 0);
  const std::uint8_t k[4] = {1, 2, 3, 4};
  ASSERT_EQ(key.SetKey(k, 4), 0);
  EXPECT_EQ(key.Apply(data, 10), 10);
  const std::uint8_t expected[10] = {3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
  EXPECT_EQ(Bytes(data, data + 10), Bytes(expected, expected + 10));
  EXPECT_EQ(key.Apply(data, 0), 0);
  EXPECT_EQ(key.SetKey(k, 0), -1);
  EXPECT_EQ(key.SetKey(nullptr, 4), -1);
  std::vector<std::uint8_t> huge(65537);
  EXPECT_EQ(key.SetKey(huge.data(), 65537), -1);
  EXPECT_EQ(key.SetKey(huge.data(), 65536), 0);
}

}  // namespace

namespace {

TEST(ServerKeyTest, ModulusComesFromTheSetting) {
  const std::vector<std::uint8_t> saved = ServerPublicKey().modulus;
  EXPECT_FALSE(SetServerPublicKeyHex("12 34"));       // too short for a modulus
  EXPECT_FALSE(SetServerPublicKeyHex("0123456789abcdef0123456789abcdef0"));  // odd digit count
  EXPECT_FALSE(SetServerPublicKeyHex("zz"));
  // Only a 1,024-bit modulus is taken: 128 bytes whose first is not zero, one leading zero byte
  // aside.
  const std::string bits1024 = "C1" + std::string(254, '5');
  EXPECT_FALSE(SetServerPublicKeyHex(std::string(128, '7')));        // 512 bits
  EXPECT_FALSE(SetServerPublicKeyHex(bits1024 + "55"));              // 1,032 bits
  EXPECT_FALSE(SetServerPublicKeyHex("00" + std::string(254, '5')));  // 1,016 bits
  EXPECT_EQ(ServerPublicKey().modulus, saved);
  ASSERT_TRUE(SetServerPublicKeyHex("00" + bits1024));
  EXPECT_EQ(ServerPublicKey().modulus.size(), 128u);
  EXPECT_EQ(ServerPublicKey().modulus.front(), 0xC1);
  std::string hex;
  for (const std::uint8_t b : TestRsaKey::Shared().Modulus()) hex += fmt::format("{:02X}", b);
  WriteProfileString("Socket", "ServerKey", hex);
  ServerPublicKey().modulus.clear();
  ASSERT_TRUE(ReadServerPublicKey());
  EXPECT_EQ(ServerPublicKey().modulus, TestRsaKey::Shared().Modulus());
  // A codec built before the key was read takes it when its connection starts.
  ServerPublicKey().modulus.clear();
  CPacketCodec codec;
  CBuffer packet;
  MakePacket(packet, {1, 2, 3});
  EXPECT_EQ(codec.Encode(kEncodingRsa, packet), -2);
  ASSERT_TRUE(ReadServerPublicKey());
  codec.LoadServerKey();
  MakePacket(packet, {1, 2, 3});
  EXPECT_EQ(codec.Encode(kEncodingRsa, packet), 0);
  ServerPublicKey().modulus = saved;
}

}  // namespace
