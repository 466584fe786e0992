#pragma once

#include <vector>

#include "charts/tools/BoxTool.h"

// Vertical lines every period bars from the earlier of the two points' bars to the pane's right
// edge, numbered by their distance from the first; point 2 follows the bar count.
class PeriodLineTool : public BoxTool {
 public:
  std::string GetName() const override { return "PeriodLineTool"; }
  bool HitTest(int x, int y) const override;
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;
  void PixelToData(int which) override;
  void DataToPixel(int which) override;

  std::int16_t m_nPeriod = 0;
  std::vector<int> m_arrLines;  // the x of each line as last drawn

 protected:
  void ReadOwn(CBuffer& buffer) override;
  void WriteOwn(CBuffer& buffer) const override;
};

// Fibonacci time lines from point 2's bar: bars b, b+1, b+2, b+4, b+7, b+12 ... each labelled
// with its distance from the line before.
class F_PerLineTool : public PointTool {
 public:
  std::string GetName() const override { return "F_PerLineTool"; }
  bool HitTest(int x, int y) const override;
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;

  std::vector<int> m_arrLines;
};
