// Overlaid stocks, the range box, the crosshair broadcasts, drags on the chart and tips.
#include <cmath>

#include "core/goods/GoodsSeries.h"
#include "formula/match/MatchPatternList.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/charts/ChartInteractionFixture.h"

namespace quotarium::test {
namespace {

using ChartOverlay = ChartInteractionTest;

// Drives a day chart through its mouse, key, menu and notify handlers. A scripted runner answers
// the message boxes and menus, and a recording host takes the calls that leave the chart. Answers
// are queued before the call that opens the box or menu, since the modal runs inside that call.
// ChartRangeBox lends the chart a series of its own, because a range box does nothing on an empty
// one. Results are read from the chart's state: overlay list, shown window, crosshair and drag
// object.
class ChartOverlays : public ChartInteractionTest {
 protected:
  void SetUp() override {
    ChartInteractionTest::SetUp();
    // 600000 is the chart's own stock; the others serve as overlays or as its new stock. 555555 is
    // not among them and is the unknown id below.
    for (std::uint32_t id : {600000u, 1u, 1399001u, 1000001u}) AddGoods(id);
    MakeDayChart(chart, 100, 100);
  }
  CBlockPic chart;
};

TEST_F(ChartOverlays, AStockToggledTwiceLeavesTheOverlaysAsTheyWere) {
  // The test holds a reference of its own, so the series outlives the overlay and its count can
  // still be read after the second toggle.
  CGoodsSeries* series = GoodsFind(1)->GetSeries(kChartDayBars, 1, chart.m_nExRights, 1);
  ASSERT_NE(series, nullptr);
  const int refs = series->refCount;
  CScriptedUiRunner runner;
  // No refuses the percentage axis only; the overlay is added all the same.
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDNO; });
  chart.ToggleOverlay(1, FALSE);
  ASSERT_EQ(chart.m_arrOverlays.size(), 1u);
  EXPECT_EQ(chart.m_arrOverlays[0]->series, series);
  EXPECT_EQ(series->refCount, refs + 1);
  EXPECT_EQ(host.snapshots, 1);
  EXPECT_EQ(chart.GetPane(0)->m_nAxisType, 0);  // answered No

  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDYES; });
  // The second toggle removes the overlay and yet asks again, because the axis is still not the
  // percentage one. Yes then switches it.
  chart.ToggleOverlay(1, FALSE);
  EXPECT_TRUE(chart.m_arrOverlays.empty());
  EXPECT_EQ(series->refCount, refs);
  // Gives back the reference taken at the top; series is not used after this.
  series->Release();
  EXPECT_EQ(chart.GetPane(0)->m_nAxisType, 1);

  // Once on the percentage axis nobody is asked; the own stock and unknown ids are no overlays.
  chart.ToggleOverlay(600000, FALSE);
  chart.ToggleOverlay(555555, FALSE);
  EXPECT_TRUE(chart.m_arrOverlays.empty());
  EXPECT_EQ(runner.ModalCount(), 2);
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(ChartOverlays, TheIntradayChartAndTheBroadcastNeverAsk) {
  CScriptedUiRunner runner;
  chart.OnNotify(UM_OVERLAY_STOCK, 0, 1399001);
  EXPECT_EQ(chart.GetPane(0)->m_nAxisType, 1);
  chart.GetPane(0)->SetAxisType(0, false);
  chart.m_nKind = kChartIntraday;
  // The block holds day bars, and the intraday kind has another record layout.
  chart.m_pBars.reset();
  chart.ToggleOverlay(1, FALSE);
  EXPECT_EQ(chart.m_arrOverlays.size(), 2u);
  // On the intraday chart the overlay is added but the axis type is left alone.
  EXPECT_EQ(chart.GetPane(0)->m_nAxisType, 0);
  EXPECT_EQ(runner.ModalCount(), 0);
}

TEST_F(ChartOverlays, TheIndexCommandOverlaysTheStocksOwnMarketIndex) {
  // Already on the percentage axis, so no question comes up; this test has no runner to answer
  // one.
  chart.GetPane(0)->SetAxisType(1, false);
  chart.m_nStockId = 1000001;
  EXPECT_TRUE(chart.OnMenuCommand(32013, 0));
  ASSERT_EQ(chart.m_arrOverlays.size(), 1u);
  EXPECT_EQ(chart.m_arrOverlays[0]->stockId, 1399001);
}

