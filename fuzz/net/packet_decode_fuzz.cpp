// One received packet through the body decoder, with connection keys taken from the input.
// Input: a key-setup byte, 16 AES key bytes, 16 counter bytes, 4 XOR key bytes, the 16-byte header,
// then the body.
#include <cstddef>
#include <cstdint>

#include "net/protocol/PacketCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kPrefix = 1 + 16 + 16 + 4 + 16;
  if (size < kPrefix) return 0;
  CPacketCodec codec;
  if (data[0] & 1) codec.Aes().Init(data + 1, 128, data + 17);
  if (data[0] & 2) codec.Xor().SetKey(data + 33, 1 + data[0] % 4);
  CPacketHeader header = CPacketHeader::FromBytes(data + 37);
  CBuffer body;
  body.Write(data + kPrefix, static_cast<uint32_t>(size - kPrefix));
  if (data[0] & 4) header.bodyLength = body.GetSize();
  if (codec.Decode(header, body) == 0 && body.GetSize() != header.bodyLength) __builtin_trap();
  return 0;
}
