// What the chart draws over its painted panes while it is worked: the drawn tools of each pane,
// the range box and the crosshair.
#include <algorithm>
#include <vector>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "net/series/BarSeries.h"
#include "platform/ui/Gdi.h"

void CBlockPic::DrawInteraction(CDC* dc) {
  if (m_bDrawTools)
    for (const auto& pane : m_arrPanes)
      if (!pane->m_bHidden) DrawToolsOfPane(dc, pane->m_nIndex == 0 ? std::string() : pane->m_strName, pane->m_nIndex);
  if (!m_arrPanes.empty() && GetPane(0)->m_bSelectBox) {
    const CRect& box = GetPane(0)->m_rcSelectBox;
    CBrush frame(chartpaint::Scheme(26));
    dc->FrameRect(&box, &frame);
  }
  if (!m_bCrosshair || m_nCursor < m_nFirstShown || m_nCursor >= m_nEndShown) return;
  const COLORREF color = chartpaint::Scheme(9);
  const int x = BarToX(m_nCursor);
  dc->FillSolidRect(x, m_rcPlot.top, 1, m_rcPlot.Height(), color);
  if (m_nCursorAux >= m_rcPlot.top && m_nCursorAux < m_rcPlot.bottom)
    dc->FillSolidRect(m_rcPlot.left, m_nCursorAux, m_rcPlot.Width(), 1, color);
}
