#pragma once

#include <cstdint>

#include "core/streams/AesCipher.h"
#include "core/streams/Buffer.h"
#include "core/streams/RsaCipher.h"
#include "net/protocol/PacketHeader.h"
#include "net/protocol/XorKey.h"

// Body encodings of the header's encoding nibble.
enum BodyEncoding : std::uint8_t {
  kEncodingPlain = 0,
  kEncodingXor = 1,
  kEncodingAes = 2,
  kEncodingRsa = 3,
  kEncodingKeyPlain = 4,  // key packets: 4 and up
  kEncodingKeyXor = 5,
  kEncodingKeyAes = 6,
};

// Encodes outgoing bodies and verifies and decodes incoming ones for one connection, with the
// connection's AES and XOR keys (installed by the server's key packets) and the server's public
// key. Used only by the connection's thread.
class CPacketCodec {
 public:
  CPacketCodec();

  // Takes the server's public key as it stands now (ServerPublicKey()); the connection calls it
  // whenever it starts, so a codec built before the settings were read still gets the key.
  void LoadServerKey();

  // The packet holds the header and the plain body. 0; -1 for a packet shorter than a header;
  // -2 when the cipher fails (nothing must be sent then).
  int Encode(std::uint8_t encoding, CBuffer& packet);
  // The body holds exactly the received body; on 0 it holds the plain payload and the header's
  // bodyLength its length. -1 length differs from the header, -2 empty key packet, -3 key packet
  // shorter than its RSA block, -4 malformed key block, -5 a key failed to install, -6 payload
  // transform failed or not allowed, -7 payload checksum, -10 RSA, XOR, AES or checksum failure.
  int Decode(CPacketHeader& header, CBuffer& body);

  CAesCipher& Aes() { return m_aes; }
  CXorKey& Xor() { return m_xor; }

 private:
  int DecodeKeyPacket(CPacketHeader& header, CBuffer& body);
  int InstallKeys(const std::uint8_t* block, std::size_t length);

  CAesCipher m_aes;
  CXorKey m_xor;
  CRsaCipher m_rsa;
};
