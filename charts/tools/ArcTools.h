#pragma once

#include "charts/tools/BoxTool.h"

// Half an ellipse through both points.
class ArcTool : public BoxTool {
 public:
  std::string GetName() const override { return "ArcTool"; }
  bool HitTest(int x, int y) const override;
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;
};

// Fibonacci arcs: half circles around point 2 at five ratios of its distance from point 1, on the
// side of point 1.
class F_ArcTool : public BoxTool {
 public:
  F_ArcTool();
  std::string GetName() const override { return "F_ArcTool"; }
  bool HitTest(int x, int y) const override;
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;

  double m_dRatios[5];
};
