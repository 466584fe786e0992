// The drawn tools of the chart: their file, hit test, cursors, the regression band, drawing with
// the mouse and snapping the mouse to the bar's prices.
#include <filesystem>

#include "charts/pic/ChartCursors.h"
#include "core/streams/Buffer.h"
#include "platform/base/VirtualKeys.h"
#include "tests/charts/ChartInteractionFixture.h"
#include "charts/tools/MarkTools.h"
#include "charts/tools/PeriodTools.h"
#include "charts/tools/ToolCatalogue.h"

namespace quotarium::test {
namespace {

// Exercises the drawn tools from their file format up to mouse and keyboard handling. Tool classes
// are registered in SetUp because loading creates each tool from the class name in the file. One
// group of tests writes files byte by byte and loads them; the other sends button, move and key
// events to a chart and looks at the tools, the file and the cursor that result. The tool file's
// path follows from the stock, the kind and the sub-period, so charts that agree in these share
// one file.
class ChartTools : public ChartInteractionTest {
 protected:
  void SetUp() override {
    ChartInteractionTest::SetUp();
    RegisterChartDrawTools();
  }
};

// A tool file written out by hand: the tag, the count, then per tool its class name, the base
// record (version, pane name, two times, two values, colour) and the own fields of its class.
struct HandFile {
  std::string bytes;
  std::vector<std::size_t> ends;  // where each tool's record ends

