// The chip distribution: its levels, shapes, decay and window from hand-made bars, and the panel
// beside a chart of its page: the explanation on an intraday chart, the texts, the price line that
// follows the mouse, the style buttons and the settings dialog.
#include <QImage>

#include <algorithm>
#include <cmath>
#include <regex>
#include <vector>

#include "calc/BarRecords.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/CompactNumber.h"
#include "core/util/ColorScheme.h"
#include "level2/chip/BlockChip.h"
#include "level2/chip/ChipDistribution.h"
#include "level2/chip/DlgCostSet.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/level2/support/L2PanelFixture.h"

namespace quotarium::test {
namespace {

CKLineBar Bar(std::uint32_t time, double open, double high, double low, double close, double volume) {
  CKLineBar b;
  b.time = time;
  b.open = open;
  b.high = high;
  b.low = low;
  b.close = close;
  b.volume = volume;
  b.amount = volume * (high + low) / 2 * 100;  // lots: the average price lies mid-range
  return b;
}

// Days that swing between lowest and highest yuan, 1,000 lots each.
std::vector<CKLineBar> Swinging(int n, double lowest, double highest) {
  std::vector<CKLineBar> bars;
  for (int i = 0; i < n; ++i) {
    const double mid = lowest + (highest - lowest) * (0.5 + 0.45 * std::sin(i * 0.3));
    const double span = (highest - lowest) * 0.04;
    bars.push_back(Bar(20100101 + static_cast<std::uint32_t>(i), mid, std::min(mid + span, highest),
                       std::max(mid - span, lowest), mid + span / 3, 1000 + 10 * (i % 7)));
  }
  bars.front().high = highest;
  bars.back().low = lowest;
  return bars;
}

CChipBars Window(const std::vector<CKLineBar>& bars, int cursor) {
  CChipBars b;
  b.bars = bars.data();
  b.first = 0;
  b.end = static_cast<int>(bars.size());
  b.cursor = cursor;
  return b;
}

class Chips : public L2PanelTest {};

TEST_F(Chips, AWindowFrom950To1049GivesStep10And100Levels) {
  std::vector<CKLineBar> bars = Swinging(120, 9.50, 10.49);
  CChipDistribution chips;
  chips.Compute(*goods, Window(bars, -1), CChipSettings{});
  ASSERT_EQ(chips.levels.size(), 100u);
  EXPECT_EQ(chips.levels[0].price, 9500);
  EXPECT_EQ(chips.levels[1].price - chips.levels[0].price, 10);
  EXPECT_EQ(chips.levels.back().price, 10490);
  // A bar whose high lies below its low lays nothing at all.
  std::vector<CKLineBar> upsideDown = {Bar(20100101, 10, 9, 11, 10, 500)};
  chips.Compute(*goods, Window(upsideDown, -1), CChipSettings{});
  EXPECT_TRUE(chips.levels.empty());
  chips.ComputeResults(Window(upsideDown, -1));
  EXPECT_EQ(chips.profitRatio, 0);
  EXPECT_EQ(chips.concentration90, 0);
}

TEST_F(Chips, TheFirstPeriodHoldsTheChipsOfFiveBarsBackDecayedOnceABar) {
  std::vector<CKLineBar> bars = Swinging(120, 9.00, 11.00);
  goods->floatShares = CompactNumber(0);  // the last 500 bars: from the first one here
  CChipSettings settings;
  settings.decay = 3;
  CChipDistribution at100, at95;
  at100.Compute(*goods, Window(bars, 100), settings);
  // Bars 96 to 100 stay inside the range the window had after bar 95, so the levels are the same.
  at95.Compute(*goods, Window(bars, 95), settings);
  ASSERT_EQ(at100.levels.size(), at95.levels.size());
  ASSERT_EQ(at100.levels.front().price, at95.levels.front().price);
  const double keep = std::pow(1 - 0.03, 5);
  for (std::size_t i = 0; i < at100.levels.size(); ++i)
    EXPECT_NEAR(at100.levels[i].older[0], at95.levels[i].total * keep, 1e-6 * (1 + at95.levels[i].total)) << i;
  EXPECT_EQ(at100.end, 101);
}

TEST_F(Chips, TheTriangularShapeRampsUpAndDownOverTheBarsLevels) {
  std::vector<double> w(10);
  struct Case {
    std::int32_t h, l;
    std::vector<double> weights;  // from level 2 on
  };
  // Levels 10.00 + 0.01 i: one level, two levels, three levels, four, five.
  const Case cases[] = {{10020, 10020, {1}}, {10030, 10020, {1, 1}}, {10040, 10020, {1, 2, 1}},
                        {10050, 10020, {1, 2, 2, 1}}, {10060, 10020, {1, 2, 3, 2, 1}}};
  for (const Case& c : cases) {
    ChipWeights(2, c.h, c.l, (c.h + c.l) / 2, 10000, 10, w);
    for (std::size_t i = 0; i < w.size(); ++i) {
      const double want = i >= 2 && i - 2 < c.weights.size() ? c.weights[i - 2] : 0;
      EXPECT_EQ(w[i], want) << c.h << " level " << i;
    }
  }
  // A range between two levels has no weight.
  ChipWeights(2, 10025, 10021, 10023, 10000, 10, w);
  for (double v : w) EXPECT_EQ(v, 0);
  // The even shape: every level from the low to the high.
  ChipWeights(1, 10040, 10020, 10030, 10000, 10, w);
  EXPECT_EQ(w[1], 0);
  EXPECT_EQ(w[2] + w[3] + w[4], 3);
  EXPECT_EQ(w[5], 0);
}

TEST_F(Chips, AnAverageOutsideTheBarUsesItsMiddle) {
  // The amount puts the average at 20 yuan, far above the bar's 9.90 - 10.10.
  std::vector<CKLineBar> bars = {Bar(20100101, 10.0, 10.10, 9.90, 10.0, 1000)};
  bars[0].amount = 1000 * 20.0 * 100;
  CChipDistribution chips;
  chips.Compute(*goods, Window(bars, -1), CChipSettings{});
  ASSERT_FALSE(chips.levels.empty());
  const auto peak = std::max_element(chips.levels.begin(), chips.levels.end(),
                                     [](const ChipLevel& a, const ChipLevel& b) { return a.total < b.total; });
  EXPECT_EQ(peak->price, 10000);
}

TEST_F(Chips, AnIndexReadsTheLast500BarsAndAShareTwiceItsFloat) {
  std::vector<CKLineBar> bars = Swinging(700, 2000, 3000);
  CGoods* index = GoodsFindOrAdd(1);
  ASSERT_TRUE(index->IsIndex());
  CChipDistribution chips;
  chips.Compute(*index, Window(bars, -1), CChipSettings{});
  EXPECT_EQ(chips.start, 200);
  EXPECT_EQ(chips.end, 700);
  // 1,000 lots a bar and more: twice a float of 1,000,000 shares is passed within 20 bars.
  goods->floatShares = CompactNumber(1000000);
  chips.Compute(*goods, Window(bars, 300), CChipSettings{});
  EXPECT_EQ(chips.end, 301);
  EXPECT_GE(chips.start, 301 - 20);
  EXPECT_LT(chips.start, 301 - 15);
}

TEST_F(Chips, CostPricesAndConcentrationsWalkTheLevels) {
  // Even chips at 10.00, 10.01, ..., 10.19: one bar over twenty levels.
  std::vector<CKLineBar> bars = {Bar(20100105, 10.0, 10.19, 10.0, 10.10, 2000)};
  CChipSettings settings;
  settings.type = 1;
  CChipDistribution chips;
  chips.Compute(*goods, Window(bars, -1), settings);
  ASSERT_EQ(chips.levels.size(), 20u);
  chips.ComputeResults(Window(bars, -1));
  EXPECT_EQ(chips.date, 20100105u);
  EXPECT_NEAR(chips.profitRatio, 50.0, 1e-9);  // the ten levels below 10.10
  EXPECT_DOUBLE_EQ(chips.cost5, 10.00);
  EXPECT_DOUBLE_EQ(chips.averageCost, 10.09);
  EXPECT_DOUBLE_EQ(chips.cost95, 10.18);
  EXPECT_NEAR(chips.concentration90, (10.18 - 10.00) / (10.18 + 10.00) * 100, 1e-9);
  EXPECT_DOUBLE_EQ(chips.referencePrice, 10.10);
}

// A chart of the page: the bars of its kind, a price axis from 12 yuan at the top to 8 at the
// bottom over its height, and its window.
class FakeChart : public CWnd, public IChartBarsSource {
 public:
  bool GetChartBars(CChartBarsView& out) const override {
    out.stockId = stockId;
    out.dataKind = kind;
    out.bars = bars.data();
    out.barCount = static_cast<int>(bars.size());
    out.firstBar = 0;
    out.length = static_cast<int>(bars.size());
    out.cursorBar = cursor;
    return true;
  }
  int PriceToY(double price) const override { return static_cast<int>((12.0 - price) / 4.0 * height); }
  double YToPrice(int y) const override { return 12.0 - 4.0 * y / height; }
  const CWnd* ChartWindow() const override { return this; }

