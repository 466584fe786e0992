// The chart commands that go through the chart's host: the system indicators, the windows and
// dialogs of other panels, the jump to the main window's id-value record.
#include <QApplication>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "charts/pane/ChartPane.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "formula/IndLibrary.h"
#include "net/series/BarSeries.h"
#include "panels/base/PanelHost.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "tests/charts/ChartInteractionFixture.h"

namespace quotarium::test {
namespace {

class ChartDialogCommands : public ChartInteractionTest {
 protected:
  void SetUp() override {
    ChartInteractionTest::SetUp();
    MakeDayChart(chart, 400, 100);
    chart.m_pSeries = &series;
  }
  void TearDown() override {
    chart.m_pSeries = nullptr;
    ChartInteractionTest::TearDown();
  }

  static CIndSignalTest System(std::int16_t kind, const std::string& name) {
    CIndSignalTest system;
    system.m_nClass = kind;
    system.m_strName = name;
    system.m_strText = name + " 条件";
    return system;
  }
  void AddSystem(std::int16_t kind, const std::string& name) {
    host.condition = System(kind, name);
    ASSERT_TRUE(chart.OnMenuCommand(39867, 0));
  }

  CBarSeries series;
  CBlockPic chart;
};

TEST_F(ChartDialogCommands, NewSystemIsRunAndTheSameAgainTakesItAway) {
  chart.m_nSigTestA = 0;
  chart.m_nSigTestPeriod = 12;
  AddSystem(CIndSignalTest::kTradingSystem, "MACD系统");
  AddSystem(CIndSignalTest::kColorCandles, "五彩");
  AddSystem(CIndSignalTest::kColorCandles, "五彩二");
  EXPECT_EQ(host.calls, std::vector<std::string>(3, "condition 系统指示"));
  ASSERT_EQ(chart.m_arrSystems.size(), 1u);
  ASSERT_NE(chart.m_pColorSystem, nullptr);
  EXPECT_EQ(chart.m_pColorSystem->m_strName, "五彩二");  // a colour system replaces the old one

  host.calls.clear();
  AddSystem(CIndSignalTest::kTradingSystem, "MACD系统");  // shown already: removed, not run
  EXPECT_EQ(host.calls, std::vector<std::string>{"condition 系统指示"});
  EXPECT_TRUE(chart.m_arrSystems.empty());

  host.answer = false;  // a cancelled editor adds nothing
  AddSystem(CIndSignalTest::kTradingSystem, "KDJ系统");
  EXPECT_TRUE(chart.m_arrSystems.empty());

  // Without a series, or on an intraday chart, the editor is not opened.
  host.calls.clear();
  host.answer = true;
  chart.m_pSeries = nullptr;
  AddSystem(CIndSignalTest::kTradingSystem, "KDJ系统");
  chart.m_pSeries = &series;
  chart.m_nKind = kChartIntraday;
  AddSystem(CIndSignalTest::kTradingSystem, "KDJ系统");
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(chart.m_arrSystems.empty());

  chart.m_nKind = kChartDayBars;
  chart.OnMenuCommand(39868, 0);
  EXPECT_EQ(chart.m_pColorSystem, nullptr);
}

// Closes that swing around 10 over 16 bars, so that moving averages cross.
void SwingBars(CBlockPic& chart) {
  auto* bars = const_cast<std::uint8_t*>(chart.GetBars());
  for (int i = 0; i < chart.m_nBarCount; ++i) {
    CKLineBar b;
    std::memcpy(&b, bars + static_cast<std::size_t>(i) * sizeof b, sizeof b);
    b.close = 10 + 2 * std::sin(i * 0.4);
    b.open = b.close - 0.05;
    b.high = b.close + 0.2;
    b.low = b.open - 0.2;
    std::memcpy(bars + static_cast<std::size_t>(i) * sizeof b, &b, sizeof b);
  }
}

std::vector<std::uint32_t> EntryTimes(const CIndSignalTest& system) {
  std::vector<std::uint32_t> times;
  for (const CSignalTrade& t : system.m_result.m_arrSignals) times.push_back(t.entryTime);
  return times;
}

TEST_F(ChartDialogCommands, SystemsAreStoredAndComeBackOnANewChartWithTheirTrades) {
  std::filesystem::create_directories(folder.str() + "/Self");
  const SecurityId id = MakeSecurityId(1, 600000);
  GoodsFindOrAdd(id);
  chart.m_nStockId = static_cast<std::int32_t>(id);
  SwingBars(chart);
  CIndSignalTest trading;
  ASSERT_TRUE(IndLibrary().CopyFormula(2, "MA交易系统", trading.m_condition.m_ind));
  trading.Describe();
  host.condition = trading;
  ASSERT_TRUE(chart.OnMenuCommand(39867, 0));
  ASSERT_EQ(chart.m_arrSystems.size(), 1u);
  const CIndSignalTest& shown = *chart.m_arrSystems[0];
  ASSERT_GE(shown.m_result.m_arrSignals.size(), 3u);
  for (const CSignalTrade& t : shown.m_result.m_arrSignals) {
    EXPECT_EQ(t.isLong, 1);
    EXPECT_GE(t.exit, t.entry);
  }
  EXPECT_TRUE(shown.m_condition.m_ind.m_arrExp.empty());  // the compiled lines go after the run

  CBlockPic again;
  MakeDayChart(again, 400, 100);
  again.m_nStockId = chart.m_nStockId;
  SwingBars(again);
  again.LoadSysIndicators();
  ASSERT_EQ(again.m_arrSystems.size(), 1u);
  EXPECT_EQ(again.m_arrSystems[0]->m_nClass, CIndSignalTest::kTradingSystem);
  EXPECT_EQ(again.m_arrSystems[0]->m_strName, "MA交易系统");
  EXPECT_EQ(again.m_arrSystems[0]->m_strText, shown.m_strText);
  EXPECT_EQ(again.m_pColorSystem, nullptr);
  again.CalcIndicators(0, 400);
  EXPECT_EQ(EntryTimes(*again.m_arrSystems[0]), EntryTimes(shown));

  // A new parameter value runs the test again; one outside the parameter's range is ignored.
  CIndSignalTest& system = *again.m_arrSystems[0];
  const std::vector<std::uint32_t> before = EntryTimes(system);
  again.GetPane(0)->SetIndParam(&system, 0, 1000, true);
  EXPECT_EQ(EntryTimes(system), before);
  again.GetPane(0)->SetIndParam(&system, 0, 2, true);
  EXPECT_NE(EntryTimes(system), before);
  GoodsFind(id)->params.clear();  // the stock's own value is not kept past the test

  // A file cut inside its second record keeps the first.
  CBuffer whole;
  whole.LoadFile(CBlockPic::SysIndicatorPath());
  CBuffer cut;
  cut.WriteShort(2);
  cut.WriteByte(1);
  cut.Write(whole.GetData(5), whole.GetLength() - 5);
  cut.Write(whole.GetData(5), 9);
  CBlockPic partial;
  partial.ReadSysIndicators(cut);
  EXPECT_NE(partial.m_pColorSystem, nullptr);
  EXPECT_TRUE(partial.m_arrSystems.empty());

  chart.OnMenuCommand(39868, 0);
  CBlockPic emptied;
  emptied.LoadSysIndicators();
  EXPECT_TRUE(emptied.m_arrSystems.empty());
  EXPECT_EQ(emptied.m_pColorSystem, nullptr);
  CBuffer file;
  file.LoadFile(CBlockPic::SysIndicatorPath());
  EXPECT_EQ(file.GetLength(), 5u);
}

TEST_F(ChartDialogCommands, SelectedSystemIsRemovedEditedAndItsParametersAsked) {
  AddSystem(CIndSignalTest::kScreening, "选股一");
  AddSystem(CIndSignalTest::kScreening, "选股二");
  host.calls.clear();
  // Nothing selected: the selected-system commands do nothing.
  for (UINT id : {39961u, 39962u, 39963u, 39964u}) EXPECT_TRUE(chart.OnMenuCommand(id, 0));
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(chart.m_arrSystems.size(), 2u);

  chart.m_pSelSystem = chart.m_arrSystems[1].get();
  chart.OnMenuCommand(39962, 0);
  host.condition = System(CIndSignalTest::kScreening, "选股三");
  chart.OnMenuCommand(39963, 0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"system params 选股二", "condition 系统指示"}));
  EXPECT_EQ(chart.m_arrSystems[1]->m_strName, "选股三");

