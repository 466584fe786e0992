// Replaying a quotesim day on a chart page: an intraday chart with MA and a pane of REFX(C,1), a
// day chart and the tick list, driven by the replay control in one-minute steps and in ten-second
// steps around the open, the break and the close. At every step nothing after the clock is held or
// drawn, and every indicator value equals a fresh computation on the bars up to the clock.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <regex>
#include <vector>

#include "app/navigation/StockView.h"
#include "app/pages/replay/DlgReplay.h"
#include "app/pages/tree/PageNode.h"
#include "calc/BarRecords.h"
#include "charts/pane/ChartPane.h"
#include "charts/pic/BlockPic.h"
#include "core/goods/ChangedGoods.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/CompactNumber.h"
#include "formula/IndLibrary.h"
#include "level2/base/Level2SubPanels.h"
#include "level2/ticks/BlockTickList.h"
#include "net/protocol/ServerKey.h"
#include "net/series/MinuteSeries.h"
#include "net/series/ReplaySeries.h"
#include "net/series/SeriesKinds.h"
#include "net/series/SeriesRequest.h"
#include "net/series/TickSeries.h"
#include "panels/frame/BlockFrame.h"
#include "panels/frame/SubPanelRegistry.h"
#include "platform/ui/Dc.h"
#include "platform/ui/UiRunner.h"
#include "tests/app/AppFixture.h"
#include "tests/formula/FormulaTestSupport.h"
#include "tests/formula/ShippedFormulas.h"
#include "tests/net/datasocket/DataPeer.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"
#include "tools/quotesim/market/SimMarket.h"
#include "tools/quotesim/market/SimTape.h"

namespace quotarium::test {
namespace {

constexpr std::uint32_t kSeed = 11;
constexpr int kCount = 60;
constexpr std::uint32_t kDate = 20101220;
constexpr int kClose = 150000;  // quotesim's clock: the whole day is there

int Seconds(int hhmmss) { return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100; }

class ReplayDay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(ReadServerPublicKey()); }