  // Low byte first, independent of the host. F64 below copies the host's own bytes and so gives
  // the same order only on a little-endian machine.
  void U16(int v) { bytes += static_cast<char>(v & 0xff), bytes += static_cast<char>((v >> 8) & 0xff); }
  void U32(std::uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes += static_cast<char>((v >> (8 * k)) & 0xff);
  }
  void F64(double v) { bytes.append(reinterpret_cast<const char*>(&v), 8); }
  // The length is in bytes, not characters, and no terminator follows; an empty string is just two
  // zero bytes.
  void Str(const std::string& s) { U16(static_cast<int>(s.size())), bytes += s; }
  // Times are yyyymmdd dates. With an empty pane name the part after the class name takes 32
  // bytes, so a LineTool record, which has no fields of its own, is 42 bytes long.
  void Base(const char* name, const char* pane, std::uint32_t t1, std::uint32_t t2, double v1, double v2) {
    Str(name);
    U16(1), Str(pane), U32(t1), U32(t2), F64(v1), F64(v2), U32(0x0000ffff);
  }
};

// Covers one tool without own fields and three whose own part is a 16-bit number, a string and a
// 32-bit number. The tag and the count take 18 bytes, so the first record ends at byte 60.
HandFile FourTools() {
  HandFile f;
  f.Str("Stock_DrawTool");
  f.U16(4);
  f.Base("LineTool", "", 20200111, 20200131, 11.0, 13.0);
  f.ends.push_back(f.bytes.size());
  f.Base("PeriodLineTool", "VOL", 20200105, 20200105, 1000, 1000);
  // The period is signed in 16 bits: -7 becomes 0xFFF9 and is written as F9 FF.
  f.U16(1), f.U16(static_cast<std::uint16_t>(-7));
  f.ends.push_back(f.bytes.size());
  f.Base("TextTool", "", 20200120, 20200120, 12.5, 12.5);
  f.U16(1), f.Str("\xd7\xa2");  // 注 in GBK
  f.ends.push_back(f.bytes.size());
  f.Base("FallTool", "", 20200130, 20200130, 13.1, 13.1);
  f.U16(1), f.U32(1);
  f.ends.push_back(f.bytes.size());
  return f;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // Binary mode keeps bytes that look like line ends unchanged. Opening for writing also empties
  // an older file, which matters when a shorter version replaces a longer one.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

TEST_F(ChartTools, ToolFilesAreNamedByKindAndSignedSubPeriod) {
  AddGoods(600000);
  CBlockPic chart;
  chart.m_nKind = kChartMinuteBars;
  chart.m_nSubPeriod = 5;
  EXPECT_TRUE(chart.GetToolFilePath().ends_with("600000.tl3005")) << chart.GetToolFilePath();
  chart.m_nKind = kChartDayBars;
  chart.m_nSubPeriod = -1;
  // 3999 is 4000 - 1: the sub-period enters the number with its sign and is neither dropped nor
  // made positive.
  EXPECT_TRUE(chart.GetToolFilePath().ends_with("600000.tl3999")) << chart.GetToolFilePath();
  chart.m_nStockId = 600999;
  // No goods were added under this id, and without a stock record there is no path at all.
  EXPECT_EQ(chart.GetToolFilePath(), "");
}

TEST_F(ChartTools, TheFactoryKnowsTheEighteenStoredClassesOnly) {
  for (const char* name : {"SZTool", "GanTool", "LineTool", "QSLineTool", "GoldLineTool", "BDLineTool", "BFBLineTool",
                           "XXHGLineTool", "HGDLineTool", "HGSXLineTool", "PeriodLineTool", "F_PerLineTool", "TextTool",
                           "BoxTool", "ArcTool", "F_ArcTool", "RiseTool", "FallTool"}) {
    const auto tool = CreateDrawTool(name);
    ASSERT_NE(tool, nullptr) << name;
    // The name that creates a tool must also be the one it reports, or a saved file would not load
    // back as the same tools.
    EXPECT_EQ(tool->GetName(), name);
  }
  EXPECT_EQ(CreateDrawTool("PointTool"), nullptr);
  EXPECT_EQ(CreateDrawTool("Nothing"), nullptr);
}

TEST_F(ChartTools, AToolFileIsReadAsWrittenAndACutFileKeepsTheToolsBeforeTheCut) {
  AddGoods(600000);
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_nSubPeriod = 1;
  const HandFile file = FourTools();
  const std::string path = chart.GetToolFilePath();
  WriteFile(path, file.bytes);
  chart.LoadDrawTools();
  ASSERT_EQ(chart.m_arrTools.size(), 4u);
  // A LineTool is held as a BoxTool object, so its class name and not its C++ type tells it from
  // other tools.
  const auto* line = dynamic_cast<const BoxTool*>(chart.m_arrTools[0].get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->m_nTime2, 20200131u);
  EXPECT_EQ(line->m_dValue2, 13.0);
  EXPECT_EQ(line->m_crColor, 0x0000ffffu);
  EXPECT_EQ(line->m_pOwner, &chart);
  // The file carries the pane's name but no index, and loading leaves the index at -1. The owner
  // is not in the file either; loading sets it.
  EXPECT_EQ(line->m_nPaneIndex, -1);
  const auto* period = dynamic_cast<const PeriodLineTool*>(chart.m_arrTools[1].get());
  ASSERT_NE(period, nullptr);
  EXPECT_EQ(period->m_strPaneName, "VOL");
  EXPECT_EQ(period->m_nPeriod, -7);
  // The GBK bytes of the file arrive as UTF-8 in memory. Saving has to turn them back, or the byte
  // comparison below would fail.
  EXPECT_EQ(dynamic_cast<const TextTool&>(*chart.m_arrTools[2]).m_strText, "注");
  EXPECT_EQ(dynamic_cast<const ArrowTool&>(*chart.m_arrTools[3]).m_nDirection, 1u);

  chart.SaveDrawTools();
  CBuffer saved;
  saved.LoadFile(path);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.GetData()), saved.GetSize()), file.bytes);

  // Tries every length short of the whole file, beginning with an empty one. A tool counts only if
  // its record ends at or before the cut: 59 bytes give none and 60 give one. The same chart is
  // loaded each time, so a load must replace the tools it held.
  for (std::size_t cut = 0; cut < file.bytes.size(); ++cut) {
    WriteFile(path, file.bytes.substr(0, cut));
    chart.LoadDrawTools();
    const auto whole = static_cast<std::size_t>(
        std::count_if(file.ends.begin(), file.ends.end(), [&](std::size_t e) { return e <= cut; }));
    EXPECT_EQ(chart.m_arrTools.size(), whole) << cut;
  }

  std::string unknown = file.bytes;
  // The replacement has the same 14 characters, so the length prefix still fits and only the name
  // is unknown. Where that record ends cannot be told, so reading stops and the two sound tools
  // after it are lost too.
  unknown.replace(unknown.find("PeriodLineTool"), 14, "PeriodLineToo_");
  WriteFile(path, unknown);
  chart.LoadDrawTools();
  EXPECT_EQ(chart.m_arrTools.size(), 1u);
  std::string foreign = file.bytes;
  // The first two bytes are the tag's length, so index 2 is its first letter.
  foreign[2] = 'X';
  WriteFile(path, foreign);
  chart.LoadDrawTools();
  EXPECT_TRUE(chart.m_arrTools.empty());
}