TEST_F(ChartOverlays, OverlaysFollowThePeriodAndTheChartsNewStock) {
  chart.GetPane(0)->SetAxisType(1, false);
  chart.ToggleOverlay(1, FALSE);
  chart.ToggleOverlay(1399001, FALSE);
  // Both overlays swap their day series for one of the chart's new kind and period, since series
  // of another kind would not match its bars.
  chart.ChangePeriod(kChartMinuteBars, 15);
  ASSERT_EQ(chart.m_arrOverlays.size(), 2u);
  for (const auto& e : chart.m_arrOverlays) {
    ASSERT_NE(e->series, nullptr);
    EXPECT_EQ(e->series->kind, kChartMinuteBars);
    EXPECT_EQ(e->series->period, 15);
  }
  chart.OnMenuCommand(39911, 0);
  EXPECT_EQ(chart.m_arrOverlays[0]->series->subKey, 0);

  // Stock 1 was an overlay and becomes the chart's own stock. A chart does not overlay itself, so
  // that entry goes and the index stays.
  chart.SetStock(1, nullptr);
  ASSERT_EQ(chart.m_arrOverlays.size(), 1u);
  EXPECT_EQ(chart.m_arrOverlays[0]->stockId, 1399001);
}

class ChartRangeBox : public ChartOverlays {
 protected:
  void SetUp() override {
    ChartOverlays::SetUp();
    // A count above zero lets the range box go ahead; with 0 it returns before opening a menu.
    series.count = 100;
    chart.m_pSeries = &series;
  }
  // series belongs to this class and is destroyed before the base class's chart, which must not
  // keep the pointer.
  void TearDown() override { chart.m_pSeries = nullptr; }
  CGoodsSeries series;
};

TEST_F(ChartRangeBox, ABoxPastTheLastBarEndsAtTheLastValidBar) {
  CScriptedUiRunner runner;
  const int a = chart.BarToX(chart.m_nFirstShown + 10);
  // The second box has left and right swapped, as a drag from right to left would give it; both
  // must yield the same bars.
  for (const CRect box : {CRect(a, 50, 5000, 90), CRect(5000, 50, a, 90)}) {
    std::vector<std::string> items;
    runner.OnNextMenu([&](CMenu& menu) -> UINT {
      for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) items.push_back(menu.GetMenuString(i, MF_BYPOSITION));
      return 0;
    });
    EXPECT_EQ(chart.OnRangeBox(box), 0);
    EXPECT_EQ(chart.m_nBoxFirst, chart.m_nFirstShown + 10);
    EXPECT_EQ(chart.m_nBoxLast, chart.m_nEndValid - 1);
    EXPECT_EQ(items, (std::vector<std::string>{"区域统计", "股价预测", "放大", "形态匹配设计..."}));
  }
  runner.ChooseFromNextMenu(37821);
  chart.OnRangeBox(CRect(a, 50, chart.BarToX(chart.m_nFirstShown + 30), 90));
  // Both ends count: bars 10 to 30 of the old window are 21 bars.
  EXPECT_EQ(chart.m_nVisible, 21);
  EXPECT_EQ(chart.m_nFirstShown, chart.m_nBoxFirst);
  EXPECT_TRUE(runner.Failures().empty());

  series.count = 0;
  EXPECT_EQ(chart.OnRangeBox(CRect(a, 50, 5000, 90)), 0);
  // Two menus from the loop and one for the zoom; the empty series opened none.
  EXPECT_EQ(runner.MenuCount(), 3);
}

