#include "tools/quotesim/server/level2/SimPackedParts.h"

#include <algorithm>

#include "core/streams/LzhufCodec.h"

std::vector<CBuffer> SimPackedParts(const CBuffer& content) {
  std::vector<CBuffer> parts;
  CLzhufCodec codec;
  codec.SetInput(content.GetData(), content.GetLength());
  if (content.GetLength() == 0 || codec.Encode() == 0) return parts;
  const std::uint8_t* packed = codec.GetOutput();
  const std::uint32_t total = codec.GetOutputLength();
  for (std::uint32_t at = 0; at < total;) {
    const std::uint32_t n = std::min(kSimPartBytes, total - at);
    CBuffer part;
    const bool first = at == 0, last = at + n == total;
    part.WriteByte(static_cast<std::uint8_t>((first ? 2 : 0) | (last ? 4 : 0)));
    if (first) part.WriteInt(total);
    part.WriteShort(static_cast<std::uint16_t>(n));
    part.Write(packed + at, n);
    parts.push_back(std::move(part));
    at += n;
  }
  return parts;
}
