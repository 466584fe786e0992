// The drawn tools of a chart: their classes, their file per stock and period, the hit test, the
// cursor shapes and the regression band.
#include <algorithm>
#include <map>

#include "charts/pic/BlockPic.h"
#include "charts/pic/ChartCursors.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/BinaryUtil.h"
#include "core/streams/Buffer.h"
#include "platform/ui/Wnd.h"

namespace {

// Creates drawn tools by class name from a registry of factories, and loads, saves, paints and
// hit-tests the tools a chart owns. The class name written before each tool's record is the key
// that finds its factory on reading, so a class has to be registered before a file that uses it is
// loaded. m_toolMover holds a bare pointer to the tool in hand, so removing tools resets it too. A
// separate routine fits a regression line to closes and measures how far the bars stray from it.
constexpr const char* kToolFileTag = "Stock_DrawTool";

std::map<std::string, DrawToolFactory>& ToolFactories() {
  // Built on the first call, so a registration made during the static initialisation of another
  // source file already finds the map ready.
  static std::map<std::string, DrawToolFactory> factories;
  return factories;
}

}  // namespace

// Registering a name again replaces its factory.
void RegisterDrawTool(const std::string& name, DrawToolFactory factory) { ToolFactories()[name] = std::move(factory); }

void UnregisterDrawTool(const std::string& name) { ToolFactories().erase(name); }

std::unique_ptr<CDrawTool> CreateDrawTool(const std::string& name) {
  const auto it = ToolFactories().find(name);
  return it != ToolFactories().end() && it->second ? it->second() : nullptr;
}

// Copies through the tool's own Write and Read, so a subclass needs no clone method. Owner and
// pane are then set by hand. Null when the class is not registered.
std::unique_ptr<CDrawTool> CopyDrawTool(const CDrawTool& tool) {
  auto copy = CreateDrawTool(tool.GetName());
  if (copy == nullptr) return nullptr;
  CBuffer record;
  tool.Write(record);
  copy->Read(record);
  copy->m_pOwner = tool.m_pOwner;
  copy->m_strPaneName = tool.m_strPaneName;
  copy->m_nPaneIndex = tool.m_nPaneIndex;
  return copy;
}

const char* ToolClassOfCommand(int command) {
  static const char* const kClasses[] = {
      "SZTool",      "GanTool",      "LineTool",    "QSLineTool",   "PointTool",      "GoldLineTool",  "BDLineTool",
      "BFBLineTool", "XXHGLineTool", "HGDLineTool", "HGSXLineTool", "PeriodLineTool", "F_PerLineTool", "TextTool",
      "BoxTool",     "ArcTool",      "F_ArcTool",   "RiseTool",     "FallTool"};
  // The table follows the order of the command numbers: 34954 - 34952 = 2 gives "LineTool". Its 19
  // names fill 34952 to 34970, so a new name needs a wider range as well.
  if (command < 34952 || command > 34970) return "";
  return kClasses[command - 34952];
}

void SetChartCursor(int cursor) {
  UINT shape = IDC_ARROW;
  switch (cursor) {
    case kCursorPan: shape = IDC_HAND; break;
    case kCursorDraw: shape = IDC_CROSS; break;
    case kCursorEndPoint: shape = IDC_SIZENWSE; break;
    case kCursorMove: shape = IDC_SIZEALL; break;
    case kCursorTimeAxis: shape = IDC_SIZEWE; break;
    default: break;
  }
  SetCursor(LoadStandardCursor(shape));
}

std::string CBlockPic::GetToolFilePath() const {
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  if (goods == nullptr) return {};
  // Kind and sub-period make one key: kind 2 with sub-period 5 gives 2005.
  const auto n = static_cast<std::int16_t>(m_nKind * 1000 + m_nSubPeriod);
  return goods->GetToolFilePath(n);
}

void ReadDrawTools(CBuffer& buffer, std::vector<std::unique_ptr<CDrawTool>>& tools, CBlockPic* owner) {
  try {
    std::string tag;
    buffer.ReadString(tag);
    if (tag != kToolFileTag) return;
    const std::uint16_t count = buffer.ReadShort();
    for (int i = 0; i < count; ++i) {
      std::string name;
      buffer.ReadString(name);
      std::unique_ptr<CDrawTool> tool = CreateDrawTool(name);
      // Records carry no length, so an unknown class cannot be skipped; reading stops and the
      // tools before it stay.
      if (tool == nullptr) return;
      tool->m_pOwner = owner;
      tool->Read(buffer);
      // Added only after a complete read; a record cut short is dropped with its exception.
      tools.push_back(std::move(tool));
    }
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
  }
}

