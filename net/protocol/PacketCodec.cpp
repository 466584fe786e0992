#include "net/protocol/PacketCodec.h"

#include "net/protocol/ServerKey.h"

namespace {

constexpr std::size_t kMaxRsaBlock = 512;

}  // namespace

CPacketCodec::CPacketCodec() { LoadServerKey(); }

void CPacketCodec::LoadServerKey() {
  const CServerPublicKey& key = ServerPublicKey();
  if (key.modulus.empty()) return;
  m_rsa.SetKeyBits(static_cast<int>(key.modulus.size() * 8));
  m_rsa.SetKeyPart(0, key.modulus.data(), key.modulus.size());
  m_rsa.SetKeyPart(1, key.exponent.data(), key.exponent.size());
  m_rsa.Validate(1);
}

int CPacketCodec::Encode(std::uint8_t encoding, CBuffer& packet) {
  const std::uint32_t total = packet.GetSize();
  if (total < CPacketHeader::kSize) return -1;
  std::uint8_t* body = packet.GetData(CPacketHeader::kSize);
  const int length = static_cast<int>(total - CPacketHeader::kSize);
  const std::uint16_t checksum = BodyChecksum(body, static_cast<std::size_t>(length));
  std::uint8_t sent = encoding;
  switch (encoding) {
    case kEncodingXor:
      if (m_xor.Apply(body, length) != length) return -2;
      break;
    case kEncodingAes:
      if (m_aes.CtrCrypt(body, length) != length) return -2;
      break;
    case kEncodingRsa: {
      std::uint8_t block[kMaxRsaBlock];
      const std::size_t blockLength = m_rsa.KeyLength();
      if (blockLength == 0 || blockLength > kMaxRsaBlock ||
          m_rsa.Encrypt(body, static_cast<std::size_t>(length), block, blockLength) != 0)
        return -2;
      packet.RemoveTail(static_cast<std::uint32_t>(length));
      packet.Write(block, static_cast<std::uint32_t>(blockLength));
      CPacketHeader h = CPacketHeader::FromBytes(packet.GetData());
      h.bodyLength = static_cast<std::uint32_t>(blockLength);
      h.ToBytes(packet.GetData());
      break;
    }
    default:
      if (encoding > kEncodingRsa) sent = kEncodingPlain;
      break;
  }
  CPacketHeader h = CPacketHeader::FromBytes(packet.GetData());
  h.encodingWord = static_cast<std::uint16_t>((sent & 0xF) | (checksum << 4));
  h.ToBytes(packet.GetData());
  return 0;
}

int CPacketCodec::Decode(CPacketHeader& header, CBuffer& body) {
  const std::uint32_t length = body.GetSize();
  if (length != header.bodyLength) return -1;
  std::uint8_t* data = body.GetData();
  const int n = static_cast<int>(length);
  switch (header.Encoding()) {
    case kEncodingPlain:
      break;
    case kEncodingXor:
      if (m_xor.Apply(data, n) != n) return -10;
      break;
    case kEncodingAes:
      if (m_aes.CtrCrypt(data, n) != n) return -10;
      break;
    case kEncodingRsa: {
      std::uint8_t plain[kMaxRsaBlock];
      std::size_t plainLength = 128;
      if (m_rsa.Decrypt(data, length, plainLength, plain) != 0) return -10;
      if (BodyChecksum(plain, plainLength) != header.Checksum()) return -10;
      body.Clear();
      body.Write(plain, static_cast<std::uint32_t>(plainLength));
      header.bodyLength = static_cast<std::uint32_t>(plainLength);
      return 0;
    }
    default:
      return DecodeKeyPacket(header, body);
  }
  if (BodyChecksum(data, length) != header.Checksum()) return -10;
  return 0;
}

int CPacketCodec::DecodeKeyPacket(CPacketHeader& header, CBuffer& body) {
  const std::uint32_t length = body.GetSize();
  if (length == 0) return -2;
  std::uint8_t* data = body.GetData();
  const std::uint32_t rsaLength = data[0];
  if (length < rsaLength + 1) return -3;
  std::uint8_t block[kMaxRsaBlock];
  std::size_t blockLength = 128;
  if (m_rsa.Decrypt(data + 1, rsaLength, blockLength, block) != 0) return -10;
  if (const int r = InstallKeys(block, blockLength); r != 0) return r;

  const std::uint32_t start = rsaLength + 1;
  const int payload = static_cast<int>(length - start);
  if (payload > 0) {
    std::uint8_t* p = data + start;
    switch (header.Encoding()) {
      case kEncodingKeyPlain:
        break;
      case kEncodingKeyXor:
        if (m_xor.Apply(p, payload) != payload) return -6;
        break;
      case kEncodingKeyAes:
        if (m_aes.CtrCrypt(p, payload) != payload) return -6;
        break;
      default:
        return -6;
    }
    if (BodyChecksum(p, static_cast<std::size_t>(payload)) != header.Checksum()) return -7;
    body.RemoveHead(start);
  } else {
    body.Clear();
  }
  header.bodyLength = static_cast<std::uint32_t>(payload);
  return 0;
}

int CPacketCodec::InstallKeys(const std::uint8_t* block, std::size_t length) {
  if (length < 19) return -4;
  const unsigned bits = static_cast<unsigned>(block[0] | (block[1] << 8));
  if (bits % 8 != 0) return -4;
  const std::size_t keyBytes = bits / 8;
  if (length <= keyBytes + 19) return -4;
  const std::size_t xorLength = block[18 + keyBytes];
  if (length != keyBytes + 19 + xorLength) return -4;
  if (m_aes.Init(block + 2, static_cast<int>(bits), block + 2 + keyBytes) != 0) return -5;
  if (m_xor.SetKey(block + 19 + keyBytes, static_cast<int>(xorLength)) != 0) return -5;
  return 0;
}
