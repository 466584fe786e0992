// The main pane's flow bars, system signal marks with their selection, information-mine marks
// and the skinned title strip.
#include <QDir>

#include <cstring>

#include "formula/condition/IndSignalTest.h"
#include "core/goods/GlobalClock.h"
#include "panels/base/PanelHost.h"
#include "panels/tips/TipPopup.h"
#include "platform/ui/Image.h"
#include "tests/charts/ChartPaintFixture.h"

namespace quotarium::test {
namespace {

void SavePng(const QImage& image, const char* name) {
  if (const char* dir = std::getenv("QUOTARIUM_CHART_PNG")) image.save(QDir(dir).filePath(name));
}

// Today's minutes at the previous close, with flow values from the table.
class FlowBars : public ChartPaintTest {
 protected:
  void SetUp() override {
    ChartPaintTest::SetUp();
    GetMarketClock().marketDate = 20240105;
  }
  void TearDown() override {
    GetMarketClock().marketDate = 0;
    ChartPaintTest::TearDown();
  }
  void Make(CBlockPic& chart, std::uint32_t yymmdd, const std::vector<std::pair<int, double>>& flows) {
    chart.m_nKind = kChartIntraday;
    chart.m_nBarCount = kMinutes;
    chart.AllocBars();
    chart.m_dRefPrice = 10;
    auto* bars = reinterpret_cast<CIntradayBar*>(const_cast<std::uint8_t*>(chart.GetBars()));
    for (int i = 0; i < kMinutes; ++i) {
      CIntradayBar bar;
      bar.time = yymmdd * 10000u + static_cast<std::uint32_t>(930 + i);
      bar.price = bar.average = 10;
      bar.volume = 100;
      bars[i] = bar;
    }
    for (const auto& [bar, value] : flows) bars[bar].ratio = value;
    chart.m_nEndValid = chart.m_nEndShown = chart.m_nVisible = kMinutes;
    for (int k = 0; k < 2; ++k) chart.CreatePane(k)->m_nWeight = k == 0 ? 700 : 300;
    chart.SetClientRect(CRect(0, 0, 600, 400));
    chart.RecalcLayout();
    chart.m_nFirstShown = 0;
    chart.m_nEndShown = kMinutes;
    chart.UpdateRanges();
  }
  // The colour halfway between the zero line and the stick's end at the bar.
  COLORREF StickMiddle(const CBlockPic& chart, const QImage& image, int bar, double value) {
    const CChartPane* main = chart.GetPane(0);
    return PixelColor(image, chart.BarToX(bar), (main->StrengthToY(0, false) + main->StrengthToY(value, false)) / 2);
  }