  void SetUp() override {
    LoadShippedFormulas();
    IndLibrary().m_arrInd.InsertSorted(formulatest::Formula(0, "LOOK", "", "NEXT:REFX(C,1);"));
    RegisterSeriesKinds();
    RegisterLevel2SubPanels();
    GetMarketClock().marketDate = kDate;
    InstallDataSocketHosts(connectionHost, list, shell, poster);
    SetSeriesSocket(&socket);
    ASSERT_NE(server.Port(), 0) << "quotesim did not start";
    for (const CSimSecurity& s : market.Securities()) {
      ASSERT_TRUE(market.FillGoods(*GoodsFindOrAdd(s.id), s.id));
      if (stockId == 0 && s.simClass == SimClass::kShare) stockId = static_cast<std::int32_t>(s.id);
    }
    ASSERT_NE(stockId, 0);
    shell.keys = {static_cast<std::uint32_t>(stockId)};
    view = new CStockView;
    ASSERT_TRUE(view->CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 700), nullptr, 0));
    view->m_bPageActive = 1;
    BuildPage();
    socket.serverAddress = "127.0.0.1";
    socket.serverPort = server.Port();
    socket.Connect();
    ASSERT_TRUE(WaitFor([&] { return shell.sessions == 1; }, 30000)) << connectionHost.All();
  }
  void TearDown() override {
    replay.reset();
    if (view != nullptr) view->DestroyWindow();
    socket.Disconnect();
    SetSeriesSocket(nullptr);
    RemoveDataSocketHosts();
    GetMarketClock().marketDate = 0;
  }

  // The intraday chart over the day chart on the left, the tick list in a panel frame on the
  // right; saved and loaded as a page file is.
  void BuildPage() {
    view->NewPage();
    CPageNode* root = view->GetPageRoot();
    root->Clear();
    root->m_nPageFlags = kPageFollowsStock;
    root->Split(true, true);
    root->m_nFirstSize = 700;
    root->m_nSecondSize = 500;
    root->GetLeft()->Clear();
    root->GetRight()->Clear();
    root->GetLeft()->Split(false, true);
    CPageNode* charts = root->GetLeft();
    charts->GetLeft()->Clear();
    charts->GetRight()->Clear();
    auto chart = [](CPageNode* node, std::uint16_t kind) {
      auto* pic = static_cast<CBlockPic*>(node->CreatePanel(21));
      pic->m_nFollowFlags = 1;
      pic->m_nKind = kind;
      pic->m_nSubPeriod = kind == kChartDayBars ? 1 : 0;
      pic->m_nStateFlag = 0;
    };
    chart(charts->GetLeft(), kChartIntraday);
    chart(charts->GetRight(), kChartDayBars);
    auto* frame = static_cast<CBlockFrame*>(root->GetRight()->CreatePanel(100));
    frame->m_nFollowFlags = 1;
    std::unique_ptr<CBlockWnd> ticks = CreateSubBlock(102);
    ASSERT_NE(ticks, nullptr);
    frame->SelectSubPanel(frame->GetSubPanel(frame->AddSubPanel(std::move(ticks))));
    const std::string path = fx.Program("L2Charts/900.CHT").string();
    view->SavePage(path);
    CBoard board;
    board.SetSystemType(10);
    ASSERT_EQ(view->LoadPage(path, 1, &stockId, &board), 0);
    view->GetPageRoot()->ForEachPanel([&](CBlockWnd& panel) {
      if (auto* pic = dynamic_cast<CBlockPic*>(&panel)) (pic->m_nKind == kChartIntraday ? intraday : day) = pic;
      if (auto* f = dynamic_cast<CBlockFrame*>(&panel)) tickList = dynamic_cast<CBlockTickList*>(f->m_pCurrentSubPanel);
    });
    ASSERT_NE(intraday, nullptr);
    ASSERT_NE(day, nullptr);
    ASSERT_NE(tickList, nullptr);
    intraday->ShowIndicator("MA");
    intraday->ShowIndicator("LOOK");
    std::vector<std::string> names;
    for (int p = 0; p < intraday->GetPaneCount(); ++p)
      if (const CStockInd* ind = intraday->GetPane(p)->GetIndicator()) names.push_back(ind->m_strName);
    EXPECT_NE(std::find(names.begin(), names.end(), "MA"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "LOOK"), names.end());
  }

  // The first bar of today on the intraday chart: earlier days come before it.
  int TodayStart() const { return intraday->m_nBarCount - intraday->GetMinutesPerDay(); }

  // What the day is made of, from the market itself.
  int MinutesBy(int clock) const {
    int n = 0;
    for (const CTrendRecord& r : tape->trend) n += r.time * 100 <= clock ? 1 : 0;
    return n;
  }
  int TradesBy(int clock) const {
    int n = 0;
    for (const CTradeRecord& t : tape->trades) n += static_cast<int>(t.time) <= clock ? 1 : 0;
    return n;
  }

  // What the main window does when stock records got new data: the page hears of it.
  void Deliver() {
    view->SendMessage(UM_STOCKS_CHANGED, 0, 0);
    for (CGoods* goods : TakeChangedGoods()) goods->NotifySeries();
  }
  bool WaitDelivered(const std::function<bool()>& done) {
    return WaitFor(
        [&] {
          Deliver();
          return done();
        },
        30000);
  }

  static bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

  // The chart's indicators against fresh runs of copies over a copy of its bars up to the end.
  static void CheckIndicators(const CBlockPic& chart, int clock) {
    const int first = chart.m_nFirstValid, end = chart.m_nEndValid;
    const int size = CBlockPic::RecordSize(chart.m_nKind);
    std::vector<std::uint8_t> bars(chart.GetBars(), chart.GetBars() + static_cast<std::size_t>(end) * size);
    for (int p = 0; p < chart.GetPaneCount(); ++p) {
      const CStockInd* ind = chart.GetPane(p)->GetIndicator();
      if (ind == nullptr) continue;
      CStockInd fresh(*ind);
      fresh.m_pBars = bars.data();
      fresh.m_nBarCount = end;
      fresh.m_nFirstBar = first;
      fresh.m_nEndBar = end;
      fresh.Alloc(end);
      if (end > first) ASSERT_NE(fresh.Calc(first, end), 0) << ind->m_strName << " at " << clock;
      ASSERT_EQ(ind->m_arrExp.size(), fresh.m_arrExp.size());
      for (std::size_t e = 0; e < ind->m_arrExp.size(); ++e) {
        const CQRExp& shown = ind->m_arrExp[e];
        const CQRExp& again = fresh.m_arrExp[e];
        // Every line the fresh run gives is shown, computed over the same bars.
        if (!again.m_bValid || again.m_pValue == nullptr || end <= first) continue;
        ASSERT_TRUE(shown.m_bValid && shown.m_pValue != nullptr) << ind->m_strName << "." << again.m_strName << " at " << clock;
        ASSERT_GE(shown.Size(), end);
        for (int i = first; i < end; ++i)
          ASSERT_TRUE(Same(shown.m_pValue[i], again.m_pValue[i]))
              << ind->m_strName << "." << shown.m_strName << " bar " << i << " at " << clock << ": " << shown.m_pValue[i]
              << " against " << again.m_pValue[i];
      }
    }
  }

  // Nothing held past the valid bars: the records there are all zero.
  static void CheckNothingHeldAfter(const CBlockPic& chart, int clock) {
    const int size = CBlockPic::RecordSize(chart.m_nKind);
    const std::uint8_t* bars = chart.GetBars();
    ASSERT_NE(bars, nullptr);
    for (int i = chart.m_nEndValid; i < chart.m_nBarCapacity; ++i)
      for (int b = 0; b < size; ++b)
        ASSERT_EQ(bars[static_cast<std::size_t>(i) * size + b], 0) << "bar " << i << " held at " << clock;
  }

  void Check(int clock) {
    SCOPED_TRACE(clock);
    ASSERT_EQ(view->m_nReplayTime, clock);
    // The intraday chart: today's minutes ended by the clock, and no other (the earlier day
    // before them stays).
    const int minutes = MinutesBy(clock);
    ASSERT_EQ(intraday->m_nEndValid - TodayStart(), minutes);
    for (int i = TodayStart(); i < intraday->m_nEndValid; ++i) {
      ASSERT_EQ(intraday->GetBarTime(i) / 10000, kDate % 1000000) << "minute " << i;
      ASSERT_LE(static_cast<int>(intraday->GetBarTime(i) % 10000) * 100, clock) << "minute " << i;
    }
    CheckNothingHeldAfter(*intraday, clock);
    CheckIndicators(*intraday, clock);
    // The day chart ends with today's bar, built from those minutes.
    if (minutes > 0) {
      ASSERT_EQ(day->GetBarTime(day->m_nEndValid - 1), kDate);
      const CTrendRecord& last = tape->trend[static_cast<std::size_t>(minutes - 1)];
      EXPECT_DOUBLE_EQ(day->GetBarClose(day->m_nEndValid - 1), last.price / 1000.0);
      std::int64_t shares = 0;
      for (int i = 0; i < minutes; ++i) shares += CompactValue(tape->trend[static_cast<std::size_t>(i)].volume);
      // Each minute's volume in lots is rounded on its own.
      EXPECT_NEAR(day->GetBarVolume(day->m_nEndValid - 1), static_cast<double>(shares) / 100, minutes);
    } else {
      ASSERT_LT(day->GetBarTime(day->m_nEndValid - 1), kDate);
    }
    CheckNothingHeldAfter(*day, clock);
    CheckIndicators(*day, clock);
    // The tick list: the trades up to the clock, and no time after it on screen.
    ASSERT_EQ(tickList->RecordCount(), TradesBy(clock));
    ASSERT_LE(tickList->EndIndex(), tickList->RecordCount());
    CTextDrawRecorder recorder;
    tickList->Invalidate();
    tickList->UpdateWindow();
    const std::regex time("(\\d\\d):(\\d\\d):(\\d\\d)");
    int times = 0;
    for (const CTextDrawRecord& r : recorder.Records()) {
      std::smatch m;
      if (r.window != tickList || !std::regex_match(r.text, m, time)) continue;
      ++times;
      ASSERT_LE(std::stoi(m[1]) * 10000 + std::stoi(m[2]) * 100 + std::stoi(m[3]), clock) << r.text;
    }
    if (TradesBy(clock) > 0) EXPECT_GT(times, 0);
  }

  // One tick of the control at the speed chosen from its list, the clock then checked.
  void Step(int speed) {
    if (replay->SpeedIndex() != speed) {
      auto* box = dynamic_cast<CComboBox*>(replay->GetDlgItem(CDlgReplay::kSpeed));
      ASSERT_NE(box, nullptr);
      box->SetCurSel(speed);
      replay->OnSpeedChosen();
      ASSERT_EQ(view->m_nReplayStep, speed == 0 ? 10 : 30 * speed);
    }
    replay->Tick();
    Check(view->m_nReplayTime);
  }

  AppFixture fx;
  const CSimMarket market{kSeed, kCount, kDate};
  QuoteSimProcess server{kSeed, kCount, kDate, kClose};
  RecordingHost connectionHost;
  RecordingStatusList list;
  CDataSocket socket;
  RecordingShell shell{socket};
  CountingPoster poster;
  CStockView* view = nullptr;
  std::int32_t stockId = 0;
  CBlockPic* intraday = nullptr;
  CBlockPic* day = nullptr;
  CBlockTickList* tickList = nullptr;
  std::unique_ptr<CDlgReplay> replay;
  std::unique_ptr<CSimTape> tape;
};

