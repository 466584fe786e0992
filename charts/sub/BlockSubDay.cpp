/*
 * Sets the minute sub-chart up for daily bars: a reset starts from 100 bars, and each layout with
 * a non-empty client refits that count to the plot.
 */
#include "charts/sub/BlockSubDay.h"

namespace {
constexpr int kSubDayResetBars = 100;
}  // namespace

CBlockSubDay::CBlockSubDay(IPanelPageNode* node) : CBlockSubMinute(node) {
  m_nType = kType;
  m_strShortCaption = "日";
  m_strCaption = "日线";
  m_nKind = kChartDayBars;
  m_nSubPeriod = 1;
  m_bTimeAxis = 1;
  m_strText = "日线走势";
}

void CBlockSubDay::ResetContent() {
  MakeSubPanes(kSubDayResetBars);
  RelayoutPanes();
}

void CBlockSubDay::RecalcLayout() {
  CBlockPic::RecalcLayout();
  if (!m_rcClient.IsRectEmpty()) FitBarsToPlot();
}
