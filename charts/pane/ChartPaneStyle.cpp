/*
 * Changes the user's line colours, line widths and system parameters of a pane and repaints it.
 * Lines are addressed by their position among the styled lines, which FindStyledLine turns into an
 * expression. A parameter change also runs the system again, so that its results fit the new value
 * before the repaint.
 */
#include "charts/pic/BlockPic.h"
#include "charts/pane/ChartPane.h"

#include "core/goods/GoodsTable.h"
#include "formula/StockInd.h"

// Counts only drawn lines that are not volume sticks. With draw styles 1, 2, 0 and 1, n = 1 finds
// the fourth expression. The pointer leads into m_arrExp and is good only while that array is
// unchanged.
CQRExp* CChartPane::FindStyledLine(int n) const {
  if (m_pInd == nullptr || n < 0) return nullptr;
  int k = 0;
  for (CQRExp& exp : m_pInd->m_arrExp) {
    if (exp.m_nDrawStyle <= 0 || exp.m_nDrawStyle == 2) continue;
    if (k++ == n) return &exp;
  }
  return nullptr;
}

void CChartPane::RepaintPane() {
  if (m_pChart == nullptr || m_pChart->GetSafeHwnd() == nullptr) return;
  m_pChart->InvalidateRect(&m_rcPane, FALSE);
  m_pChart->UpdateWindow();
}

void CChartPane::SetLineThick(int n, int width) {
  if (width < 1 || width > 100) return;
  CQRExp* exp = FindStyledLine(n);
  if (exp == nullptr) return;
  exp->m_bUserThick = 1;
  exp->m_nUserThick = static_cast<std::int16_t>(width);
  RepaintPane();
}

void CChartPane::SetIndParam(CIndSignalTest* system, int index, double value, bool check) {
  CBlockPic& c = *m_pChart;
  if (system == nullptr || !c.IsKLine() || index < 0) return;
  CStockInd& ind = system->m_condition.m_ind;
  if (index >= static_cast<int>(ind.m_arrParam.size())) return;
  // The indicator is bound to the chart's stock while the parameter is read and set; each way out
  // from here on has to unbind it again.
  ind.BindGoods(GoodsFind(static_cast<SecurityId>(c.m_nStockId)));
  const CQRParam& param = ind.m_arrParam[static_cast<std::size_t>(index)];
  // With check set, an unchanged or out-of-range value is refused, which spares a needless run.
  // Without it the value is taken as given.
  if (check && (value == ind.GetParamValue(index) || value < param.m_dMin || value > param.m_dMax)) {
    ind.BindGoods(nullptr);
    return;
  }
  ind.SetStockParam(index, value);
  ind.BindGoods(nullptr);
  c.RunSystem(*system, c.m_nSigTestA, c.m_nSigTestPeriod);
  RepaintPane();
}

void CChartPane::SetLineColor(int n, COLORREF color) {
  CQRExp* exp = FindStyledLine(n);
  if (exp == nullptr) return;
  exp->m_bUserColor = 1;
  exp->m_crUserColor = color;
  RepaintPane();
}
