// Bars to pixels, the shown window, zoom and the pane stack of the chart.
#include "tests/charts/ChartFixture.h"

namespace quotarium::test {
namespace {

using ChartGeometry = ChartTest;

// Of the 402 pixels two are not shared out: 400 / 100 slots = 4.0 each. Left of the plot XToBar
// rounds down, so x = -50, between 12 and 13 slots out, gives 13 bars before the first. The result
// is then held within m_nFirstValid and m_nEndValid - 1.
TEST_F(ChartGeometry, BarsMapToCentresOfEqualSlots) {
  CBlockPic chart;
  MakeKLineChart(chart, 500, 100, 402);
  EXPECT_DOUBLE_EQ(chart.GetBarWidth(), 4.0);
  EXPECT_EQ(chart.BarToX(chart.m_nFirstShown), 3);
  EXPECT_EQ(chart.XToBar(chart.BarToX(chart.m_nFirstShown + 7)), chart.m_nFirstShown + 7);
  EXPECT_EQ(chart.XToBar(-50), chart.m_nFirstShown - 13);
  chart.m_nFirstValid = chart.m_nFirstShown;
  EXPECT_EQ(chart.XToBar(-50), chart.m_nFirstValid);
  EXPECT_EQ(chart.XToBar(5000), chart.m_nEndValid - 1);
}

// Of 100 slots 95 hold bars and 5 stay empty; of 30 slots 28 do. With m_cStyle 1 there is no
// margin and all 30 are filled.
TEST_F(ChartGeometry, TheNewestWindowKeepsARightMargin) {
  CBlockPic chart;
  MakeKLineChart(chart, 500, 100, 402);
  EXPECT_EQ(chart.m_nEndShown, 500);
  EXPECT_EQ(chart.m_nEndShown - chart.m_nFirstShown, 95);
  MakeKLineChart(chart, 500, 30, 402);
  EXPECT_EQ(chart.m_nEndShown - chart.m_nFirstShown, 28);
  chart.m_cStyle = 1;
  chart.ScrollToCursor();
  EXPECT_EQ(chart.m_nEndShown - chart.m_nFirstShown, 30);
}

// Zooming in from 26 leaves two thirds, 17.3, cut to 17, while 25 is no longer reduced. Zooming
// out may show more slots than there are bars, 132 for 120, but 200 does not grow further.
TEST_F(ChartGeometry, ZoomStepsByThirdsWithinTheSeries) {
  struct {
    int count, visible, expected;
    bool in;
  } const cases[] = {{500, 26, 17, true}, {500, 25, 25, true}, {120, 100, 132, false}, {120, 200, 200, false}};
  for (const auto& c : cases) {
    CBlockPic chart;
    MakeKLineChart(chart, c.count, c.visible, 402);
    chart.Zoom(c.in);
    EXPECT_EQ(chart.m_nVisible, c.expected) << c.visible;
  }
}

TEST_F(ChartGeometry, TimesFindTheirBars) {
  CBlockPic chart;
  MakeKLineChart(chart, 10, 10, 402);
  std::uint8_t* bars = const_cast<std::uint8_t*>(chart.GetBars());
  // Records are 180 bytes apart with the time in the first four. The times run 20240101, 03, 05
  // and so on, leaving gaps: 20240104 has no bar and finds the next one, 05 at bar 2. A time after
  // the last bar gives -1.
  for (int i = 0; i < 10; ++i) {
    const std::uint32_t t = 20240101 + static_cast<std::uint32_t>(2 * i);
    std::memcpy(bars + 180 * i, &t, 4);
  }
  // Left of the plot XToTime stops at this bar, hence 20240105 for x = -5.
  chart.m_nFirstValid = 2;
  EXPECT_EQ(chart.TimeToBar(20240104), 2);
  EXPECT_EQ(chart.TimeToBar(20240106), 3);
  EXPECT_EQ(chart.TimeToBar(20250101), -1);
  EXPECT_EQ(chart.XToTime(-5), 20240105u);
  EXPECT_EQ(chart.TimeToX(20240106), chart.BarToX(3));
}

// The plot is 400 high, so weights 500, 250 and 250 give 200, 100 and 100 pixels. A splitter
// belongs to the pane above it.
TEST_F(ChartGeometry, PaneWeightsShareThePlot) {
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  for (int weight : {500, 250, 250}) chart.CreatePane(chart.GetPaneCount())->m_nWeight = weight;
  chart.m_rcPlot = CRect(60, 20, 460, 420);
  chart.LayoutPanesV();
  EXPECT_EQ(chart.GetPane(0)->m_rcPane, CRect(60, 20, 460, 220));
  EXPECT_EQ(chart.GetPane(1)->m_rcPane, CRect(60, 220, 460, 320));
  EXPECT_EQ(chart.GetPane(2)->m_rcPane, CRect(60, 320, 460, 420));
  ASSERT_EQ(chart.GetSplitters().size(), 2u);
  EXPECT_EQ(chart.GetSplitters()[1].m_nPos, 320);
  EXPECT_EQ(chart.GetSplitters()[1].m_nOwnerIndex, 1);

  chart.m_nSoloPane = 2;
  chart.UpdatePaneVisibility();
  chart.LayoutPanesV();
  // The main pane keeps its half, and the solo pane takes all the rest, starting at 20 + 200 =
  // 220. With the panes between hidden there is nothing to drag, so no splitters.
  EXPECT_EQ(chart.GetPane(2)->m_rcPane, CRect(60, 20 + 400 * 500 / 1000, 460, 420));
  EXPECT_TRUE(chart.GetSplitters().empty());

  // A plot only 9 pixels high is not laid out: the panes keep their former rectangles.
  chart.m_rcPlot.bottom = chart.m_rcPlot.top + 9;
  const CRect before = chart.GetPane(0)->m_rcPane;
  chart.LayoutPanesV();
  EXPECT_EQ(chart.GetPane(0)->m_rcPane, before);
}

TEST_F(ChartGeometry, LayoutPlacesAxisPlotTimeAxisAndPanes) {
  CBlockPic chart;
  chart.m_nKind = kChartDayBars;
  chart.m_nPicMenuHeight = 20;
  chart.CreatePane(0)->m_nWeight = 700;
  chart.CreatePane(1)->m_nWeight = 300;
  chart.SetClientRect(CRect(0, 0, 600, 400));
  chart.RecalcLayout();
  // The axis width follows the measured character width, so it is computed from the same metrics,
  // not fixed in pixels.
  const int axis = 6 * GetChartMetrics().charWidth1 + 18;
  EXPECT_EQ(chart.m_rcPlot.left, axis);
  EXPECT_EQ(chart.m_rcPlot.top, 20);
  EXPECT_EQ(chart.m_rcTimeAxis.bottom - chart.m_rcTimeAxis.top, 16);
  EXPECT_EQ(chart.m_rcPlot.bottom, chart.m_rcTimeAxis.top);
  const CChartPane* main = chart.GetPane(0);
  EXPECT_EQ(main->m_rcPane.top, 20);
  EXPECT_EQ(main->m_axisMain.m_rc.right, axis);
  EXPECT_EQ(main->m_rcPlot.top, main->m_rcPane.top + main->m_nTitleHeight + 1);
  // The rectangle returned is the pane's plot, without its title row and the one-pixel line below
  // it.
  EXPECT_EQ(chart.GetPaneRect(1, ""), CRect(axis, chart.GetPane(1)->m_rcPane.top + chart.GetPane(1)->m_nTitleHeight + 1,
                                            600, chart.m_rcPlot.bottom));
}

}  // namespace
}  // namespace quotarium::test
