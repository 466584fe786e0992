// Size distributions: full or (flag 1) a delta against a held record from the input.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "net/series/SizeDistDecoder.h"

// Runs one input through the full or the delta decoder and traps on a result other than 0, -2 or
// -5. When a delta input is too short for a held record, the default record is used and its bytes
// stay part of the message.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool delta = (data[0] & 1) != 0;
  ++data;
  --size;
  CSizeDistRecord held;
  if (delta && size >= sizeof held) {
    std::memcpy(&held, data, sizeof held);
    data += sizeof held;
    size -= sizeof held;
  }
  const CSizeDistRecord before = held;
  CBuffer b;
  b.Write(data, static_cast<std::uint32_t>(size));
  b.readMode = true;
  CBitStream bits(&b, true);
  const int r = delta ? DecodeSizeDistributionDelta(held, bits) : DecodeSizeDistribution(held, bits);
  if (r != 0 && r != -2 && r != -5) __builtin_trap();
  // A delta that fails must leave the held record byte for byte as it was.
  if (delta && r != 0 && std::memcmp(&held, &before, sizeof held) != 0) __builtin_trap();
  return 0;
}