TEST_F(ChartTools, TheLastDrawnToolWinsTheHitAndPicksTheCursor) {
  CBlockPic chart;
  auto first = std::make_unique<BoxTool>(), second = std::make_unique<BoxTool>();
  // The two boxes meet at (50, 50), the current point of the first and the start of the second. A
  // probe near there can reach both, and the result 1 for the second tool means its start point.
  first->m_ptStart = CPoint(10, 10), first->m_ptCurrent = CPoint(50, 50);
  second->m_ptStart = CPoint(50, 50), second->m_ptCurrent = CPoint(90, 10);
  CDrawTool* top = second.get();
  chart.m_arrTools.push_back(std::move(first));
  chart.m_arrTools.push_back(std::move(second));
  EXPECT_EQ(chart.HitTestTools(51, 49), std::make_pair(top, 1));
  EXPECT_EQ(chart.HitTestTools(30, 11).second, 3);
  // The inside of a box is no hit; only its outline and end points are.
  EXPECT_EQ(chart.HitTestTools(30, 30), std::make_pair(static_cast<CDrawTool*>(nullptr), 0));

  // The probe (300, 300) lies away from both tools, so here the command alone decides the cursor.
  // On a tool, an end point and an edge give different ones.
  EXPECT_EQ(chart.GetToolCursor(300, 300, 1), kCursorArrow);
  EXPECT_EQ(chart.GetToolCursor(300, 300, 2), kCursorTimeAxis);
  EXPECT_EQ(chart.GetToolCursor(300, 300, 34955), kCursorDraw);
  EXPECT_EQ(chart.GetToolCursor(50, 50, 34951), kCursorEndPoint);
  EXPECT_EQ(chart.GetToolCursor(30, 10, 34951), kCursorMove);
  chart.m_bPanMode = 1;
  EXPECT_EQ(chart.GetToolCursor(300, 300, 34951), kCursorPan);
}

TEST_F(ChartTools, RegressionBandFitsTheClosesAndSpansHighsAndLows) {
  CBlockPic chart;
  MakeDayChart(chart, 50, 50);
  double start = 0, end = 0, upper = 0, lower = 0;
  ASSERT_TRUE(chart.GetRegressionBand(10, 20, start, end, upper, lower));
  // The closes rise by an even 0.1 a bar, so the fitted line runs through them exactly, from 11.05
  // to 12.05 over ten bars. Upper and lower are distances from that line, hence the negative lower
  // value.
  EXPECT_NEAR(start, 11.05, 1e-9);
  EXPECT_NEAR(end, 12.05, 1e-9);
  EXPECT_NEAR(upper, 0.3, 1e-9);
  EXPECT_NEAR(lower, -0.35, 1e-9);
  // A single bar is allowed although it gives no slope; the band then starts from that bar alone.
  ASSERT_TRUE(chart.GetRegressionBand(7, 7, start, end, upper, lower));
  EXPECT_NEAR(upper, chart.GetBarHigh(7) - start, 1e-9);
  // Refused because bar 50 lies past the last one, 49. Below, a start before the first valid bar
  // is refused likewise.
  EXPECT_FALSE(chart.GetRegressionBand(40, 50, start, end, upper, lower));
  chart.m_nFirstValid = 5;
  EXPECT_FALSE(chart.GetRegressionBand(4, 10, start, end, upper, lower));
}

// A day chart with drawing switched on and a stock record behind it, so that finished tools really
// get written to a file. The tests pass through the chart's own mouse handlers, and each drawing
// needs m_nToolCmd set first.
class ChartToolDrawing : public ChartInteractionTest {
 protected:
  void SetUp() override {
    ChartInteractionTest::SetUp();
    RegisterChartDrawTools();
    AddGoods(600000);
    MakeDayChart(chart, 100, 100);
    chart.m_bDrawTools = 1;
  }
  // Offsets count from the main pane's plot corner, so the points stay inside the pane when the
  // layout changes.
  CPoint InPlot(int dx, int dy) const {
    const CRect& rc = chart.GetPane(0)->m_rcPlot;
    return CPoint(rc.left + dx, rc.top + dy);
  }
  CBlockPic chart;
};

