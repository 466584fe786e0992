/*
 * Draws segments, lines across the pane and regression lines with their bands and extensions. Each
 * regression class calls its base Draw first, because that fills the line values, offsets and ends
 * the next one builds on. m_bDrawn carries the outcome up the chain: when no regression could be
 * made, the derived classes draw and hit nothing. Hit tests use the geometry stored by the last
 * Draw.
 */
#include "charts/tools/LineTools.h"

#include <utility>

#include "charts/pic/BlockPic.h"
#include "platform/ui/Dc.h"

namespace {

// y on the line through a and b at x (a.x != b.x), in integers as the pane draws it.
int LineYAt(CPoint a, CPoint b, int x) {
  // The 64-bit product is divided last to keep precision: through (100,200) and (200,150), x = 400
  // gives 200 + -50 * 300 / 100 = 50.
  return a.y + static_cast<int>(static_cast<long long>(b.y - a.y) * (x - a.x) / (b.x - a.x));
}

}  // namespace

void LineTool::DrawSegment(CDC* dc, CPen* solid, CPoint a, CPoint b, bool labels, bool rubber) {
  if (a.x < b.x) {
    // The inherited hit tests read these ends, so they cover what was drawn even where it reaches
    // beyond points 1 and 2.
    m_ptLeft = a, m_ptRight = b;
  } else {
    m_ptLeft = b, m_ptRight = a;
  }
  dc->SelectObject(solid);
  dc->MoveTo(m_ptLeft);
  dc->LineTo(m_ptRight);
  if (!labels && rubber) DrawSlopeLabel(dc);
}

void LineTool::Draw(CDC* dc, CPen* solid, CPen*, bool labels, bool rubber) {
  DrawSegment(dc, solid, m_ptStart, m_ptCurrent, labels, rubber);
}

void QSLineTool::Draw(CDC* dc, CPen* solid, CPen*, bool labels, bool rubber) {
  const CRect r = PaneRect();
  const CPoint a = m_ptStart, b = m_ptCurrent;
  // A vertical line has no y for a given x, and LineYAt would divide by zero.
  if (a.x == b.x)
    DrawSegment(dc, solid, CPoint(a.x, r.top), CPoint(b.x, r.bottom), labels, rubber);
  else
    DrawSegment(dc, solid, CPoint(r.left, LineYAt(a, b, r.left)), CPoint(r.right, LineYAt(a, b, r.right)), labels,
                rubber);
}

CPoint XXHGLineTool::BandEnd(int x, double value, double offset) const {
  // Uses the owner unchecked, so callers come here only after Draw has found one.
  return CPoint(x, m_pOwner->ValueToY(value + offset, m_nPaneIndex, m_strPaneName));
}

void XXHGLineTool::Draw(CDC* dc, CPen* solid, CPen*, bool labels, bool rubber) {
  m_bDrawn = false;
  if (m_pOwner == nullptr) return;
  int b1 = m_pOwner->XToRawBar(m_ptStart.x), b2 = m_pOwner->XToRawBar(m_ptCurrent.x);
  const bool swapped = b2 < b1;
  if (swapped) std::swap(b1, b2);
  m_nFirstBar = b1, m_nLastBar = b2;
  if (!m_pOwner->GetRegressionBand(b1, b2, m_dLineValue1, m_dLineValue2, m_dUpper, m_dLower)) return;
  // The band was asked for in bar order; swapping back ties value 1 to point 1 again when point 2
  // lies to its left.
  if (swapped) std::swap(m_dLineValue1, m_dLineValue2);
  m_bDrawn = true;
  const CRect r = PaneRect();
  if (!labels) {
    dc->SelectObject(solid);
    for (int x : {m_ptStart.x, m_ptCurrent.x}) {
      dc->MoveTo(x, r.top);
      dc->LineTo(x, r.bottom);
    }
  }
  // Both points move onto the regression line but keep their x, so the next drawing starts from
  // the same pixel columns.
  m_ptStart = BandEnd(m_ptStart.x, m_dLineValue1, 0);
  m_ptCurrent = BandEnd(m_ptCurrent.x, m_dLineValue2, 0);
  LineTool::Draw(dc, solid, nullptr, labels, rubber);
}

void HGDLineTool::Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) {
  XXHGLineTool::Draw(dc, solid, dotted, labels, rubber);
  if (!m_bDrawn) return;
  const auto band = [&](CPoint (&ends)[2], double offset) {
    CPoint a = BandEnd(m_ptStart.x, m_dLineValue1, offset), b = BandEnd(m_ptCurrent.x, m_dLineValue2, offset);
    if (b.x < a.x) std::swap(a, b);
    ends[0] = a, ends[1] = b;
    dc->SelectObject(solid);
    dc->MoveTo(a);
    dc->LineTo(b);
  };
  // An offset of zero would repeat the centre line, so it draws no band and leaves the old ends in
  // place. HitTest repeats these conditions to ignore such ends.
  if (m_dUpper > 0) band(m_ptUpper, m_dUpper);
  if (m_dLower < 0) band(m_ptLower, m_dLower);
}

bool HGDLineTool::HitTest(int x, int y) const {
  if (!m_bDrawn) return false;
  return LineTool::HitTest(x, y) || (m_dUpper > 0 && NearSegment(x, y, m_ptUpper[0], m_ptUpper[1])) ||
         (m_dLower < 0 && NearSegment(x, y, m_ptLower[0], m_ptLower[1]));
}

void HGSXLineTool::Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) {
  // Cleared before the base call, so that an early return leaves no extension of an earlier
  // drawing to be hit.
  for (bool& e : m_bExtended) e = false;
  HGDLineTool::Draw(dc, solid, dotted, labels, rubber);
  if (!m_bDrawn) return;
  const int right = PaneRect().right;
  const std::pair<CPoint, CPoint> lines[3] = {
      {m_ptLeft, m_ptRight}, {m_ptUpper[0], m_ptUpper[1]}, {m_ptLower[0], m_ptLower[1]}};
  const bool exists[3] = {true, m_dUpper > 0, m_dLower < 0};
  dc->SelectObject(dotted);
  for (int i = 0; i < 3; ++i) {
    const auto [l, r] = lines[i];
    // A segment without width has no slope and would divide by zero below.
    if (!exists[i] || l.x >= r.x) continue;
    // Continues the segment's slope from its right end: (100,200) to (200,180) with the pane's
    // edge at 300 gives 180 + -20 * 100 / 100 = 160.
    m_ptExtension[i] = CPoint(right, r.y + static_cast<int>(static_cast<long long>(r.y - l.y) * (right - r.x) / (r.x - l.x)));
    m_bExtended[i] = true;
    dc->MoveTo(r);
    dc->LineTo(m_ptExtension[i]);
  }
}

bool HGSXLineTool::HitTest(int x, int y) const {
  if (HGDLineTool::HitTest(x, y)) return true;
  const CPoint ends[3] = {m_ptRight, m_ptUpper[1], m_ptLower[1]};
  for (int i = 0; i < 3; ++i)
    if (m_bExtended[i] && NearSegment(x, y, ends[i], m_ptExtension[i])) return true;
  return false;
}
