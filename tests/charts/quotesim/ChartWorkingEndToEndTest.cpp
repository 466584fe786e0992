// Working a day chart fed by the real quotesim program: "08" steps the periods, Ctrl+Left asks
// for earlier bars, command 32013 overlays the market index drawn rebased, a range box zooms, and
// a picture with the crosshair and the overlay is saved for a look.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>

#include "calc/model/QRExp.h"
#include "core/goods/GlobalClock.h"
#include "core/util/ColorScheme.h"
#include "net/cache/QuoteCaches.h"
#include "net/protocol/ServerKey.h"
#include "net/series/BarSeries.h"
#include "net/series/SeriesRequest.h"
#include "panels/colors/DefaultColors.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Dc.h"
#include "platform/ui/UiRunner.h"
#include "charts/dialogs/DlgCurPic.h"
#include "tests/charts/ChartInteractionFixture.h"
#include "tests/net/datasocket/DataPeer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tools/quotesim/FirstShare.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"
#include "tools/quotesim/market/SimMarket.h"

namespace quotarium::test {
namespace {

constexpr std::uint32_t kWorkingSeed = 11;
constexpr int kWorkingCount = 300;
constexpr std::uint32_t kWorkingDate = 20101220;
constexpr int kWorkingTime = 103003;

class ChartWorking : public ChartInteractionTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }

  void SetUp() override {
    ChartInteractionTest::SetUp();
    BuildDefaultColorTable(GetColorScheme(), FALSE);
    // A static pointer shared by all expressions; TearDown sets it back to null so that no later
    // test draws through this fixture's setting.
    CQRExp::m_pColor = GetColorScheme();
    GetMarketClock().marketDate = kWorkingDate;
    GlobalClock().date = kWorkingDate;
    caches.SetFolder(cacheDir.str());
    ASSERT_EQ(caches.OpenAll(), 0);
    SetQuoteCaches(&caches);
    InstallDataSocketHosts(connectionHost, list, shell, poster);
    SetSeriesSocket(&socket);
    ASSERT_NE(server.Port(), 0) << "quotesim did not start";
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = server.Port();
    goods = GoodsFindOrAdd(share.id);
    ASSERT_TRUE(market.FillGoods(*goods, share.id));
    // The index gets its own entry and quote beside the share, because the overlay draws it with a
    // series of its own; TearDown releases that series as well.
    index = GoodsFindOrAdd(1);
    ASSERT_TRUE(market.FillGoods(*index, 1));
  }
  void TearDown() override {
    // Both goods give up their series before the socket, hosts and caches are taken away, since
    // the series work through them.
    goods->ReleaseAllSeries();
    index->ReleaseAllSeries();
    socket.Disconnect();
    SetSeriesSocket(nullptr);
    RemoveDataSocketHosts();
    SetQuoteCaches(nullptr);
    GetMarketClock().marketDate = 0;
    CQRExp::m_pColor = nullptr;
    ChartInteractionTest::TearDown();
  }

  // A day chart of the share with MA, VOL and MACD, its bars from the server.
  void LoadChart(CBlockPic& chart) {
    chart.m_nStateFlag = 0;
    chart.m_nKind = kChartDayBars;
    chart.m_nSubPeriod = 1;
    chart.m_nVisible = 120;
    int k = 0;
    for (const char* name : {"MA", "VOL", "MACD"}) {
      CChartPane* pane = chart.CreatePane(k);
      pane->SetIndicator(name);
      pane->SetPeriod(kChartDayBars, 1);
      pane->m_nWeight = k == 0 ? 500 : 200;
      // The index is stepped in the last statement of the body, so the pane, its weight and its
      // index agree: pane 0 gets 500, panes 1 and 2 get 200 each.
      pane->m_nIndex = k++;
    }
    chart.SetClientRect(CRect(0, 0, 900, 560));
    chart.RecalcLayout();
    chart.SetStock(static_cast<int>(share.id), nullptr);
    chart.Refresh();
    ASSERT_NE(chart.m_pSeries, nullptr);
    ASSERT_TRUE(WaitForBars(chart, 200)) << connectionHost.All();
  }
  // True once there are strictly more valid bars than asked for. The chart is notified in each
  // round, or it would not take in the bars that arrived meanwhile.
  bool WaitForBars(CBlockPic& chart, int bars) {
    return WaitFor([&] {
      chart.OnQuotesChanged();
      return chart.m_nEndValid - chart.m_nFirstValid > bars;
    });
  }