  static constexpr int kMinutes = 30;
};

TEST_F(FlowBars, SticksRiseAndFallFromTheMiddleOfTodaysChart) {
  CBlockPic chart;
  Make(chart, 240105, {{5, 80}, {12, -60}, {20, 0.5}});
  const QImage image = Paint(chart);
  SavePng(image, "flow_bars.png");
  EXPECT_EQ(StickMiddle(chart, image, 5, 80), GetColorScheme()[11]);
  EXPECT_EQ(StickMiddle(chart, image, 12, -60), GetColorScheme()[13]);
  EXPECT_NE(StickMiddle(chart, image, 8, 80), GetColorScheme()[11]);  // a minute without flow
  // The scale is fixed: 100 at the top of the main axis, -100 at its bottom.
  const CChartPane* main = chart.GetPane(0);
  EXPECT_EQ(main->StrengthToY(100, false), main->m_axisMain.m_rc.top);
  EXPECT_EQ(main->StrengthToY(-100, true), main->m_axisMain.m_rc.bottom - 1);
}

TEST_F(FlowBars, NoSticksOnOtherDaysWithoutFlowOrInSmallCharts) {
  struct Case {
    const char* name;
    std::uint32_t date;
    bool flows;
    char style;
  };
  for (const Case& k : {Case{"an earlier day", 240104, true, 0}, Case{"no flow values", 240105, false, 0},
                        Case{"sub-chart", 240105, true, 1}, Case{"information chart", 240105, true, 4}}) {
    SCOPED_TRACE(k.name);
    CBlockPic chart;
    chart.m_cStyle = k.style;
    Make(chart, k.date, k.flows ? std::vector<std::pair<int, double>>{{5, 80}} : std::vector<std::pair<int, double>>{});
    const QImage image = Paint(chart);
    EXPECT_NE(StickMiddle(chart, image, 5, 80), GetColorScheme()[11]);
  }
}

// Signal marks on the main pane of a 30-bar day chart.
class SignalMarks : public ChartPaintTest {
 protected:
  void SetUp() override {
    ChartPaintTest::SetUp();
    MakePaintedChart(chart, 30, 30, {"", ""}, 600, 400);
    chart.m_nSigTestProfit = 10;
  }
  CIndSignalTest& AddSystem(std::int16_t cls) {
    auto& system = *chart.m_arrSystems.emplace_back(std::make_unique<CIndSignalTest>());
    system.m_nClass = cls;
    return system;
  }
  CChartPane* Main() { return chart.GetPane(0); }
  CBlockPic chart;
};

TEST_F(SignalMarks, TradingSystemMarksLongEntriesAndExitsOnly) {
  CIndSignalTest& system = AddSystem(CIndSignalTest::kTradingSystem);
  const int low = Main()->m_nLowBar, high = Main()->m_nHighBar;
  system.m_result.m_arrSignals.push_back({.entry = low, .isLong = 1, .exit = high});
  system.m_result.m_arrSignals.push_back({.entry = 10, .isLong = 0, .exit = 14});
  system.m_result.m_arrSignals.push_back({.entry = 16, .isLong = 1, .endedByData = 1, .exit = 20});
  const QImage image = Paint(chart);
  SavePng(image, "signal_marks.png");
  const CSignalTrade& t = system.m_result.m_arrSignals[0];
  // The lowest bar's mark is lifted above the pane's bottom, the highest bar's pushed below the
  // title strip.
  EXPECT_EQ(t.entryX, chart.BarToX(low));
  EXPECT_EQ(t.entryY, Main()->m_rcPane.bottom - 10);
  EXPECT_EQ(t.exitX, chart.BarToX(high));
  EXPECT_EQ(t.exitY, Main()->m_rcPane.top + Main()->m_nTitleHeight + 2);
  EXPECT_EQ(PixelColor(image, t.entryX, t.entryY + 5), GetColorScheme()[22]);  // up arrow's head
  EXPECT_EQ(PixelColor(image, t.exitX, t.exitY + 4), GetColorScheme()[23]);    // down arrow's shaft
  // A short trade gets no marks; an open trade no exit mark.
  EXPECT_EQ(system.m_result.m_arrSignals[1].entryX, -1);
  EXPECT_EQ(system.m_result.m_arrSignals[1].exitX, -1);
  EXPECT_GT(system.m_result.m_arrSignals[2].entryX, 0);
  EXPECT_EQ(system.m_result.m_arrSignals[2].exitX, -1);
}

TEST_F(SignalMarks, IndicatorSignalsShowSuccessNumbersAndCustomColours) {
  CIndSignalTest& first = AddSystem(CIndSignalTest::kIndicator);
  first.m_result.m_arrSignals.push_back({.entry = 8, .best = 12});
  first.m_result.m_arrSignals.push_back({.entry = 12, .best = 3});
  CIndSignalTest& second = AddSystem(CIndSignalTest::kIndicator);
  second.m_result.m_bEntryColor = 1;
  second.m_result.m_crEntry = RGB(0, 0, 255);
  second.m_result.m_arrSignals.push_back({.entry = 18, .best = 20});
  CTextDrawRecorder recorder;
  const QImage image = Paint(chart);
  SavePng(image, "indicator_signals.png");
  auto dot = [&](const CSignalTrade& t) { return PixelColor(image, t.entryX, t.entryY + 8); };
  EXPECT_EQ(dot(first.m_result.m_arrSignals[0]), GetColorScheme()[22]);
  EXPECT_EQ(dot(first.m_result.m_arrSignals[1]), GetColorScheme()[23]);
  EXPECT_EQ(dot(second.m_result.m_arrSignals[0]), RGB(0, 0, 255));
  // With two indications every mark carries its number under it.
  const CTextDrawRecord* two = nullptr;
  for (const CTextDrawRecord& r : recorder.Records())
    if (r.text == "2") two = &r;
  ASSERT_NE(two, nullptr);
  EXPECT_GE(two->rect.top, second.m_result.m_arrSignals[0].entryY + 13);
  // With one indication no numbers.
  chart.m_arrSystems.pop_back();
  recorder.Clear();
  Paint(chart);
  for (const CTextDrawRecord& r : recorder.Records()) EXPECT_NE(r.text, "1");
}

TEST_F(SignalMarks, MarksNearThePaneEdgesAreLeftOut) {
  CIndSignalTest& system = AddSystem(CIndSignalTest::kIndicator);
  system.m_result.m_arrSignals.push_back({.entry = 3});
  system.m_result.m_arrSignals.push_back({.entry = 4});
  Main()->m_rcPane.left = chart.BarToX(3) - 5;
  QImage image(600, 400, QImage::Format_RGB32);
  CDC dc;
  dc.AttachImage(&image);
  Main()->DrawSignals(&dc);
  EXPECT_EQ(system.m_result.m_arrSignals[0].entryX, -1);
  EXPECT_FALSE(Main()->HitTestSignals(chart.BarToX(3), Main()->ValueToY(chart.GetBarLow(3), false) + 6));
  EXPECT_EQ(system.m_result.m_arrSignals[1].entryX, chart.BarToX(4));
}

TEST_F(SignalMarks, ClicksSelectTheColourCandleSystemFirstAndFramesToggle) {
  CIndSignalTest& system = AddSystem(CIndSignalTest::kIndicator);
  system.m_result.m_arrSignals.push_back({.entry = 15, .best = 12});
  const QImage plain = Paint(chart);
  const CSignalTrade& t = system.m_result.m_arrSignals[0];
  ASSERT_TRUE(Main()->HitTestSignals(t.entryX + 3, t.entryY + 5));
  EXPECT_EQ(chart.m_pSelSystem, &system);
  // The selected system's marks are framed when painted; frames drawn by inversion toggle.
  const QImage framed = Paint(chart);
  EXPECT_NE(framed, plain);
  QImage copy = framed;
  CDC dc;
  dc.AttachImage(&copy);
  Main()->DrawSignalFocus(&dc, &system);
  EXPECT_NE(copy, framed);
  Main()->DrawSignalFocus(&dc, &system);
  EXPECT_EQ(copy, framed);
  // An icon rectangle of the colour-candle system over the same point wins; empty space clears.
  chart.m_pColorSystem = std::make_unique<CIndSignalTest>();
  chart.m_pColorSystem->m_nClass = CIndSignalTest::kColorCandles;
  chart.m_pColorSystem->m_rcIcon = CRect(t.entryX, t.entryY, t.entryX + 12, t.entryY + 13);
  EXPECT_TRUE(Main()->HitTestSignals(t.entryX + 3, t.entryY + 5));
  EXPECT_EQ(chart.m_pSelSystem, chart.m_pColorSystem.get());
  EXPECT_FALSE(Main()->HitTestSignals(t.entryX + 40, t.entryY + 5));
  EXPECT_EQ(chart.m_pSelSystem, nullptr);
  // A plain click on the chart selects as well.
  chart.m_pColorSystem.reset();
  chart.OnClick(t.entryX, t.entryY + 5);
  EXPECT_EQ(chart.m_pSelSystem, &system);
  // So does the context menu, whose system commands act on the selection.
  chart.m_pSelSystem = nullptr;
  CMenu menu;
  menu.CreatePopupMenu();
  chart.BuildContextMenu(&menu, t.entryX, t.entryY + 5);
  EXPECT_EQ(chart.m_pSelSystem, &system);
}

// An information list filled by hand.
class HandInfoList : public IChartInfoList {
 public:
  std::uint16_t GetCategory() const override { return category; }
  const std::vector<CInfoItem>& GetItems() const override { return items; }
  std::uint16_t category = kCategoryDayBars;
  std::vector<CInfoItem> items;
};

TEST_F(SignalMarks, InformationMinesMarkTheirDatesAndTellTheirTitles) {
  HandInfoList list;
  list.items = {{.category = 1, .date = 20200106, .time = 93000, .title = "年报"},
                {.category = 1, .date = 20200106, .time = 150000, .title = "公告"},
                {.category = 1, .date = 20200120, .time = 0, .title = "分红"},
                {.category = 1, .date = 20300101, .time = 0, .title = "未来"}};
  const int y = Main()->m_rcPane.top + GetChartMetrics().smallCharHeight + 5;
  const int x5 = chart.BarToX(5), x19 = chart.BarToX(19);
  const QImage none = Paint(chart);
  chart.m_pInfoList = &list;
  const QImage image = Paint(chart);
  SavePng(image, "info_mines.png");
  EXPECT_NE(PixelColor(none, x5, y), GetColorScheme()[3]);
  EXPECT_EQ(PixelColor(image, x5, y), GetColorScheme()[3]);
  EXPECT_EQ(PixelColor(image, x19, y), GetColorScheme()[3]);
  std::vector<CInfoItem> items;
  std::vector<std::string> lines;
  EXPECT_EQ(chart.GetInfoMineTip(x5 + 1, y, items, lines), 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"(2020/01/06)年报", "(2020/01/06)公告"}));
  lines.clear();
  EXPECT_EQ(chart.GetInfoMineTip(x5, y + 12, items, lines), 0);  // below the band
  EXPECT_EQ(chart.GetInfoMineTip(x5 + 12, y, items, lines), 0);  // beside the mark
  // Switched off, or a list without a category: no marks and no tips.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    chart.m_bShowMine = pass == 0 ? 0 : 1;
    list.category = pass == 0 ? IChartInfoList::kCategoryDayBars : 0;
    EXPECT_NE(PixelColor(Paint(chart), x5, y), GetColorScheme()[3]);
    EXPECT_EQ(chart.GetInfoMineTip(x5, y, items, lines), 0);
  }
  // Under a taller skinned title strip the marks and their band move down with it.
  chart.m_bShowMine = 1;
  list.category = IChartInfoList::kCategoryDayBars;
  chart.m_nIndTitleHeight = 22;
  chart.RecalcLayout();
  chart.UpdateRanges();
  ASSERT_EQ(Main()->m_nTitleHeight, 22);
  const int lower = Main()->m_rcPane.top + 22 + 5;
  EXPECT_EQ(PixelColor(Paint(chart), chart.BarToX(5), lower), GetColorScheme()[3]);
  EXPECT_EQ(chart.GetInfoMineTip(chart.BarToX(5), lower, items, lines), 2);
  chart.m_pInfoList = nullptr;
}

