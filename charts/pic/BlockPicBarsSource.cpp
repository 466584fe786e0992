/*
 * Hands the chart's bar buffer and its ranges to an outside reader; the buffer stays owned by the
 * chart, and length never goes below 0.
 */
#include "charts/pic/BlockPic.h"

#include <algorithm>

bool CBlockPic::GetChartBars(CChartBarsView& out) const {
  out.stockId = m_nStockId;
  out.dataKind = static_cast<std::int16_t>(m_nKind);
  out.subPeriod = m_nSubPeriod;
  out.bars = m_pBars.get();
  out.barCount = m_nBarCount;
  out.allocated = m_nBarCapacity;
  out.firstBar = m_nFirstValid;
  out.length = std::max(m_nEndValid - m_nFirstValid, 0);
  out.cursorBar = m_nCursor;
  return true;
}