  // Declaration order is construction order: share needs market, and shell needs socket.
  const CSimMarket market{kWorkingSeed, kWorkingCount, kWorkingDate};
  const CSimSecurity& share = FirstShare(market, kMarketShanghai);
  QuoteSimProcess server{kWorkingSeed, kWorkingCount, kWorkingDate, kWorkingTime};
  TempDir cacheDir;
  CQuoteCaches caches;
  RecordingHost connectionHost;
  RecordingStatusList list;
  CDataSocket socket;
  RecordingShell shell{socket};
  CountingPoster poster;
  CGoods* goods = nullptr;
  CGoods* index = nullptr;
};

TEST_F(ChartWorking, PeriodsEarlierBarsOverlayAndRangeBox) {
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; })) << connectionHost.All();
  CBlockPic chart;
  LoadChart(chart);

  // Ctrl+Left asks the series for the bars from the first shown one on, and they are there.
  {
    // Ctrl counts as held until the end of this block. Outside it the same Left key moves the
    // crosshair instead of scrolling.
    CtrlHeld ctrl;
    // Each press scrolls by one bar, so 300 presses move the shown end back by 300. With 120 bars
    // visible the window starts about 420 bars back, well before the 200 that LoadChart waited
    // for.
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(chart.OnKeyDown(VK_LEFT));
    EXPECT_EQ(chart.m_nEndShown, chart.m_nBarCount - 300);
    const int count = chart.m_pSeries->GetCount(), wanted = chart.m_pSeries->firstWanted;
    // A negative firstWanted counts from the end of the series: with 300 bars, -100 means bar 200,
    // and -500 is held at 0. Either way the request must reach back to the first shown bar.
    EXPECT_LE(wanted < 0 ? std::max(wanted + count, 0) : wanted, chart.m_nFirstShown);
    ASSERT_TRUE(WaitFor([&] {
      chart.OnQuotesChanged();
      return chart.m_nFirstValid <= chart.m_nFirstShown;
    })) << connectionHost.All();
    chart.OnKeyDown(VK_END);
    EXPECT_EQ(chart.m_nEndShown, chart.m_nBarCount);
  }

  // The market index overlaid on the percentage axis, drawn over the price pane.
  CScriptedUiRunner runner;
  // The answer has to be queued before the command, which asks its question in a modal dialog and
  // returns only after the reply.
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDYES; });
  ASSERT_TRUE(chart.OnMenuCommand(32013, 0));
  ASSERT_EQ(chart.m_arrOverlays.size(), 1u);
  EXPECT_EQ(chart.GetPane(0)->m_nAxisType, 1);
  auto* overlay = dynamic_cast<CBarSeries*>(chart.m_arrOverlays[0]->series);
  ASSERT_NE(overlay, nullptr);
  // The overlay's bars arrive separately from the chart's own, so they need a wait of their own.
  ASSERT_TRUE(WaitFor([&] { return overlay->Display().size() > 100; })) << connectionHost.All();

  // The value ranges are computed again now that the overlay has bars; the painting below relies
  // on them.
  chart.UpdateRanges();
  chart.OnKeyDown(VK_LEFT);  // the crosshair on the newest bar, then one bar left
  chart.OnKeyDown(VK_LEFT);
  QImage image(900, 560, QImage::Format_RGB32);
  CDC dc;
  dc.AttachImage(&image);
  chart.PaintPanes(&dc);
  // Taken between the two drawing steps, so that comparing the pictures tells what DrawInteraction
  // added to the panes.
  const QImage bare = image.copy();
  chart.DrawInteraction(&dc);
  // COLORREF keeps red in its low byte and QRgb in a higher one, hence the detour over the
  // components. rgb() also sets full alpha, which is what pixel() gives for this image format.
  const QRgb overlayColor =
      QColor(GetRValue(GetColorScheme()[27]), GetGValue(GetColorScheme()[27]), GetBValue(GetColorScheme()[27])).rgb();
  int overlayPixels = 0;
  const CRect plot = chart.GetPane(0)->m_rcPlot;
  for (int y = plot.top; y < plot.bottom; ++y)
    for (int x = plot.left; x < plot.right; ++x)
      overlayPixels += image.pixel(x, y) == overlayColor && bare.pixel(x, y) != overlayColor;
  // A line across the plot colours about one pixel per column. Half the width is enough, as pixels
  // that already had the colour in the bare picture are not counted.
  EXPECT_GT(overlayPixels, plot.Width() / 2);
  // The picture is for looking at; without the environment variable nothing is written and the
  // checks are the same.
  const std::string out = std::getenv("CHART_SHOT_DIR") != nullptr ? std::getenv("CHART_SHOT_DIR") : "";
  if (!out.empty()) image.save(QString::fromStdString(out + "/chart_crosshair_overlay.png"));

  // A box over 30 bars, zoomed from its menu.
  runner.ChooseFromNextMenu(37821);
  // Both ends of the box count: from a to a + 29 are 30 bars, which become the whole visible
  // range.
  const int a = chart.m_nFirstShown + 20;
  EXPECT_EQ(chart.OnRangeBox(CRect(chart.BarToX(a), plot.top + 10, chart.BarToX(a + 29), plot.top + 90)), 1);
  EXPECT_EQ(chart.m_nVisible, 30);
  EXPECT_EQ(chart.m_nFirstShown, a);

  // "08" steps from the day chart to the week chart, whose bars come from the server too.
  ASSERT_TRUE(chart.OnWizardCommand(1, "08"));
  EXPECT_EQ(chart.m_nKind, kChartDayBars);
  EXPECT_EQ(chart.m_nSubPeriod, 2);
  // A week bar covers up to five trading days, so far fewer are awaited than the 200 of the day
  // chart.
  ASSERT_TRUE(WaitForBars(chart, 40)) << connectionHost.All();
  EXPECT_EQ(chart.m_arrOverlays[0]->series->period, 2);
  EXPECT_TRUE(runner.Failures().empty());
  // The chart lets go of the overlay and its data while the series still exist; TearDown releases
  // them afterwards.
  chart.ClearOverlays();
  chart.ClearData();
}

