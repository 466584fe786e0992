// Plain clicks on the bottom strip's cells and the double click that opens a day's minute trend.
#include "charts/pane/ChartPane.h"
#include "charts/dialogs/DlgCurPic.h"
#include "core/goods/GlobalClock.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/UiRunner.h"
#include "tests/charts/ChartInteractionFixture.h"

namespace quotarium::test {
namespace {

class ChartClicks : public ChartInteractionTest {
 protected:
  void SetUp() override {
    ChartInteractionTest::SetUp();
    MakeDayChart(chart, 400, 100);
    chart.m_bTabStrip = 1;
    // The cells as the strip lays them out: the two mode tabs, two names and "其他".
    const int top = chart.m_rcTimeAxis.bottom + 1;
    Cell(0, "指标", CRect(0, top, 30, top + 16));
    Cell(1, "模版", CRect(31, top, 60, top + 16));
    Cell(0xFF, "MACD", CRect(61, top, 120, top + 16));
    Cell(0xFF, "KDJ", CRect(121, top, 180, top + 16));
    Cell(2, "其他", CRect(181, top, 240, top + 16));
    chart.m_arrIndNames = {"RSI", "VOL"};
  }
  void Cell(int kind, const std::string& text, const CRect& rc) {
    CTabItem item(kind);
    item.caption = text;
    item.rect = rc;
    chart.m_arrTabItems.push_back(item);
  }
  void TearDown() override {
    FreeHistoryTrendPopup();
    ChartInteractionTest::TearDown();
  }
  void Click(int x) { chart.OnClick(x, chart.m_arrTabItems[0].rect.top + 5); }

  CBlockPic chart;
};

TEST_F(ChartClicks, ModeTabsNamesAndTheOtherMenu) {
  Click(70);  // an indicator name shows it in a pane
  EXPECT_GE(chart.FindPaneByIndicator("MACD"), 0);

  // The names that found no cell, the shown one checked; the one chosen is shown.
  CScriptedUiRunner runner;
  std::vector<std::pair<std::string, bool>> offered;
  runner.OnNextMenu([&](CMenu& menu) -> UINT {
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
      offered.emplace_back(menu.GetMenuString(i, MF_BYPOSITION),
                           (menu.GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) != 0);
    return 41001;
  });
  chart.ShowIndicator("VOL");
  Click(200);
  EXPECT_EQ(offered, (std::vector<std::pair<std::string, bool>>{{"RSI", false}, {"VOL", true}}));
  EXPECT_GE(chart.FindPaneByIndicator("RSI"), 0);

  Click(40);  // the template tab: template mode, where a name is the template to use
  EXPECT_EQ(chart.m_bTabStripAlt, 1);
  Click(130);
  EXPECT_EQ(chart.m_strTemplate, "KDJ");
  Click(10);
  EXPECT_EQ(chart.m_bTabStripAlt, 0);

  // Without the strip the cells take no click.
  chart.m_bTabStrip = 0;
  Click(40);
  EXPECT_EQ(chart.m_bTabStripAlt, 0);
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(ChartClicks, InformationBandEnterAndUpDownReachTheInformationList) {
  chart.m_nSubPeriod = 2;  // a week chart: no minute-trend pop-up
  const int band = chart.GetPane(0)->m_rcTitle.bottom;
  chart.OnLButtonDblClk(0, 200, band + 5);  // no items: the double click goes on as ever
  EXPECT_TRUE(host.calls.empty());
  host.infoItems = 3;
  chart.OnLButtonDblClk(0, 200, band + 5);
  chart.OnLButtonDblClk(0, 200, band + 15);  // below the band
  EXPECT_EQ(host.calls, std::vector<std::string>{"info text"});

  host.calls.clear();
  const int visible = chart.m_nVisible;
  chart.OnKeyDown(VK_RETURN);
  chart.OnKeyDown(VK_UP);  // the list is not shown: a zoom
  EXPECT_NE(chart.m_nVisible, visible);
  host.infoListShown = true;
  const int zoomed = chart.m_nVisible;
  chart.OnKeyDown(VK_DOWN);
  chart.OnKeyDown(VK_UP);
  EXPECT_EQ(chart.m_nVisible, zoomed);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"info text", "info move 1", "info move -1"}));
}

class HistoryTrend : public ChartInteractionTest {
 protected:
  void TearDown() override {
    FreeHistoryTrendPopup();
    GetMarketClock().marketDate = 0;
    ChartInteractionTest::TearDown();
  }
  void DoubleClickBar(CBlockPic& chart, int bar) {
    chart.m_nCursor = bar;
    chart.OnLButtonDblClk(0, chart.BarToX(bar), chart.GetPane(0)->m_rcPlot.top + 20);
  }
};

TEST_F(HistoryTrend, ADayBarOpensItsDayOnceAndTodayAsDayZero) {
  CBlockPic chart;
  MakeDayChart(chart, 400, 100);
  GetMarketClock().marketDate = chart.GetBarTime(399);
  DoubleClickBar(chart, 399);
  CDlgCurPic& popup = HistoryTrendPopup();
  ASSERT_NE(popup.GetSafeHwnd(), nullptr);
  EXPECT_EQ(popup.m_nDay, 0u);
  ASSERT_NE(popup.GetChart(), nullptr);
  EXPECT_EQ(popup.GetChart()->m_nKind, kChartIntraday);
  EXPECT_EQ(chart.m_bCrosshair, 0);  // the pop-up took the double click

  DoubleClickBar(chart, 350);  // open already: it keeps its day
  EXPECT_EQ(popup.m_nDay, 0u);
  popup.SendMessage(WM_CLOSE, 0, 0);
  EXPECT_EQ(popup.GetSafeHwnd(), nullptr);
  EXPECT_EQ(popup.GetChart(), nullptr);

  DoubleClickBar(chart, 350);
  ASSERT_NE(popup.GetSafeHwnd(), nullptr);
  EXPECT_EQ(popup.m_nDay, chart.GetBarTime(350));
  EXPECT_EQ(popup.GetChart()->m_nKind, kChartPastDay);
  EXPECT_EQ(popup.GetChart()->m_nPastDate, static_cast<std::int32_t>(chart.GetBarTime(350)));
  EXPECT_EQ(popup.GetChart()->GetPane(0)->m_strName, "资金净流");

  // Resized, the chart fills the client area.
  popup.SetWindowPos(nullptr, 0, 0, 520, 380, SWP_NOZORDER | SWP_NOMOVE);
  CRect client, inner;
  popup.GetClientRect(&client);
  popup.GetChart()->GetWindowRect(&inner);
  EXPECT_EQ(inner.Width(), client.Width());
  EXPECT_EQ(inner.Height(), client.Height());
}

TEST_F(HistoryTrend, OnlyOnDayChartsWithTheCursorShown) {
  CBlockPic chart;
  MakeDayChart(chart, 400, 100);
  DoubleClickBar(chart, 100);  // not shown: the crosshair goes on instead
  EXPECT_EQ(HistoryTrendPopup().GetSafeHwnd(), nullptr);
  chart.m_nSubPeriod = 2;
  DoubleClickBar(chart, 350);
  EXPECT_EQ(HistoryTrendPopup().GetSafeHwnd(), nullptr);
}

}  // namespace
}  // namespace quotarium::test
