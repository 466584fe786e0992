// The share-capital table edt\GuBen.edt and the edt row readers: a short or damaged file never crashes.
#include <cstddef>
#include <cstdint>

#include "core/goods/ShareCapital.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CBuffer b;
  b.readMode = true;
  b.Write(data, static_cast<uint32_t>(size));
  CGuBenTable t;
  t.Read(b);
  GuBenRecord r;
  t.Lookup(600000, 20100101, r);
  CBuffer rows;
  rows.readMode = true;
  rows.Write(data, static_cast<uint32_t>(size));
  try {
    for (;;) {
      EdtFundRec fund;
      fund.Read(rows);
    }
  } catch (const CStreamError&) {
  }
  return 0;
}
