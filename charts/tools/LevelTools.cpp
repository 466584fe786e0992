/*
 * Draws horizontal levels across the pane and labels those whose ratio is no multiple of 1000.
 * Draw and HitTest both place a level through LevelY, so a hit needs no earlier drawing. The value
 * in a label is read back from the level's pixel row.
 */
#include "charts/tools/LevelTools.h"

#include <cstdio>

#include "charts/pic/BlockPic.h"
#include "platform/ui/Dc.h"

std::string LevelLabel(unsigned ratio, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.01f%%(%.2f)", static_cast<float>(ratio) * 0.1f, value);
  return text;
}

void GoldLineTool::Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool) {
  const CRect r = PaneRect();
  const int labelHeight = labels ? dc->GetTextExtent("0").cy : 0;
  for (unsigned ratio : m_arrRatios) {
    const int y = LevelY(ratio);
    const bool whole = ratio % 1000 == 0;
    dc->SelectObject(whole ? solid : dotted);
    dc->MoveTo(r.left, y);
    dc->LineTo(r.right, y);
    // A label sits on its level inside the pane: one above the pane's top or wholly below its
    // bottom shows nothing.
    if (labels && !whole && m_pOwner != nullptr && y > r.top && y - labelHeight < r.bottom) {
      // Bottom alignment in a rectangle ending at y stands the text on its level.
      CRect above(r.left, r.top, r.right, y);
      dc->DrawText(LevelLabel(ratio, m_pOwner->YToValue(y, m_nPaneIndex, m_strPaneName)), &above,
                   DT_SINGLELINE | DT_BOTTOM | DT_LEFT);
    }
  }
}

int GoldLineTool::LevelY(unsigned ratio) const {
  // The signed 64-bit product lets point 2 lie above point 1: from 300 to 200, ratio 618 gives
  // -61800 / 1000 = -61, so y is 239.
  return m_ptStart.y + static_cast<int>(static_cast<long long>(m_ptCurrent.y - m_ptStart.y) * ratio / 1000);
}

bool GoldLineTool::HitTest(int, int y) const {
  for (unsigned ratio : m_arrRatios)
    if (NearLine(LevelY(ratio), y)) return true;
  return false;
}
