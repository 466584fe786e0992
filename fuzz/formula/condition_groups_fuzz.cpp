// Self\XG_Ind_ZH20.dat: any bytes read into whole combined conditions only, which write and read
// back the same and give their captions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/streams/Buffer.h"
#include "formula/IndLibrary.h"
#include "formula/condition/IndConditionGroup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CBuffer b;
  b.readMode = true;
  b.Write(data, static_cast<uint32_t>(size));
  CIndLibrary library;
  library.ReadConditionGroups(b);
  CBuffer out;
  library.WriteConditionGroups(out);
  out.readMode = true;
  CIndLibrary again;
  again.ReadConditionGroups(out);
  if (again.m_arrConditionGroups.size() != library.m_arrConditionGroups.size()) std::abort();
  for (auto& group : library.m_arrConditionGroups) (void)group->GetText();
  return 0;
}
