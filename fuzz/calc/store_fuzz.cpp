// Stored formulas from formula files: reading either form never crashes or over-reads.
#include <cstddef>
#include <cstdint>

#include "calc/model/QRIndBase.h"
#include "core/streams/Buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int form = 0; form < 2; ++form) {
    CBuffer buffer;
    buffer.Write(data, static_cast<uint32_t>(size));
    buffer.readMode = true;
    CQRIndBase ind;
    try {
      if ((form == 0 ? ind.Read(buffer) : ind.ReadV3(buffer)) == 0) continue;
    } catch (const CStreamError&) {
      continue;
    }
    CBuffer out;
    ind.WriteV3(out);
  }
  return 0;
}
