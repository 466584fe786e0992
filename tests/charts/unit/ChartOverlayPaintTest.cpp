// Overlaid stocks rebased on the main pane; the intraday line over Hong Kong breaks; tick crosses.
#include <QDir>

#include <algorithm>
#include <cstring>

#include "calc/model/QRExp.h"
#include "charts/paint/ChartPaintUtil.h"
#include "core/goods/TickRecords.h"
#include "formula/StockInd.h"
#include "net/series/BarSeries.h"
#include "net/series/MinuteSeries.h"
#include "tests/charts/ChartPaintFixture.h"

namespace quotarium::test {
namespace {

// Paints small charts into an image and checks single pixels, recorded texts and value ranges. The
// overlay tests put entries into a chart's m_arrOverlays, let CalcRange widen the main pane and
// then paint; the pane's own mapping (BarToX, ValueToY) gives the points to probe. The intraday
// and tick tests write bars straight into the chart's raw bar block and set the shown window by
// hand, after the layout and before UpdateRanges. Overlay entries hold bare pointers to series
// owned by the test, so they are cleared before those series go.
constexpr SecurityId kIndex = 1;
constexpr SecurityId kOther = 1000002;

class OverlayPaint : public ChartPaintTest {
 protected:
  void SetUp() override {
    ChartPaintTest::SetUp();
    GoodsFindOrAdd(kIndex)->SetName("上证指数");
    GoodsFindOrAdd(kOther)->SetName("万科A");
    MakePaintedChart(chart, 30, 30, {"MA", ""}, 600, 400);
  }
  void TearDown() override {
    // m_series is declared after chart and so destroyed first; without this the chart would
    // outlive the series its overlays point to.
    chart.m_arrOverlays.clear();
    ChartPaintTest::TearDown();
  }
  // An overlay of day bars at the chart's times from bar `first` on, opening at 1000 and
  // closing at 1100 (10% above) every day.
  CBarSeries& AddBars(SecurityId id, std::uint16_t kind, int first) {
    // The unique_ptr keeps the series at a fixed address while m_series grows, so the returned
    // reference and the pointer in the overlay entry both stay good.
    auto& series = m_series.emplace_back(std::make_unique<CBarSeries>());
    series->owner = GoodsFind(id);
    series->kind = kind;
    // With a first of 30 no bar is added: the overlay then exists with an empty series.
    for (int i = first; i < 30; ++i) {
      CKLineBar bar;
      // Overlay and chart bars are matched by time, so the chart's own time is what makes this a
      // common bar.
      bar.time = chart.GetBarTime(i);
      bar.open = 1000, bar.close = 1100, bar.high = 1200, bar.low = 950;
      series->AddDisplayBar(bar);
    }
    chart.m_arrOverlays.push_back(
        std::make_unique<CGoodsSeriesRef>(CGoodsSeriesRef{static_cast<int>(id), series.get()}));
    return *series;
  }