// A double click on an earlier day's bar opens that day's minutes from the server in the pop-up.
TEST_F(ChartWorking, DayBarOpensItsMinuteTrend) {
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; })) << connectionHost.All();
  CBlockPic chart;
  LoadChart(chart);
  // The shown end is one past the last bar, so this is the third bar from the right, a day before
  // the newest one. The cursor is set by hand because no mouse move comes before the double click.
  const int bar = chart.m_nEndShown - 3;
  chart.m_nCursor = bar;
  chart.OnLButtonDblClk(0, chart.BarToX(bar), chart.GetPane(0)->m_rcPlot.top + 30);
  // The pop-up is shared and outlives this reference's scope, so the test frees it itself at the
  // end.
  CDlgCurPic& popup = HistoryTrendPopup();
  ASSERT_NE(popup.GetChart(), nullptr);
  EXPECT_EQ(popup.m_nDay, chart.GetBarTime(bar));
  CBlockPic& trend = *popup.GetChart();
  ASSERT_NE(trend.m_pSeries, nullptr);
  // A full trading day has two sessions of two hours, 240 minutes. The pop-up's chart is told of
  // new data through NotifyHistoryTrend, not through the day chart.
  ASSERT_TRUE(WaitFor([&] {
    NotifyHistoryTrend();
    return trend.m_nEndValid - trend.m_nFirstValid >= 240;
  })) << connectionHost.All();
  EXPECT_EQ(trend.m_nKind, kChartPastDay);
  popup.SetWindowPos(nullptr, 0, 0, 640, 420, SWP_NOZORDER | SWP_NOMOVE);
  // The ranges are brought up to date first; UpdateWindow then paints at once, so the grab doesn't
  // depend on the event loop.
  trend.UpdateRanges();
  trend.Invalidate();
  trend.UpdateWindow();
  const QImage shot = GrabWindow(popup);
  const std::string out = std::getenv("CHART_SHOT_DIR") != nullptr ? std::getenv("CHART_SHOT_DIR") : "";
  if (!out.empty()) shot.save(QString::fromStdString(out + "/chart_history_trend.png"));
  // Goes before the day chart's data is cleared and before TearDown releases the series that the
  // trend shows.
  FreeHistoryTrendPopup();
  chart.ClearData();
}

}  // namespace
}  // namespace quotarium::test
