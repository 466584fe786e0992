// One condition record: any bytes either read whole or stop with the short-read error; a
// condition read writes and reads back the same and builds its formula text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/streams/Buffer.h"
#include "formula/condition/IndCondition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CBuffer b;
  b.readMode = true;
  b.Write(data, static_cast<uint32_t>(size));
  CIndCondition condition;
  try {
    condition.Read(b);
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return 0;
  }
  CBuffer out;
  condition.Write(out);
  out.readMode = true;
  CIndCondition again;
  again.Read(out);
  if (out.GetReadPos() != out.GetLength()) std::abort();
  (void)again.GetText();
  again.BuildConditionFormula(false);
  return 0;
}
