/*
 * Draws and hit-tests curves that hang on two dragged points: half an ellipse, or five half
 * circles. HitTest works the same geometry out again from the points, so a change to a curve must
 * be made in both Draw and HitTest.
 */
#include "charts/tools/ArcTools.h"

#include <cmath>

#include "platform/ui/Dc.h"

void ArcTool::Draw(CDC* dc, CPen* solid, CPen*, bool, bool) {
  const int x1 = m_ptStart.x, y1 = m_ptStart.y, x2 = m_ptCurrent.x, y2 = m_ptCurrent.y;
  dc->SelectObject(solid);
  // The signs of the two differences choose the half. From (0,0) to (10,-20) the centre is (0,-20)
  // and the right half is drawn; with equal signs the centre is (x2, y1) and the half is the upper
  // or lower one.
  if ((y2 - y1) * (x2 - x1) <= 0)
    dc->Arc(2 * x1 - x2, y1, x2, 2 * y2 - y1, x1, y1, x1, 2 * y2 - y1);
  else
    dc->Arc(x1, 2 * y1 - y2, 2 * x2 - x1, y2, x1, y1, 2 * x2 - x1, y1);
}

bool ArcTool::HitTest(int x, int y) const {
  const int x1 = m_ptStart.x, y1 = m_ptStart.y, x2 = m_ptCurrent.x, y2 = m_ptCurrent.y;
  const int dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 || dy == 0) return false;
  int cx = 0, cy = 0;
  if (dy * dx <= 0) {
    cx = x1, cy = y2;
    if (dx > 0 ? (x < x1 - 3 || x > x2 + 3) : (x < x2 - 3 || x > x1 + 3)) return false;
  } else {
    cx = x2, cy = y1;
    if (dy > 0 ? (y < y1 - 3 || y > y2 + 3) : (y < y2 - 3 || y > y1 + 3)) return false;
  }
  const double a = x - cx;
  if (a * a >= static_cast<double>(dx) * dx) return false;
  // Half height of the ellipse in this column: with dx = 10, dy = -20 and a = 5, h is 17, so rows
  // cy + 17 and cy - 17 are tested.
  const auto h = static_cast<int>(std::sqrt(static_cast<double>(dy) * dy * (1 - a * a / (static_cast<double>(dx) * dx))));
  return NearLine(cy + h, y) || NearLine(cy - h, y);
}

F_ArcTool::F_ArcTool() {
  const float ratios[5] = {0.333f, 0.382f, 0.5f, 0.618f, 0.667f};
  for (int i = 0; i < 5; ++i) m_dRatios[i] = ratios[i];
}

void F_ArcTool::Draw(CDC* dc, CPen* solid, CPen* dotted, bool, bool) {
  const int x2 = m_ptCurrent.x, y2 = m_ptCurrent.y;
  dc->SelectObject(dotted);
  dc->MoveTo(m_ptStart);
  dc->LineTo(m_ptCurrent);
  dc->SelectObject(solid);
  const double span = std::hypot(x2 - m_ptStart.x, y2 - m_ptStart.y);
  for (double r : m_dRatios) {
    const auto d = static_cast<int>(span * r);
    if (y2 < m_ptStart.y)
      dc->Arc(x2 - d, y2 + d, x2 + d, y2 - d, x2 - d, y2, x2 + d, y2);
    else
      dc->Arc(x2 - d, y2 + d, x2 + d, y2 - d, x2 + d, y2, x2 - d, y2);
  }
}

bool F_ArcTool::HitTest(int x, int y) const {
  const int x2 = m_ptCurrent.x, y2 = m_ptCurrent.y;
  // The arcs lie on point 1's side of point 2, so the other side cannot hit.
  if (y2 < m_ptStart.y ? y <= y2 : y >= y2) return false;
  const double f = std::hypot(x - x2, y - y2);
  const double span = std::hypot(x2 - m_ptStart.x, y2 - m_ptStart.y);
  for (double r : m_dRatios) {
    const auto d = static_cast<int>(span * r);
    if (f >= d - 3 && f <= d + 3) return true;
  }
  return false;
}