TEST_F(ChartToolDrawing, ALineIsKeptOnlyWhenLongerThanFivePixels) {
  chart.m_nToolCmd = 34954;
  const CPoint a = InPlot(20, 20);
  chart.OnLButtonDown(0, a.x, a.y);
  chart.OnMouseMove(0, a.x, a.y + 4);
  chart.OnLButtonUp(0, a.x, a.y + 4);
  EXPECT_TRUE(chart.m_arrTools.empty());
  // Releasing the button puts the command back, even when the line was too short to keep. Every
  // further drawing must therefore set it again.
  EXPECT_EQ(chart.m_nToolCmd, 34951);

  chart.m_nToolCmd = 34954;
  chart.OnLButtonDown(0, a.x, a.y);
  // No move comes before the release, so the button-up itself has to take the end point. The line
  // is 50 pixels long, from sides of 40 and 30.
  chart.OnLButtonUp(0, a.x + 40, a.y + 30);
  ASSERT_EQ(chart.m_arrTools.size(), 1u);
  // A finished tool is selected at once, which is what lets a following Delete key act on it.
  EXPECT_EQ(chart.m_toolMover.tool, chart.m_arrTools[0].get());
  EXPECT_TRUE(std::filesystem::exists(chart.GetToolFilePath()));
  EXPECT_FALSE(g_bMouseCapture);
}

TEST_F(ChartToolDrawing, AParallelLineNeedsALineDrawnLastAndCopiesItOntoItsPane) {
  chart.m_nToolCmd = 34956;
  const CPoint a = InPlot(20, 20);
  chart.OnLButtonDown(0, a.x, a.y);
  EXPECT_EQ(chart.m_pDrag, nullptr);
  chart.OnLButtonUp(0, a.x + 40, a.y);
  EXPECT_TRUE(chart.m_arrTools.empty());

  // A line on the volume pane, then its parallel dragged with its middle 30 pixels lower.
  const CRect volume = chart.GetPaneRect(1, "");
  chart.m_nToolCmd = 34954;
  const CPoint from(volume.left + 20, volume.top + 10), to(volume.left + 80, volume.top + 30);
  chart.OnLButtonDown(0, from.x, from.y);
  chart.OnLButtonUp(0, to.x, to.y);
  ASSERT_EQ(chart.m_arrTools.size(), 1u);
  // Refers to the tool and not to its slot in the vector, so it stays good when the copy is
  // appended.
  const auto& line = dynamic_cast<const BoxTool&>(*chart.m_arrTools[0]);
  chart.m_nToolCmd = 34956;
  chart.OnLButtonDown(0, from.x, from.y + 5);
  ASSERT_NE(chart.m_pDrag, nullptr);
  // The parallel hangs on the mouse by its middle, so moving 30 pixels below the original's middle
  // shifts the whole copy down by that much.
  const CPoint middle((line.m_ptStart.x + line.m_ptCurrent.x) / 2, (line.m_ptStart.y + line.m_ptCurrent.y) / 2);
  chart.OnMouseMove(0, middle.x, middle.y + 30);
  chart.OnLButtonUp(0, middle.x, middle.y + 30);
  ASSERT_EQ(chart.m_arrTools.size(), 2u);
  const auto& copy = dynamic_cast<const BoxTool&>(*chart.m_arrTools[1]);
  EXPECT_EQ(copy.GetName(), "LineTool");
  EXPECT_EQ(copy.m_strPaneName, line.m_strPaneName);
  // The same bars apart, its middle on the bar of point 2 (a bar's rounding either way).
  EXPECT_EQ(copy.m_nTime2 - copy.m_nTime1, line.m_nTime2 - line.m_nTime1);
  // Times are unsigned; without the casts a copy that starts one bar earlier would wrap to a huge
  // difference.
  EXPECT_LE(std::abs(static_cast<int>(copy.m_nTime1) - static_cast<int>(line.m_nTime1)), 1);
  EXPECT_LT(copy.m_dValue1, line.m_dValue1);
}