// The main window's tip and information list as the chart leaves them.
class RecordedPopups : public IPanelTip, public IPanelPopups {
 public:
  void Show(const std::vector<std::string>& shown, int count, CBlockWnd* tipOwner) override {
    lines = shown;
    owner = count > 0 ? tipOwner : nullptr;
  }
  CTipPopup* GetTipPopup() override { return &list; }
  std::vector<std::string> lines;
  CBlockWnd* owner = nullptr;
  CTipPopup list;
};

TEST_F(SignalMarks, MovingOverAMarkFillsTheInformationListAndTip) {
  HandInfoList info;
  info.items = {{.category = 1, .date = 20200120, .time = 0, .title = "分红"}};
  chart.m_pInfoList = &info;
  RecordedPopups popups;
  SetPanelTip(&popups);
  SetPanelPopups(&popups);
  const int y = chart.m_rcPlot.top + GetChartMetrics().smallCharHeight + 5, x = chart.BarToX(19);
  chart.ShowInfoMineTip(x, y);
  EXPECT_EQ(popups.lines, std::vector<std::string>{"(2020/01/20)分红"});
  EXPECT_EQ(popups.owner, &chart);
  ASSERT_EQ(popups.list.GetItems().size(), 1u);
  EXPECT_EQ(popups.list.m_pOwner, &chart);
  // Off the marks the chart takes its list back; outside the band nothing changes.
  chart.ShowInfoMineTip(x, y + 20);
  EXPECT_EQ(popups.list.m_pOwner, &chart);
  chart.ShowInfoMineTip(x + 30, y);
  EXPECT_TRUE(popups.list.GetItems().empty());
  EXPECT_EQ(popups.list.m_pOwner, nullptr);
  SetPanelTip(nullptr);
  SetPanelPopups(nullptr);
  chart.m_pInfoList = nullptr;
}

