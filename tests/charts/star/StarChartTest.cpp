/*
 * Tests a scatter chart of board blocks, from a block's statistics through points, axis ranges and
 * painted dots to the events sent to the owning page. Blocks go into the shared board list first;
 * a stock id then selects the group whose blocks become points. Painting comes before mouse input,
 * because the tests aim at the rectangles painting leaves in m_arrHits. Fake views, a fake
 * settings dialog and a menu probe record what the chart hands out, and the last test covers saved
 * records, shortened ones included.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <vector>

#include "charts/paint/ChartPaintUtil.h"
#include "charts/star/BlockSectorChart.h"
#include "core/boards/BoardList.h"
#include "core/boards/BoardStore.h"
#include "core/streams/Buffer.h"
#include "core/streams/BufferNumbers.h"
#include "formula/IndInstance.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Dc.h"
#include "tests/charts/ChartPaintFixture.h"
#include "tests/panels/fakes/PanelFakes.h"

namespace quotarium::test {
namespace {

// A page view that may follow boards; what it was handed is kept.
class BoardPageView : public FakeOwnerView {
 public:
  // The return value steers the chart: after false it falls back to queuing its double-click
  // event, after true it queues nothing. A refused board is not recorded in shown.
  bool ShowBoardOnPage(const CBoard& board) override {
    if (!followsBoards) return false;
    shown.push_back(board.boardName);
    return true;
  }
  void SetModified() override { ++modified; }
  bool followsBoards = false;
  std::vector<std::string> shown;
  int modified = 0;
};

// The chart reaches its dialog through a global pointer, so this object registers itself for
// exactly its own lifetime. Creating one in the middle of a test is what turns the settings
// command on; without the destructor's reset the pointer would outlive the object.
class FakeStarEditor : public IStarChartSettingsEditor {
 public:
  FakeStarEditor() { SetStarChartSettingsEditor(this); }
  ~FakeStarEditor() override { SetStarChartSettingsEditor(nullptr); }
  // The answer is written into settings even when ok is false, so a cancelled edit also shows that
  // the chart drops what the dialog changed.
  bool Edit(CWnd*, CStarChartSettings& settings) override {
    seen = settings;
    settings = answer;
    return ok;
  }
  CStarChartSettings seen, answer;
  bool ok = true;
};

class CheckProbe : public CCmdUI {
 public:
  void Enable(BOOL on) override { enabled = on; }
  void SetCheck(int check) override { checked = check; }
  // Starts at -1, which counts as true, so an expectation of a disabled command passes only if the
  // chart really called Enable with FALSE.
  BOOL enabled = -1;
  int checked = -1;
};

class StarChart : public ChartPaintTest {
 protected:
  void SetUp() override {
    ChartPaintTest::SetUp();
    BoardList().Clear();
  }
  void TearDown() override { BoardList().Clear(); }

  // A block of the board list with its 5-day change (11) and 5-day turnover (13) in hundredths.
  static CBoard* Block(std::uint32_t id, const char* name, std::int64_t change5, std::int64_t turnover5) {
    auto board = std::make_unique<CBoard>(id, BoardClassForId(id));
    board->boardName = name;
    board->stats[11].SetValue(change5);
    board->stats[13].SetValue(turnover5);
    return BoardList().Add(std::move(board));
  }
  // The rectangles are set first because the layout is worked out from them. Call this after
  // SetStock, so that the ranges are computed from the points of the chosen group.
  void Lay(CBlockSectorChart& chart, int w = 500, int h = 300) {
    chart.m_rcDraw = chart.m_rcClient = CRect(0, 0, w, h);
    chart.RecalcLayout();
    chart.ComputeRanges();
  }
  // Needs m_rcDraw set, since it gives the image its size. Tests paint first and read dot
  // rectangles from m_arrHits afterwards. The black fill gives untouched pixels a known colour.
  QImage Paint(CBlockSectorChart& chart) {
    QImage image(chart.m_rcDraw.Width(), chart.m_rcDraw.Height(), QImage::Format_RGB32);
    image.fill(Qt::black);
    CDC dc;
    dc.AttachImage(&image);
    chart.OnDraw(&dc);
    return image;
  }
  // A chart of the industry group over three blocks, laid out.
  void MakeIndustries(CBlockSectorChart& chart) {
    // Three blocks fall in the industry group and 1001 in the concept group, so a chart that
    // ignored groups would show four points. Scaled, the changes are 3.5, -1.2 and 0.
    Block(2001, "银行", 350, 800);
    Block(2002, "煤炭", -120, 300);
    Block(2003, "电力", 0, 500);
    Block(1001, "芯片", 900, 900);
    chart.ResetContent();
    // A block's stock id is 2000000 plus its block id, so this selects block 2002 and with it the
    // industry group. A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(chart.SetStock(2002002, nullptr));
    chart.OnPageActivate();  // as the page does when it shows the chart
    Lay(chart);
  }
};

TEST_F(StarChart, PointsTakeTheirStatisticsScaled) {
  CBoard block(2001, "行业板块");
  // Statistic 10 is kept in hundredths, 350 giving 3.5, while 22 and 23 are divided by 100000000,
  // so 250000000 gives 2.5.
  block.stats[10].SetValue(350);
  block.stats[22].SetValue(250000000);
  block.stats[23].SetValue(-1200000000);
  EXPECT_DOUBLE_EQ(CBlockSectorChartBase::StatValue(block, 10), 3.5);
  EXPECT_DOUBLE_EQ(CBlockSectorChartBase::StatValue(block, 22), 2.5);
  EXPECT_DOUBLE_EQ(CBlockSectorChartBase::StatValue(block, 23), -12.0);
  EXPECT_DOUBLE_EQ(CBlockSectorChartBase::StatValue(block, 12), 0.0);  // a missing statistic sits on 0
  EXPECT_DOUBLE_EQ(CBlockSectorChartBase::StatValue(block, 30), 0.0);  // not one of the 24
  EXPECT_EQ(CBlockSectorChartBase::FieldTitle(13), "5日换手");
  EXPECT_EQ(CBlockSectorChartBase::FieldTitle(22), "主力净买");
  EXPECT_EQ(CBlockSectorChartBase::FieldTitle(0), "?");
  EXPECT_EQ(CBlockSectorChartBase::FieldTitle(30), "?");
}

TEST_F(StarChart, TheGroupsBlocksGiveOnePointEach) {
  CBlockSectorChart chart;
  MakeIndustries(chart);
  EXPECT_EQ(chart.m_nGroup, CBlockSectorChart::kIndustries);
  EXPECT_EQ(chart.m_nFieldY, 11);
  EXPECT_EQ(chart.m_nFieldX, 13);
  EXPECT_EQ(chart.m_axisY.m_strTitle, "5日涨跌");
  ASSERT_EQ(chart.m_arrPoints.size(), 3u);
  EXPECT_EQ(chart.m_arrPoints[0].blockId, 2001u);
  EXPECT_DOUBLE_EQ(chart.m_arrPoints[0].y, 3.5);
  EXPECT_DOUBLE_EQ(chart.m_arrPoints[0].x, 8.0);
  EXPECT_DOUBLE_EQ(chart.m_axisX.m_dMin, 3.0);
  EXPECT_DOUBLE_EQ(chart.m_axisX.m_dMax, 8.0);
  EXPECT_DOUBLE_EQ(chart.m_axisY.m_dMin, -1.2);
  EXPECT_DOUBLE_EQ(chart.m_axisY.m_dMax, 3.5);
  // A second record of the same block adds no point.
  CBoard twin(2001, "行业板块");
  // BuildPoints works from m_arrBlocks and tells blocks apart by id, not by address or name, so a
  // different object with id 2001 is skipped.
  chart.m_arrBlocks.push_back(&twin);
  chart.BuildPoints();
  EXPECT_EQ(chart.m_arrPoints.size(), 3u);
  // Any of the 24 statistics works on an axis; beyond them the value is 0.
  chart.m_nFieldX = 30;
  chart.BuildPoints();
  for (const CStarPoint& p : chart.m_arrPoints) EXPECT_EQ(p.x, 0.0);
}

TEST_F(StarChart, AnEmptyGroupDrawsAxesOfZeroToTen) {
  CBlockSectorChart chart;
  chart.ResetContent();
  chart.SetStock(2003001, nullptr);  // no region blocks
  Lay(chart);
  EXPECT_TRUE(chart.m_arrPoints.empty());
  EXPECT_EQ(chart.m_axisX.m_dMin, 0);
  EXPECT_EQ(chart.m_axisX.m_dMax, 10);
  EXPECT_EQ(chart.m_axisY.m_dMax, 10);
  const QImage image = Paint(chart);
  EXPECT_TRUE(chart.m_arrHits.empty());
  EXPECT_FALSE(chart.m_axisX.m_arrTicks.empty());
  EXPECT_FALSE(chart.m_axisY.m_arrTicks.empty());
}

TEST_F(StarChart, DotsAreColouredByTheirUpwardValue) {
  CBlockSectorChart chart;
  MakeIndustries(chart);
  // Block 2009 counts as an industry but is not in the list: the three points stay, none is the
  // current block, and all keep the ordinary width of 7 pixels.
  chart.SetStock(2002009, nullptr);  // no block highlighted
  const QImage image = Paint(chart);
  ASSERT_EQ(chart.m_arrHits.size(), 3u);
  const COLORREF expected[3] = {chartpaint::Scheme(11), chartpaint::Scheme(13), chartpaint::Scheme(12)};
  for (int i = 0; i < 3; ++i) {
    const CPoint centre = chart.m_arrHits[static_cast<std::size_t>(i)].rect.CenterPoint();
    EXPECT_EQ(PixelColor(image, centre.x, centre.y), expected[i]) << i;
    EXPECT_EQ(chart.m_arrHits[static_cast<std::size_t>(i)].rect.Width(), 7);
  }
}

TEST_F(StarChart, TheCurrentBlockIsEnlargedAndAnnouncedOncePerChange) {
  BoardPageView view;
  CBlockSectorChart chart;
  chart.m_pOwnerView = &view;
  CWndEvent changed;
  changed.eventKey = 2;
  changed.actionKind = 2;
  changed.target = 3;
  chart.AddWndEvent(changed);
  MakeIndustries(chart);
  Paint(chart);
  EXPECT_EQ(chart.m_arrHits[1].rect.Width(), 13);  // 煤炭, the page's block
  ASSERT_EQ(view.queued.size(), 1u);
  EXPECT_EQ(chart.m_board.boardName, "煤炭");
  EXPECT_EQ(chart.m_board.boardId, 2002u);
  // The chart must remember which block it last announced, or repeated painting would flood the
  // page with events.
  Paint(chart);
  Paint(chart);
  EXPECT_EQ(view.queued.size(), 1u);  // painted again: no new event

  const CPoint bank = chart.m_arrHits[0].rect.CenterPoint();
  // Hovering is enough to make a dot's block current: 2001 becomes stock id 2002001 and is
  // announced without a paint. One pixel further is still inside the 7-pixel dot, so nothing
  // changes there.
  chart.OnMouseMove(0, bank.x, bank.y);
  EXPECT_EQ(chart.m_nStockId, 2002001);
  EXPECT_EQ(view.queued.size(), 2u);
  chart.OnMouseMove(0, bank.x + 1, bank.y);
  Paint(chart);
  EXPECT_EQ(view.queued.size(), 2u);
  EXPECT_EQ(view.queued[1].stockId, 2002001);
}

TEST_F(StarChart, ReferenceLinesOnlyInsideThePlot) {
  CBlockSectorChart chart;
  MakeIndustries(chart);
  const auto dashedAt = [&](double value) {
    chart.m_dRefX = value;
    const QImage image = Paint(chart);
    const int x = chart.m_axisX.ValueToPixel(value, false);
    int marked = 0;
    for (int y = chart.m_rcPlot.top; y < chart.m_rcPlot.bottom; ++y)
      if (x >= 0 && x < image.width() && PixelColor(image, x, y) == chartpaint::Scheme(21)) ++marked;
    return marked;
  };
  EXPECT_GT(dashedAt(5.0), 20);
  const CHorzValueAxis& axis = chart.m_axisX;
  // Inverts the axis mapping to find the value that lands on the plot's left edge. The half pixel
  // aims at the middle of the column, away from rounding limits: on a 500-pixel axis from 3 to 8,
  // a plot starting 10 pixels in gives 3 + 10.5 * 5 / 500 = 3.105.
  const double atPlotLeft =
      axis.m_dMin + (chart.m_rcPlot.left + 0.5 - axis.m_rc.left) * (axis.m_dMax - axis.m_dMin) / axis.m_rc.Width();
  ASSERT_EQ(chart.m_axisX.ValueToPixel(atPlotLeft, false), chart.m_rcPlot.left);
  EXPECT_LT(dashedAt(atPlotLeft), 5);  // on the edge: only the axis ticks there, no line
  EXPECT_LT(dashedAt(100.0), 1);
}

TEST_F(StarChart, OnlyBlocksOfMarketTwoAreTaken) {
  CBlockSectorChart chart;
  MakeIndustries(chart);
  EXPECT_FALSE(chart.SetStock(600000, nullptr));
  EXPECT_EQ(chart.m_nStockId, 2002002);
  EXPECT_EQ(chart.m_nGroup, CBlockSectorChart::kIndustries);
  // 2001005 means block 1005, which is not in the list, yet the id alone decides the group. The
  // single point is block 1001.
  EXPECT_TRUE(chart.SetStock(2001005, nullptr));
  EXPECT_EQ(chart.m_nGroup, CBlockSectorChart::kConcepts);
  EXPECT_EQ(chart.m_arrPoints.size(), 1u);
}

TEST_F(StarChart, AGroupSwitchReloadsAndHandsTheBlockToThePage) {
  BoardPageView view;
  CBlockSectorChart chart;
  chart.m_pOwnerView = &view;
  CWndEvent open;
  open.eventKey = 1;
  open.actionKind = 2;
  open.target = 4;
  chart.AddWndEvent(open);
  MakeIndustries(chart);
  CheckProbe probe;
  probe.m_nID = CBlockSectorChart::kCmdIndustries;
  ASSERT_TRUE(chart.OnUpdateCmdUI(&probe));
  EXPECT_EQ(probe.checked, 1);

  EXPECT_TRUE(chart.OnMenuCommand(CBlockSectorChart::kCmdIndustries, 0));  // unchanged: nothing
  EXPECT_TRUE(view.queued.empty());
  // The switch reloads the points and then offers a block to the page through ShowBoardOnPage; the
  // view still refuses, so an event is queued instead.
  EXPECT_TRUE(chart.OnMenuCommand(CBlockSectorChart::kCmdConcepts, 0));
  EXPECT_EQ(chart.m_nGroup, CBlockSectorChart::kConcepts);
  ASSERT_EQ(chart.m_arrPoints.size(), 1u);
  EXPECT_EQ(chart.m_arrPoints[0].blockId, 1001u);
  ASSERT_EQ(view.queued.size(), 1u);  // the page does not follow boards: the double-click event
  EXPECT_EQ(view.queued[0].event.target, 4);

  view.followsBoards = true;
  chart.SetBlockFrom(*BoardList().BlockFind(1001));
  EXPECT_TRUE(chart.OnKeyDown(VK_RETURN));
  EXPECT_EQ(view.shown, (std::vector<std::string>{"芯片"}));
  EXPECT_EQ(view.queued.size(), 1u);
  // A double click on a dot hands its block over once.
  chart.m_rcDraw = chart.m_rcClient = CRect(0, 0, 500, 300);
  chart.RecalcLayout();
  Paint(chart);
  const CPoint dot = chart.m_arrHits[0].rect.CenterPoint();
  chart.OnLButtonDblClk(0, dot.x, dot.y);
  EXPECT_EQ(view.shown.size(), 2u);
  EXPECT_EQ(view.queued.size(), 1u);
}

TEST_F(StarChart, BoardChangesMoveTheDots) {
  CBlockSectorChart chart;
  MakeIndustries(chart);
  // The record is changed in place, and the notification makes the chart read it again. -500
  // becomes -5.0 and replaces -1.2 as the lower end, so points and ranges are both rebuilt.
  BoardList().BlockFind(2001)->stats[11].SetValue(-500);
  chart.OnNotify(UM_BOARDS_CHANGED, 2, 0);
  EXPECT_DOUBLE_EQ(chart.m_arrPoints[0].y, -5.0);
  EXPECT_DOUBLE_EQ(chart.m_axisY.m_dMin, -5.0);
}

TEST_F(StarChart, TheSettingsCommandNeedsItsDialog) {
  BoardPageView view;
  CBlockSectorChart chart;
  chart.m_pOwnerView = &view;
  MakeIndustries(chart);
  CheckProbe probe;
  probe.m_nID = CBlockSectorChartBase::kCmdSettings;
  ASSERT_TRUE(chart.OnUpdateCmdUI(&probe));
  EXPECT_FALSE(probe.enabled);
  FakeStarEditor editor;
  ASSERT_TRUE(chart.OnUpdateCmdUI(&probe));
  EXPECT_TRUE(probe.enabled);
  // The order is horizontal field, vertical field, then a switch and a value for each of the two
  // reference lines.
  editor.answer = {22, 10, 0, 1.5, 1, -1.0};
  ASSERT_TRUE(chart.OnMenuCommand(CBlockSectorChartBase::kCmdSettings, 0));
  EXPECT_EQ(editor.seen.fieldX, 13);
  EXPECT_EQ(chart.m_nFieldX, 22);
  EXPECT_EQ(chart.m_nFieldY, 10);
  EXPECT_EQ(chart.m_bRefX, 0);
  EXPECT_EQ(chart.m_dRefY, -1.0);
  EXPECT_EQ(chart.m_axisX.m_strTitle, "主力净买");
  EXPECT_EQ(chart.m_axisY.m_strTitle, "涨跌幅");
  EXPECT_EQ(view.modified, 1);
  editor.ok = false;
  editor.answer.fieldX = 12;
  chart.OnMenuCommand(CBlockSectorChartBase::kCmdSettings, 0);
  EXPECT_EQ(chart.m_nFieldX, 22);
  EXPECT_EQ(view.modified, 1);
}

TEST_F(StarChart, RecordsOfBothVersions) {
  Block(3001, "华东", 100, 100);
  CBlockSectorChart written;
  written.ResetContent();
  written.m_nFieldX = 22;
  written.m_dRefX = 1.25;
  written.m_bRefY = 0;
  written.m_dRefY = -3.5;
  written.SetStock(2003001, nullptr);
  CBuffer record;
  written.SaveState(record, 0);
  CBlockSectorChart loaded;
  // LoadState alone must restore a usable chart: group, points and axis titles are expected
  // without a call to ResetContent or SetStock here.
  ASSERT_EQ(loaded.LoadState(record, 0), 0);
  EXPECT_EQ(loaded.m_nFieldX, 22);
  EXPECT_EQ(loaded.m_nFieldY, 11);
  EXPECT_EQ(loaded.m_dRefX, 1.25);
  EXPECT_EQ(loaded.m_bRefY, 0);
  EXPECT_EQ(loaded.m_dRefY, -3.5);
  EXPECT_EQ(loaded.m_nStockId, 2003001);
  EXPECT_EQ(loaded.m_nGroup, CBlockSectorChart::kRegions);
  EXPECT_EQ(loaded.m_arrPoints.size(), 1u);
  EXPECT_EQ(loaded.m_axisX.m_strTitle, "主力净买");

  // A first-version record: two texts and two indicator lines in place of the fields.
  std::vector<std::uint8_t> bytes;
  {
    CBuffer v1;
    CBlockWnd(nullptr).SaveState(v1, 0);
    v1.WriteShort(1);
    v1.WriteString("横轴");
    v1.WriteString("纵轴");
    CIndInstance().Write(v1);
    CIndInstance().Write(v1);
    v1.WriteByte(1);
    WriteF64(v1, 4.0);
    v1.WriteByte(1);
    WriteF64(v1, 1.0);
    v1.WriteShort(1);
    v1.WriteString("a");
    v1.WriteString("b");
    bytes.assign(v1.GetData(), v1.GetData() + v1.GetLength());
  }
  CBuffer whole;
  whole.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  CBlockSectorChart old;
  ASSERT_EQ(old.LoadState(whole, 0), 0);
  // An old record names no statistics, so the fields keep their defaults of 13 and 11, while both
  // reference values are taken over.
  EXPECT_EQ(old.m_nFieldX, 13);
  EXPECT_EQ(old.m_nFieldY, 11);
  EXPECT_EQ(old.m_dRefX, 4.0);
  EXPECT_EQ(old.m_dRefY, 1.0);
  EXPECT_EQ(old.m_nStockId, 2002001);  // the constructor's, with its group
  EXPECT_EQ(old.m_nGroup, CBlockSectorChart::kIndustries);

  // Cut short anywhere: -1; the reference value read before the cut stays.
  const std::size_t refEnd = bytes.size() - 2 - 2 - 2 - 9;  // before the second reference
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    CBuffer part;
    part.Write(bytes.data(), static_cast<std::uint32_t>(cut));
    // A fresh chart for each length keeps a 4.0 from an earlier round from hiding a failed read.
    CBlockSectorChart shortOne;
    EXPECT_EQ(shortOne.LoadState(part, 0), -1) << cut;
    if (cut >= refEnd) EXPECT_EQ(shortOne.m_dRefX, 4.0) << cut;
  }
}

}  // namespace
}  // namespace quotarium::test