TEST_F(ChartToolDrawing, TheTextToolAsksItsTextAtItsPointAndIsKeptOnlyOnOk) {
  const CPoint a = InPlot(20, 20);
  // Refusal comes first: it must leave the list empty for the accepted text to be the only tool
  // afterwards.
  for (bool ok : {false, true}) {
    host.answer = ok;
    chart.m_nToolCmd = 34965;
    chart.OnLButtonDown(0, a.x, a.y);
    chart.OnMouseMove(0, a.x + 30, a.y + 20);
    chart.OnLButtonUp(0, a.x + 30, a.y + 20);
    // The end point snaps to a bar, so x may be off the mouse position by up to a bar's width.
    EXPECT_LE(std::abs(host.textAskedAt.x - (a.x + 30)), chart.GetBarWidth());
    ASSERT_EQ(chart.m_arrTools.size(), ok ? 1u : 0u);
  }
  EXPECT_EQ(host.textAskedAt, chart.m_arrTools[0]->m_ptCurrent);
  EXPECT_EQ(dynamic_cast<const TextTool&>(*chart.m_arrTools[0]).m_strText, "注");
}

TEST_F(ChartToolDrawing, DeleteRemovesTheSelectedToolAndSavesTheRest) {
  chart.m_nToolCmd = 34954;
  const CPoint a = InPlot(20, 20);
  for (int k = 0; k < 2; ++k) {
    chart.m_nToolCmd = 34954;
    chart.OnLButtonDown(0, a.x, a.y + 40 * k);
    chart.OnLButtonUp(0, a.x + 40, a.y + 40 * k);
  }
  ASSERT_EQ(chart.m_arrTools.size(), 2u);
  chart.OnKeyDown(VK_DELETE);
  ASSERT_EQ(chart.m_arrTools.size(), 1u);
  // A second chart with the same kind and sub-period resolves to the same file, so its count shows
  // what was saved and not what the first chart holds in memory.
  CBlockPic again;
  again.m_nKind = kChartDayBars;
  again.m_nSubPeriod = 1;
  again.LoadDrawTools();
  EXPECT_EQ(again.m_arrTools.size(), 1u);
}

TEST_F(ChartToolDrawing, UpSnapsTheMouseToTheCloseThenTheOpen) {
  // A real window is needed here: the keys move the system cursor, whose screen position must
  // convert to and from the chart's coordinates.
  ASSERT_TRUE(chart.Create(nullptr));
  chart.MoveWindow(0, 0, 600, 400);
  chart.SetClientRect(CRect(0, 0, 600, 400));
  chart.RecalcLayout();
  chart.UpdateRanges();
  chart.m_nToolCmd = 34954;
  const CChartPane* main = chart.GetPane(0);
  // A falling bar: open 0.1 above the close.
  const int bar = chart.m_nFirstShown + 40;
  CKLineBar falling;
  std::memcpy(&falling, chart.GetBars() + bar * sizeof falling, sizeof falling);
  // Only the record changes; the ranges were computed before and are not renewed, so the pixel
  // positions below use one fixed scale.
  falling.open = falling.close + 0.1;
  std::memcpy(const_cast<std::uint8_t*>(chart.GetBars()) + bar * sizeof falling, &falling, sizeof falling);
  const int x = chart.BarToX(bar);
  const int closeY = main->ValueToY(chart.GetBarClose(bar), true), openY = main->ValueToY(chart.GetBarOpen(bar), true);
  const int highY = main->ValueToY(chart.GetBarHigh(bar), true);
  // The three prices must lie more than 2 pixels apart, or one key press could not be told from
  // the next.
  ASSERT_GT(closeY - openY, 2);
  ASSERT_GT(openY - highY, 2);
  // Starts 3 pixels below the close and 1 beside the bar, so the first Up has to correct both
  // directions.
  CPoint screen(x + 1, closeY + 3);
  chart.ClientToScreen(&screen);
  SetCursorPos(screen.x, screen.y);

  const auto mouseY = [&] {
    CPoint p;
    GetCursorPos(&p);
    chart.ScreenToClient(&p);
    return p;
  };
  ASSERT_TRUE(chart.OnKeyDown(VK_UP));
  EXPECT_EQ(mouseY(), CPoint(x, closeY));
  chart.OnKeyDown(VK_UP);
  EXPECT_EQ(mouseY(), CPoint(x, openY));
  chart.OnKeyDown(VK_UP);
  // The third press reached the high; this fourth one must stay there because no price lies above
  // it.
  chart.OnKeyDown(VK_UP);
  EXPECT_EQ(mouseY().y, highY);
  chart.OnKeyDown(VK_DOWN);
  EXPECT_EQ(mouseY().y, openY);
  chart.DestroyWindow();
}

}  // namespace
}  // namespace quotarium::test