void CBlockPic::LoadDrawTools() {
  // Emptied before the path is checked, so a stock without a path does not keep the previous
  // stock's tools.
  DeleteAllTools();
  const std::string path = GetToolFilePath();
  if (path.empty()) return;
  CBuffer buffer;
  buffer.LoadFile(path);
  if (buffer.GetSize() > 0) ReadDrawTools(buffer, m_arrTools, this);
}

// An empty list is written too, with count 0, so deleted tools do not come back on the next load.
void CBlockPic::SaveDrawTools() {
  const std::string path = GetToolFilePath();
  if (path.empty()) return;
  CBuffer buffer;
  buffer.WriteString(kToolFileTag);
  buffer.WriteShort(static_cast<std::uint16_t>(m_arrTools.size()));
  for (const auto& tool : m_arrTools) {
    buffer.WriteString(tool->GetName());
    tool->Write(buffer);
  }
  EnsureParentFolder(path);
  buffer.SaveFile(path);
}

void CBlockPic::DeleteAllTools() {
  // Reset first, while the tool it points to still exists.
  m_toolMover = CToolMover{};
  m_arrTools.clear();
}

void CBlockPic::RemoveTool(CDrawTool* tool) {
  if (m_toolMover.tool == tool) m_toolMover = CToolMover{};
  std::erase_if(m_arrTools, [tool](const auto& t) { return t.get() == tool; });
}

std::pair<CDrawTool*, int> CBlockPic::HitTestTools(int x, int y) const {
  // Walks backwards because painting goes forwards: where tools overlap, the one painted last is
  // on top and is hit first.
  for (auto it = m_arrTools.rbegin(); it != m_arrTools.rend(); ++it) {
    const int part = (*it)->HitPart(x, y);
    if (part > 0) return {it->get(), part};
  }
  return {nullptr, 0};
}

void CBlockPic::DrawToolsOfPane(CDC* dc, const std::string& paneName, int paneIndex) {
  for (const auto& tool : m_arrTools)
    if (tool->m_strPaneName == paneName) {
      // Tools belong to a pane by name; the index is refreshed at each paint.
      tool->m_nPaneIndex = paneIndex;
      tool->Paint(dc, 0);
    }
  // The marks come after the loop so that no tool of the pane covers them.
  if (m_toolMover.tool != nullptr && m_toolMover.tool->m_strPaneName == paneName) m_toolMover.tool->DrawMarks(dc);
}

int CBlockPic::GetToolCursor(int x, int y, int mode) const {
  const int idle = m_bPanMode ? kCursorPan : kCursorArrow;
  if (m_toolMover.tool == nullptr && mode != 34951) {
    if (mode == 2) return kCursorTimeAxis;
    if (mode == 34950 || (mode >= 34952 && mode <= 34971)) return kCursorDraw;
    return idle;
  }
  // A part already held wins over the hit test, so the cursor keeps its shape when the mouse runs
  // ahead of the tool.
  const int part = m_toolMover.part > 0 ? m_toolMover.part : HitTestTools(x, y).second;
  if (part == 1 || part == 2) return kCursorEndPoint;
  return part > 0 ? kCursorMove : idle;
}

// upper and lower are signed offsets from the line, not prices. Returns false, with the outputs
// untouched, unless a to b is an ordered range inside the valid bars.
bool CBlockPic::GetRegressionBand(int a, int b, double& start, double& end, double& upper, double& lower) const {
  if (!m_pBars || a < m_nFirstValid || b >= m_nEndValid || a > b) return false;
  std::vector<double> closes;
  closes.reserve(static_cast<std::size_t>(b - a + 1));
  for (int i = a; i <= b; ++i) closes.push_back(GetBarClose(i));
  LinearRegressionEnds(closes.data(), static_cast<int>(closes.size()), start, end);
  upper = GetBarHigh(a) - start;
  lower = GetBarLow(a) - start;
  for (int i = a + 1; i <= b; ++i) {
    // With a = 0, b = 4, start 10 and end 12, bar 2 has c = 11, and a high of 11.8 offers 0.8 to
    // upper. For a == b the loop does not run, so there is no division by zero.
    const double c = start + (end - start) * (i - a) / (b - a);
    upper = std::max(upper, GetBarHigh(i) - c);
    lower = std::min(lower, GetBarLow(i) - c);
  }
  return true;
}
