/*
 * Draws two kinds of vertical time lines, one at equal bar steps and one at growing gaps, and
 * hit-tests them. Draw empties m_arrLines and refills it with the x of the lines it puts down, and
 * HitTest reads just that list, so a hit refers to the last drawing. Points pass between pixels
 * and bars through m_pOwner; without an owner nothing is drawn and the list stays empty.
 */
#include "charts/tools/PeriodTools.h"

#include <climits>
#include <string>
#include <utility>

#include "charts/pic/BlockPic.h"
#include "core/streams/Buffer.h"
#include "platform/ui/Dc.h"

namespace {

bool NearAnyLine(const std::vector<int>& lines, int x) {
  for (int line : lines)
    if (NearLine(x, line)) return true;
  return false;
}

// A vertical line over the pane at x and, when it does not touch the label before it, its label
// at the bottom right of the line; labelEnd is where the last label drawn ends.
void DrawTimeLine(CDC* dc, const CRect& r, int x, bool labels, int label, int& labelEnd) {
  dc->MoveTo(x, r.top);
  dc->LineTo(x, r.bottom);
  // x must lie more than 2 pixels past the last label: with labelEnd at 50, a line at 52 stays
  // bare and one at 53 is labelled.
  if (!labels || x <= labelEnd + 2) return;
  const std::string text = std::to_string(label);
  CRect place(x, r.top, r.right, r.bottom);
  dc->DrawText(text, &place, DT_SINGLELINE | DT_BOTTOM | DT_LEFT);
  labelEnd = x + dc->GetTextExtent(text).cx;
}

}  // namespace

void PeriodLineTool::PixelToData(int which) {
  BoxTool::PixelToData(which);
  // The period keeps its sign: a start at bar 40 and a current point at bar 35 store -5, which
  // DataToPixel adds back to the start's bar.
  if (m_pOwner != nullptr)
    m_nPeriod = static_cast<std::int16_t>(m_pOwner->XToBar(m_ptCurrent.x) - m_pOwner->XToBar(m_ptStart.x));
}

void PeriodLineTool::DataToPixel(int which) {
  BoxTool::DataToPixel(which);
  if (m_pOwner != nullptr) m_ptCurrent.x = m_pOwner->BarToX(m_pOwner->XToBar(m_ptStart.x) + m_nPeriod);
}

void PeriodLineTool::Draw(CDC* dc, CPen* solid, CPen*, bool labels, bool rubber) {
  m_arrLines.clear();
  if (m_pOwner == nullptr) return;
  int a = m_pOwner->XToBar(m_ptStart.x);
  int b = static_cast<std::int16_t>(a + m_nPeriod);
  if (a < 0 || b < 0) return;
  // With a start at bar 40 and a period of -5 the lines stand at 35, 40, 45 and so on, labelled 0,
  // 5, 10.
  if (a > b) std::swap(a, b);
  if (a == b) {
    if (rubber) EraseLabel(dc);
    return;
  }
  const CRect r = PaneRect();
  dc->SelectObject(solid);
  const int step = b - a;
  int k = 0, labelEnd = r.left, last = INT_MIN;
  for (int bar = a;; bar += step) {
    const int x = m_pOwner->BarToX(bar);
    // Ends at the right edge or as soon as x stops growing, which keeps the loop finite when
    // several bars fall on one pixel.
    if (x >= r.right || x <= last) break;
    last = x;
    const bool first = m_arrLines.empty();
    m_arrLines.push_back(x);
    DrawTimeLine(dc, r, x, labels, k, labelEnd);
    if (!labels && rubber && m_ptCurrent.x > m_ptStart.x && first) {
      EraseLabel(dc);
      const std::string text = std::to_string(step);
      const CSize extent = dc->GetTextExtent(text);
      m_rcLabel = CRect(x - 2 - extent.cx, r.bottom - 2 - extent.cy, x - 2, r.bottom - 2);
      // The text is copied over the pane whatever raster mode the lines use, and the mode is put
      // back for the lines that follow.
      const int rop = dc->SetROP2(R2_COPYPEN);
      dc->DrawText(text, &m_rcLabel, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      dc->SetROP2(rop);
    }
    k += step;
  }
}

bool PeriodLineTool::HitTest(int x, int) const { return NearAnyLine(m_arrLines, x); }

void PeriodLineTool::ReadOwn(CBuffer& buffer) {
  // This short is dropped to reach the period; WriteOwn puts a 1 in its place, so both must keep
  // the same order.
  buffer.ReadShort();
  m_nPeriod = static_cast<std::int16_t>(buffer.ReadShort());
}

void PeriodLineTool::WriteOwn(CBuffer& buffer) const {
  buffer.WriteShort(1);
  buffer.WriteShort(static_cast<std::uint16_t>(m_nPeriod));
}

void F_PerLineTool::Draw(CDC* dc, CPen* solid, CPen*, bool labels, bool) {
  m_arrLines.clear();
  if (m_pOwner == nullptr) return;
  const CRect r = PaneRect();
  dc->SelectObject(solid);
  int bar = m_pOwner->XToBar(m_ptCurrent.x), gap = 1, previous = 0;
  // The first line's label is always shown.
  int labelEnd = INT_MIN / 2, last = INT_MIN;
  for (;;) {
    const int x = m_pOwner->BarToX(bar);
    if (x >= r.right || x <= last) break;
    last = x;
    m_arrLines.push_back(x);
    // The gaps run 1, 1, 2, 3, 5, so the labels from the first line on read 1, 1, 1, 2, 3, 5; the
    // first line has none before it and shows the gap ahead.
    DrawTimeLine(dc, r, x, labels, previous != 0 ? previous : gap, labelEnd);
    bar += gap;
    previous = std::exchange(gap, previous + gap);
  }
}

bool F_PerLineTool::HitTest(int x, int) const { return NearAnyLine(m_arrLines, x); }
