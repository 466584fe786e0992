/*
 * Fills the client area with the background colour, then paints the panes that are not hidden.
 */
#include "charts/BlockPic.h"
#include "charts/ChartPaintUtil.h"
#include "charts/ChartPane.h"

void CBlockPic::PaintPanes(CDC* dc) {
  if (dc == nullptr) return;
  dc->FillSolidRect(&m_rcClient, chartpaint::Scheme(0));
  for (auto& pane : m_arrPanes)
    if (!pane->m_bHidden) pane->Paint(dc, true);
}