  chart.OnMenuCommand(39964, 0);
  ASSERT_EQ(chart.m_arrSystems.size(), 1u);
  EXPECT_EQ(chart.m_arrSystems[0]->m_strName, "选股一");
  EXPECT_EQ(chart.m_pSelSystem, nullptr);
}

TEST_F(ChartDialogCommands, DeleteKeyRemovesTheSelectedSystemThroughItsCommand) {
  CWnd page;
  ASSERT_TRUE(page.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0));
  ASSERT_TRUE(chart.Create(&page));
  AddSystem(CIndSignalTest::kScreening, "选股");
  chart.m_pSelSystem = chart.m_arrSystems[0].get();
  chart.OnKeyDown(VK_DELETE);
  EXPECT_EQ(chart.m_arrSystems.size(), 1u);  // posted, not yet run
  QApplication::processEvents();
  EXPECT_TRUE(chart.m_arrSystems.empty());
  chart.DestroyWindow();
  page.DestroyWindow();
}

TEST_F(ChartDialogCommands, DetailsOfATradingSystemOrTheStandardOfTheOthers) {
  AddSystem(CIndSignalTest::kTradingSystem, "交易一");
  AddSystem(CIndSignalTest::kScreening, "选股");
  AddSystem(CIndSignalTest::kTradingSystem, "交易二");
  host.calls.clear();
  chart.m_pSelSystem = chart.m_arrSystems[0].get();
  chart.OnMenuCommand(39961, 0);
  // Bars 305..399 are shown (a margin of 5 at the end): times 20200406 .. 20200500 as the fixture
  // numbers them; the two trading systems.
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0], "trades 2020/04/06 -- 2020/05/00总共95组数据 2");

  chart.m_pSelSystem = chart.m_arrSystems[1].get();
  host.calls.clear();
  host.standard[0] = 0;
  host.standard[1] = 30;
  host.standard[2] = 8;
  chart.OnMenuCommand(39961, 0);
  EXPECT_EQ(host.calls, std::vector<std::string>{"standard 1 20 5"});
  EXPECT_EQ(chart.m_nSigTestPeriod, 30);
  EXPECT_EQ(GetProfileInt("BlockPic", "SI_ZQ", -1), 30);
  EXPECT_EQ(GetProfileInt("BlockPic", "SI_LR", -1), 8);

  // Only the profit changed: nothing runs again.
  host.calls.clear();
  host.standard[2] = 9;
  chart.OnMenuCommand(39961, 0);
  EXPECT_EQ(host.calls, std::vector<std::string>{"standard 0 30 8"});
  EXPECT_EQ(chart.m_nSigTestProfit, 9);
  // The profile's defaults again, for the charts that read them later.
  WriteProfileInt("BlockPic", "SI_DT", 1);
  WriteProfileInt("BlockPic", "SI_ZQ", 20);
  WriteProfileInt("BlockPic", "SI_LR", 10);
}