// The day chart forecasts a copy of its valid bars; a minute chart has no forecast. A pattern of
// the boxed bars is designed and kept in the stored patterns on OK.
TEST_F(ChartRangeBox, TheForecastAndThePatternDesignTakeTheBoxedBars) {
  CScriptedUiRunner runner;
  const int a = chart.BarToX(chart.m_nFirstShown + 10), b = chart.BarToX(chart.m_nFirstShown + 19);
  runner.ChooseFromNextMenu(37820);
  chart.OnRangeBox(CRect(a, 50, b, 90));
  // The forecast's copy begins at the first valid bar, so the box ends are passed as offsets from
  // there and not as chart indices.
  const int first = chart.m_nFirstValid, count = chart.m_nEndValid - first;
  ASSERT_EQ(host.calls, (std::vector<std::string>{fmt::format("forecast {} {} {} {}", count, first,
                                                              chart.m_nBoxFirst - first, chart.m_nBoxLast - first)}));
  host.calls.clear();
  // The host's OK to the design, on which the pattern is stored.
  host.answer = true;
  runner.ChooseFromNextMenu(37823);
  chart.OnRangeBox(CRect(a, 50, b, 90));
  ASSERT_EQ(host.calls, std::vector<std::string>{"design"});
  const CMatchPattern& p = host.designed;
  EXPECT_EQ(p.m_nKind, CMatchPattern::kRealBars);
  EXPECT_EQ(p.m_nStock, static_cast<std::uint32_t>(chart.m_nStockId));
  EXPECT_EQ(p.m_nPeriod, kChartDayBars);
  EXPECT_EQ(p.m_nMultiplier, 1);
  ASSERT_EQ(p.m_arrBars.Bars().size(), 10u);
  EXPECT_EQ(p.m_arrBars.Bars().front().time, chart.GetBarTime(chart.m_nBoxFirst));
  EXPECT_EQ(p.m_nStart, 0);
  // The end is one past the last bar: bars 10 to 19 of the window are ten bars, 0 up to but not
  // including 10.
  EXPECT_EQ(p.m_nEnd, 10);
  EXPECT_EQ(p.m_method.m_arrItems.size(), 5u) << "the default method";
  CMatchPattern stored;
  EXPECT_TRUE(MatchPatternList().Get("箱体", &stored));
  // The stored list outlives this chart, so the pattern is taken out again and later tests do not
  // find it.
  MatchPatternList().Remove("箱体");

  chart.m_nKind = kChartMinuteBars;
  chart.m_nSubPeriod = 5;
  std::vector<std::string> items;
  runner.OnNextMenu([&](CMenu& menu) -> UINT {
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) items.push_back(menu.GetMenuString(i, MF_BYPOSITION));
    return 0;
  });
  chart.OnRangeBox(CRect(a, 50, b, 90));
  EXPECT_EQ(items, (std::vector<std::string>{"区域统计", "放大", "形态匹配设计..."}));
  host.calls.clear();
  // The command can come without the menu. It is reported as handled, but the kind is checked here
  // too.
  EXPECT_TRUE(chart.OnMenuCommand(37820, 0));
  EXPECT_TRUE(host.calls.empty()) << "no forecast of minute bars";
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(ChartRangeBox, TicksZoomAtOnceAndCellsCountAtOnce) {
  CScriptedUiRunner runner;
  chart.m_nKind = kChartTicks;
  const int a = chart.BarToX(20), b = chart.BarToX(39);
  // For ticks the box becomes the window at once, without a menu, and the call returns 1.
  EXPECT_EQ(chart.OnRangeBox(CRect(a, 50, b, 90)), 1);
  EXPECT_EQ(chart.m_nFirstShown, 20);
  // One past the last shown bar, which is 39.
  EXPECT_EQ(chart.m_nEndShown, 40);
  // The positions are taken anew, since the zoom changed where these bars lie.
  const CRect shown(chart.BarToX(20), 50, chart.BarToX(39), 90);
  EXPECT_EQ(chart.OnRangeBox(shown), 0);  // the box is the shown window already

  chart.m_nKind = kChartDayBars;
  chart.m_bCell = 1;
  chart.OnRangeBox(CRect(a, 50, b, 90));
  ASSERT_EQ(host.rangeStats.size(), 1u);
  EXPECT_EQ(host.rangeStats[0].mode, 1);
  // m_bCell is still 1, yet the intraday kind asks for mode 0.
  chart.m_nKind = kChartIntraday;
  chart.OnRangeBox(CRect(a, 50, b, 90));
  ASSERT_EQ(host.rangeStats.size(), 2u);
  EXPECT_EQ(host.rangeStats[1].mode, 0);
  EXPECT_EQ(runner.MenuCount(), 0);
}

TEST_F(ChartRangeBox, ABoxOfTenPixelsDoesNothing) {
  CScriptedUiRunner runner;
  // This answer must survive the first box, which is too small to open a menu, and is used up by
  // the second.
  runner.OnNextMenu([](CMenu&) -> UINT { return 0; });
  const CRect& plot = chart.GetPane(0)->m_rcPlot;
  const int x = plot.left + 50, y = plot.top + 30;
  chart.OnLButtonDown(0, x, y);
  ASSERT_NE(chart.m_pDrag, nullptr);
  // Ten pixels across still counts as no box, though it is 20 high; eleven below opens the menu.
  chart.OnMouseMove(0, x + 10, y + 20);
  chart.OnLButtonUp(0, x + 10, y + 20);
  EXPECT_EQ(runner.MenuCount(), 0);
  chart.OnLButtonDown(0, x, y);
  chart.OnLButtonUp(0, x + 11, y + 20);
  EXPECT_EQ(runner.MenuCount(), 1);
  EXPECT_FALSE(g_bMouseCapture);
}

