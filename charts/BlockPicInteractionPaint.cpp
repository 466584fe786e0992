// What the chart draws over its painted panes while it is worked: the overlaid stocks rebased on
// the main pane, the drawn tools of each pane, the range box and the crosshair.
#include <algorithm>
#include <vector>

#include "charts/BlockPic.h"
#include "charts/ChartPaintUtil.h"
#include "charts/ChartPane.h"
#include "net/series/BarSeries.h"
#include "platform/ui/Gdi.h"

namespace {

// The overlay's closes at the shown bars of the same times, rebased on the chart's close at the
// first bar they share: visit(bar, value).
template <typename Visit>
void ForEachOverlayValue(const CBlockPic& chart, const CGoodsSeriesRef& entry, Visit&& visit) {
  // An entry whose series is null or not a CBarSeries yields no values, so callers simply get no
  // visits.
  const auto* bars = dynamic_cast<const CBarSeries*>(entry.series);
  if (bars == nullptr || !chart.IsKLine() || chart.GetBars() == nullptr) return;
  const chartpaint::BarSpan span = chartpaint::Shown(chart);
  double base = 0, mainBase = 0;
  for (int i = span.from; i < span.to; ++i) {
    CKLineBar bar;
    // Bars are matched by time, not by index, and those the overlay lacks are skipped. Refusing
    // closes of 0 or less also keeps the divisor positive and lets base == 0 mean that no shared
    // bar was found yet.
    if (!bars->GetDisplayBar(chart.GetBarTime(i), bar) || double{bar.close} <= 0) continue;
    if (base == 0) {
      base = bar.close;
      mainBase = chart.GetBarClose(i);
    }
    // If the first shared closes are 20 for the overlay and 10 for the chart, an overlay close of
    // 22 is visited as 10 * 22 / 20 = 11.
    visit(i, mainBase * double{bar.close} / base);
  }
}

}  // namespace

void CBlockPic::IncludeOverlaysInRange() {
  if (m_arrOverlays.empty() || m_arrPanes.empty()) return;
  CChartPane* main = GetPane(0);
  // Must be read before the loop below, which changes m_dMax and m_dMin and would make equal
  // ranges look different.
  const bool sharedAxis = main->m_dIndMax == main->m_dMax && main->m_dIndMin == main->m_dMin;
  bool widened = false;
  for (const auto& entry : m_arrOverlays)
    ForEachOverlayValue(*this, *entry, [&](int, double v) {
      if (v > main->m_dMax) main->m_dMax = v, widened = true;
      if (v < main->m_dMin) main->m_dMin = v, widened = true;
    });
  if (!widened) return;
  // The indicator range is only ever extended here, by max and min, so a wider range of its own
  // survives.
  if (sharedAxis || main->GetIndicator() != nullptr) {
    main->m_dIndMax = std::max(main->m_dIndMax, main->m_dMax);
    main->m_dIndMin = std::min(main->m_dIndMin, main->m_dMin);
  }
  main->ApplyRange();
}

void CBlockPic::DrawOverlays(CDC* dc) {
  if (m_arrPanes.empty()) return;
  const CChartPane* main = GetPane(0);
  int k = 0;
  for (const auto& entry : m_arrOverlays) {
    // Colours run through Scheme(27) to Scheme(41), and the sixteenth overlay starts again at 27.
    // k advances even for an overlay without points, so a colour depends on the position in the
    // list alone.
    CPen pen(PS_SOLID, 1, chartpaint::Scheme(27 + (k++ % 15)));
    CPen* old = dc->SelectObject(&pen);
    std::vector<CPoint> points;
    ForEachOverlayValue(*this, *entry,
                        [&](int i, double v) { points.emplace_back(BarToX(i), main->ValueToY(v, true)); });
    // Bars that were skipped leave no gap: the line runs straight between their neighbours.
    if (points.size() > 1) dc->Polyline(points.data(), static_cast<int>(points.size()));
    // The pen is destroyed at the end of this pass and must not be selected in the dc by then.
    dc->SelectObject(old);
  }
}

// Draws from the bottom up, so the crosshair lies over the box, the tools and the overlays. Tools
// of pane 0 are looked up under an empty name, those of other panes under the pane's name.
void CBlockPic::DrawInteraction(CDC* dc) {
  DrawOverlays(dc);
  for (const auto& pane : m_arrPanes)
    if (!pane->m_bHidden) DrawToolsOfPane(dc, pane->m_nIndex == 0 ? std::string() : pane->m_strName);
  if (!m_arrPanes.empty() && GetPane(0)->m_bSelectBox) {
    const CRect& box = GetPane(0)->m_rcSelectBox;
    CBrush frame(chartpaint::Scheme(26));
    dc->FrameRect(&box, &frame);
  }
  // The shown range excludes m_nEndShown. The crosshair has to stay the last step, since this
  // return ends the method.
  if (!m_bCrosshair || m_nCursor < m_nFirstShown || m_nCursor >= m_nEndShown) return;
  const COLORREF color = chartpaint::Scheme(9);
  const int x = BarToX(m_nCursor);
  dc->FillSolidRect(x, m_rcPlot.top, 1, m_rcPlot.Height(), color);
  // m_nCursorAux is used as a pixel row; outside the plot only the vertical line appears.
  if (m_nCursorAux >= m_rcPlot.top && m_nCursorAux < m_rcPlot.bottom)
    dc->FillSolidRect(m_rcPlot.left, m_nCursorAux, m_rcPlot.Width(), 1, color);
}