  int stockId = 0;
  std::int16_t kind = 4;
  int cursor = -1;
  int height = 400;
  std::vector<CKLineBar> bars;
};

class ChipView : public L2View {
 public:
  IChartBarsSource* GetMainChart() override { return chart; }
  FakeChart* chart = nullptr;
};

class ChipPanel : public Chips {
 protected:
  void SetUp() override {
    Chips::SetUp();
    panel.MutableSettings() = CChipSettings{};  // not the settings an earlier test saved
    page.CreateTop();
    page.MoveWindow(0, 0, 800, 400);
    chart.stockId = static_cast<int>(share->id);
    chart.bars = Swinging(200, 9.0, 11.0);
    chart.CreateEx(0, nullptr, "chart", WS_CHILD | WS_VISIBLE, CRect(0, 0, 560, 400), &page, 1);
    page.chart = &chart;
    panel.m_pOwnerView = &page;
    ASSERT_TRUE(panel.Create(&page));
    panel.MoveWindow(560, 0, 240, 400);
    panel.SetStock(static_cast<int>(share->id), nullptr);
  }
  // The pixels of b that differ from a, outside the given rows and the rows [from, to).
  static int ChangedOutside(const QImage& a, const QImage& b, const std::vector<int>& rows, int from, int to) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
      if ((y >= from && y < to) || std::find(rows.begin(), rows.end(), y) != rows.end()) continue;
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    }
    return n;
  }
  ChipView page;
  FakeChart chart;
  CBlockChip panel{nullptr};
};

