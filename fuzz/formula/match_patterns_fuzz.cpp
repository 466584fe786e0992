// Self\Match.dat: any bytes read into whole patterns only; what was read writes and reads back
// the same and can be prepared and matched against its own bars.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/streams/Buffer.h"
#include "core/util/SmallRecords.h"
#include "formula/match/MatchPatternList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CBuffer b;
  b.readMode = true;
  b.Write(data, static_cast<uint32_t>(size));
  CMatchPatternList list;
  list.ReadMatchPatterns(b);
  CBuffer out;
  list.WriteMatchPatterns(out);
  out.readMode = true;
  CMatchPatternList again;
  again.ReadMatchPatterns(out);
  if (again.m_arrPatterns.size() != list.m_arrPatterns.size()) std::abort();
  for (CMatchPattern& p : list.m_arrPatterns) {
    p.InitParams();
    p.Prepare();
    const auto& bars = p.m_arrBars.Bars();
    p.m_pTargetBars = bars.data();
    p.m_nTargetCount = static_cast<int>(bars.size());
    CIdValueRecord best;
    p.Match(&best, 0, p.m_nTargetCount);
  }
  return 0;
}
