// Received bytes, raw or tunnelled, fed in pieces through the packet cutter and the body decoder.
// Input: a mode byte (bit 0 tunnel), a chunk-size byte, then the stream.
#include <cstddef>
#include <cstdint>

#include "net/protocol/PacketCodec.h"
#include "net/protocol/PacketCutter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool tunnel = (data[0] & 1) != 0;
  const size_t chunk = 1 + data[1] % 64;
  data += 2;
  size -= 2;
  CPacketCodec codec;
  CBuffer receive;
  CBuffer body;
  for (size_t at = 0; at < size; at += chunk) {
    const size_t n = size - at < chunk ? size - at : chunk;
    receive.Write(data + at, static_cast<uint32_t>(n));
    for (;;) {
      CPacketHeader header = CPacketHeader::Unnumbered();
      const CCutOutcome cut = tunnel ? CutTunnelPacket(receive, header, body) : CutRawPacket(receive, header, body);
      if (cut.result == CutResult::kNeedMore) break;
      if (cut.result == CutResult::kIllegal) return 0;
      if (cut.result == CutResult::kPacket && codec.Decode(header, body) == 0 && body.GetSize() != header.bodyLength)
        __builtin_trap();
    }
  }
  return 0;
}
