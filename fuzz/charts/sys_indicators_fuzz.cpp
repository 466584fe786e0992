// A chart's system indicators (Self\L2SysInd.dat): a short, foreign or damaged file never
// crashes, and the systems it reads are bound to the chart.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "charts/pic/BlockPic.h"
#include "core/streams/Buffer.h"
#include "fuzz/support/OffscreenApp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartOffscreenApplication();
  CBuffer b;
  b.Write(data, static_cast<uint32_t>(size));
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_nSubPeriod = 1;
  chart.ReadSysIndicators(b);
  for (const auto& system : chart.m_arrSystems)
    if (system->m_condition.m_nPeriod != kChartDayBars || system->m_condition.m_nMultiplier != 1) std::abort();
  return 0;
}
