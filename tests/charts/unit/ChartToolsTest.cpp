// The drawn tools of the chart: their file, hit test, cursors, the regression band, drawing with
// the mouse and snapping the mouse to the bar's prices.
#include <filesystem>

#include "charts/ChartCursors.h"
#include "core/streams/Buffer.h"
#include "platform/base/VirtualKeys.h"
#include "tests/charts/ChartInteractionFixture.h"
#include "tests/charts/TestDrawTool.h"

namespace quotarium::test {
namespace {

using ChartTools = ChartInteractionTest;

// A tool file written out by hand: the tag, the count, then per tool its name and record.
std::string HandWrittenFile() {
  std::string f;
  const auto u16 = [&](int v) { f += static_cast<char>(v & 0xff), f += static_cast<char>(v >> 8); };
  const auto str = [&](const std::string& s) { u16(static_cast<int>(s.size())), f += s; };
  const auto i32 = [&](int v) {
    for (int k = 0; k < 4; ++k) f += static_cast<char>((static_cast<unsigned>(v) >> (8 * k)) & 0xff);
  };
  str("Stock_DrawTool");
  u16(3);
  str("LineTool");
  i32(10), i32(20), i32(110), i32(60);
  str("BoxTool");
  i32(5), i32(6), i32(7), i32(8);
  str("LineTool");
  i32(1), i32(2), i32(3), i32(4);
  return f;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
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
  EXPECT_TRUE(chart.GetToolFilePath().ends_with("600000.tl3999")) << chart.GetToolFilePath();
  chart.m_nStockId = 600999;
  EXPECT_EQ(chart.GetToolFilePath(), "");
}

TEST_F(ChartTools, AToolFileIsReadAsWrittenAndACutFileKeepsTheToolsBeforeTheCut) {
  TestToolsScope tools;
  AddGoods(600000);
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_nSubPeriod = 1;
  const std::string file = HandWrittenFile(), path = chart.GetToolFilePath();
  WriteFile(path, file);
  chart.LoadDrawTools();
  ASSERT_EQ(chart.m_arrTools.size(), 3u);
  EXPECT_EQ(chart.m_arrTools[1]->GetName(), "BoxTool");
  EXPECT_EQ(chart.m_arrTools[0]->m_ptCurrent, CPoint(110, 60));
  EXPECT_EQ(chart.m_arrTools[0]->m_pOwner, &chart);

  chart.SaveDrawTools();
  CBuffer saved;
  saved.LoadFile(path);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.GetData()), saved.GetSize()), file);

  // Each record ends at these offsets: 16 bytes of tag, 2 of count, then name and 16 bytes.
  const std::size_t ends[] = {18 + 10 + 16, 18 + 10 + 16 + 9 + 16, file.size()};
  for (std::size_t cut = 0; cut < file.size(); ++cut) {
    WriteFile(path, file.substr(0, cut));
    chart.LoadDrawTools();
    const auto whole = static_cast<std::size_t>(
        std::count_if(std::begin(ends), std::end(ends), [&](std::size_t e) { return e <= cut; }));
    EXPECT_EQ(chart.m_arrTools.size(), whole) << cut;
  }

  std::string unknown = file;
  unknown.replace(unknown.find("BoxTool"), 7, "ArcTool");
  WriteFile(path, unknown);
  chart.LoadDrawTools();
  EXPECT_EQ(chart.m_arrTools.size(), 1u);
  std::string foreign = file;
  foreign[2] = 'X';
  WriteFile(path, foreign);
  chart.LoadDrawTools();
  EXPECT_TRUE(chart.m_arrTools.empty());
}

TEST_F(ChartTools, TheLastDrawnToolWinsTheHitAndPicksTheCursor) {
  CBlockPic chart;
  auto first = std::make_unique<TestLineTool>(), second = std::make_unique<TestLineTool>();
  first->BeginDrag(10, 10), first->DragTo(50, 50);
  second->BeginDrag(50, 50), second->DragTo(90, 10);
  CDrawTool* top = second.get();
  chart.m_arrTools.push_back(std::move(first));
  chart.m_arrTools.push_back(std::move(second));
  EXPECT_EQ(chart.HitTestTools(51, 49), std::make_pair(top, 1));
  EXPECT_EQ(chart.HitTestTools(30, 30).second, 3);
  EXPECT_EQ(chart.HitTestTools(300, 300), std::make_pair(static_cast<CDrawTool*>(nullptr), 0));

  EXPECT_EQ(chart.GetToolCursor(300, 300, 1), kCursorArrow);
  EXPECT_EQ(chart.GetToolCursor(300, 300, 2), kCursorTimeAxis);
  EXPECT_EQ(chart.GetToolCursor(300, 300, 34955), kCursorDraw);
  EXPECT_EQ(chart.GetToolCursor(50, 50, 34951), kCursorEndPoint);
  EXPECT_EQ(chart.GetToolCursor(30, 30, 34951), kCursorMove);
  chart.m_bPanMode = 1;
  EXPECT_EQ(chart.GetToolCursor(300, 300, 34951), kCursorPan);
}

