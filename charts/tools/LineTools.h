#pragma once

#include "charts/tools/BoxTool.h"

// A segment between the two points.
class LineTool : public BoxTool {
 public:
  std::string GetName() const override { return "LineTool"; }
  bool HitTest(int x, int y) const override { return NearSegment(x, y, m_ptLeft, m_ptRight); }
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;

  // The drawn segment, left end first.
  CPoint m_ptLeft;
  CPoint m_ptRight;

 protected:
  // Draws from a to b, the end with the smaller x becoming the left end.
  void DrawSegment(CDC* dc, CPen* solid, CPoint a, CPoint b, bool labels, bool rubber);
};

// The trend line through both points across the pane.
class QSLineTool : public LineTool {
 public:
  std::string GetName() const override { return "QSLineTool"; }
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;
};

// The least-squares line of the closes over the bars between the points.
class XXHGLineTool : public LineTool {
 public:
  std::string GetName() const override { return "XXHGLineTool"; }
  bool HitTest(int x, int y) const override { return m_bDrawn && LineTool::HitTest(x, y); }
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;

  int m_nFirstBar = 0;
  int m_nLastBar = 0;
  double m_dLineValue1 = 0;  // the line's value at point 1's end
  double m_dLineValue2 = 0;
  double m_dUpper = 0;  // largest high above the line
  double m_dLower = 0;  // smallest low below the line (negative)

 protected:
  // The line's y at point 1's and point 2's end shifted by offset.
  CPoint BandEnd(int x, double value, double offset) const;
  bool m_bDrawn = false;
};

// The regression line with the band lines through the highest high and the lowest low.
class HGDLineTool : public XXHGLineTool {
 public:
  std::string GetName() const override { return "HGDLineTool"; }
  bool HitTest(int x, int y) const override;
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;

  CPoint m_ptUpper[2];
  CPoint m_ptLower[2];
};

// The regression band with its three lines extended to the pane's right edge.
class HGSXLineTool : public HGDLineTool {
 public:
  std::string GetName() const override { return "HGSXLineTool"; }
  bool HitTest(int x, int y) const override;
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;

  // The extension of the centre, the upper and the lower line: from the right end to here.
  CPoint m_ptExtension[3];
  bool m_bExtended[3] = {};
};
