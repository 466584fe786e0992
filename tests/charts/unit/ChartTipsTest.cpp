// The main pane's title icons of the systems, their tips and the value bar the cursor feeds.
#include <QDir>

#include <cstring>

#include "charts/pic/BuySellLines.h"
#include "charts/paint/ChartPaintHints.h"
#include "net/series/BarSeries.h"
#include "tests/charts/ChartPaintFixture.h"

namespace quotarium::test {
namespace {

// Drives the main pane's tips, title icons and value bar from a small painted chart to which each
// test adds its own systems. Tip asks the pane for the text at a point, and the answer depends on
// mark positions, icon rectangles or the process-wide buy and sell lines set up beforehand. Icon
// rectangles exist only after painting, whereas the trade marks get their coordinates by hand. The
// value bar is replaced by a recording fake that DrawTitle feeds.
class SystemTips : public ChartPaintTest {
 protected:
  void SetUp() override {
    ChartPaintTest::SetUp();
    MakePaintedChart(chart, 30, 30, {"", ""}, 600, 400);
    chart.m_nSigTestPeriod = 20;
    chart.m_nSigTestProfit = 10;
  }
  // The reference stays good when more systems are added, because the vector holds pointers and
  // only those move. The differing suffixes let a test tell the condition text from the indicator
  // text in a tip.
  CIndSignalTest& AddSystem(std::int16_t cls, const char* name) {
    auto& system = *chart.m_arrSystems.emplace_back(std::make_unique<CIndSignalTest>());
    system.m_nClass = cls;
    system.m_strName = name;
    system.m_strText = std::string(name) + " 条件";
    system.m_strIndText = std::string(name) + " 指标";
    return system;
  }
  std::vector<std::string> Tip(int x, int y) {
    std::vector<std::string> lines;
    const BOOL shown = chart.GetPane(0)->GetTipText(x, y, lines);
    // Checked on every call: the return value must agree with whether lines were filled, so
    // callers need only look at the lines.
    EXPECT_EQ(shown != FALSE, !lines.empty());
    return lines;
  }
  using Lines = std::vector<std::string>;

