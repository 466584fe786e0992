// The fund-flow chart's two fixed panes.
#include "charts/cells/BlockPicFlow.h"

#include <algorithm>

#include "charts/pane/ChartPane.h"
#include "core/goods/GoodsTable.h"

CBlockPicFlow::CBlockPicFlow(IPanelPageNode* node) : CBlockPicNullCmd(node) {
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
  DeleteAllPanes();
  m_nPaneCount = 2;
  for (int i = 0; i < 2; ++i) {
    CChartPane* pane = CreatePane(i);
    pane->m_bMain = i == 0 ? 1 : 0;
    pane->m_bVolume = i == 1 ? 1 : 0;
    pane->SetAxisType(0, false);
    pane->m_nWeight = i == 0 ? 500 : 250;
    if (i == 0) pane->SetIndicator(kFlowIndicator);
    pane->SetPeriod(static_cast<std::int16_t>(m_nKind), m_nSubPeriod);
    pane->m_nIndex = i;
    pane->SyncAxisMode();
    pane->ResetRange();
  }
  m_nSelPane = std::clamp(m_nSelPane, -1, GetPaneCount() - 1);
  if (m_nSelPane < 0) m_nSelPane = GetPaneCount() - 1;
  RelayoutPanes();
}