TEST_F(ChartTools, RegressionBandFitsTheClosesAndSpansHighsAndLows) {
  CBlockPic chart;
  MakeDayChart(chart, 50, 50);
  double start = 0, end = 0, upper = 0, lower = 0;
  ASSERT_TRUE(chart.GetRegressionBand(10, 20, start, end, upper, lower));
  EXPECT_NEAR(start, 11.05, 1e-9);
  EXPECT_NEAR(end, 12.05, 1e-9);
  EXPECT_NEAR(upper, 0.3, 1e-9);
  EXPECT_NEAR(lower, -0.35, 1e-9);
  ASSERT_TRUE(chart.GetRegressionBand(7, 7, start, end, upper, lower));
  EXPECT_NEAR(upper, chart.GetBarHigh(7) - start, 1e-9);
  EXPECT_FALSE(chart.GetRegressionBand(40, 50, start, end, upper, lower));
  chart.m_nFirstValid = 5;
  EXPECT_FALSE(chart.GetRegressionBand(4, 10, start, end, upper, lower));
}

class ChartToolDrawing : public ChartInteractionTest {
 protected:
  void SetUp() override {
    ChartInteractionTest::SetUp();
    AddGoods(600000);
    MakeDayChart(chart, 100, 100);
    chart.m_bDrawTools = 1;
  }
  CPoint InPlot(int dx, int dy) const {
    const CRect& rc = chart.GetPane(0)->m_rcPlot;
    return CPoint(rc.left + dx, rc.top + dy);
  }
  TestToolsScope tools;
  CBlockPic chart;
};

TEST_F(ChartToolDrawing, ALineIsKeptOnlyWhenLongerThanFivePixels) {
  chart.m_nToolCmd = 34954;
  const CPoint a = InPlot(20, 20);
  chart.OnLButtonDown(0, a.x, a.y);
  chart.OnMouseMove(0, a.x + 4, a.y + 3);
  chart.OnLButtonUp(0, a.x + 4, a.y + 3);
  EXPECT_TRUE(chart.m_arrTools.empty());
  EXPECT_EQ(chart.m_nToolCmd, 34951);

  chart.m_nToolCmd = 34954;
  chart.OnLButtonDown(0, a.x, a.y);
  chart.OnLButtonUp(0, a.x + 40, a.y + 30);
  ASSERT_EQ(chart.m_arrTools.size(), 1u);
  EXPECT_EQ(chart.m_toolMover.tool, chart.m_arrTools[0].get());
  EXPECT_TRUE(std::filesystem::exists(chart.GetToolFilePath()));
  EXPECT_FALSE(g_bMouseCapture);
}

TEST_F(ChartToolDrawing, AParallelLineNeedsALineDrawnLast) {
  chart.m_nToolCmd = 34956;
  const CPoint a = InPlot(20, 20);
  chart.OnLButtonDown(0, a.x, a.y);
  EXPECT_EQ(chart.m_pDrag, nullptr);
  chart.OnLButtonUp(0, a.x + 40, a.y);
  EXPECT_TRUE(chart.m_arrTools.empty());

  auto line = std::make_unique<TestLineTool>();
  line->BeginDrag(1, 2), line->DragTo(3, 4);
  chart.m_arrTools.push_back(std::move(line));
  chart.m_nToolCmd = 34956;
  chart.OnLButtonDown(0, a.x, a.y);
  ASSERT_NE(chart.m_pDrag, nullptr);
  chart.OnLButtonUp(0, a.x + 40, a.y);
  ASSERT_EQ(chart.m_arrTools.size(), 2u);
  EXPECT_EQ(chart.m_arrTools[1]->GetName(), "LineTool");
  EXPECT_EQ(chart.m_arrTools[1]->m_ptCurrent, CPoint(3, 4));
}

TEST_F(ChartToolDrawing, TheTextToolAsksItsTextAtTheDragsEndAndIsKeptOnlyOnOk) {
  const CPoint a = InPlot(20, 20);
  for (bool ok : {false, true}) {
    host.answer = ok;
    chart.m_nToolCmd = 34965;
    chart.OnLButtonDown(0, a.x, a.y);
    chart.OnMouseMove(0, a.x + 30, a.y + 20);
    chart.OnLButtonUp(0, a.x + 30, a.y + 20);
    EXPECT_EQ(host.textAskedAt, CPoint(a.x + 30, a.y + 20));
    ASSERT_EQ(chart.m_arrTools.size(), ok ? 1u : 0u);
  }
  EXPECT_EQ(static_cast<TestTextTool*>(chart.m_arrTools[0].get())->m_text, "注");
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
  CBlockPic again;
  again.m_nKind = kChartDayBars;
  again.m_nSubPeriod = 1;
  again.LoadDrawTools();
  EXPECT_EQ(again.m_arrTools.size(), 1u);
}

TEST_F(ChartToolDrawing, UpSnapsTheMouseToTheCloseThenTheOpen) {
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
  falling.open = falling.close + 0.1;
  std::memcpy(const_cast<std::uint8_t*>(chart.GetBars()) + bar * sizeof falling, &falling, sizeof falling);
  const int x = chart.BarToX(bar);
  const int closeY = main->ValueToY(chart.GetBarClose(bar), true), openY = main->ValueToY(chart.GetBarOpen(bar), true);
  const int highY = main->ValueToY(chart.GetBarHigh(bar), true);
  ASSERT_GT(closeY - openY, 2);
  ASSERT_GT(openY - highY, 2);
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
  chart.OnKeyDown(VK_UP);
  EXPECT_EQ(mouseY().y, highY);
  chart.OnKeyDown(VK_DOWN);
  EXPECT_EQ(mouseY().y, openY);
  chart.DestroyWindow();
}

}  // namespace
}  // namespace quotarium::test