TEST_F(ChartDialogCommands, GoToTheIdValueTimeOrRange) {
  struct Case {
    std::uint8_t range;
    std::uint32_t first, second;
    int visible, endShown;
  };
  // Shown are bars 305..399, 100 at most; the times are 20200101 + bar.
  const Case cases[] = {
      {0, 20200101 + 350, 0, 100, 400},               // shown already: nothing
      {0, 20200101 + 100, 0, 100, 150},               // centred on bar 100
      {0, 20300101, 0, 100, 400},                     // not found
      {1, 20200101 + 100, 20200101 + 20, 160, 160},   // a window twice their distance, from bar 0
      {1, 20200101 + 100, 20200101, 100, 400},        // the second at bar 0: nothing
      {1, 20200101 + 310, 20200101 + 390, 100, 400},  // both shown: nothing
  };
  for (const Case& c : cases) {
    MakeDayChart(chart, 400, 100);
    host.hasIdValue = true;
    host.idValue = CIdValueRecord{.id = 1, .flag = c.range, .key = c.first, .extra = c.second};
    EXPECT_TRUE(chart.OnMenuCommand(37817, 0));
    EXPECT_EQ(chart.m_nVisible, c.visible) << c.first << " " << c.second;
    EXPECT_EQ(chart.m_nEndShown, c.endShown) << c.first << " " << c.second;
    EXPECT_EQ(chart.m_idValue.key, c.first);
  }
}

