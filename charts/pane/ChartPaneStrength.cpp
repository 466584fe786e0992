// The flow bars of today's intraday chart: one stick per minute of the trading day on the fixed
// strength scale.
#include <cstring>

#include "calc/BarRecords.h"
#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintSettings.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/GlobalClock.h"
#include "net/series/BarSeries.h"

using chartpaint::Scheme;

// Copies the record out of the byte array, which avoids reading it through a pointer that may be
// misaligned. The index is not checked, so callers pass bars of an intraday chart that has its
// bars.
double CChartPane::GetStrength(int bar) const {
  CIntradayBar record;
  std::memcpy(&record, m_pChart->GetBars() + static_cast<std::size_t>(bar) * sizeof record, sizeof record);
  return record.ratio;
}

// Looks at the shown bars only and stops at the first value other than zero, so the answer can
// change as the chart is scrolled. m_pChart must be set.
bool CChartPane::HasFlowValues() const {
  const CBlockPic& c = *m_pChart;
  if (c.m_nKind != kChartIntraday || c.GetBars() == nullptr) return false;
  const auto [from, to] = chartpaint::Shown(c);
  for (int i = from; i < to; ++i)
    if (GetStrength(i) != 0) return true;
  return false;
}

void CChartPane::DrawStrengthSticks(CDC* dc) {
  if (m_pChart == nullptr) return;
  const CBlockPic& c = *m_pChart;
  if (c.m_nKind != kChartIntraday || c.GetBars() == nullptr || c.m_nBarCount <= 0) return;
  // Drops the century to match bar times: 20240315 becomes 240315, and a bar time of 2403150931
  // divided by 10000 gives 240315 too. Bars of other days are skipped below.
  const std::uint32_t today = CurrentMarketDate() % 1000000;
  const int width = std::max(GetChartPaintSettings().lineWidth, 1);
  chartpaint::Selection keep(dc);
  CPen rise(PS_SOLID, width, Scheme(11)), fall(PS_SOLID, width, Scheme(13));
  const int zero = StrengthToY(0, false);
  const auto [from, to] = chartpaint::Shown(c);
  for (int i = from; i < to; ++i) {
    if (c.GetBarTime(i) / 10000 != today) continue;
    const double value = GetStrength(i);
    const int x = c.BarToX(i);
    dc->SelectObject(value >= 0 ? &rise : &fall);
    dc->MoveTo(x, zero);
    dc->LineTo(x, StrengthToY(value, false));
  }
}