TEST_F(ReplayDay, NothingAfterTheClockIsHeldOrDrawnAndIndicatorsSeeOnlyTheBarsBefore) {
  tape = std::make_unique<CSimTape>(market, static_cast<SecurityId>(stockId), kClose);
  ASSERT_GT(tape->trades.size(), 1000u);
  // Live first: the whole day is on the charts.
  const int dayMinutes = static_cast<int>(tape->trend.size());
  ASSERT_TRUE(WaitDelivered([&] { return intraday->m_nEndValid - TodayStart() == dayMinutes; }))
      << intraday->m_nEndValid - TodayStart() << " of " << dayMinutes;
  ASSERT_TRUE(WaitDelivered([&] { return day->m_nEndValid - day->m_nFirstValid > 100; }));

  // 行情回放 attaches the view; 开始 starts the replay at the open.
  replay = std::make_unique<CDlgReplay>();
  SetReplayDialog(replay.get());
  view->SendMessage(WM_COMMAND, 39947, 0);
  ASSERT_EQ(replay->View(), view);
  replay->OnButton(0);
  QApplication::processEvents();
  ASSERT_TRUE(view->m_bReplayMode);
  ASSERT_TRUE(view->m_bReplayRunning);
  auto* dayRecords = dynamic_cast<CReplaySeries*>(intraday->m_pReplaySeries);
  ASSERT_NE(dayRecords, nullptr);
  ASSERT_TRUE(WaitDelivered([&] {
    const CTickStore& s = dayRecords->Trades()->store;
    return s.start == 0 && s.end == s.total && s.total == static_cast<int>(tape->trades.size()) &&
           dayRecords->Minutes()->GetHeldCount() == static_cast<int>(tape->trend.size());
  }));
  Check(view->m_nReplayTime);

  // Ten seconds a step around the open, a minute a step through the morning, ten seconds again
  // into the break and out of it, a minute through the afternoon, ten seconds into the close.
  while (view->m_nReplayTime < 93500) Step(0);
  while (view->m_nReplayTime < 112500) Step(2);
  // Stepping forward into the break lands on the afternoon's open.
  while (view->m_nReplayTime < 113000) Step(0);
  ASSERT_EQ(view->m_nReplayTime, 130000);
  while (view->m_nReplayTime < 130500) Step(0);
  while (view->m_nReplayTime < 145500) Step(2);
  while (view->m_nReplayTime < 150000) Step(0);
  Step(0);  // the clock stays at the close
  ASSERT_EQ(view->m_nReplayTime, 150000);
  EXPECT_EQ(replay->GetWindowText(), "回放15:00:00");

  // Closing the control ends the replay on every panel: the charts are live again.
  replay->OnCancel();
  EXPECT_FALSE(view->m_bReplayMode);
  EXPECT_FALSE(intraday->m_bInReplay);
  EXPECT_FALSE(tickList->m_bInReplay);
  EXPECT_EQ(replay->View(), nullptr);
}

}  // namespace
}  // namespace quotarium::test
