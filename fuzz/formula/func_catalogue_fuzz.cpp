// Func.dat as the insert-function dialog reads it: any bytes give whole entries only, each name
// once and in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/streams/Buffer.h"
#include "formula/FuncArray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CBuffer b;
  b.readMode = true;
  b.Write(data, static_cast<uint32_t>(size));
  CFuncArray catalogue;
  ReadFuncCatalogue(b, catalogue);
  for (int i = 1; i < catalogue.GetSize(); ++i)
    if (!(catalogue.GetAt(i - 1) < catalogue.GetAt(i))) std::abort();
  for (int i = 0; i < catalogue.GetSize(); ++i)
    if (catalogue.Find(catalogue.GetAt(i)) != i) std::abort();
  return 0;
}