TEST_F(ChartDialogCommands, WindowsOfOtherPanelsAreAskedThroughTheHost) {
  chart.m_nStockId = 1000001;
  CChartPane* pane = chart.GetPane(1);
  pane->SetIndicator("MACD");
  ASSERT_NE(pane->GetIndicator(), nullptr);
  chart.m_pCurPane = pane;
  for (UINT id : {39972u, 39973u, 39845u, 39844u, 42999u}) EXPECT_TRUE(chart.OnMenuCommand(id, 0)) << id;
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"params MACD", "styles MACD", "swap 1000001", "ranking 1000001 4 1 20200406",
                                      "boards of 1000001", "page 555 行业板块 银行"}));

  // No board chosen: no page. A pane without indicator: no parameter or style dialog.
  host.calls.clear();
  host.answer = false;
  chart.OnMenuCommand(42999, 0);
  chart.m_pCurPane = chart.GetPane(0);
  chart.OnMenuCommand(39972, 0);
  chart.OnMenuCommand(39973, 0);
  EXPECT_EQ(host.calls, std::vector<std::string>{"boards of 1000001"});
}

TEST_F(ChartDialogCommands, AnEditedFormulaIsTakenAgainByTheFirstPaneShowingIt) {
  CChartPane* pane = chart.GetPane(1);
  pane->SetIndicator("MACD");
  ASSERT_NE(pane->GetIndicator(), nullptr);
  pane->GetIndicator()->m_arrExp.clear();  // stands for a stale copy
  CStockInd edited;
  ASSERT_TRUE(IndLibrary().CopyFormula(0, "MACD", edited));
  chart.OnMenuCommand(37815, 0);  // no formula edited: nothing
  EXPECT_TRUE(pane->GetIndicator()->m_arrExp.empty());
  host.lastEdited = &edited;
  chart.OnMenuCommand(37815, 0);
  EXPECT_FALSE(pane->GetIndicator()->m_arrExp.empty());
}

TEST_F(ChartDialogCommands, WithoutAnInstalledHostTheBroadcastsReachThePage) {
  struct Page : IPanelOwnerView {
    void BroadcastToPage(UINT message, WPARAM wParam, LPARAM) override { sent.emplace_back(message, wParam); }
    std::vector<std::pair<UINT, WPARAM>> sent;
  } page;
  SetChartHost(nullptr);
  EXPECT_FALSE(ChartHost().Broadcast(&chart, UM_CHART_CHANGED, 2, 0));  // no page
  chart.m_pOwnerView = &page;
  chart.OnKeyDown(VK_LEFT);  // the crosshair comes on the newest bar
  SetChartHost(&host);
  chart.m_pOwnerView = nullptr;
  EXPECT_EQ(page.sent, (std::vector<std::pair<UINT, WPARAM>>{{UM_CHART_CHANGED, 2}}));
}

}  // namespace
}  // namespace quotarium::test