  CBlockPic chart;
  std::vector<std::unique_ptr<CBarSeries>> m_series;
};

TEST_F(OverlayPaint, CandlesRebasedAtTheFirstCommonBar) {
  AddBars(kOther, kChartMinuteBars, 0);  // another kind: keeps its colour position only
  AddBars(kIndex, kChartDayBars, 10);
  CChartPane* main = chart.GetPane(0);
  main->CalcRange();
  // Bar 10 is the first common one, so the overlay's open of 1000 lands on the chart's open there.
  // Its high of 1200 becomes base * 1.2 and its low of 950 base * 0.95, and the main range must
  // hold both.
  const double base = chart.GetBarOpen(10);
  EXPECT_GE(main->m_dMax, base * 1.2);
  EXPECT_LE(main->m_dMin, base * 0.95);
  CTextDrawRecorder recorder;
  const QImage image = Paint(chart);
  if (const char* dir = std::getenv("QUOTARIUM_CHART_PNG")) image.save(QDir(dir).filePath("overlay.png"));
  // Overlay colours go by position in m_arrOverlays, starting at 27. The first entry is not drawn
  // but keeps 27, so the index gets 28.
  const COLORREF color = GetColorScheme()[28];
  // A rising overlay bar is framed from the rebased close to the rebased open.
  const int half = static_cast<int>(chart.GetBarWidth() * 4 / 11);
  const int top = main->ValueToY(base * 1.1, false), bottom = main->ValueToY(base, false);
  // The left edge of the body at half its height, where an overlay value of 1050 would be.
  EXPECT_EQ(PixelColor(image, chart.BarToX(20) - half, (top + bottom) / 2), color);
  EXPECT_EQ(PixelColor(image, chart.BarToX(20), main->ValueToY(base * 1.15, false)), color);  // upper shadow
  // Nothing before the first common bar, no indicator lines under overlays.
  EXPECT_NE(PixelColor(image, chart.BarToX(5) - half, (top + bottom) / 2), color);
  // The label at the last close and the title list in the overlays' colours.
  const CTextDrawRecord* label = nullptr;
  // The same name also stands in the title strip; a text below the title is the label beside the
  // price.
  for (const auto& r : recorder.Records())
    if (r.text == "上证指数" && r.rect.top > main->m_rcTitle.bottom) label = &r;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->color, color);
  EXPECT_GT(label->rect.left, chart.BarToX(29));
  ASSERT_NE(recorder.Find("叠加<"), nullptr);
  EXPECT_EQ(recorder.Find("叠加<")->color, GetColorScheme()[6]);
  ASSERT_NE(recorder.Find("万科A"), nullptr);
  EXPECT_EQ(recorder.Find("万科A")->color, GetColorScheme()[27]);
  // Bar 8 lies before the overlay's first bar, so no overlay candle can hide the average there: if
  // its colour is absent, the line itself was not painted.
  const CQRExp& ma = main->GetIndicator()->m_arrExp[0];
  EXPECT_NE(PixelColor(image, chart.BarToX(8), main->IndValueToY(ma.m_pValue[8], false)), GetColorScheme()[27]);
}

TEST_F(OverlayPaint, NoCommonTimeDrawsNothingAndWritesNoLabel) {
  // Starts empty; the one bar added below is dated long before the chart and matches none of its
  // times.
  CBarSeries& series = AddBars(kIndex, kChartDayBars, 30);
  CKLineBar bar;
  bar.time = 19990101;
  bar.open = bar.close = bar.high = bar.low = 5;
  series.AddDisplayBar(bar);
  CChartPane* main = chart.GetPane(0);
  main->CalcRange();
  double max = 0, min = 0, overlayBase = 0, mainBase = 0;
  EXPECT_FALSE(main->GetOverlayRange(series, max, min, overlayBase, mainBase));
  CTextDrawRecorder recorder;
  Paint(chart);
  int names = 0;
  for (const auto& r : recorder.Records()) names += r.text.find("上证指数") != std::string::npos;
  EXPECT_EQ(names, 1);  // in the title only
}

// An intraday chart of one day of flat minutes from 09:30 on, for a stock and a date.
void MakeIntraday(CBlockPic& chart, SecurityId id, std::uint32_t yymmdd, int minutes) {
  chart.m_nKind = kChartIntraday;
  chart.m_nStockId = static_cast<int>(id);
  chart.m_nBarCount = minutes;
  // Kind and count are set first, because the block is then filled as that many CIntradayBar
  // records.
  chart.AllocBars();
  chart.m_dRefPrice = 10;
  auto* bars = reinterpret_cast<CIntradayBar*>(const_cast<std::uint8_t*>(chart.GetBars()));
  for (int i = 0; i < minutes; ++i) {
    CIntradayBar bar;
    // The time is YYMMDDHHMM. For 240101 and i = 35 the hour is 9 + 65 / 60 = 10 and the minute 65
    // % 60 = 5, giving 2401011005. That exceeds a signed 32-bit int, so the sum has to stay
    // unsigned.
    bar.time = yymmdd * 10000u + static_cast<std::uint32_t>((9 + (30 + i) / 60) * 100 + (30 + i) % 60);
    bar.price = 10 + 0.01 * (i % 3);
    bar.average = 9.9;
    bar.volume = 100;
    bars[i] = bar;
  }
  chart.m_nEndValid = chart.m_nEndShown = chart.m_nVisible = minutes;
  for (int k = 0; k < 2; ++k) chart.CreatePane(k)->m_nWeight = k == 0 ? 700 : 300;
  chart.SetClientRect(CRect(0, 0, 600, 400));
  chart.RecalcLayout();
  // Set after the layout, so that the window covers the whole run of minutes whatever the calls
  // above left in it.
  chart.m_nFirstShown = 0;
  chart.m_nEndShown = minutes;
  chart.UpdateRanges();
}

TEST_F(ChartPaintTest, IntradayOverlayRangeStartsAtItsPreviousClose) {
  GoodsFindOrAdd(kIndex)->lastClose = 3000000;  // 3000.000
  CBlockPic chart;
  MakeIntraday(chart, kOther, 240101, 30);
  CMinuteSeries series;
  series.owner = GoodsFind(kIndex);
  series.kind = kChartIntraday;
  for (int i = 0; i < 30; ++i) {
    CTrendRecord r;
    // A minute record keeps only HHMM: 2401010930 % 10000 is 930.
    r.time = static_cast<std::uint16_t>(chart.GetBarTime(i) % 10000);
    r.price = i == 0 ? 3600000 : 3030000;  // the first minute's own price is not counted
    series.records.push_back(r);
  }
  double max = 0, min = 0, overlayBase = 0, mainBase = 0;
  ASSERT_TRUE(chart.GetPane(0)->GetOverlayRange(series, max, min, overlayBase, mainBase));
  EXPECT_DOUBLE_EQ(overlayBase, 3000);
  // Prices are in thousandths, so 3030000 reads as 3030; counting the first minute would give
  // 3600. The base of 3000 belongs to the range itself, which makes it the minimum although no
  // minute trades there.
  EXPECT_DOUBLE_EQ(max, 3030);
  EXPECT_DOUBLE_EQ(min, 3000);
  // Drawn as a line in the third indicator colour over the chart's price line in the first.
  chart.m_arrOverlays.push_back(std::make_unique<CGoodsSeriesRef>(CGoodsSeriesRef{static_cast<int>(kIndex), &series}));
  CChartPane* main = chart.GetPane(0);
  main->CalcRange();
  const QImage image = Paint(chart);
  // At bar 20 the overlay is 1% above its base while the chart's price of 10.02 is 0.2% above 10,
  // so the two lines do not cover each other.
  const int x = chart.BarToX(20);
  EXPECT_EQ(PixelColor(image, x, main->ScaledValueToY(3030, overlayBase, mainBase, false)), GetColorScheme()[29]);
  EXPECT_EQ(PixelColor(image, chart.BarToX(21), main->ValueToY(chart.GetBarClose(21), false)), GetColorScheme()[27]);
  // series is a local declared after chart and is destroyed before it, so the chart has to let go
  // of it here.
  chart.m_arrOverlays.clear();
  series.kind = kChartMinuteBars;
  // The records still match by time; the differing kind alone rules the series out.
  EXPECT_FALSE(main->GetOverlayRange(series, max, min, overlayBase, mainBase));
}

TEST_F(ChartPaintTest, HongKongBreakMinutesAreSkippedBeforeTheSwitchDate) {
  constexpr SecurityId kHongKong = 3000700;
  // These keys are YYMMDDHHMM and mark the edges of the morning break: 09:30 is still shown, 10:00
  // is skipped and 10:01 is shown again. 13:31 falls into the afternoon one.
  EXPECT_TRUE(IsHKBreakMinute(kHongKong, 1101041000u));
  EXPECT_FALSE(IsHKBreakMinute(kHongKong, 1101041001u));
  EXPECT_FALSE(IsHKBreakMinute(kHongKong, 1101040930u));
  EXPECT_TRUE(IsHKBreakMinute(kHongKong, 1101041331u));
  EXPECT_FALSE(IsHKBreakMinute(kHongKong, 1103071000u));  // from the switch date on
  EXPECT_FALSE(IsHKBreakMinute(kOther, 1101041000u));
  // One day on each side of the switch on 7 March 2011: 4 January 2010 and 4 January 2012.
  for (const std::uint32_t date : {100104u, 120104u}) {
    CBlockPic chart;
    MakeIntraday(chart, kHongKong, date, 40);
    const QImage image = Paint(chart);
    const CChartPane* main = chart.GetPane(0);
    const COLORREF line = GetColorScheme()[24];
    auto drawn = [&](int bar) {
      const int x = chart.BarToX(bar), y = main->ValueToY(chart.GetBarClose(bar), false);
      return PixelColor(image, x, y) == line;
    };
    SCOPED_TRACE(date);
    EXPECT_TRUE(drawn(0));
    EXPECT_EQ(drawn(15), date == 120104u);  // 09:45
    EXPECT_TRUE(drawn(35));                 // 10:05
  }
}

TEST_F(ChartPaintTest, IndicatorLinesBreakAtHongKongBreakMinutesAndNewDays) {
  constexpr SecurityId kHongKong = 3000700;
  CBlockPic chart;
  MakeIntraday(chart, kHongKong, 100104, 40);
  auto* bars = reinterpret_cast<CIntradayBar*>(const_cast<std::uint8_t*>(chart.GetBars()));
  // 09:30 is no break minute, so only the change of day can cut the line between bars 37 and 38.
  for (int i = 38; i < 40; ++i) bars[i].time = 1001050930u + static_cast<std::uint32_t>(i - 38);  // the next day
  CChartPane* pane = chart.GetPane(1);
  pane->m_pInd = std::make_unique<CStockInd>();
  CQRExp& line = pane->m_pInd->m_arrExp.emplace_back();
  line.m_nDrawStyle = 1;
  line.m_bValid = 1;
  line.Resize(40);
  for (int i = 0; i < 40; ++i) line.m_pValue[i] = i % 2 == 0 ? 1 : 3;  // a zigzag: joins show between bars
  pane->m_dIndMax = pane->m_dMax = 4;
  pane->m_dIndMin = pane->m_dMin = 0;
  pane->ApplyRange();
  const QImage image = Paint(chart);
  if (const char* dir = std::getenv("QUOTARIUM_CHART_PNG")) image.save(QDir(dir).filePath("hk_lines.png"));
  const COLORREF color = line.GetColor(27);
  // Halfway between two bars the zigzag crosses y(2): drawn inside a run, not across a break.
  auto joined = [&](int bar) {
    const int x = (chart.BarToX(bar) + chart.BarToX(bar + 1)) / 2;
    // The whole column is searched, so the exact row of the crossing does not matter.
    for (int y = pane->m_rcPlot.top; y < pane->m_rcPlot.bottom; ++y)
      if (PixelColor(image, x, y) == color) return true;
    return false;
  };
  EXPECT_FALSE(joined(0));   // 09:30 to 09:31, into the break
  EXPECT_FALSE(joined(20));  // 09:50 to 09:51, inside it
  EXPECT_TRUE(joined(32));   // 10:02 to 10:03, after it
  EXPECT_FALSE(joined(37));  // into the next day
}

TEST_F(ChartPaintTest, TickChartDrawsACrossAtEachPrice) {
  CBlockPic chart;
  chart.m_nKind = kChartTicks;
  chart.m_nBarCount = 20;
  chart.AllocBars();
  auto* bars = reinterpret_cast<CTickBar*>(const_cast<std::uint8_t*>(chart.GetBars()));
  for (int i = 0; i < 20; ++i) {
    CTickBar bar;
    // Tick times are HHMMSS; 20 ticks run from 93000 to 93019.
    bar.time = 93000u + static_cast<std::uint32_t>(i);
    bar.price = 10 + 0.1 * (i % 5);
    bar.volume = 10;
    bars[i] = bar;
  }
  chart.m_nEndValid = chart.m_nEndShown = chart.m_nVisible = 20;
  chart.CreatePane(0)->m_nWeight = 1000;
  chart.SetClientRect(CRect(0, 0, 400, 300));
  chart.RecalcLayout();
  chart.m_nFirstShown = 0;
  chart.m_nEndShown = 20;
  chart.UpdateRanges();
  const QImage image = Paint(chart);
  const CChartPane* main = chart.GetPane(0);
  // The arm is the same share of the bar width as half a candle body, and at least one pixel so
  // that its tips differ from the centre.
  const int arm = std::max(1, static_cast<int>(chart.GetBarWidth() * 4 / 11));
  const int x = chart.BarToX(7), y = main->ValueToY(chart.GetBarClose(7), false);
  const COLORREF cross = GetColorScheme()[24];
  EXPECT_EQ(PixelColor(image, x, y), cross);
  EXPECT_EQ(PixelColor(image, x - arm, y - arm), cross);
  EXPECT_EQ(PixelColor(image, x + arm, y - arm), cross);
  // Straight above the centre must stay empty: the arms run diagonally, an X and not a plus.
  EXPECT_NE(PixelColor(image, x, y - arm), cross);
}

}  // namespace
}  // namespace quotarium::test
