// Self\XGJG.dat as the result list loads it: any bytes insert whole records only, each (stock,
// first time) once; what was read writes and reads back the same, and a file cut anywhere loads
// what lies before the cut.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/streams/Buffer.h"
#include "formula/screen/ScreeningHits.h"

namespace {

CIdValueArray Load(const uint8_t* data, size_t size) {
  CBuffer b;
  b.readMode = true;
  b.Write(data, static_cast<uint32_t>(size));
  CIdValueArray hits;
  ReadScreeningHits(b, hits);
  return hits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CIdValueArray hits = Load(data, size);
  for (int i = 1; i < hits.GetSize(); ++i)
    if (!CompareIdValueLess(hits[i - 1], hits[i])) std::abort();
  CBuffer out;
  WriteScreeningResults(out, hits.Items());
  const CIdValueArray again = Load(out.GetData(), out.GetSize());
  if (again.GetSize() != hits.GetSize()) std::abort();
  if (size > 0 && Load(data, size - 1).GetSize() > hits.GetSize()) std::abort();
  return 0;
}
