// The fund-flow chart's two fixed panes.
#include "charts/cells/BlockPicFlow.h"

#include "core/goods/GoodsTable.h"

CBlockPicFlow::CBlockPicFlow(IPanelPageNode* node) : CBlockPicNullCmd(node) {
  // A starting value: CDlgCurPic sets kChartIntraday for day 0 before it calls ResetContent, which
  // does not assign the kind itself.
  m_nKind = kChartPastDay;
  m_nSubPeriod = 0;
  m_cStyle = 3;
  m_bCell = 0;
  m_bShowMine = 0;
  m_bShowMaxMin = 0;
  m_bAxisRight = 0;
  m_bSecondAxis = 1;
  m_bTimeAxis = 1;
}

void CBlockPicFlow::ResetContent() {
  m_nVisible = GetMinutesPerDay();
  m_bQuoteHeader = 0;
  MakeFixedPanes(kFlowIndicator);
  RelayoutPanes();
}
