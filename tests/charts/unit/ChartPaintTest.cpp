// Painting of the panes: candles, indicator lines, frames and title strips.
#include <QDir>

#include <algorithm>

#include "core/streams/TextHelpers.h"
#include "formula/StockInd.h"
#include "net/series/BarSeries.h"
#include "tests/charts/ChartPaintFixture.h"

namespace quotarium::test {
namespace {

// Paints charts and compares single pixels and recorded texts with the colour scheme, and in one
// case the whole picture with a stored reference. HandPaint offers an indicator without a formula:
// Line fills its expressions by hand, PaintWithRange fixes the value range and paints, and Y finds
// the probe points in that same range. Tests that write bars themselves call UpdateRanges before
// Paint, so the panes scale to the new prices. Line colours count from entry 27 of the scheme, in
// the order of the drawn lines.
TEST_F(ChartPaintTest, KLineChartWithIndicatorsPaints) {
  CBlockPic chart;
  MakePaintedChart(chart, 300, 120, {"MA", "VOL", "MACD", "KDJ"}, 1000, 700);
  const QImage image = Paint(chart);
  if (const char* dir = std::getenv("QUOTARIUM_CHART_PNG")) image.save(QDir(dir).filePath("kline.png"));
  // Candle bodies sit at BarToX in the rise and fall colours.
  CChartPane* main = chart.GetPane(0);
  int rising = 0, falling = 0;
  for (int i = chart.m_nFirstShown; i < chart.m_nEndShown; ++i) {
    const double open = chart.GetBarOpen(i), close = chart.GetBarClose(i);
    const int yo = main->ValueToY(open, false), yc = main->ValueToY(close, false);
    // Bodies under 4 pixels high are too thin for a probe half way down. Bars with equal open and
    // close drop out here as well, so the branches below see real rises and falls.
    if (std::abs(yo - yc) < 4) continue;
    // The probe lies on the body's left edge, which is coloured even where a body is only framed.
    const COLORREF edge =
        PixelColor(image, chart.BarToX(i) - static_cast<int>(chart.GetBarWidth() * 4 / 11), (yo + yc) / 2);
    if (close < open) {
      EXPECT_EQ(edge, GetColorScheme()[23]) << i;
      ++falling;
    } else {
      EXPECT_EQ(edge, GetColorScheme()[22]) << i;
      ++rising;
    }
  }
  // Without these counts the loop would also pass if it had skipped all the bodies.
  EXPECT_GT(rising, 10);
  EXPECT_GT(falling, 10);

  // The whole picture against the reference looked at and kept: at most 0.5% of the pixels
  // may differ by more than a small step in a channel (font rasterising).
  const QImage reference(QString(CHART_TEST_DATA) + "/kline_reference.png");
  // The sizes must agree first, as both images are read at the same x and y.
  ASSERT_EQ(reference.size(), image.size());
  int differ = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb a = image.pixel(x, y), b = reference.pixel(x, y);
      // One channel off by more than 48 is enough to count the pixel.
      if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48 ||
          std::abs(qBlue(a) - qBlue(b)) > 48)
        ++differ;
    }
  // For a picture of 1000 by 700 pixels the limit is 700000 / 200 = 3500.
  EXPECT_LT(differ, image.width() * image.height() / 200);
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

// A pane with a hand-built indicator of the given lines and drawing expressions over a 30-bar
// day chart.
class HandPaint : public ChartPaintTest {
 protected:
  void SetUp() override {
    ChartPaintTest::SetUp();
    // The tall client area puts whole value steps many pixels apart, so neighbouring shapes do not
    // run into one another.
    MakePaintedChart(chart, 30, 30, {"", ""}, 400, 1500);
    pane = chart.GetPane(1);
    pane->m_pInd = std::make_unique<CStockInd>();
  }
  CQRExp& Line(std::vector<CQRExp>& list, int style, int layer, double value) {
    // The reference lasts only until the next Line on the same list, because emplace_back may move
    // the elements. Tests that add more keep indices instead.
    CQRExp& e = list.emplace_back();
    e.m_nDrawStyle = static_cast<std::int16_t>(style);
    e.m_nLayer = static_cast<std::int16_t>(layer);
    e.m_bValid = 1;
    // Makes room for one value per bar of the 30-bar chart before m_pValue is written.
    e.Resize(30);
    for (int i = 0; i < 30; ++i) e.m_pValue[i] = value;
    return e;
  }
  QImage PaintWithRange(double max, double min) {
    pane->m_dIndMax = pane->m_dMax = max;
    pane->m_dIndMin = pane->m_dMin = min;
    pane->ApplyRange();
    // Written after ApplyRange, so the indicator axis has exactly these limits and Y gives the
    // rows the painting uses.
    pane->m_axisInd.m_dMax = max;
    pane->m_axisInd.m_dMin = min;
    return Paint(chart);
  }
  int Y(double v) const { return pane->IndValueToY(v, false); }

