// The drawn tools on a chart: slope labels, what a click places, the geometry of the levels,
// fans, period and Fibonacci lines, regressions, arcs and arrows, tools on indicator panes, the
// drawing switch, scrolling and the rubber band that leaves the chart's pixels as they were.
#include <QImage>

#include "charts/tools/ArcTools.h"
#include "charts/tools/FanTools.h"
#include "charts/tools/LevelTools.h"
#include "charts/tools/LineTools.h"
#include "charts/tools/MarkTools.h"
#include "charts/tools/PeriodTools.h"
#include "charts/tools/ToolCatalogue.h"
#include "core/util/ColorScheme.h"
#include "panels/colors/DefaultColors.h"
#include "platform/ui/Dc.h"
#include "platform/ui/UiRunner.h"
#include "tests/charts/ChartInteractionFixture.h"

namespace quotarium::test {
namespace {

// QRgb and COLORREF store red and blue in opposite order, so the pixel is rebuilt channel by
// channel before it can be compared with a tool colour. Alpha is dropped.
COLORREF PixelColor(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

// The match is exact, so a blended or XOR-ed pixel does not count as the colour.
bool AnyPixel(const QImage& image, COLORREF color) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (PixelColor(image, x, y) == color) return true;
    }
  return false;
}

// The chart is a member and has no window unless a test creates one. Most tests place a tool in
// data coordinates with Place and paint it on an image with PaintTool; Press goes through the
// chart's mouse handlers instead.
class DrawTools : public ChartInteractionTest {
 protected:
  void SetUp() override {
    ChartInteractionTest::SetUp();
    // The arrow test reads its expected colours from this table, so it has to be filled before
    // anything is painted.
    BuildDefaultColorTable(GetColorScheme(), FALSE);
    RegisterChartDrawTools();
    AddGoods(600000);
    MakeDayChart(chart, 100, 60);
    // The first 60 bars shown: prices from 9.7 to 16.2.
    chart.m_nFirstShown = 0, chart.m_nEndShown = 60;
    // The shown window was changed by hand, so the value ranges have to be worked out again before
    // values are turned into pixels.
    chart.UpdateRanges();
    chart.m_bDrawTools = 1;
    // Tools look up their pane by name, so pane 1 needs one before a tool is placed on it.
    chart.GetPane(1)->m_strName = "VOL";
  }
  // A tool of the class on the pane, point 1 at bar b1 and value v1, point 2 at b2 and v2.
  template <typename Tool>
  Tool& Place(Tool& tool, int b1, double v1, int b2, double v2, int pane = 0) {
    // The tool only points at the chart and is not added to m_arrTools, so the chart neither
    // paints nor saves it and the caller keeps ownership.
    tool.m_pOwner = &chart;
    tool.m_nPaneIndex = pane;
    tool.m_strPaneName = pane == 0 ? "" : chart.GetPane(pane)->m_strName;
    // A tool stores bar times, not bar numbers. DataToPixel below derives m_ptStart and
    // m_ptCurrent from these times and values, so it has to come last.
    tool.m_nTime1 = chart.GetBarTime(b1), tool.m_nTime2 = chart.GetBarTime(b2);
    tool.m_dValue1 = v1, tool.m_dValue2 = v2;
    tool.DataToPixel(0);
    return tool;
  }
  // This is also the reference for "draws nothing": such a tool's picture must equal a blank one.
  // The fill is needed because a new QImage has undefined pixels.
  QImage Blank() const {
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
  }
  // Some tests drop the picture and call this only to read m_nCount, m_ptEnds or m_arrLines
  // afterwards.
  QImage PaintTool(BoxTool& tool) {
    QImage image = Blank();
    CDC dc;
    dc.AttachImage(&image);
    tool.Paint(&dc, 0);
    return image;
  }
  // Plays one whole drag and returns how many tools it added: 0 when the chart refuses the drag, 1
  // when it places a tool. The command is set on each call because the chart goes back to 34951
  // after placing one.
  int Press(int command, CPoint from, CPoint to) {
    chart.m_nToolCmd = command;
    const std::size_t before = chart.m_arrTools.size();
    chart.OnLButtonDown(0, from.x, from.y);
    chart.OnMouseMove(0, to.x, to.y);
    chart.OnLButtonUp(0, to.x, to.y);
    return static_cast<int>(chart.m_arrTools.size() - before);
  }
  CRect Main() const { return chart.GetPaneRect(0, ""); }
  CBlockPic chart;
};

// On a single bar there is no slope per day: a rise gives 90', while a fall or no change at all
// gives 270'. The last case climbs 2 over 20 bars, hence 0.100/D.
TEST_F(DrawTools, SlopeLabelsGiveUpOrDownOnOneBarAndSlopeAndAngleOtherwise) {
  struct Case {
    int b1;
    double v1;
    int b2;
    double v2;
    const char* text;
  } cases[] = {
      {60, 10, 60, 12, "90'"},
      {60, 12, 60, 10, "270'"},
      {60, 12, 60, 12, "270'"},
      {50, 10, 70, 12, nullptr},
  };
  for (const Case& c : cases) {
    LineTool line;
    Place(line, c.b1, c.v1, c.b2, c.v2);
    if (c.text != nullptr) {
      EXPECT_EQ(line.SlopeLabelText(), c.text);
      continue;
    }
    // The angle is that of the line on the screen and so depends on the pane's scale; it is
    // computed here, not written as a constant. Pixel y grows downwards, so start minus current is
    // positive for a rising line. The cast cuts the fraction off.
    const int angle = static_cast<int>(std::atan(static_cast<double>(line.m_ptStart.y - line.m_ptCurrent.y) /
                                                 (line.m_ptCurrent.x - line.m_ptStart.x)) *
                                       57.295780490442965);
    EXPECT_EQ(line.SlopeLabelText(), fmt::format("0.100/D,{}'", angle));
    EXPECT_GT(angle, 0);
  }
}

// The first six commands need a real drag, and four pixels down is too little for each of them.
// For 34957 only the height counts: 60 across and 5 down is refused, 0 across and 6 down is
// accepted.
TEST_F(DrawTools, AClickPlacesOnePointToolsOnlyAndLevelsNeedSixPixelsOfHeight) {
  const CPoint a(Main().left + 100, Main().top + 100);
  const CPoint near(a.x, a.y + 4);
  for (int command : {34954, 34955, 34966, 34957, 34953, 34963}) EXPECT_EQ(Press(command, a, near), 0) << command;
  EXPECT_EQ(Press(34957, a, CPoint(a.x + 60, a.y + 5)), 0);
  EXPECT_EQ(Press(34957, a, CPoint(a.x, a.y + 6)), 1);
  for (int command : {34965, 34969, 34970, 34964}) EXPECT_EQ(Press(command, a, a), 1) << command;
  // Index 0 is the 34957 tool from the accepted drag and index 1 comes from 34965, so 34969 and
  // 34970 are at 2 and 3.
  EXPECT_EQ(chart.m_arrTools[2]->GetName(), "RiseTool");
  EXPECT_EQ(chart.m_arrTools[3]->GetName(), "FallTool");
  EXPECT_EQ(chart.m_nToolCmd, 34951);
}

// Ratios are thousandths of the way from point 1 to point 2: 0 lies on the first point, 1000 on
// the second, and 1618 goes on past it. Upwards means a smaller y, so the levels beyond the high
// compare as less.
TEST_F(DrawTools, AGoldenSectionFromALowToAHighReachesBeyondTheHighWithLabelledLevels) {
  GoldLineTool gold;
  Place(gold, 40, 11.0, 60, 12.0);
  ASSERT_LT(gold.m_ptCurrent.y, gold.m_ptStart.y);
  EXPECT_EQ(gold.LevelY(0), gold.m_ptStart.y);
  EXPECT_EQ(gold.LevelY(1000), gold.m_ptCurrent.y);
  EXPECT_LT(gold.LevelY(1618), gold.m_ptCurrent.y);
  EXPECT_LT(gold.LevelY(2618), gold.LevelY(1618));
  EXPECT_EQ(LevelLabel(1618, 18.47), "161.8%(18.47)");
  EXPECT_EQ(LevelLabel(382, 17.5), "38.2%(17.50)");
  EXPECT_EQ(LevelLabel(2618, 22.47), "261.8%(22.47)");

  gold.m_crColor = RGB(255, 255, 0);
  const QImage image = PaintTool(gold);
  const CRect r = Main();
  // Counts the pixels of a row in the tool's colour: a solid level fills the whole width, a dotted
  // one must stay under three quarters of it.
  const auto row = [&](int y, int from, int to) {
    int lit = 0;
    for (int x = from; x < to; ++x) lit += PixelColor(image, x, y) == gold.m_crColor;
    return lit;
  };
  // Solid whole levels without a label above them; dotted ones with theirs.
  EXPECT_EQ(row(gold.LevelY(0), r.left, r.right), r.Width());
  EXPECT_EQ(row(gold.LevelY(1000), r.left, r.right), r.Width());
  EXPECT_LT(row(gold.LevelY(618), r.left, r.right), r.Width() * 3 / 4);
  // Looks for text 2 to 11 rows above a level in the 40 leftmost columns. Rows holding another
  // level are skipped, or that line would pass for a label. Comparing with 0 works because the
  // background is black.
  const auto labelAbove = [&](int y) {
    for (int dy = 2; dy < 12; ++dy) {
      bool level = false;
      for (unsigned ratio : gold.m_arrRatios) level |= gold.LevelY(ratio) == y - dy;
      for (int x = r.left; x < r.left + 40 && !level; ++x)
        if (PixelColor(image, x, y - dy) != 0) return true;
    }
    return false;
  };
  EXPECT_TRUE(labelAbove(gold.LevelY(1618)));
  EXPECT_TRUE(labelAbove(gold.LevelY(2618)));
  EXPECT_FALSE(labelAbove(gold.LevelY(1000)));
  // A level is hit up to three pixels away; four is a miss.
  EXPECT_TRUE(gold.HitTest(r.right - 5, gold.LevelY(1618) + 3));
  EXPECT_FALSE(gold.HitTest(r.left + 5, gold.LevelY(1618) + 4));
}

// With point 2 to the left, all seven rays end on the pane's left edge, and the fan can be hit at
// point 2 itself. With both points on one bar a single ray is left, ending at the pane's top.
TEST_F(DrawTools, AGannFanOpensToPointTwosSideAndStraightUpIsOneLineToTheTop) {
  const CRect r = Main();
  GanTool left;
  Place(left, 50, 12.0, 40, 14.0);
  PaintTool(left);
  ASSERT_EQ(left.m_nCount, 7);
  for (int i = 0; i < left.m_nCount; ++i) EXPECT_EQ(left.m_ptEnds[i].x, r.left) << i;
  EXPECT_TRUE(left.HitTest(left.m_ptCurrent.x, left.m_ptCurrent.y));

  GanTool up;
  Place(up, 50, 12.0, 50, 14.0);
  PaintTool(up);
  ASSERT_EQ(up.m_nCount, 1);
  EXPECT_EQ(up.m_ptEnds[0], CPoint(up.m_ptStart.x, r.top));

  SZTool speed;
  Place(speed, 40, 12.0, 50, 13.0);
  PaintTool(speed);
  EXPECT_EQ(speed.m_nCount, 6);
  EXPECT_EQ(speed.m_ptEnds[0].x, r.right);
}

// The period is a signed number of bars from point 1: 50 - 45 = 5 and 45 - 50 = -5. Both tools
// still have to give the same lines in the same order, with bar 50 second.
TEST_F(DrawTools, PeriodLinesAreTheSameWhicheverWayTheyAreDraggedAndAZeroPeriodDrawsNothing) {
  PeriodLineTool forward, backward, zero;
  Place(forward, 45, 12, 45, 12);
  forward.m_ptCurrent.x = chart.BarToX(50);
  forward.PixelToData(2);
  Place(backward, 50, 12, 50, 12);
  backward.m_ptCurrent.x = chart.BarToX(45);
  backward.PixelToData(2);
  EXPECT_EQ(forward.m_nPeriod, 5);
  EXPECT_EQ(backward.m_nPeriod, -5);
  // The sign has to survive the way back to pixels, or the dragged end would jump to the other
  // side of point 1.
  backward.DataToPixel(0);
  EXPECT_EQ(backward.m_ptCurrent.x, chart.BarToX(45));
  PaintTool(forward);
  PaintTool(backward);
  EXPECT_EQ(forward.m_arrLines, backward.m_arrLines);
  ASSERT_GE(forward.m_arrLines.size(), 3u);
  EXPECT_EQ(forward.m_arrLines[1], chart.BarToX(50));

  Place(zero, 45, 12, 45, 12);
  zero.PixelToData(0);
  EXPECT_EQ(PaintTool(zero), Blank());
  EXPECT_FALSE(zero.HitTest(chart.BarToX(45), 100));
}

TEST_F(DrawTools, FibonacciTimeLinesFallOnTheFibonacciBarsWithTheirDistancesAsLabels) {
  F_PerLineTool fib;
  Place(fib, 45, 12, 45, 12);
  fib.m_crColor = RGB(255, 255, 0);
  const QImage image = PaintTool(fib);
  // Counting the start bar as 1, the lines fall on bars 1, 2, 3, 5, 8 and 13, so the offsets are
  // one less. The last line checked is on bar 45 + 12 = 57.
  const int offsets[] = {0, 1, 2, 4, 7, 12};
  ASSERT_GE(fib.m_arrLines.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fib.m_arrLines[i], chart.BarToX(45 + offsets[i])) << i;
  // The first three lines are a bar apart: only the first of their labels has room.
  const CRect r = Main();
  // Searches the bottom 14 rows, where the labels stand. Callers start one column right of a line
  // and the end column is left out, so the lines themselves are not taken for text.
  const auto labelRight = [&](int from, int to) {
    for (int x = from; x < to; ++x)
      for (int y = r.bottom - 14; y < r.bottom; ++y)
        if (PixelColor(image, x, y) == fib.m_crColor) return true;
    return false;
  };
  EXPECT_TRUE(labelRight(fib.m_arrLines[0] + 1, fib.m_arrLines[1]));
  EXPECT_FALSE(labelRight(fib.m_arrLines[1] + 1, fib.m_arrLines[2]));
  EXPECT_TRUE(labelRight(fib.m_arrLines[4] + 1, fib.m_arrLines[4] + 8));
}

TEST_F(DrawTools, ARegressionReachingOutsideTheLoadedBarsDrawsNothing) {
  HGSXLineTool inside, outside;
  Place(inside, 40, 12, 60, 12);
  EXPECT_NE(PaintTool(inside), Blank());
  EXPECT_TRUE(inside.HitTest(inside.m_ptLeft.x, inside.m_ptLeft.y));
  Place(outside, 40, 12, 60, 12);
  // Set after Place, which has already worked out pixels for a valid bar 60, so painting has to
  // notice the missing bar from the time itself.
  outside.m_nTime2 = 20300101;  // after the last bar: no bar there
  EXPECT_EQ(PaintTool(outside), Blank());
  EXPECT_FALSE(outside.HitPart(outside.m_ptLeft.x + 10, outside.m_ptLeft.y) == 3);
}

TEST_F(DrawTools, AnArcLevelWithOrStraightAbovePointOneCannotBeHit) {
  ArcTool arc;
  Place(arc, 40, 12, 60, 14);
  EXPECT_TRUE(arc.HitTest(arc.m_ptStart.x, arc.m_ptStart.y));
  EXPECT_FALSE(arc.HitTest(arc.m_ptStart.x, arc.m_ptStart.y + 4));
  // First a point 2 at the same value, then one on the same bar. Each is probed on every second
  // pixel both ways, 300 by 200 points, and none may hit.
  for (auto [b2, v2] : {std::pair{60, 12.0}, std::pair{40, 14.0}}) {
    Place(arc, 40, 12, b2, v2);
    int hits = 0;
    for (int y = 0; y < 400; y += 2)
      for (int x = 0; x < 600; x += 2) hits += arc.HitTest(x, y);
    EXPECT_EQ(hits, 0);
  }
}

TEST_F(DrawTools, ArrowsKeepTheRiseAndFallColoursWhateverTheToolColour) {
  // Direction 0 must paint with entry 11 of the colour scheme and direction 1 with entry 13. The
  // tool's own blue may not appear at all.
  for (std::uint32_t direction : {0u, 1u}) {
    ArrowTool arrow(direction);
    Place(arrow, 50, 13, 50, 13);
    arrow.m_crColor = RGB(0, 0, 255);
    const QImage image = PaintTool(arrow);
    EXPECT_TRUE(AnyPixel(image, GetColorScheme()[direction == 0 ? 11 : 13])) << direction;
    EXPECT_FALSE(AnyPixel(image, arrow.m_crColor));
  }
}

TEST_F(DrawTools, ToolsFindTheirPaneByNameAndTheSwitchHidesThemAll) {
  CChartPane* third = chart.CreatePane(2);
  third->m_nWeight = 200;
  third->SetPeriod(kChartDayBars, 1);
  third->m_nIndex = 2;
  third->m_strName = "MACD";
  chart.RecalcLayout();
  chart.UpdateRanges();
  const CRect volume = chart.GetPaneRect(1, "VOL");
  EXPECT_EQ(Press(34954, CPoint(volume.left + 20, volume.top + 10), CPoint(volume.left + 90, volume.top + 30)), 1);
  ASSERT_EQ(chart.m_arrTools[0]->m_strPaneName, "VOL");
  // A line whose pane name matches no pane. The raw pointer is handed to m_arrTools below, which
  // owns it from then on.
  auto* orphan = new LineTool;
  Place(*orphan, 40, 12, 60, 14);
  orphan->m_strPaneName = "KDJ";
  chart.m_arrTools.emplace_back(orphan);
  chart.SaveDrawTools();

  // The indicator panes change places; the reloaded line is drawn on the volume pane's new place.
  chart.GetPane(1)->m_strName = "MACD";
  chart.GetPane(2)->m_strName = "VOL";
  chart.LoadDrawTools();
  ASSERT_EQ(chart.m_arrTools.size(), 2u);
  const auto paint = [&] {
    QImage image = Blank();
    CDC dc;
    dc.AttachImage(&image);
    chart.DrawInteraction(&dc);
    return image;
  };
  const QImage drawn = paint();
  const CRect now = chart.GetPaneRect(2, "VOL");
  const auto& line = dynamic_cast<const LineTool&>(*chart.m_arrTools[0]);
  EXPECT_TRUE(now.PtInRect(line.m_ptLeft));
  EXPECT_NE(drawn.copy(0, now.top, 600, now.Height()), Blank().copy(0, now.top, 600, now.Height()));
  // Everything above the volume pane stays blank. That also shows that the line named KDJ is not
  // drawn on pane 0, although its index is 0; it is still kept in the list.
  EXPECT_EQ(drawn.copy(0, 0, 600, now.top), Blank().copy(0, 0, 600, now.top));
  EXPECT_EQ(chart.m_arrTools[1]->m_strPaneName, "KDJ");

  // The command toggles: the first call hides the tools without deleting them, the second must
  // bring back the very same picture.
  chart.OnMenuCommand(44045, 0);
  EXPECT_FALSE(chart.m_bDrawTools);
  EXPECT_EQ(paint(), Blank());
  chart.OnMenuCommand(44045, 0);
  EXPECT_EQ(paint(), drawn);
}

TEST_F(DrawTools, AfterScrollingAStoredLineKeepsItsBarsAndValues) {
  const CPoint a(Main().left + 100, Main().top + 50), b(Main().left + 300, Main().top + 150);
  ASSERT_EQ(Press(34954, a, b), 1);
  auto& line = dynamic_cast<LineTool&>(*chart.m_arrTools[0]);
  const int bar1 = chart.XToBar(line.m_ptStart.x), bar2 = chart.XToBar(line.m_ptCurrent.x);
  const double v1 = line.m_dValue1, v2 = line.m_dValue2;
  // Both ends move together, from 0..60 to -7..53, so the bar width stays and each bar lies seven
  // slots further right. The value range may change with the shown bars, so UpdateRanges comes
  // before DataToPixel.
  chart.m_nFirstShown -= 7, chart.m_nEndShown -= 7;
  chart.UpdateRanges();
  line.DataToPixel(0);
  EXPECT_EQ(chart.XToBar(line.m_ptStart.x), bar1);
  EXPECT_EQ(chart.XToBar(line.m_ptCurrent.x), bar2);
  EXPECT_EQ(line.m_ptStart.x, chart.BarToX(bar1));
  // The value has gone through a whole pixel row, so it comes back only to within rounding. The x
  // above is compared exactly, as it is the centre of the bar.
  EXPECT_NEAR(chart.YToValue(line.m_ptStart.y, 0, ""), v1, 0.05);
  EXPECT_NEAR(chart.YToValue(line.m_ptCurrent.y, 0, ""), v2, 0.05);
}

// Drawing the same XOR shape twice restores what was under it, so each move must erase the band
// exactly where it was last drawn. A real window is needed because the pixels are grabbed from it.
TEST_F(DrawTools, TheRubberBandLeavesTheChartsPixelsAsTheyWere) {
  ASSERT_TRUE(chart.Create(nullptr));
  chart.MoveWindow(0, 0, 600, 400);
  chart.SetClientRect(CRect(0, 0, 600, 400));
  chart.RecalcLayout();
  chart.UpdateRanges();
  chart.InvalidateRect(nullptr, TRUE);
  chart.UpdateWindow();
  const QImage before = GrabWindow(chart);
  const CRect r = Main();
  // The slope label of the line tools covers the chart until it repaints; the rest is XOR.
  for (int command : {34966, 34957, 34964, 34967}) {
    std::unique_ptr<CDrawTool> tool = CreateDrawTool(ToolClassOfCommand(command));
    tool->m_pOwner = &chart;
    tool->m_nPaneIndex = 0;
    tool->BeginDrag(r.left + 50, r.top + 40);
    tool->DragTo(r.left + 200, r.top + 120);
    EXPECT_NE(GrabWindow(chart), before) << command;
    tool->DragTo(r.left + 260, r.top + 90);
    // If this move were taken in part, EndDrag would erase at a place where the band was not drawn
    // and leave traces.
    tool->DragTo(r.left + 9999, r.top + 90);  // outside the pane: ignored
    tool->EndDrag();
    EXPECT_EQ(GrabWindow(chart), before) << command;
  }
  // A stored tool moved by its body and dropped: the chart paints it where it now lies.
  ASSERT_EQ(Press(34966, CPoint(r.left + 50, r.top + 40), CPoint(r.left + 200, r.top + 120)), 1);
  // With a drawing command still set, the press would start a new tool instead of picking up the
  // stored one.
  chart.m_nToolCmd = 34951;
  const auto& box = dynamic_cast<const BoxTool&>(*chart.m_arrTools[0]);
  // The middle of a vertical side, away from both corner points, so the press takes hold of the
  // body and moves the whole box.
  const CPoint edge(box.m_ptStart.x, (box.m_ptStart.y + box.m_ptCurrent.y) / 2);
  chart.OnLButtonDown(0, edge.x, edge.y);
  ASSERT_TRUE(chart.m_toolMover.moving);
  chart.OnMouseMove(0, edge.x + 40, edge.y + 10);
  chart.OnLButtonUp(0, edge.x + 40, edge.y + 10);
  const QImage dropped = GrabWindow(chart);
  chart.InvalidateRect(nullptr, TRUE);
  chart.UpdateWindow();
  // A full repaint must change nothing, which proves that the drop left no remains of the band.
  // The check after it makes sure the box is in the picture at all.
  EXPECT_EQ(GrabWindow(chart), dropped);
  EXPECT_NE(dropped, before);
  chart.DestroyWindow();
}

}  // namespace
}  // namespace quotarium::test
