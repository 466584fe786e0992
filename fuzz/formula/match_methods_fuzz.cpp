// Self\Method.dat: any bytes read into whole methods only, which write and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/streams/Buffer.h"
#include "formula/match/MatchPatternList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CBuffer b;
  b.readMode = true;
  b.Write(data, static_cast<uint32_t>(size));
  CMatchPatternList list;
  list.ReadMatchMethods(b);
  CBuffer out;
  list.WriteMatchMethods(out);
  out.readMode = true;
  CMatchPatternList again;
  again.ReadMatchMethods(out);
  if (again.m_arrMethods.size() != list.m_arrMethods.size()) std::abort();
  return 0;
}
