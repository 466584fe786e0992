#pragma once

#include <vector>

#include "charts/tools/BoxTool.h"

// Horizontal levels across the pane at ratios (thousandths) of the way from point 1 (0) to
// point 2 (1000); whole levels solid and unlabelled, the others dotted with ratio and value.
class GoldLineTool : public BoxTool {
 public:
  GoldLineTool() : GoldLineTool({0, 236, 382, 500, 618, 1000, 1618, 2618}) {}
  std::string GetName() const override { return "GoldLineTool"; }
  bool IsBigEnough() const override { return std::abs(m_ptCurrent.y - m_ptStart.y) > 5; }
  bool HitTest(int x, int y) const override;
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;

  // The y of the level at the ratio.
  int LevelY(unsigned ratio) const;

  std::vector<unsigned> m_arrRatios;

 protected:
  explicit GoldLineTool(std::vector<unsigned> ratios) : m_arrRatios(std::move(ratios)) {}
};

class BDLineTool : public GoldLineTool {
 public:
  BDLineTool() : GoldLineTool({0, 250, 333, 500, 1000}) {}
  std::string GetName() const override { return "BDLineTool"; }
};

class BFBLineTool : public GoldLineTool {
 public:
  BFBLineTool() : GoldLineTool({0, 125, 250, 333, 375, 500, 625, 667, 750, 875, 1000}) {}
  std::string GetName() const override { return "BFBLineTool"; }
};

// The label of a level: "61.8%(12.34)".
std::string LevelLabel(unsigned ratio, double value);
