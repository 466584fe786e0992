#include "app/shell/ChartInfoStrip.h"

#include "charts/pic/BlockPic.h"

CChartInfoStrip::CChartInfoStrip(CBlockPic& chart) : CBlockInfoBase(nullptr), m_chart(chart) {
  m_nWndId = 1000;
  m_nRowsPerPage = 20;
  SetHidden(TRUE);
}

BOOL CChartInfoStrip::IsLive() { return m_chart.IsLive(); }

void CChartInfoStrip::OnListChanged() { m_chart.OnInfoListChanged(); }
