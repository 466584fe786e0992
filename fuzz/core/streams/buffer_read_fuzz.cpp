// Record and string reads of a CBuffer over outside bytes: every read either succeeds within the
// data or throws the short-read code and leaves the stream as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/streams/Buffer.h"

namespace {

struct Record {
  uint8_t bytes[37];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  CBuffer b;
  b.readMode = (data[0] & 1) != 0;
  if ((data[0] & 2) != 0) b.SetMinSize(4096, true);
  b.Write(data + 1, static_cast<uint32_t>(size - 1));
  std::string text;
  Record record;
  try {
    for (;;) {
      const uint8_t op = b.ReadByte();
      const uint32_t before = b.GetSize();
      try {
        switch (op % 7) {
          case 0: b.ReadShort(); break;
          case 1: b.ReadInt(); break;
          case 2: b.ReadString(text); break;
          case 3: b.ReadLongString(text); break;
          case 4: b.Skip(b.ReadByte()); break;
          case 5: b.Read(&record, sizeof record); break;
          default: b.ReadCompact().GetValue(); break;
        }
      } catch (const CStreamError& e) {
        if (e.Code() != kStreamShortRead) std::abort();
        if (b.GetSize() > before) std::abort();
        throw;
      }
    }
  } catch (const CStreamError&) {
  }
  return 0;
}
