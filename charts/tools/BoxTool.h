#pragma once

#include <cstdint>
#include <string>

#include "charts/tools/DrawTool.h"
#include "platform/base/Color.h"

class CPen;

// The rectangle and the root of every stored tool: two anchors kept as bar times and values, the
// two points in pixels recomputed from them before each drawing, and the tool's colour. Point 1
// is m_ptStart, point 2 m_ptCurrent. While a tool is drawn or moved its outline is a rubber band
// drawn twice in the XOR mode on the chart's window, so that the second drawing erases the first.
class BoxTool : public CDrawTool {
 public:
  BoxTool();

  std::string GetName() const override { return "BoxTool"; }
  // The base record: version, pane name, the two times, the two values and the colour.
  void Read(CBuffer& buffer) override;
  void Write(CBuffer& buffer) const override;

  // The rubber band of a new tool; a step outside the tool's pane is ignored.
  void BeginDrag(int x, int y) override;
  void DragTo(int x, int y) override;
  void EndDrag() override;
  // The rubber band of a stored tool moved by its point 1, point 2 or whole (part 1, 2, 3).
  void BeginMove(int part, int x, int y) override;
  void MoveTo(int x, int y) override;
  void EndMove() override;

  // A stored tool on the chart's paint; selected draws it in the inverse colour.
  void Paint(CDC* dc, int selected) override;
  void DrawMarks(CDC* dc) override { DrawHandles(dc); }
  bool IsBigEnough() const override;
  int HitPart(int x, int y) const override;

  virtual void DrawHandles(CDC* dc);
  // The body of the tool's own geometry (here the four edges).
  virtual bool HitTest(int x, int y) const;
  // The geometry; labels in normal painting, rubber while a new tool or point 2 is dragged.
  virtual void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber);
  // Anchors from points and points from anchors: which is 0 for both, 1 or 2 for one point.
  virtual void PixelToData(int which);
  virtual void DataToPixel(int which);
  // Slope and angle of the line at point 1 while point 2 is dragged.
  void DrawSlopeLabel(CDC* dc);
  std::string SlopeLabelText() const;

  // The rectangle of the tool's pane below its title strip.
  CRect PaneRect() const;

  CRect m_rcLabel;
  std::uint32_t m_nTime1 = 0;
  std::uint32_t m_nTime2 = 0;
  double m_dValue1 = 0;
  double m_dValue2 = 0;
  COLORREF m_crColor = 0;

 protected:
  // Own fields after the base record (three tools have any).
  virtual void ReadOwn(CBuffer&) {}
  virtual void WriteOwn(CBuffer&) const {}
  // The label rectangle filled with the background and emptied.
  void EraseLabel(CDC* dc);
  // Both points when the rectangle of half-size r around them meets the pane.
  bool HandleHit(CPoint point, int r, int x, int y) const;
  void InvertHandle(CDC* dc, CPoint point) const;

 private:
  void OpenBand();
  void DrawBand(bool rubber);
  void CloseBand();

  CPoint m_ptMoveFrom;
  CPoint m_ptFrom1;
  CPoint m_ptFrom2;
};

// The one-point tools: placed by a click, their place is point 2, their handle there only.
class PointTool : public BoxTool {
 public:
  std::string GetName() const override { return "PointTool"; }
  bool IsBigEnough() const override { return true; }
  int HitPart(int x, int y) const override;
  void DrawHandles(CDC* dc) override;
};

// Distance in pixels from p to the segment a-b.
double SegmentDistance(CPoint p, CPoint a, CPoint b);
inline bool NearSegment(int x, int y, CPoint a, CPoint b) { return SegmentDistance(CPoint(x, y), a, b) <= 2.0; }
inline bool NearLine(int mouse, int line) { return mouse - line >= -3 && mouse - line <= 3; }