  CBlockPic chart;
  CChartPane* pane = nullptr;
};

TEST_F(HandPaint, LayerZeroEndsOnTopAndColoursFollowOutputOrder) {
  auto& exps = pane->m_pInd->m_arrExp;
  // Gives three expressions at value 5: [0] drawn on layer 0, [1] not drawn, [2] drawn on layer 1.
  // The undrawn one uses up no colour, so [0] has 27 and [2] has 28.
  for (int layer : {0, -1, 1}) {
    CQRExp& e = Line(exps, layer < 0 ? 0 : 1, std::max(layer, 0), 5);  // style 0: not drawn, no colour
    // Both drawn lines are equally thick and at the same height, so the one painted last hides the
    // other at the probe.
    e.m_bHasThick = 1;
    e.m_nThick = 3;
  }
  const QImage image = PaintWithRange(10, 0);
  const int x = chart.BarToX(15);
  EXPECT_EQ(PixelColor(image, x, Y(5)), GetColorScheme()[27]);
  // Now [2] on layer 1 covers [0] on layer 2: the lower layer number is painted later, whatever
  // the order in the list.
  exps[0].m_nLayer = 2;
  const QImage swapped = PaintWithRange(10, 0);
  EXPECT_EQ(PixelColor(swapped, x, Y(5)), GetColorScheme()[28]);
}

TEST_F(HandPaint, SticksTakeTheSignColours) {
  auto& exps = pane->m_pInd->m_arrExp;
  CQRExp& e = Line(exps, 3, 0, 4);
  for (int i = 15; i < 30; ++i) e.m_pValue[i] = -4;
  const QImage image = PaintWithRange(5, -5);
  // Sticks run from zero to the value, so 2 lies inside a stick to 4, and -2 below inside one to
  // -4.
  EXPECT_EQ(PixelColor(image, chart.BarToX(5), Y(2)), GetColorScheme()[11]);
  EXPECT_EQ(PixelColor(image, chart.BarToX(20), Y(-2)), GetColorScheme()[13]);
}

TEST_F(HandPaint, BandFillsRedAboveAndGreenBelowZero) {
  auto& exps = pane->m_pInd->m_arrExp;
  CQRExp& e = Line(exps, 10, 0, 4);
  e.m_bHasThick = 1;
  e.m_nThick = 50;
  for (int i = 15; i < 30; ++i) e.m_pValue[i] = -4;
  const QImage image = PaintWithRange(8, -8);
  // Probed between two bars and at 5, one unit beyond the value of 4: the band is filled across
  // the bars and reaches past its line, away from zero. The colours are fixed ones, not from the
  // scheme.
  EXPECT_EQ(PixelColor(image, (chart.BarToX(5) + chart.BarToX(6)) / 2, Y(5)), RGB(230, 0, 0));
  // Bars 22 and 23 are well clear of the jump from 4 to -4 between bars 14 and 15.
  EXPECT_EQ(PixelColor(image, (chart.BarToX(22) + chart.BarToX(23)) / 2, Y(-5)), RGB(0, 230, 0));
}

TEST_F(HandPaint, DrawingFunctionsDrawEachType) {
  auto& d = pane->m_pInd->m_arrDrawExp;
  auto add = [&](int type, std::vector<double> values) {
    CQRDrawFunc f;
    f.m_nType = type;
    // A function owns the expressions from m_nFirst up to but not including m_nEnd, so the list
    // size is read before and after adding them.
    f.m_nFirst = static_cast<int>(d.size());
    for (double v : values) Line(d, 0, 0, v);
    f.m_nEnd = static_cast<int>(d.size());
    pane->m_pInd->m_arrDrawFunc.push_back(f);
    // An index and not a reference, as later calls grow the list and may move its elements.
    return f.m_nFirst;
  };
  const int icon = add(0, {0, 8, 2});  // condition, price, icon number
  // The condition is 0 on the other bars, so the icon appears once, at bar 3 and price 8.
  d[static_cast<std::size_t>(icon)].m_pValue[3] = 1;
  const int rect = add(4, {0, 6, 4, 10, 0});  // condition, price 1, price 2, width, empty flag
  d[static_cast<std::size_t>(rect)].m_pValue[10] = 1;
  const int poly = add(3, {1, 2});                         // a polyline at 2
  add(7, {1, 3, 1, static_cast<double>(RGB(0, 0, 255))});  // values, lengths, one pair
  (void)poly;
  // The shapes probed below share this colour, so only their places tell them apart: the icon at
  // 8, the rectangle from 4 to 6, the polyline at 2 and the line of values at 1.
  const COLORREF c = GetColorScheme()[27];
  const QImage image = PaintWithRange(10, -2);
  // The smiling face: its white outline becomes the colour, its inside keeps the background.
  const int ix = chart.BarToX(3), iy = Y(8);
  EXPECT_EQ(PixelColor(image, ix - 7, iy), c);
  EXPECT_EQ(PixelColor(image, ix, iy), GetColorScheme()[0]);
  EXPECT_EQ(PixelColor(image, chart.BarToX(10), Y(5)), c);                   // the filled rectangle
  EXPECT_EQ(PixelColor(image, chart.BarToX(25), Y(2)), c);                   // the polyline
  EXPECT_EQ(PixelColor(image, chart.BarToX(22), Y(1) - 2), RGB(0, 0, 255));  // a stick in its pair's colour
  EXPECT_EQ(PixelColor(image, chart.BarToX(22) + 1, Y(1)), c);               // on the line of the values
}

TEST_F(HandPaint, SegmentsTextsAndCirclesDraw) {
  auto& d = pane->m_pInd->m_arrDrawExp;
  auto add = [&](int type, std::vector<double> values, const char* text = "") {
    CQRDrawFunc f;
    f.m_nType = type;
    f.m_nFirst = static_cast<int>(d.size());
    f.m_strText = text;
    for (double v : values) Line(d, 0, 0, v);
    f.m_nEnd = static_cast<int>(d.size());
    pane->m_pInd->m_arrDrawFunc.push_back(f);
    return f.m_nFirst;
  };
  // A segment from bar 5 at 2 to bar 10 at 4, extended to the right edge.
  const int seg = add(1, {0, 2, 0, 4, 1});
  // The five values are start condition, start price, end condition, end price and extension, so +
  // 2 reaches the end condition.
  d[static_cast<std::size_t>(seg)].m_pValue[5] = 1;
  d[static_cast<std::size_t>(seg) + 2].m_pValue[10] = 1;
  // Start and end on the same bar with extension 3: a vertical line over the pane.
  const int vertical = add(1, {0, 6, 0, 6, 3});
  d[static_cast<std::size_t>(vertical)].m_pValue[20] = 1;
  d[static_cast<std::size_t>(vertical) + 2].m_pValue[20] = 1;
  const int text = add(2, {0, 8}, "B点");
  d[static_cast<std::size_t>(text)].m_pValue[25] = 1;
  const int circle = add(5, {0, 1});
  d[static_cast<std::size_t>(circle)].m_pValue[15] = 1;
  // Made before the painting whose texts it is to hold.
  CTextDrawRecorder recorder;
  const QImage image = PaintWithRange(10, 0);
  const COLORREF c = GetColorScheme()[27];
  const int x5 = chart.BarToX(5), x10 = chart.BarToX(10), x15 = chart.BarToX(15);
  EXPECT_EQ(PixelColor(image, x5, Y(2)), c);
  // Bar 15 is as far beyond bar 10 as bar 5 is before it, so a line from 2 to 4 has reached 6
  // there. The check allows one pixel either way for rounding.
  const int y15 = Y(2) + (Y(4) - Y(2)) * (x15 - x5) / (x10 - x5);  // on beyond the end point
  EXPECT_TRUE(PixelColor(image, x15, y15) == c || PixelColor(image, x15, y15 + 1) == c ||
              PixelColor(image, x15, y15 - 1) == c);
  // Extension 1 goes to the right only. Extended to the left, the line would fall 0.4 a bar and be
  // at 1.2 on bar 3.
  EXPECT_NE(PixelColor(image, chart.BarToX(3), Y(2) + (Y(4) - Y(2)) * (chart.BarToX(3) - x5) / (x10 - x5)), c);
  // Probed near the top and the bottom of the plot, far from the segment's price of 6, so
  // extension 3 has to run both ways.
  EXPECT_EQ(PixelColor(image, chart.BarToX(20), pane->m_rcPlot.top + 2), c);
  EXPECT_EQ(PixelColor(image, chart.BarToX(20), pane->m_rcPlot.bottom - 2), c);
  const CTextDrawRecord* mark = recorder.Find("B点");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->color, c);
  EXPECT_EQ(PixelColor(image, x15 + 2, Y(1)), c);  // the ring's right edge
  EXPECT_NE(PixelColor(image, x15, Y(1)), c);      // its hollow centre
}

