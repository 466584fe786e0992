// List rows: a slot count and slots (any 16-bit numbers), the held row (flag 1), then the row's
// bits; a list count follows.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "net/series/ListRowDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t flags = data[0];
  const std::size_t n = data[1] % 32;
  data += 2;
  size -= 2;
  if (size < 2 * n) return 0;
  std::vector<std::uint16_t> slots(n);
  if (n > 0) std::memcpy(slots.data(), data, 2 * n);
  data += 2 * n;
  size -= 2 * n;
  CGridRow row{};
  if ((flags & 1) != 0 && size >= sizeof row) {
    std::memcpy(row.data(), data, sizeof row);
    data += sizeof row;
    size -= sizeof row;
  }
  CBuffer b;
  b.Write(data, static_cast<std::uint32_t>(size));
  b.readMode = true;
  CBitStream bits(&b, true);
  const int r = DecodeGridRow(bits, row, slots);
  if (r != 0 && r != -2 && r != -5) __builtin_trap();
  CGridRow scaled;
  ScaleGridRow(row, scaled);
  std::int32_t count;
  if (const int c = DecodeGridCode(bits, count); c != 0 && c != -2) __builtin_trap();
  return 0;
}