TEST_F(ChipPanel, AnIntradayChartGetsTheExplanationAndADayChartTheTexts) {
  auto texts = [&] {
    CTextDrawRecorder recorder;
    panel.Invalidate();
    GrabWindow(panel);  // paints what is invalid
    std::vector<std::string> out;
    for (const CTextDrawRecord& r : recorder.Records())
      if (r.window == &panel) out.push_back(r.text);
    return out;
  };
  chart.kind = 2;
  EXPECT_EQ(texts(), (std::vector<std::string>{"筹码分析不能", "显示在分时图上"}));
  SaveGrab(panel, "chip_intraday");
  EXPECT_TRUE(panel.Distribution().levels.empty());
  chart.kind = 13;
  EXPECT_EQ(texts(), (std::vector<std::string>{"筹码分析不能", "显示在分笔图上"}));
  chart.kind = 4;
  panel.OnNotify(UM_CHART_CHANGED, 0, 0);
  const std::vector<std::string> lines = texts();
  const std::regex profit("获利比例:\\d+\\.\\d\\d%");
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& t) { return std::regex_match(t, profit); }));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& t) { return t.rfind("平均成本:", 0) == 0; }));
  const QImage image = SaveGrab(panel, "chip_day");
  ASSERT_FALSE(panel.Distribution().levels.empty());
  EXPECT_GT(CountColor(image, GetColorScheme()[kColorRise]), 100);
  EXPECT_GT(CountColor(image, GetColorScheme()[kColorFall]), 100);
  EXPECT_EQ(panel.LastComputedCursor(), -1);
  EXPECT_DOUBLE_EQ(panel.ReferencePrice(), chart.bars.back().close);
  EXPECT_GE(panel.PriceLineY(), 0);
}

