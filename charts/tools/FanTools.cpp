/*
 * Draws lines that spread from point 1 to the pane edge on point 2's side. DrawVertical restarts
 * the list of ends and draws the base line, then each Draw adds dotted lines at multiples or
 * fractions of its rise. HitTest reads the ends left by the last Draw, so nothing is hit before
 * one.
 */
#include "charts/tools/FanTools.h"

#include "platform/ui/Dc.h"

bool GanTool::DrawVertical(CDC* dc, CPen* solid, int& edge, int& rise) {
  m_nCount = 0;
  const CRect r = PaneRect();
  const int dx = m_ptCurrent.x - m_ptStart.x, dy = m_ptCurrent.y - m_ptStart.y;
  dc->SelectObject(solid);
  if (dx == 0) {
    LineToEnd(dc, CPoint(m_ptStart.x, m_ptStart.y > m_ptCurrent.y ? r.top : r.bottom));
    return true;
  }
  edge = dx > 0 ? r.right : r.left;
  // Multiplying before dividing keeps the slope in integers: from (100,200) through (150,180) to
  // an edge at 400 the rise is 300 * -20 / 50 = -120.
  rise = dx > 0 ? (edge - m_ptStart.x) * dy / dx : -((m_ptStart.x - edge) * dy / dx);
  LineToEnd(dc, CPoint(edge, m_ptStart.y + rise));
  return false;
}

void GanTool::LineToEnd(CDC* dc, CPoint end) {
  dc->MoveTo(m_ptStart);
  dc->LineTo(end);
  // Seven ends hold the base line and two lines for each of 2, 4 and 8.
  if (m_nCount < 7) m_ptEnds[m_nCount++] = end;
}

void GanTool::Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) {
  int edge = 0, d = 0;
  if (!DrawVertical(dc, solid, edge, d)) {
    dc->SelectObject(dotted);
    for (int m : {2, 4, 8}) {
      LineToEnd(dc, CPoint(edge, m_ptStart.y + m * d));
      LineToEnd(dc, CPoint(edge, m_ptStart.y + d / m));
    }
  }
  if (!labels && rubber) DrawSlopeLabel(dc);
}

bool GanTool::HitTest(int x, int y) const {
  for (int i = 0; i < m_nCount; ++i)
    if (NearSegment(x, y, m_ptStart, m_ptEnds[i])) return true;
  return false;
}

SZTool::SZTool() {
  const float ratios[5] = {0.333f, 0.382f, 0.5f, 0.618f, 0.667f};
  for (int i = 0; i < 5; ++i) m_dRatios[i] = ratios[i];
}

void SZTool::Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) {
  int edge = 0, d = 0;
  if (!DrawVertical(dc, solid, edge, d)) {
    dc->SelectObject(dotted);
    // The cast cuts toward zero: a rise of -120 at 0.382 gives -45.
    for (double r : m_dRatios) LineToEnd(dc, CPoint(edge, m_ptStart.y + static_cast<int>(d * r)));
  }
  if (!labels && rubber) DrawSlopeLabel(dc);
}
