// The chart's information strip: the list behind its information-mine marks.
#include "charts/pic/BlockPic.h"
#include "charts/pic/ChartHost.h"

// A chart without a strip is a normal state, so the functions below test m_pInfoStrip before using
// it.
std::unique_ptr<IChartInfoStrip> IChartHost::CreateInfoStrip(CBlockPic*) { return nullptr; }

void CBlockPic::SyncInfoStripCategory() {
  if (m_pInfoStrip == nullptr) return;
  // Day bars count only with sub-period 1; any other sub-period gets category 0.
  const bool dayBars = m_nKind == kChartDayBars && m_nSubPeriod == 1;
  m_pInfoStrip->SetCategory(m_nKind == kChartIntraday ? IChartInfoList::kCategoryIntraday
                            : dayBars                 ? IChartInfoList::kCategoryDayBars
                                                      : 0);
}

void CBlockPic::CancelRequest() {
  // The strip has its own request, which the base class call does not cover.
  if (m_pInfoStrip != nullptr) m_pInfoStrip->CancelRequest();
  CBlockWnd::CancelRequest();
}

void CBlockPic::OnInfoListChanged() {
  if (GetSafeHwnd() != nullptr) Repaint();
}
