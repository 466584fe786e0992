#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

class CBlockPic;
class CBuffer;
class CDC;

// A mouse drag on the chart: where it started and where it is, the pane it started in, and the
// shown window and pane offset at its start.
class CChartDrag {
 public:
  virtual ~CChartDrag() = default;
  virtual void BeginDrag(int x, int y) { m_ptStart = m_ptCurrent = CPoint(x, y); }
  virtual void DragTo(int x, int y) { m_ptCurrent = CPoint(x, y); }
  virtual void EndDrag() {}
  // The rectangle spanned by the drag, normalised.
  CRect GetRect() const {
    CRect rc(m_ptStart.x, m_ptStart.y, m_ptCurrent.x, m_ptCurrent.y);
    rc.NormalizeRect();
    return rc;
  }

  CBlockPic* m_pOwner = nullptr;
  std::string m_strPaneName;
  int m_nPaneIndex = 0;
  CPoint m_ptStart;
  CPoint m_ptCurrent;
  int m_nFirstShown = 0;
  double m_dPaneOffset = 0;
};

// A drawn tool: its anchors live in its own record; the chart keeps the list and its file.
class CDrawTool : public CChartDrag {
 public:
  // The class name, the key of CreateDrawTool.
  virtual std::string GetName() const = 0;
  // The tool's own record; a short read throws the buffer's error.
  virtual void Read(CBuffer& buffer) = 0;
  virtual void Write(CBuffer& buffer) const = 0;
  virtual void Paint(CDC*, int /*flag*/) {}
  virtual void DrawMarks(CDC*) {}
  // 1, 2 ... for a point within 3 pixels of one of its points, 0 elsewhere.
  virtual int HitPart(int /*x*/, int /*y*/) const { return 0; }
  // Large enough to keep when drawn (more than 5 pixels).
  virtual bool IsBigEnough() const {
    const CRect rc = GetRect();
    return rc.Width() > 5 || rc.Height() > 5;
  }
  // Moving a drawn tool by one of its parts.
  virtual void BeginMove(int part, int x, int y) {
    m_nMovePart = part;
    BeginDrag(x, y);
  }
  virtual void MoveTo(int x, int y) { DragTo(x, y); }
  virtual void EndMove() { EndDrag(); }
  // The parallel-line tool holds a copy of the line it runs beside; others hold nothing.
  virtual bool HoldLine(std::unique_ptr<CDrawTool>) { return false; }
  virtual std::unique_ptr<CDrawTool> TakeHeldLine() { return nullptr; }
  // The text of the text tool, asked when it is drawn.
  virtual void SetText(const std::string&) {}

  int m_nMovePart = 0;
};

using DrawToolFactory = std::function<std::unique_ptr<CDrawTool>()>;
// Enters a tool class under its name (the tools register themselves; tests register theirs).
void RegisterDrawTool(const std::string& name, DrawToolFactory factory);
void UnregisterDrawTool(const std::string& name);
// A new tool of the class, or null for an unknown name.
std::unique_ptr<CDrawTool> CreateDrawTool(const std::string& name);
// A copy made through the tool's record; null when its class is not registered.
std::unique_ptr<CDrawTool> CopyDrawTool(const CDrawTool& tool);

// Moves the selected drawn tool.
struct CToolMover {
  CDrawTool* tool = nullptr;  // the selected tool
  int part = 0;               // the part hit
  bool moving = false;
  int moves = 0;
};

// Reads a tool file ("Stock_DrawTool", a u16 count, per tool its class name and record) onto
// tools: a foreign tag reads nothing; a short record or an unknown class ends the read with the
// tools read before it.
void ReadDrawTools(CBuffer& buffer, std::vector<std::unique_ptr<CDrawTool>>& tools, CBlockPic* owner);

// Classes of the tool commands 34952 ... 34970 (empty outside).
const char* ToolClassOfCommand(int command);
