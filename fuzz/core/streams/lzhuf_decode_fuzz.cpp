// LZHUF blocks from outside: decoding never over-reads, never allocates past the bound of the
// announced size, and yields at most 59 bytes past it. Then the bytes themselves go through an
// encode and decode round trip that must give them back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/streams/LzhufCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CLzhufCodec codec;
  codec.SetInput(data, static_cast<uint32_t>(size));
  if (codec.Decode() == 1) {
    uint32_t announced;
    std::memcpy(&announced, data, 4);
    if (codec.GetOutputLength() < announced || codec.GetOutputLength() > announced + 59) std::abort();
  }
  if (size == 0) return 0;
  CLzhufCodec enc;
  enc.SetInput(data, static_cast<uint32_t>(size));
  if (enc.Encode() != 1) std::abort();
  const std::vector<uint8_t> block(enc.GetOutput(), enc.GetOutput() + enc.GetOutputLength());
  codec.SetInput(block.data(), static_cast<uint32_t>(block.size()));
  if (codec.Decode() != 1 || codec.GetOutputLength() != size ||
      std::memcmp(codec.GetOutput(), data, size) != 0) {
    std::abort();
  }
  return 0;
}
