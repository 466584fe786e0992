#pragma once

#include "charts/tools/BoxTool.h"

// The Gann fan from point 1: the line through point 2 and the lines of 2, 4 and 8 times and a
// half, a quarter and an eighth of its rise, each to the pane's edge on point 2's side.
class GanTool : public BoxTool {
 public:
  std::string GetName() const override { return "GanTool"; }
  bool HitTest(int x, int y) const override;
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;

  int m_nCount = 0;
  CPoint m_ptEnds[7];

 protected:
  // The vertical case (one line to the top or bottom); false when point 2 is beside point 1,
  // then edge and rise hold the pane edge on point 2's side and the rise of the line there.
  bool DrawVertical(CDC* dc, CPen* solid, int& edge, int& rise);
  void LineToEnd(CDC* dc, CPoint end);
};

// The speed-resistance lines: the base line and the lines at five ratios of its rise.
class SZTool : public GanTool {
 public:
  SZTool();
  std::string GetName() const override { return "SZTool"; }
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;

  double m_dRatios[5];
};