  CBlockPic chart;
};

TEST_F(SystemTips, MarksTellTheirTradeBySide) {
  CIndSignalTest& trading = AddSystem(CIndSignalTest::kTradingSystem, "趋势");
  // A short trade sells at its entry and buys at its exit; the long one below does the reverse.
  // The two points of a trade lie far enough apart that a probe can hit only one.
  trading.m_result.m_arrSignals.push_back(
      {.entry = 5, .isLong = 0, .exit = 9, .entryX = 100, .entryY = 50, .exitX = 150, .exitY = 60});
  trading.m_result.m_arrSignals.push_back(
      {.entry = 12, .isLong = 1, .exit = 15, .entryX = 200, .entryY = 80, .exitX = 260, .exitY = 40});
  CIndSignalTest& signal = AddSystem(CIndSignalTest::kIndicator, "KDJ");
  // Judged against the 10 percent set in SetUp: a best gain of 12.5 counts as a success and 9.99
  // as a failure. Such a signal needs no exit.
  signal.m_result.m_arrSignals.push_back({.entry = 3, .best = 12.5, .entryX = 300, .entryY = 90});
  signal.m_result.m_arrSignals.push_back({.entry = 7, .best = 9.99, .entryX = 340, .entryY = 90});
  EXPECT_EQ(Tip(100, 50), (Lines{"趋势交易系统", "空头卖出"}));
  EXPECT_EQ(Tip(155, 70), (Lines{"趋势交易系统", "空头买入"}));
  EXPECT_EQ(Tip(195, 79), (Lines{"趋势交易系统", "多头买入"}));
  EXPECT_EQ(Tip(260, 40), (Lines{"趋势交易系统", "多头卖出"}));
  EXPECT_EQ(Tip(300, 95), (Lines{"技术指标指示信号", "KDJ 指标", "成功信号,20天最大收益12.50%"}));
  EXPECT_EQ(Tip(340, 95), (Lines{"技术指标指示信号", "KDJ 指标", "失败信号,20天最大收益9.99%"}));
  // Just outside a mark's rectangle, or with the trading line as main line: no tip.
  EXPECT_TRUE(Tip(106, 50).empty());
  // Bounds the mark's reach from outside: 6 pixels sideways or 11 below its point misses, while
  // the probes above still hit at 5 sideways and 10 below.
  EXPECT_TRUE(Tip(100, 61).empty());
  chart.m_nKLineType = 4;
  EXPECT_TRUE(Tip(100, 50).empty());
}

TEST_F(SystemTips, TitleIconsKeepTheirRectanglesForTips) {
  chart.m_pColorSystem = std::make_unique<CIndSignalTest>();
  chart.m_pColorSystem->m_nClass = CIndSignalTest::kColorCandles;
  chart.m_pColorSystem->m_strText = "五彩 条件";
  AddSystem(CIndSignalTest::kScreening, "选股");
  // Must come before the rectangles are read, since painting places the icons. The colour system
  // takes the first place and the listed system follows 12 pixels to its right.
  const QImage image = Paint(chart);
  // Saves the picture only when the environment variable names a directory; the checks below do
  // not depend on it.
  if (const char* dir = std::getenv("QUOTARIUM_CHART_PNG")) image.save(QDir(dir).filePath("system_icons.png"));
  const CRect first = chart.m_pColorSystem->m_rcIcon, second = chart.m_arrSystems[0]->m_rcIcon;
  const CChartPane* main = chart.GetPane(0);
  EXPECT_EQ(first.top, main->m_rcPane.top);
  EXPECT_EQ(first.Height(), 13);
  EXPECT_EQ(second.left, first.left + 12);
  EXPECT_EQ(Tip(first.left + 3, first.top + 5), (Lines{"五彩K线指示", "五彩 条件"}));
  EXPECT_EQ(Tip(second.left + 3, second.top + 5), (Lines{"系统指示", "选股 条件"}));
}

TEST_F(SystemTips, TradingLineHintByTheSignalArrays) {
  BuySellLines().Clear();  // the lines of a chart painted before stay process-wide
  CBarSeries series;
  chart.m_pSeries = &series;
  SetTradeConditionDescriber([](const CBlockPic&, int bar) { return "条件" + std::to_string(bar) + "\n第二条\n"; });
  const int x = chart.BarToX(10), y = chart.GetPane(0)->ValueToY(chart.GetBarClose(10), false);
  EXPECT_TRUE(Tip(x, y).empty());  // not covered and no provider
  SetTradingLineHintProvider([](const CBlockPic&, int) { return std::string("另一提示"); });
  EXPECT_EQ(Tip(x, y), (Lines{"2020/01/11Veltrace明日提示", "另一提示"}));
  std::vector<double> buy(30, 0.0), sell(30, 0.0);
  // Thirty zeros cover bar 10 without a buy or sell there, which is enough to switch from the
  // provider's hint to the describer's text. That text is split at its line breaks, and the final
  // break adds no empty line.
  BuySellLines().Assign(buy.data(), 30, sell.data(), 30, nullptr, 0);
  EXPECT_EQ(Tip(x, y), (Lines{"2020/01/11Veltrace明日提示", "条件10", "第二条"}));
  // The line's own buy bar with a rising signal byte takes the provider's hint.
  BuySellLines().buy[10] = 1.0;
  chart.m_calcVtc.GetStates()[10] = 1;
  EXPECT_EQ(Tip(x, y).back(), "另一提示");
  // Above the bar's high: nothing.
  EXPECT_TRUE(Tip(x, chart.GetPane(0)->ValueToY(chart.GetBarHigh(10), false) - 2).empty());
  BuySellLines().Clear();
  // Both callbacks outlive the test and would answer in later ones. The series is a local while
  // the chart belongs to the fixture, so the chart's pointer to it has to go as well.
  SetTradeConditionDescriber(nullptr);
  SetTradingLineHintProvider(nullptr);
  chart.m_pSeries = nullptr;
}

// A value bar that records what the chart hands it.
class FakeValueBar : public IChartValueBar {
 public:
  bool FollowsChart(const CWnd*) const override { return true; }
  std::string GetCaption() const override { return caption; }
  void SetCaption(const std::string& text) override {
    caption = text;
    // Counting the calls shows whether the chart skips setting a caption or size that has not
    // changed, which the stored value alone could not tell.
    ++captions;
  }
  CSize GetSize() const override { return size; }
  void Resize(int width, int height) override {
    size = CSize(width, height);
    ++resizes;
  }
  void SetBar(int k, CGoods*, double ref, const std::uint8_t* data, int bytes) override {
    kind = k;
    reference = ref;
    // Copies the bytes, so the test can compare them after the call whatever becomes of the
    // chart's pointer.
    record.assign(data, data + bytes);
  }
  std::string caption;
  CSize size;
  int captions = 0, resizes = 0, kind = 0;
  double reference = 0;
  std::vector<std::uint8_t> record;
};

TEST_F(SystemTips, ValueBarGetsOneRecordOfTheChartsKind) {
  FakeValueBar bar;
  chart.m_pValueBar = &bar;
  chart.m_bCrosshair = 1;
  chart.m_nStockId = 8765432;            // no stock record
  chart.GetPane(0)->m_nTitleHeight = 0;  // no strip: the value bar still follows
  chart.GetPane(0)->DrawTitle(nullptr, 10, true);
  EXPECT_EQ(bar.resizes, 0);  // no dc: nothing at all
  CDC dc;
  QImage image(600, 400, QImage::Format_RGB32);
  dc.AttachImage(&image);
  chart.GetPane(0)->DrawTitle(&dc, 10, true);
  EXPECT_EQ(bar.caption, "查价");
  EXPECT_EQ(bar.size, CSize(220, 27 * 5 + 31));
  // The reference of a bar is the close of the one before it, so bar 10 refers to bar 9.
  EXPECT_EQ(bar.reference, chart.GetBarClose(9));
  ASSERT_EQ(bar.record.size(), 180u);
  EXPECT_EQ(std::memcmp(bar.record.data(), chart.GetBars() + 10 * 180, 180), 0);
  chart.GetPane(0)->DrawTitle(&dc, 0, true);
  EXPECT_EQ(bar.reference, chart.GetBarOpen(0));  // the first bar refers to its own open
  EXPECT_EQ(bar.resizes, 1);                      // an unchanged size is not set again
  EXPECT_EQ(bar.captions, 1);

  // A past day's chart hands one 36-byte minute record, not 180 bytes of the next ones.
  CBlockPic past;
  past.m_nKind = kChartPastDay;
  past.m_nBarCount = 240;
  past.AllocBars();
  auto* bytes = const_cast<std::uint8_t*>(past.GetBars());
  // Neighbouring records must differ for the comparison to mean anything. Record 99 starts with
  // byte 116 and record 100 with 112, so a slip by one record is noticed.
  for (int i = 0; i < 240 * 36; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  past.m_nEndValid = past.m_nEndShown = 240;
  past.m_dRefPrice = 12.5;
  past.m_pValueBar = &bar;
  past.m_bCrosshair = 1;
  CChartPane* pane = past.CreatePane(0);
  pane->m_nTitleHeight = 0;
  pane->DrawTitle(&dc, 100, false);
  EXPECT_EQ(bar.kind, kChartPastDay);
  // A past day's chart passes on its own reference price, not the preceding bar's close as the day
  // chart does.
  EXPECT_EQ(bar.reference, 12.5);
  EXPECT_EQ(bar.size, CSize(220, 27 * 3 + 31));
  ASSERT_EQ(bar.record.size(), 36u);
  EXPECT_EQ(std::memcmp(bar.record.data(), bytes + 100 * 36, 36), 0);
}

}  // namespace
}  // namespace quotarium::test
