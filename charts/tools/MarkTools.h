#pragma once

#include <memory>

#include "charts/tools/BoxTool.h"

// A text at point 2, standing on it; the chart asks the text when the tool is placed.
class TextTool : public PointTool {
 public:
  std::string GetName() const override { return "TextTool"; }
  bool HitTest(int x, int y) const override { return m_rcText.PtInRect(CPoint(x, y)); }
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;
  void SetText(const std::string& text) override { m_strText = text; }

  std::string m_strText = "qdx";
  CRect m_rcText;

 protected:
  void ReadOwn(CBuffer& buffer) override;
  void WriteOwn(CBuffer& buffer) const override;
};

// A rise (up) or fall (down) arrow at point 2 in the scheme's rise and fall colours.
class ArrowTool : public PointTool {
 public:
  explicit ArrowTool(std::uint32_t direction) : m_nDirection(direction) {}
  std::string GetName() const override { return m_nDirection == 1 ? "FallTool" : "RiseTool"; }
  bool HitTest(int x, int y) const override;
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;

  std::uint32_t m_nDirection;  // 0 rise, 1 fall

 protected:
  void ReadOwn(CBuffer& buffer) override;
  void WriteOwn(CBuffer& buffer) const override;
  int MarkWidth() const;
};

// The parallel line: a copy of the last drawn line whose middle follows point 2. The chart
// keeps the copy when the tool is placed; the tool itself is never stored.
class ParallelLineTool : public PointTool {
 public:
  void Draw(CDC* dc, CPen* solid, CPen* dotted, bool labels, bool rubber) override;
  // Point 2 moved: the copy's middle follows it.
  void PixelToData(int which) override;
  bool HoldLine(std::unique_ptr<CDrawTool> line) override;
  std::unique_ptr<CDrawTool> TakeHeldLine() override { return std::move(m_pCopy); }

  std::unique_ptr<BoxTool> m_pCopy;
  CPoint m_ptCopy1;  // the copy's points when it was made
  CPoint m_ptCopy2;
};