TEST_F(ChartOverlays, AHalfBarDragMovesOneBarOfAHundredAndSixOfFiveHundred) {
  for (const auto [count, step] : {std::pair{100, 1}, std::pair{500, 6}}) {
    CBlockPic c;
    MakeDayChart(c, 1000, count);
    // Ending at bar 800 of 1000 leaves room to move both ways without reaching an end of the data.
    c.m_nEndShown = 800;
    c.m_nFirstShown = 800 - count;
    const int y = (c.m_rcTimeAxis.top + c.m_rcTimeAxis.bottom) / 2, x = 300;
    c.OnLButtonDown(0, x, y);
    ASSERT_NE(c.m_pDrag, nullptr);
    // Half a bar, rounded to whole pixels. Dragging right brings in older bars, so the first shown
    // index goes down.
    c.OnMouseMove(0, x + static_cast<int>(c.GetBarWidth() / 2 + 0.5), y);
    EXPECT_EQ(c.m_nFirstShown, 800 - count - step) << count;
    // Moves count from the point of the press, not from the last position: with 100 bars the
    // window starts at 700, goes to 699 and then to 703.
    c.OnMouseMove(0, x - static_cast<int>(std::ceil(3 * c.GetBarWidth())), y);
    EXPECT_EQ(c.m_nFirstShown, 800 - count + 3) << count;
    c.OnLButtonUp(0, x, y);
    EXPECT_EQ(c.m_nDragMode, 1);
  }
  CBlockPic intraday;
  MakeDayChart(intraday, 240, 240);
  intraday.m_nKind = kChartIntraday;
  intraday.OnLButtonDown(0, 300, (intraday.m_rcTimeAxis.top + intraday.m_rcTimeAxis.bottom) / 2);
  EXPECT_EQ(intraday.m_pDrag, nullptr);
}

TEST_F(ChartOverlays, MouseMovesMoveAnUnlockedCrosshairAndTellThePage) {
  chart.m_bCrosshair = 1;
  const CRect& plot = chart.GetPane(0)->m_rcPlot;
  const int x = chart.BarToX(chart.m_nFirstShown + 30);
  chart.OnMouseMove(0, x, plot.top + 40);
  EXPECT_EQ(chart.m_nCursor, chart.m_nFirstShown + 30);
  EXPECT_EQ(chart.m_nCursorAux, plot.top + 40);
  // One mouse move sends exactly these two notices, in this order.
  EXPECT_EQ(host.Sent(UM_CHART_CHANGED), (std::vector<WPARAM>{2, 3}));
  chart.m_bLockCursor = 1;
  chart.OnMouseMove(0, chart.BarToX(chart.m_nFirstShown + 50), plot.top + 40);
  EXPECT_EQ(chart.m_nCursor, chart.m_nFirstShown + 30);
}

TEST_F(ChartOverlays, ADoubleClickPutsTheCrosshairOnTheBarAndEscCancelsADrag) {
  const CRect& plot = chart.GetPane(1)->m_rcPlot;
  const int bar = chart.m_nFirstShown + 12;
  chart.OnLButtonDblClk(0, chart.BarToX(bar), plot.top + 5);
  EXPECT_TRUE(chart.m_bCrosshair);
  EXPECT_TRUE(host.valueBarVisible);
  EXPECT_EQ(chart.m_nCursor, bar);
  EXPECT_EQ(chart.m_nSelPane, 1);

  chart.OnLButtonDown(0, plot.left + 20, plot.top + 5);
  ASSERT_TRUE(g_bMouseCapture);
  // Esc ends the drag alone: the mouse capture goes with it, while the crosshair from the double
  // click stays.
  EXPECT_FALSE(chart.OnKeyDown(VK_ESCAPE));
  EXPECT_EQ(chart.m_pDrag, nullptr);
  EXPECT_FALSE(g_bMouseCapture);
  EXPECT_TRUE(chart.m_bCrosshair);
}

TEST_F(ChartOverlays, TheAxisStripTellsTheExRightsMode) {
  std::vector<std::string> lines;
  chart.m_nExRights = 1;
  EXPECT_EQ(chart.GetTipText(chart.m_rcTimeAxis.left + 2, chart.m_rcTimeAxis.top + 3, lines), 1);
  EXPECT_EQ(lines, std::vector<std::string>{"上除权"});
  chart.m_cStyle = 3;
  // lines still holds the text of the first call, so the returned count is what tells.
  EXPECT_EQ(chart.GetTipText(chart.m_rcTimeAxis.left + 2, chart.m_rcTimeAxis.top + 3, lines), 0);
}

TEST_F(ChartOverlays, TheShenzhenIndexGetsTheTradingSystemAsMainIndicator) {
  chart.m_nStateFlag = 0;
  // SetStock alone must leave the indicator chosen, bound to the day period and compiled; nothing
  // is painted in between.
  chart.SetStock(1399001, nullptr);
  ASSERT_NE(chart.m_pMainInd, nullptr);
  EXPECT_EQ(chart.m_pMainInd->m_strName, "买卖系统");
  EXPECT_EQ(chart.m_pMainInd->m_nPeriod, kChartDayBars);
  EXPECT_TRUE(chart.m_pMainInd->IsCompiled());
}

}  // namespace
}  // namespace quotarium::test