TEST_F(HandPaint, TitleStripShowsMovingAverageParametersInLineColours) {
  CTextDrawRecorder recorder;
  CBlockPic ma;
  // Only this chart is painted here, not the fixture's, so the first bracket recorded comes from
  // the MA title.
  MakePaintedChart(ma, 40, 40, {"MA"}, 600, 300);
  Paint(ma);
  // The texts drawn after the opening bracket, in order.
  const auto& records = recorder.Records();
  auto open = std::find_if(records.begin(), records.end(), [](const CTextDrawRecord& r) { return r.text == "("; });
  ASSERT_NE(open, records.end());
  CStockInd* ind = ma.GetPane(0)->GetIndicator();
  ASSERT_NE(ind, nullptr);
  ASSERT_EQ(ind->m_strName, "MA");
  auto it = open + 1;
  // A comma follows each of these numbers as a text of its own, so the parameters are the first,
  // third and fifth records after the bracket.
  for (int i = 0; i < 3; ++i, it += 2) {
    // it + 1 is read below, so the comma's record has to exist as well.
    ASSERT_LT(it + 1, records.end());
    EXPECT_EQ(it->text, NumberText(ind->GetParamValue(i)));
    EXPECT_EQ(it->color, GetColorScheme()[27 + i]) << i;
    EXPECT_EQ((it + 1)->text, ",");
  }
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

TEST_F(ChartPaintTest, CloseLineFillsTheGradientUnderThePrices) {
  // The fill runs from this blue to the black of entry 59. Red and green are 0 in both, so the
  // blue channel alone measures the fade.
  GetColorScheme()[58] = RGB(0, 0, 250);
  GetColorScheme()[59] = RGB(0, 0, 0);
  CBlockPic chart;
  chart.m_nKLineType = 3;
  MakePaintedChart(chart, 60, 60, {""}, 500, 400);
  const QImage image = Paint(chart);
  if (const char* dir = std::getenv("QUOTARIUM_CHART_PNG")) image.save(QDir(dir).filePath("closeline.png"));
  CChartPane* main = chart.GetPane(0);
  const int x = chart.BarToX(30), y = main->ValueToY(chart.GetBarClose(30), false);
  EXPECT_EQ(PixelColor(image, x, y), GetColorScheme()[24]);
  // The fill fades towards the pane's bottom.
  const COLORREF below = PixelColor(image, x, y + 6), deep = PixelColor(image, x, main->m_rcPane.bottom - 2);
  EXPECT_GT(GetBValue(below), 40);
  EXPECT_LT(GetBValue(deep), GetBValue(below));
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

TEST_F(ChartPaintTest, UnfilledGapShowsItsGreyBandAndPrices) {
  CBlockPic chart;
  chart.m_bShowGaps = 1;
  MakePaintedChart(chart, 30, 30, {""}, 500, 400);
  auto* bars = reinterpret_cast<CKLineBar*>(const_cast<std::uint8_t*>(chart.GetBars()));
  const double top = double{bars[28].high};
  // The last bar's low is set 0.5 above the high of the bar before it, which opens the gap. No
  // later bar exists that could fill it.
  bars[29].low = top + 0.5;
  bars[29].open = top + 0.6;
  bars[29].close = top + 0.8;
  bars[29].high = top + 0.9;
  // The patched bar may lie above the range found for the old prices, so the ranges are worked out
  // again before painting.
  chart.UpdateRanges();
  CTextDrawRecorder recorder;
  const QImage image = Paint(chart);
  char text[64];
  // The label gives the lower edge first: the high of bar 28, then the low of bar 29.
  std::snprintf(text, sizeof text, "%0.2f - %0.2f", top, top + 0.5);
  ASSERT_NE(recorder.Find(text), nullptr) << text;
  CChartPane* main = chart.GetPane(0);
  const int y = (main->ValueToY(top, false) + main->ValueToY(top + 0.5, false)) / 2;
  // The band has to reach the pane's right side; the row is the middle of the gap.
  EXPECT_EQ(PixelColor(image, main->m_rcPane.right - 3, y), RGB(128, 128, 128));
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

TEST_F(HandPaint, LineStylesSkipVolumeSticksAndRejectBadWidths) {
  auto& exps = pane->m_pInd->m_arrExp;
  Line(exps, 2, 0, 1);  // volume sticks: never a target
  Line(exps, 0, 0, 1);  // not drawn
  Line(exps, 1, 0, 1);
  // The index counts only lines that can be styled. The volume sticks and the undrawn line are
  // passed over, so 0 means exps[2].
  pane->SetLineThick(0, 3);
  EXPECT_EQ(exps[2].GetThick(), 3);
  EXPECT_EQ(exps[0].m_bUserThick, 0);
  // Both widths are refused and the earlier 3 stays; they are not clamped to the nearest limit.
  for (int bad : {0, 101}) {
    pane->SetLineThick(0, bad);
    EXPECT_EQ(exps[2].GetThick(), 3) << bad;
  }
  pane->SetLineColor(0, RGB(1, 2, 3));
  EXPECT_EQ(exps[2].GetColor(27), RGB(1, 2, 3));
  // An index past the styled lines does nothing and does not fall back to another expression.
  pane->SetLineColor(1, RGB(4, 5, 6));  // no second styled line
  EXPECT_EQ(exps[0].m_bUserColor, 0);
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

TEST_F(ChartPaintTest, ExRightsMarksDrawAndTellTheirEvent) {
  CBlockPic chart;
  MakePaintedChart(chart, 30, 30, {""}, 500, 400);
  CBarSeries series;
  FhspRecord record;
  // The mark is placed by date, so the record takes the time of bar 10.
  record.date = chart.GetBarTime(10);
  record.cash = 25;
  series.Rights().push_back(record);
  chart.m_pSeries = &series;
  chart.m_nExRights = 1;
  const QImage image = Paint(chart);
  CChartPane* main = chart.GetPane(0);
  const int x = chart.BarToX(10);
  EXPECT_EQ(PixelColor(image, x, main->m_rcPane.bottom - 7), GetColorScheme()[9]);
  std::vector<std::string> lines;
  EXPECT_TRUE(main->GetTipText(x, main->m_rcPane.bottom - 3, lines));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "上除权");
  EXPECT_EQ(lines[1], record.GetText());
  lines.clear();
  // 30 bars in 500 pixels are under 17 pixels each, so 20 to the side is more than a bar away from
  // the mark.
  EXPECT_FALSE(main->GetTipText(x + 20, main->m_rcPane.bottom - 3, lines));
  // The same bar, but high up in the pane: the tip belongs to the mark at the bottom.
  EXPECT_FALSE(chart.GetPane(0)->GetTipText(x, main->m_rcPane.top + 20, lines));
  // series is a local declared after chart and is destroyed first, so the pointer is taken back
  // here.
  chart.m_pSeries = nullptr;
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

TEST_F(ChartPaintTest, IntradayChartDrawsItsLinesAndVolumeBars) {
  GetColorScheme()[58] = RGB(0, 0, 160);
  CBlockPic chart;
  chart.m_nKind = kChartIntraday;
  chart.m_nBarCount = 240;
  chart.AllocBars();
  chart.m_dRefPrice = 10;
  auto* bars = const_cast<std::uint8_t*>(chart.GetBars());
  for (int i = 0; i < 240; ++i) {
    CIntradayBar bar;
    bar.time = 240101u * 10000u + static_cast<std::uint32_t>(930 + i);
    bar.price = 10 + 0.3 * std::sin(i / 30.0) + 0.05 * std::sin(i / 3.0);
    bar.average = 10 + 0.2 * std::sin(i / 30.0);
    bar.volume = 100 + (i * 37) % 200;
    // The block is raw bytes, so record i is copied in at i times the record size.
    std::memcpy(bars + static_cast<std::size_t>(i) * sizeof bar, &bar, sizeof bar);
  }
  chart.m_nEndValid = chart.m_nEndShown = 240;
  chart.m_nVisible = 240;
  for (int k = 0; k < 2; ++k) {
    CChartPane* pane = chart.CreatePane(k);
    pane->m_nWeight = k == 0 ? 700 : 300;
    // No indicator is named; on this chart the second pane then shows the volume, which m_bVolume
    // confirms below.
    pane->SetIndicator("");
  }
  chart.SetClientRect(CRect(0, 0, 600, 400));
  chart.RecalcLayout();
  chart.m_nFirstShown = 0;
  // Set after the layout, so that all 240 minutes are shown whatever the calls above left in the
  // window.
  chart.m_nEndShown = 240;
  chart.UpdateRanges();
  CTextDrawRecorder recorder;
  const QImage image = Paint(chart);
  if (const char* dir = std::getenv("QUOTARIUM_CHART_PNG")) image.save(QDir(dir).filePath("intraday.png"));
  ASSERT_NE(recorder.Find("分时走势"), nullptr);
  CChartPane* main = chart.GetPane(0);
  CChartPane* volume = chart.GetPane(1);
  ASSERT_TRUE(volume->m_bVolume);
  const int x = chart.BarToX(100);
  EXPECT_EQ(PixelColor(image, x, main->ValueToY(chart.GetBarClose(100), false)), GetColorScheme()[24]);
  // The volume bar takes its colour from the price against the minute before. Here that is about
  // 9.99 after 10.00, a fall, so entry 13 is expected.
  const bool up = chart.GetBarClose(100) >= chart.GetBarClose(99);
  EXPECT_EQ(PixelColor(image, x, volume->m_rcPlot.bottom - 2), GetColorScheme()[up ? 11 : 13]);
}

}  // namespace
}  // namespace quotarium::test
