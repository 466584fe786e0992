/*
 * Tests three small chart windows: the editor of a drawn price pattern, a K-line chart with a
 * comparison stock, and a chart of signal counts. Each is created under a common parent window,
 * given its data directly and then asked for its layout and ranges, which have to be computed
 * before positions or pictures are checked. Mouse and command messages are sent as a user would
 * cause them, with dialogs and menus answered by a scripted runner. Painting is checked by
 * counting pixels of a colour in a grabbed picture.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <string>
#include <vector>

#include "charts/small/MyDialogChart.h"
#include "charts/small/MyKLineChart.h"
#include "charts/small/MyMatchChart.h"
#include "charts/small/SmallChartPaint.h"
#include "formula/match/MatchPattern.h"
#include "net/series/BarSeries.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/Dialog.h"
#include "skin/dialogs/DlgEditLine.h"
#include "tests/charts/ChartFixture.h"

namespace quotarium::test {
namespace {

// Lets posted messages and pending events run, which a direct SendMessage does not need.
void Pump() { QCoreApplication::processEvents(); }

// Converts to COLORREF so that pixels compare directly with the colours the charts draw in.
COLORREF At(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Right and bottom edges are excluded. The rectangle is clipped to the picture, so callers may
// pass one that sticks out, such as a band around the first bar.
int Count(const QImage& image, const CRect& r, COLORREF colour) {
  int n = 0;
  for (int y = std::max(0, r.top); y < std::min(image.height(), r.bottom); ++y)
    for (int x = std::max(0, r.left); x < std::min(image.width(), r.right); ++x) n += At(image, x, y) == colour;
  return n;
}

// High and low lie 0.5 beyond the body, and the volume follows the day of the month: 20240108 from
// 12 to 11 gives high 12.5, low 10.5 and volume 1080. The axis limits checked below come from
// these numbers.
CKLineBar Bar(std::uint32_t date, double open, double close) {
  CKLineBar b;
  b.time = date;
  b.open = open;
  b.close = close;
  b.high = std::max(open, close) + 0.5;
  b.low = std::min(open, close) - 0.5;
  b.volume = 1000 + 10 * (date % 100);
  return b;
}

// A dialog-like parent of the windows.
class SmallCharts : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    // The parent is visible, as the grabbed charts are its children.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "dialog", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 400), nullptr, 0));
  }
  // The charts are locals of the test bodies, so they are gone before their parent is destroyed.
  void TearDown() override { parent.DestroyWindow(); }

  // A drawn-trend pattern of the period over a 300 × 200 window.
  void MakeTrend(CMyMatchChart& chart, int period) {
    pattern.m_nKind = CMatchPattern::kDrawnTrend;
    pattern.m_nTrendLength = period;
    pattern.m_dTop = 15;
    pattern.m_dBottom = 10;
    pattern.ResetTrend();
    chart.m_pPattern = &pattern;
    ASSERT_TRUE(chart.Create(&parent, CRect(0, 0, 300, 200), 1));
    chart.Layout();
    chart.SetRange();
  }
  // Uses the chart's present scales, so a point is good for clicking only as long as period and
  // layout stay the same.
  CPoint PointOf(const CMyMatchChart& chart, int bar, double value) const {
    return CPoint(chart.BarToX(bar), chart.m_axisPrice.ValueToPixel(value));
  }
  // The bar numbers of the trend's points, in the order the pattern holds them.
  std::vector<std::uint32_t> Bars() const {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < pattern.m_arrPoints.GetSize(); ++i) out.push_back(pattern.m_arrPoints[i].x);
    return out;
  }

  CWnd parent;
  CMatchPattern pattern;
};

TEST_F(SmallCharts, APatternWithoutAPeriodSteps24ThOfThePlot) {
  CMyMatchChart chart;
  MakeTrend(chart, 0);
  const int plot = chart.m_rcDates.right - chart.m_rcDates.left;
  // With no period set, the plot is divided into 24 steps, which also avoids a division by zero.
  EXPECT_DOUBLE_EQ(chart.GetBarStep(), plot / 24.0);
  const CSize day = smallchart::TextSize(chart, "日");
  // In a window of 300 × 200 with a frame of one pixel, the date row takes one text height at the
  // bottom, and three character widths at the right are left for the value column.
  EXPECT_EQ(chart.m_rcDates, CRect(1, 199 - day.cy, 299 - 3 * day.cx - 1, 199));
  EXPECT_EQ(chart.m_axisPrice.m_rc.top, 1);
  EXPECT_EQ(chart.m_axisPrice.m_rc.bottom, 199 - day.cy - 2);  // the whole column for a drawn trend
  EXPECT_EQ(chart.m_axisPrice.m_nMinSpacing, day.cy + 4);
  // The step is worked out from the pattern at each call, so no new layout is needed after the
  // change.
  pattern.m_nTrendLength = 30;
  EXPECT_DOUBLE_EQ(chart.GetBarStep(), plot / 30.0);
  // Real bars: the number of the pattern's bars.
  pattern.m_nKind = CMatchPattern::kRealBars;
  pattern.m_nStart = 2;
  pattern.m_nEnd = 12;
  // The end is exclusive: bars 2 to 11 are ten bars.
  EXPECT_DOUBLE_EQ(chart.GetBarStep(), plot / 10.0);
}

TEST_F(SmallCharts, TheEndsOfADrawnTrendStayAndAPointMoves) {
  CMyMatchChart chart;
  MakeTrend(chart, 20);
  ASSERT_EQ(Bars(), (std::vector<std::uint32_t>{0, 19}));
  // Above the straight line's end at 10 and on a bar that has no point yet, so the click has to
  // insert one between the ends.
  const CPoint c = PointOf(chart, 7, 14.0);
  chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
  ASSERT_EQ(Bars(), (std::vector<std::uint32_t>{0, 7, 19}));
  // A click lands on whole pixels, so the value comes back slightly rounded; the tolerance covers
  // that.
  EXPECT_NEAR(pattern.m_arrPoints[1].y, 14.0, 0.05);
  // On the same bar again: the point moves, none is added.
  const CPoint lower = PointOf(chart, 7, 11.0);
  // Two pixels beside the bar's centre still belong to bar 7, so the existing point is found and
  // takes the new value.
  chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(lower.x + 2, lower.y));
  ASSERT_EQ(Bars(), (std::vector<std::uint32_t>{0, 7, 19}));
  EXPECT_NEAR(pattern.m_arrPoints[1].y, 11.0, 0.05);
  // The right button: nothing on the ends or on a bar without a point; the point otherwise.
  for (const int bar : {0, 19, 12}) {
    const CPoint p = PointOf(chart, bar, 12.0);
    chart.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  }
  EXPECT_EQ(Bars(), (std::vector<std::uint32_t>{0, 7, 19}));
  chart.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(lower.x, lower.y));
  EXPECT_EQ(Bars(), (std::vector<std::uint32_t>{0, 19}));
  // Real bars take no editing.
  pattern.m_nKind = CMatchPattern::kRealBars;
  chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
  EXPECT_EQ(Bars(), (std::vector<std::uint32_t>{0, 19}));
}

TEST_F(SmallCharts, ThePeriodIsSetOnlyToANewPositiveValue) {
  CMyMatchChart chart;
  MakeTrend(chart, 20);
  const CPoint c = PointOf(chart, 5, 14.0);
  chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
  CScriptedUiRunner runner;
  // Queues the reply for one dialog. The text is captured by value because the handler runs later,
  // inside OnSetPeriod, and it closes the dialog itself through OnOK.
  const auto answer = [&runner](const char* text) {
    runner.OnNextModal([text](CWnd& w) -> INT_PTR {
      EXPECT_EQ(w.GetWindowText(), "设置周期");
      EXPECT_EQ(w.GetDlgItem(CDlgEditLine::kPromptId)->GetWindowText(), "设置自绘制趋势周期");
      w.GetDlgItem(CDlgEditLine::kInputId)->SetWindowText(text);
      static_cast<CDialog&>(w).OnOK();
      return -1;
    });
  };
  // Zero, a negative number and plain text are refused. "20" is valid but already set, so it must
  // not restart the trend either: the point on bar 5 stays.
  for (const char* text : {"0", "-3", "abc", "20"}) {
    answer(text);
    chart.OnSetPeriod();
    EXPECT_EQ(pattern.m_nTrendLength, 20) << text;
    EXPECT_EQ(Bars(), (std::vector<std::uint32_t>{0, 5, 19})) << text;
  }
  answer("32");
  chart.OnSetPeriod();
  EXPECT_EQ(pattern.m_nTrendLength, 32);
  EXPECT_EQ(Bars(), (std::vector<std::uint32_t>{0, 31}));  // the trend starts again
  // The position was computed for 20 bars and now falls on another one. That doesn't matter, as
  // the redraw command drops whatever lies between the ends.
  chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
  chart.SendMessage(WM_COMMAND, CMyMatchChart::kCmdRedraw, 0);
  EXPECT_EQ(Bars(), (std::vector<std::uint32_t>{0, 31}));
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(SmallCharts, TheMenuBesideThePlotOffersRedrawAndPeriod) {
  CMyMatchChart chart;
  MakeTrend(chart, 20);
  CScriptedUiRunner runner;
  std::vector<std::string> texts;
  // Collects the item texts and then returns a command, which counts as the user's choice.
  runner.OnNextMenu([&texts](CMenu& menu) -> UINT {
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) texts.push_back(menu.GetMenuString(i, MF_BYPOSITION));
    return CMyMatchChart::kCmdRedraw;
  });
  const CPoint c = PointOf(chart, 5, 14.0);
  chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
  // Right of the plot, the right button opens the menu; over the plot it would try to delete a
  // point.
  chart.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(295, 100));  // on the value column
  EXPECT_EQ(texts, (std::vector<std::string>{"重画", "设置周期..."}));
  // The chosen command is carried out once the pending messages run, so the points are checked
  // only after this.
  Pump();
  EXPECT_EQ(Bars(), (std::vector<std::uint32_t>{0, 19}));
}

TEST_F(SmallCharts, ADrawnTrendAndRealBarsArePainted) {
  CMyMatchChart chart;
  MakeTrend(chart, 20);
  const CPoint c = PointOf(chart, 10, 14.0);
  chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
  QImage image = GrabWindow(chart);
  EXPECT_EQ(At(image, c.x - 2, c.y), smallchart::kRise);  // the point's red frame
  EXPECT_GT(Count(image, CRect(0, 0, 300, 200), smallchart::kRise), 60);  // and the red lines
  EXPECT_EQ(At(image, 1, 1), smallchart::kBlack);           // the framed client rectangle

  // Real bars: a rising red framed and a falling blue filled candle, with their volumes.
  pattern.m_nKind = CMatchPattern::kRealBars;
  // The highest high is 13 + 0.5 and the lowest low 10 - 0.5, which gives the price limits 13.5
  // and 9.5. The largest volume is 1000 + 10 * 8 = 1080, on the second bar, and the volume axis
  // starts at 0.
  pattern.m_arrBars.Bars() = {Bar(20240105, 10, 12), Bar(20240108, 12, 11), Bar(20240201, 11, 13)};
  pattern.m_nStart = 0;
  pattern.m_nEnd = 3;
  // Real bars need room for a volume part below the prices, so the layout is done again, followed
  // by the ranges.
  chart.Layout();
  chart.SetRange();
  EXPECT_DOUBLE_EQ(chart.m_axisPrice.m_dMax, 13.5);
  EXPECT_DOUBLE_EQ(chart.m_axisPrice.m_dMin, 9.5);
  EXPECT_DOUBLE_EQ(chart.m_axisVolume.m_dMin, 0);
  EXPECT_DOUBLE_EQ(chart.m_axisVolume.m_dMax, 1080);
  EXPECT_LT(chart.m_axisPrice.m_rc.bottom, chart.m_axisVolume.m_rc.top);
  image = GrabWindow(chart);
  const int x1 = chart.BarToX(1);
  // 11.5 is the middle of the second body, which runs from 12 down to 11. Looking one pixel beside
  // the centre avoids mistaking the wick for the fill.
  const int mid = chart.m_axisPrice.ValueToPixel(11.5);
  EXPECT_EQ(At(image, x1 + 1, mid), smallchart::kFall);  // inside the filled body
  const int x0 = chart.BarToX(0);
  // 11 lies within the first body, from 10 to 12, and two pixels off the centre is clear of the
  // wick.
  EXPECT_NE(At(image, x0 + 2, chart.m_axisPrice.ValueToPixel(11)), smallchart::kRise);  // a framed body is hollow
  EXPECT_GT(Count(image, CRect(x0 - 8, 0, x0 + 9, 200), smallchart::kRise), 20);
  EXPECT_GT(Count(image, chart.m_rcDates, smallchart::kGrey), 3);  // the month ticks
}

TEST_F(SmallCharts, TheCompareStockLeavesGapsWhereItHasNoBar) {
  CGoods* index = AddGoods(2004001, 0, 0, 0, "自定指数");
  CGoods* stock = AddGoods(600000, 0, 0, 0, "浦发银行");
  {
    // The index's stored day bars and the stock's cached series (without 20240103).
    CBarSeries* days = static_cast<CBarSeries*>(stock->GetSeries(4, 0, 2, 1));
    // The bars are put into the stock's series directly, leaving out the day between them.
    for (std::uint32_t d : {20240102u, 20240104u}) days->AddDisplayBar(Bar(d, 5, 6));
    CMyKLineChart chart;
    ASSERT_TRUE(chart.Create(&parent, CRect(0, 0, 400, 300), 2));
    chart.Layout();
    chart.m_nStock = 0;
    chart.SetStock(2004001);  // no stored bars: an empty series
    EXPECT_TRUE(chart.m_bars.Bars().empty());
    // An empty series gets the range 0 to 1 rather than one of no height, which could not be
    // scaled.
    EXPECT_EQ(chart.m_axisUpper.m_dMax, 1);
    EXPECT_EQ(chart.m_axisUpper.m_dMin, 0);
    // Filled by hand before the comparison stock is set, because the comparison bars are lined up
    // with these dates, one entry for each.
    chart.m_bars.Bars() = {Bar(20240102, 100, 101), Bar(20240103, 101, 99), Bar(20240104, 99, 100)};
    chart.SetCompareGoods(600000);
    ASSERT_EQ(chart.m_compareBars.size(), 3u);
    EXPECT_EQ(chart.m_compareBars[0].time, 20240102u);
    EXPECT_EQ(chart.m_compareBars[1].time, 0u);  // a gap
    EXPECT_EQ(chart.m_compareBars[2].time, 20240104u);
    EXPECT_EQ(chart.m_strCompareName, "浦发银行");
    // From 6 + 0.5 and 5 - 0.5: the zero prices of the gap entry don't pull the minimum down.
    EXPECT_DOUBLE_EQ(chart.m_axisLower.m_dMax, 6.5);
    EXPECT_DOUBLE_EQ(chart.m_axisLower.m_dMin, 4.5);
    const QImage image = GrabWindow(chart);
    const CRect lower(0, chart.m_axisLower.m_rc.top, chart.m_rcDates.right, chart.m_axisLower.m_rc.bottom);
    // Counts both candle colours in a strip five pixels wide around a bar, within the lower part
    // only, so the index's own candles don't count.
    const auto column = [&](int i) {
      const int x = chart.IndexToX(i);
      return Count(image, CRect(x - 2, lower.top, x + 3, lower.bottom), smallchart::kRise) +
             Count(image, CRect(x - 2, lower.top, x + 3, lower.bottom), smallchart::kFall);
    };
    EXPECT_GT(column(0), 5);
    EXPECT_EQ(column(1), 0);
    EXPECT_GT(column(2), 5);

    // The number of bars dated on or after the given day; the day itself counts, and a day before
    // the first bar gives all three.
    EXPECT_EQ(chart.CountFromDate(20240101), 3);
    EXPECT_EQ(chart.CountFromDate(20240103), 2);
    EXPECT_EQ(chart.CountFromDate(20240104), 1);
    EXPECT_EQ(chart.CountFromDate(20240105), 0);  // past the last bar
    // Belongs to the GetSeries call at the top of the block.
    days->Release();
  }
  (void)index;
}

TEST_F(SmallCharts, SignalCountsGetRoundSteps) {
  CMyDialogChart chart;
  struct Case {
    int maximum, step, divisions;
  };
  // Steps are 1, 2 or 5 times a power of ten, the smallest that needs at most ten divisions. For
  // 23, a step of 2 would need twelve, so 5 is taken, and 23 / 5 rounds up to 5 divisions. A
  // maximum of 0 still gets one division.
  for (const Case c : {Case{0, 1, 1}, Case{1, 1, 1}, Case{7, 1, 7}, Case{10, 1, 10}, Case{11, 2, 6}, Case{23, 5, 5},
                       Case{50, 5, 10}, Case{51, 10, 6}, Case{101, 20, 6}, Case{999, 100, 10}, Case{1001, 200, 6}}) {
    chart.m_arrRecords = {{20240102, c.maximum, 0}, {20240103, 0, c.maximum / 2}};
    chart.CalcRange();
    EXPECT_EQ(chart.m_nMaximum, c.maximum);
    EXPECT_EQ(chart.m_nStep, c.step) << c.maximum;
    EXPECT_EQ(chart.m_nDivisions, c.divisions) << c.maximum;
  }
  chart.m_arrRecords.clear();
  chart.CalcRange();
  // Without records the step is 0, unlike records whose counts are zero, which give 1; the
  // division counts stay at 1 so that they can be divided by.
  EXPECT_EQ(chart.m_nStep, 0);
  EXPECT_EQ(chart.m_nDivisions, 1);
  EXPECT_EQ(chart.m_nDateDivisions, 1);
}

TEST_F(SmallCharts, DatesAreMonthMarksOverMoreThanTwoMonths) {
  CMyDialogChart chart;
  // Fills the chart with the given number of records on consecutive dates, except that the last
  // record is moved to the given end date, and returns the resulting date divisions.
  const auto span = [&chart](std::uint32_t first, std::uint32_t last, int count) {
    chart.m_arrRecords.clear();
    for (int i = 0; i < count; ++i)
      chart.InsertRecord({i + 1 < count ? first + static_cast<std::uint32_t>(i) : last, 1, 1});
    chart.CalcRange();
    return chart.m_nDateDivisions;
  };
  // January to April is three months apart, more than two, so -1 asks for month marks. December to
  // March is three as well, although the month number falls.
  EXPECT_EQ(span(20240105, 20240420, 5), -1);
  EXPECT_EQ(span(20231201, 20240301, 5), -1);  // across the year
  EXPECT_EQ(span(20240105, 20240320, 12), 5);  // two months: divisions by count
  EXPECT_EQ(span(20240105, 20240320, 2), 1);
  EXPECT_EQ(span(20240105, 20240320, 3), 2);
  EXPECT_EQ(span(20240105, 20240320, 10), 2);
  // The refused duplicate answers -1 and the record already there stays; a date before the first
  // one is accepted.
  EXPECT_EQ(chart.InsertRecord({20240320, 5, 5}), -1);  // a date once only
  EXPECT_EQ(chart.InsertRecord({20240101, 5, 5}), 0);
}

TEST_F(SmallCharts, TheSignalChartDrawsBothLinesAndItsLegend) {
  CMyDialogChart chart;
  ASSERT_TRUE(chart.Create(&parent, CRect(0, 0, 400, 260), 3));
  // Thirty days with counts running from 0 to 6 and 0 to 4, so both lines go up and down and cross
  // much of the plot.
  for (std::uint32_t d = 20240101; d < 20240131; ++d) chart.InsertRecord({d, static_cast<int>(d % 7), static_cast<int>(d % 5)});
  chart.LayoutWithParentFont();
  chart.CalcRange();
  EXPECT_EQ(chart.m_nDateDivisions, 5);
  const CSize legend = smallchart::TextSize(chart, "成功指示");
  // The legend is four text widths wide and centred in the 400 pixels; with a wide font it starts
  // at 0 rather than left of the window. Two text heights above the plot are kept for it.
  EXPECT_EQ(chart.m_nLegendX, std::max(0, (400 - 4 * static_cast<int>(legend.cx)) / 2));
  EXPECT_EQ(chart.m_rcPlot.top, 2 * legend.cy);
  const QImage image = GrabWindow(chart);
  EXPECT_GT(Count(image, chart.m_rcPlot, RGB(255, 0, 0)), 100);
  EXPECT_GT(Count(image, chart.m_rcPlot, RGB(0, 255, 0)), 100);
  const CRect legendBand(0, 0, 400, chart.m_rcPlot.top);
  // An exact count: the sample line is one pixel high and one text width long, so no part of the
  // red curve may reach into the legend band.
  EXPECT_EQ(Count(image, legendBand, RGB(255, 0, 0)), legend.cx);  // the legend's red line
}

}  // namespace
}  // namespace quotarium::test
