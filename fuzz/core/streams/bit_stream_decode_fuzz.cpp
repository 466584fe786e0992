// Prefix-code decoding over outside bytes with the signed-difference table of the quote
// messages and a table of the other row kinds; the buffer cursor stays on group boundaries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/streams/BitStream.h"

namespace {

const BitCodeEntry kSignedRows[] = {
    {0b0, 1, 'I', 4, 0}, {0b10, 2, 'I', 6, 8}, {0b110, 3, 'I', 8, 40}, {0b1110, 4, 'I', 16, 168}, {0b1111, 4, 'O', 32, 0},
};
const BitCodeEntry kMixedRows[] = {
    {0b00, 2, 'C', 0, 0},       {0b01, 2, 'D', 3, 1},          {0b100, 3, 'H', 4, 10},  {0b1010, 4, 'h', 8, 16},
    {0b1011, 4, 'D', 12, 272},  {0b110, 3, 'I', 5, 0},         {0b11100, 5, 'O', 32, 0},
    {0b111010111, 9, 'C', 0, 7},  // 11101 and 1111 prefixes are left without a row
};
const CBitCodeTable kSigned(kSignedRows);
const CBitCodeTable kMixed(kMixedRows);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  CBuffer b;
  b.Write(data + 1, static_cast<uint32_t>(size - 1));
  b.readMode = true;
  CBitStream s(&b, true);
  const uint8_t mode = data[0];
  int32_t previous = 1000;
  CompactNumber volume(5000);
  try {
    for (int i = 0;; ++i) {
      switch ((mode >> (i % 4 * 2)) & 3) {
        case 0: s.DecodeInt(previous, kSigned, &previous, false); break;
        case 1: s.DecodeCompact(volume, kSigned, &volume, true); break;
        case 2: {
          int32_t v;
          s.DecodeInt(v, kMixed);
          break;
        }
        default: s.ReadBits(1 + i % 32, (i & 1) != 0); break;
      }
      const uint32_t groups = (static_cast<uint32_t>(s.GetBitPos()) + 31) / 32;
      if (b.GetReadPos() != 4 * groups) std::abort();
    }
  } catch (const CStreamError& e) {
    if (e.Code() != kBitStreamShort && e.Code() != kBitCodeUnknown && e.Code() != kStreamShortRead) std::abort();
  }
  return 0;
}
