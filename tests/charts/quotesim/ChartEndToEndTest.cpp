// A day chart bound to a stock of the real quotesim program: its bars come from the server, MA
// and MACD are computed over them, and after a restart the chart shows them from the cache
// before the server answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <cmath>
#include "core/goods/GlobalClock.h"
#include "net/cache/QuoteCaches.h"
#include "net/protocol/ServerKey.h"
#include "net/series/BarSeries.h"
#include "net/series/SeriesRequest.h"

#include "panels/colors/DefaultColors.h"
#include "tests/charts/ChartFixture.h"
#include "tests/panels/fakes/PopupSkin.h"
#include "tests/net/datasocket/DataPeer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tools/quotesim/FirstShare.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"
#include "tools/quotesim/market/SimMarket.h"

namespace quotarium::test {
namespace {

// The market in this process and the server process are built from the same seed, count and date,
// so an id picked here names the same stock over there.
constexpr std::uint32_t kSeed = 11;
constexpr int kCount = 300;
constexpr std::uint32_t kDate = 20101220;
constexpr int kTime = 103003;

// A day chart of the stock with MA over the prices and a MACD pane.
void MakePanes(CBlockPic& chart) {
  chart.m_nStateFlag = 0;
  chart.m_nKind = kChartDayBars;
  chart.m_nSubPeriod = 1;
  chart.CreatePane(0)->SetIndicator("MA");
  chart.CreatePane(1)->SetIndicator("MACD");
  // Both panes get the chart's own kind and period, and equal weights so that neither dominates
  // the height. The rectangle is set by hand because this chart has no window, and the layout is
  // computed from it afterwards.
  for (int i = 0; i < 2; ++i) {
    chart.GetPane(i)->SetPeriod(kChartDayBars, 1);
    chart.GetPane(i)->m_nWeight = 500;
  }
  chart.SetClientRect(CRect(0, 0, 800, 500));
  chart.RecalcLayout();
}

// The value of a pane's line at the chart's newest bar, or NaN.
double NewestValue(const CBlockPic& chart, int pane, const char* line) {
  const CStockInd* ind = chart.GetPane(pane)->GetIndicator();
  if (ind == nullptr) return std::nan("");
  const int k = ind->FindExp(line);
  if (k < 0) return std::nan("");
  const CQRExp& exp = ind->m_arrExp[static_cast<std::size_t>(k)];
  // m_nEndValid is one past the newest bar while m_nLast is the last computed one. With
  // m_nEndValid at 300 the line must reach 299, and the value at 299 is read; a line that stops at
  // 298 counts as not there yet.
  if (!exp.m_bValid || exp.m_pValue == nullptr || exp.m_nLast < chart.m_nEndValid - 1) return std::nan("");
  return exp.m_pValue[chart.m_nEndValid - 1];
}

class ChartEndToEnd : public ChartTest {
 protected:
  // The key is read once for the suite, before any test connects.
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }

  void SetUp() override {
    ChartTest::SetUp();
    GetMarketClock().marketDate = kDate;
    GlobalClock().date = kDate;
    // The cache folder is the fixture's own temporary directory, so no bars of an earlier run can
    // be found in it.
    caches.SetFolder(cacheDir.str());
    ASSERT_EQ(caches.OpenAll(), 0);
    SetQuoteCaches(&caches);
    InstallDataSocketHosts(connectionHost, list, shell, poster);
    SetSeriesSocket(&socket);
    // The server was started as a member, before SetUp runs; port 0 means it never came up, and
    // waiting for a session would be pointless.
    ASSERT_NE(server.Port(), 0) << "quotesim did not start";
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = server.Port();
    goods = GoodsFindOrAdd(share.id);
    // The quote comes from the local market, so the stock has its data before there is a
    // connection.
    ASSERT_TRUE(market.FillGoods(*goods, share.id));
  }
  void TearDown() override {
    // The series go first, while the socket and caches they may use are still installed; after
    // that the global pointers to fixture members are cleared.
    goods->ReleaseAllSeries();
    socket.Disconnect();
    SetSeriesSocket(nullptr);
    RemoveDataSocketHosts();
    SetQuoteCaches(nullptr);
    GetMarketClock().marketDate = 0;
  }