TEST_F(ChipPanel, AMouseMoveRedrawsOnlyTheThirdLineAndThePriceLine) {
  SaveGrab(panel, "chip_before");
  const QImage before = GrabWindow(panel);
  const int lineBefore = panel.PriceLineY();
  const CRect third = panel.TextLine(2);
  panel.OnNotify(UM_CHART_CHANGED, 3, 100);  // 11.00 yuan
  EXPECT_DOUBLE_EQ(panel.ReferencePrice(), 11.0);
  const QImage first = GrabWindow(panel);
  EXPECT_EQ(panel.PriceLineY(), 100);
  EXPECT_EQ(ChangedOutside(before, first, {lineBefore, 100}, third.top, third.bottom), 0);
  panel.OnNotify(UM_CHART_CHANGED, 3, 300);  // 9.00 yuan
  const QImage second = SaveGrab(panel, "chip_moved");
  // The first move's line left no trace.
  EXPECT_EQ(ChangedOutside(before, second, {lineBefore, 300}, third.top, third.bottom), 0);
  int trace = 0;
  for (int x = 0; x < before.width(); ++x) trace += before.pixel(x, 100) != second.pixel(x, 100) ? 1 : 0;
  EXPECT_EQ(trace, 0);
}

TEST_F(ChipPanel, TheButtonsChooseTheStyleAndTheSettingsDialogKeepsWhatOKReturns) {
  SaveGrab(panel, "chip_style0");
  const CRect strip = panel.ButtonStrip();
  panel.OnLButtonUp(0, strip.left + 16 + 8, strip.top + 8);
  EXPECT_EQ(panel.Settings().style, 1);
  EXPECT_EQ(GetProfileInt("PVSet", "Style", 0), 1);
  SaveGrab(panel, "chip_style1");
  panel.OnLButtonUp(0, strip.left + 32 + 8, strip.top + 8);
  SaveGrab(panel, "chip_style2");

  CScriptedUiRunner runner;
  // A bare OK hands the seven values back as they came.
  CChipSettings& s = panel.MutableSettings();
  s.type = 2;
  s.decay = 7;
  s.concentration = 15;
  s.periods[0] = 3;
  s.periods[1] = 8;
  s.periods[2] = 21;
  s.periods[3] = 55;
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    static_cast<CDialog&>(w).OnOK();
    return IDOK;
  });
  panel.OnLButtonUp(0, strip.left + 48 + 8, strip.top + 8);
  EXPECT_EQ(s.type, 2);
  EXPECT_EQ(s.decay, 7);
  EXPECT_EQ(s.concentration, 15);
  EXPECT_EQ(s.periods[0], 3);
  EXPECT_EQ(s.periods[3], 55);
  EXPECT_EQ(GetProfileInt("PVSet", "ZQ4", 0), 55);
  EXPECT_EQ(panel.LastComputedCursor(), -2);

  // A period that is not a number is refused with a message and the dialog stays.
  std::vector<std::string> boxes;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& dialog = static_cast<CDialog&>(w);
    dialog.SetDlgItemText(CDlgCostSet::kPeriod2, "十");
    runner.OnNextModal([&](CWnd& box) -> INT_PTR {
      boxes.push_back(dynamic_cast<CMessageBox&>(box).GetText());
      return IDOK;
    });
    dialog.OnOK();
    return IDCANCEL;
  });
  panel.EditSettings();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "请输入一个整数。");
  EXPECT_EQ(s.periods[1], 8);
}

}  // namespace
}  // namespace quotarium::test