TEST_F(SignalMarks, TitleStripStretchesTheSkinImageBehindItsTexts) {
  CImage skin;
  QImage strip(4, 16, QImage::Format_RGB32);
  strip.fill(QColor(10, 40, 90));
  skin.SetQImage(strip);
  chart.m_imgIndTitle = &skin;
  Main()->SetIndicator("MA");
  Main()->AllocIndicator();
  Main()->Recalc(0, 30);
  CTextDrawRecorder recorder;
  const QImage image = Paint(chart);
  SavePng(image, "title_skin.png");
  const CChartPane* pane = chart.GetPane(1);
  EXPECT_EQ(PixelColor(image, pane->m_rcPane.right - 40, pane->m_rcPane.top + 1), RGB(10, 40, 90));
  EXPECT_EQ(PixelColor(image, Main()->m_rcPane.right - 2, Main()->m_rcPane.top + 1), RGB(10, 40, 90));
  // The texts start twice the line skip inside the strip.
  const CTextDrawRecord* name = recorder.Find(" MA ");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->rect.left, Main()->m_rcPane.left + 6);
  chart.m_imgIndTitle = nullptr;
  EXPECT_EQ(PixelColor(Paint(chart), pane->m_rcPane.right - 40, pane->m_rcPane.top + 1), GetColorScheme()[0]);
}

}  // namespace
}  // namespace quotarium::test