  // The order of the members matters: share is looked up in market, and shell is given socket, so
  // each must come after what it uses.
  const CSimMarket market{kSeed, kCount, kDate};
  const CSimSecurity& share = FirstShare(market, kMarketShanghai);
  QuoteSimProcess server{kSeed, kCount, kDate, kTime};
  TempDir cacheDir;
  CQuoteCaches caches;
  RecordingHost connectionHost;
  RecordingStatusList list;
  CDataSocket socket;
  RecordingShell shell{socket};
  CountingPoster poster;
  CGoods* goods = nullptr;
};

TEST_F(ChartEndToEnd, BarsFromTheServerThenFromTheCacheAfterARestart) {
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; })) << connectionHost.All();
  int shown = 0;
  double ma = 0, macd = 0;
  std::uint32_t newest = 0;
  {
    CBlockPic chart;
    MakePanes(chart);
    chart.SetStock(static_cast<int>(share.id), nullptr);
    chart.Refresh();
    ASSERT_NE(chart.m_pSeries, nullptr);
    EXPECT_LE(chart.m_nEndValid - chart.m_nFirstValid, 1);  // at most today's bar from the quote
    // Each round of the wait passes on what has arrived, for the chart's bar range moves when it
    // is told of new quotes. More than 200 bars cannot come from the quote alone, which gives at
    // most one.
    ASSERT_TRUE(WaitFor([&] {
      chart.OnQuotesChanged();
      return chart.m_nEndValid - chart.m_nFirstValid > 200;
    })) << connectionHost.All();
    shown = chart.m_nEndValid - chart.m_nFirstValid;
    newest = chart.GetBarTime(chart.m_nEndValid - 1);
    EXPECT_EQ(chart.m_nEndShown, chart.m_nBarCount);
    ma = NewestValue(chart, 0, "MA1");
    macd = NewestValue(chart, 1, "DIF");
    ASSERT_FALSE(std::isnan(ma));
    ASSERT_FALSE(std::isnan(macd));
    EXPECT_GT(chart.GetPane(0)->m_dMax, chart.GetPane(0)->m_dMin);
    EXPECT_GT(chart.GetPane(0)->m_dMin, 0.5);
    // Written out explicitly: the second half of the test can get its bars from nowhere but the
    // disk.
    chart.m_pSeries->SaveCache();
  }
  socket.Disconnect();
  // Drops the bars held in memory. Without this the second chart could show them again and the
  // cache would not be tested.
  goods->ReleaseAllSeries();

  // The restart: no connection, the caches opened again.
  for (CDiskCache* c :
       std::initializer_list<CDiskCache*>{&caches.day, &caches.min1, &caches.min5, &caches.min30, &caches.order,
                                          &caches.trade, &caches.bargain, &caches.partOrder, &caches.minute3})
    c->Close();
  // A second set of caches over the same folder stands for the new program run; the first set's
  // files were closed just above, so the two don't hold them open together.
  CQuoteCaches restarted;
  restarted.SetFolder(cacheDir.str());
  ASSERT_EQ(restarted.OpenAll(), 0);
  SetQuoteCaches(&restarted);
  CBlockPic chart;
  MakePanes(chart);
  chart.SetStock(static_cast<int>(share.id), nullptr);
  chart.Refresh();
  // The restarted chart may show more bars than before but not fewer, and must end on the same
  // newest bar.
  EXPECT_GE(chart.m_nEndValid - chart.m_nFirstValid, shown);
  EXPECT_EQ(chart.GetBarTime(chart.m_nEndValid - 1), newest);
  // The indicators are computed anew from the cached bars, so agreement shows that the prices
  // survived the trip to disk.
  EXPECT_NEAR(NewestValue(chart, 0, "MA1"), ma, 1e-6);
  EXPECT_NEAR(NewestValue(chart, 1, "DIF"), macd, 1e-6);
  // The caches are local to this test, while TearDown runs after they are destroyed. The chart's
  // data, the series and the global pointer are therefore let go here.
  chart.ClearData();
  goods->ReleaseAllSeries();
  SetQuoteCaches(nullptr);
}

// The chart window of a quotesim stock with its strips: today's minutes and then day bars.
TEST_F(ChartEndToEnd, ChartWindowShowsTheStocksMinutesAndCandlesWithItsStrips) {
  PopupSkin skin;
  BuildDefaultColorTable(GetColorScheme(), FALSE);
  socket.Connect();
  ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; })) << connectionHost.All();
  CWnd page;
  ASSERT_TRUE(page.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0));
  // Declared after its parent window, so it is destroyed first on an early exit too.
  CBlockPic chart;
  chart.m_nStateFlag = 0;
  ASSERT_TRUE(chart.Create(&page));
  chart.SetWindowPos(nullptr, 0, 0, 900, 560, SWP_NOZORDER | SWP_SHOWWINDOW);
  chart.SetStock(static_cast<int>(share.id), nullptr);
  chart.ResetContent();
  chart.Refresh();
  ASSERT_TRUE(WaitFor([&] {
    chart.OnQuotesChanged();
    return chart.m_nEndValid - chart.m_nFirstValid > 30;
  })) << connectionHost.All();
  // The minutes show as they come, with no further layout or repaint asked.
  QApplication::processEvents();
  const QImage image = SaveGrab(chart, "chart_quotesim_intraday");
  ASSERT_GT(chart.GetPaneCount(), 0);
  const CChartPane* main = chart.GetPane(0);
  const int last = chart.m_nEndValid - 1;
  // The newest minute's close, turned into a pixel by the chart's own scales, must have the price
  // line's colour. This fails if the line was painted before the last minutes came in.
  const QRgb price = image.pixel(chart.BarToX(last), main->ValueToY(chart.GetBarClose(last), false));
  EXPECT_EQ(RGB(qRed(price), qGreen(price), qBlue(price)), GetColorScheme()[24]);
  // The morning is filled at 10:30; the axis still marks the afternoon hours.
  std::vector<std::string> labels;
  for (const CAxisLabel& l : chart.m_arrAxisLabels) labels.push_back(l.text);
  EXPECT_NE(std::find(labels.begin(), labels.end(), "14:00"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "15:00"), labels.end());
  EXPECT_TRUE(chart.m_tabInd->IsWindowVisible());

  chart.ChangePeriod(kChartDayBars, 1);
  chart.Refresh();
  ASSERT_TRUE(WaitFor([&] {
    chart.OnQuotesChanged();
    return chart.m_nEndValid - chart.m_nFirstValid > 100;
  })) << connectionHost.All();
  chart.RecalcLayout();
  SaveGrab(chart, "chart_quotesim_day");
  ASSERT_FALSE(chart.m_arrAxisLabels.empty());
  // Day labels are dates with a slash, where the minute chart's were clock times such as 14:00, so
  // the axis was rebuilt for the new period.
  EXPECT_NE(chart.m_arrAxisLabels.front().text.find('/'), std::string::npos);
  EXPECT_EQ(chart.m_picMenu->GetCurrentIndex(), 3);  // 日K
  chart.DestroyWindow();
  chart.ClearData();
  goods->ReleaseAllSeries();
}

}  // namespace
}  // namespace quotarium::test
