#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "charts/DrawTool.h"
#include "core/streams/Buffer.h"

namespace quotarium::test {

// A tool of two points (its record: the four i32 coordinates); part 1 and 2 are its points,
// part 3 the segment's middle.
class TestLineTool : public CDrawTool {
 public:
  explicit TestLineTool(std::string name = "LineTool") : m_name(std::move(name)) {}
  std::string GetName() const override { return m_name; }
  void Read(CBuffer& b) override {
    m_ptStart.x = static_cast<int>(b.ReadInt());
    m_ptStart.y = static_cast<int>(b.ReadInt());
    m_ptCurrent.x = static_cast<int>(b.ReadInt());
    m_ptCurrent.y = static_cast<int>(b.ReadInt());
  }
  void Write(CBuffer& b) const override {
    for (int v : {m_ptStart.x, m_ptStart.y, m_ptCurrent.x, m_ptCurrent.y}) b.WriteInt(static_cast<std::uint32_t>(v));
  }
  int HitPart(int x, int y) const override {
    const auto near = [&](CPoint p) { return std::abs(p.x - x) <= 3 && std::abs(p.y - y) <= 3; };
    if (near(m_ptStart)) return 1;
    if (near(m_ptCurrent)) return 2;
    return near(CPoint((m_ptStart.x + m_ptCurrent.x) / 2, (m_ptStart.y + m_ptCurrent.y) / 2)) ? 3 : 0;
  }

 private:
  std::string m_name;
};

// The parallel-line tool: it holds a copy of the line it follows and hands it on when drawn.
class TestPointTool : public TestLineTool {
 public:
  TestPointTool() : TestLineTool("PointTool") {}
  bool HoldLine(std::unique_ptr<CDrawTool> line) override {
    m_held = std::move(line);
    return true;
  }
  std::unique_ptr<CDrawTool> TakeHeldLine() override { return std::move(m_held); }

 private:
  std::unique_ptr<CDrawTool> m_held;
};

// The text tool: a line that keeps the text it was given.
class TestTextTool : public TestLineTool {
 public:
  TestTextTool() : TestLineTool("TextTool") {}
  void SetText(const std::string& text) override { m_text = text; }
  std::string m_text;
};

// Registers the test tools for one test.
class TestToolsScope {
 public:
  TestToolsScope() {
    RegisterDrawTool("LineTool", [] { return std::make_unique<TestLineTool>(); });
    RegisterDrawTool("BoxTool", [] { return std::make_unique<TestLineTool>("BoxTool"); });
    RegisterDrawTool("PointTool", [] { return std::make_unique<TestPointTool>(); });
    RegisterDrawTool("TextTool", [] { return std::make_unique<TestTextTool>(); });
  }
  ~TestToolsScope() {
    for (const char* name : {"LineTool", "BoxTool", "PointTool", "TextTool"}) UnregisterDrawTool(name);
  }
};

}  // namespace quotarium::test
