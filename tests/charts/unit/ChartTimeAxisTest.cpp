// The time axis' labels and marks by data kind, and the crosshair's time read-out.
#include <QImage>

#include <algorithm>
#include <cstring>

#include "calc/BarRecords.h"
#include "core/goods/SecurityId.h"
#include "tests/charts/ChartPaintFixture.h"

namespace quotarium::test {
namespace {

// Checks the time axis and the crosshair's time text on charts whose bar records are planted
// straight into memory, with no series or server behind them. Prepare fixes the kind, the counts
// and the layout and allocates the buffer, so it must run before Put writes any record. Labels
// then draws the axis on an off-screen image and returns the texts the chart collected, while the
// marks are read from the chart itself after that drawing.
class ChartTimeAxisTest : public ChartPaintTest {
 protected:
  // Copies the record over the slot at i times its own size, so Bar must be the record type of the
  // chart's kind; another size would land between slots. The index is not checked against the
  // allocated count.
  template <typename Bar>
  void Put(CBlockPic& chart, int i, const Bar& bar) {
    std::memcpy(const_cast<std::uint8_t*>(chart.GetBars()) + static_cast<std::size_t>(i) * sizeof bar, &bar,
                sizeof bar);
  }

  // A chart of `count` bars, every one shown, in a full-chart client of the given width.
  void Prepare(CBlockPic& chart, std::uint16_t kind, std::int16_t sub, int count, int valid, int width) {
    // Kind and count are set first because AllocBars takes no arguments and has only the chart's
    // fields to size the buffer from.
    chart.m_nKind = kind;
    chart.m_nSubPeriod = sub;
    chart.m_nBarCount = count;
    chart.AllocBars();
    chart.m_nFirstValid = 0;
    // May be smaller than count: the bars from valid up to count keep their place on the axis but
    // hold no data.
    chart.m_nEndValid = valid;
    chart.m_nVisible = count;
    chart.m_nFirstShown = 0;
    chart.m_nEndShown = count;
    chart.SetClientRect(CRect(0, 0, width, 300));
    chart.RecalcLayout();
  }

  std::vector<std::string> Labels(CBlockPic& chart) {
    // Declared before the CDC so that it is destroyed after it; the DC works on this image through
    // a pointer.
    QImage image(chart.GetClientRect().Width(), chart.GetClientRect().Height(), QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    chart.DrawTimeAxis(&dc);
    std::vector<std::string> out;
    for (const CAxisLabel& l : chart.m_arrAxisLabels) out.push_back(l.text);
    return out;
  }

  static bool Has(const std::vector<std::string>& labels, const std::string& text) {
    return std::find(labels.begin(), labels.end(), text) != labels.end();
  }
};

// Today's A-share minutes with only the morning filled: the afternoon hours are marked too.
TEST_F(ChartTimeAxisTest, IntradayMarksHourEndsBeforeTheAfternoonExists) {
  CBlockPic chart;
  chart.m_nStockId = 600000;
  chart.m_nPastDate = 20261217;
  Prepare(chart, kChartIntraday, 0, 240, 120, 900);
  for (int i = 0; i < 120; ++i) {
    CIntradayBar bar;
    // The stamp is yymmdd followed by hhmm, so 10:30 on this day is 2612171030. That exceeds a
    // signed 32-bit int, hence the unsigned literal.
    bar.time = 261217u * 10000 + static_cast<std::uint32_t>(MinuteToTime(i, kMarketShanghai));
    bar.price = bar.average = 10;
    Put(chart, i, bar);
  }
  const auto labels = Labels(chart);
  // Bars 179 and 239 have no record yet still give 14:00 and 15:00, so these labels must come from
  // the bar's place in the session and not from its stored time. An hour ends on its 60th bar,
  // which is index 59, 119, 179 or 239.
  EXPECT_EQ(labels, (std::vector<std::string>{"12/17", "10:30", "11:30", "14:00", "15:00"}));
  std::vector<int> xs;
  for (const CAxisMark& m : chart.m_arrAxisMarks) xs.push_back(m.x);
  EXPECT_EQ(xs, (std::vector<int>{chart.BarToX(0), chart.BarToX(59), chart.BarToX(119), chart.BarToX(179),
                                  chart.BarToX(239)}));
  EXPECT_EQ(chart.m_arrAxisMarks[0].flag, 1);
  EXPECT_EQ(chart.m_nLastPastX, -1);

  // Switched off, the axis writes nothing but keeps its marks for the grid lines.
  chart.m_bTimeAxis = 0;
  // Labels draws a second time, so this also shows that the texts of the first drawing are
  // dropped. Five marks rather than ten show the same for the marks.
  EXPECT_TRUE(Labels(chart).empty());
  EXPECT_EQ(chart.m_arrAxisMarks.size(), 5u);
}

TEST_F(ChartTimeAxisTest, DayAndWeekChartsLabelYearsThenMonths) {
  for (std::int16_t sub : {1, 2}) {
    CBlockPic chart;
    // Bars from 2025-10 to 2026-03, one a week or three a week.
    const int step = sub == 2 ? 7 : 2;
    std::vector<std::uint32_t> dates;
    for (int d = 0; d < 180; d += step) {
      // Months 13 to 15 stand for January to March of the next year, and the day stays within 1 to
      // 28 so that it exists in February too. For d = 90 this gives month 13 and day 7, stored as
      // 20260107.
      const int month = 10 + d / 30, day = 1 + d % 28;
      const int year = month > 12 ? 2026 : 2025;
      dates.push_back(static_cast<std::uint32_t>(year * 10000 + (month > 12 ? month - 12 : month) * 100 + day));
    }
    const int n = static_cast<int>(dates.size());
    Prepare(chart, kChartDayBars, sub, n, n, 1000);
    for (int i = 0; i < n; ++i) {
      CKLineBar bar;
      bar.time = dates[static_cast<std::size_t>(i)];
      bar.open = bar.close = bar.high = bar.low = 10;
      Put(chart, i, bar);
    }
    const auto labels = Labels(chart);
    ASSERT_FALSE(labels.empty()) << sub;
    EXPECT_EQ(labels.front(), "2025/10") << sub;
    EXPECT_TRUE(Has(labels, "2026/1")) << sub;
    EXPECT_TRUE(Has(labels, "11") && Has(labels, "2")) << sub;
    EXPECT_FALSE(Has(labels, "1")) << "January opens the year with the year label";
    EXPECT_EQ(chart.m_arrAxisMarks.front().flag, 1);
    // Labels and marks run in parallel, so the index of a text also finds its mark. Flag 0 here
    // against 1 on the front mark shows that a new year inside the chart is not flagged like the
    // first bar.
    const auto year = std::find(labels.begin(), labels.end(), "2026/1") - labels.begin();
    EXPECT_EQ(chart.m_arrAxisMarks[static_cast<std::size_t>(year)].flag, 0) << sub;
  }
}

TEST_F(ChartTimeAxisTest, FiveMinuteChartLabelsDaysAndHalfHours) {
  CBlockPic chart;
  chart.m_nStockId = 600000;
  Prepare(chart, kChartMinuteBars, 5, 96, 96, 1200);
  for (int i = 0; i < 96; ++i) {
    CKLineBar bar;
    const std::uint32_t day = i < 48 ? 261216 : 261217;
    // A five-minute bar carries the time of its last minute: bar 0 uses minute 4 and bar 47 uses
    // minute 239, the end of the 240-minute session.
    bar.time = day * 10000 + static_cast<std::uint32_t>(MinuteToTime((i % 48) * 5 + 4, kMarketShanghai));
    bar.open = bar.close = bar.high = bar.low = 10;
    Put(chart, i, bar);
  }
  const auto labels = Labels(chart);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.front(), "12/16");
  EXPECT_TRUE(Has(labels, "12/17"));
  EXPECT_TRUE(Has(labels, "10:00") && Has(labels, "10:30") && Has(labels, "14:00"));
  // Date labels contain no colon and are passed over; a clock label off the half-hour grid, such
  // as 10:05, would fail.
  for (const std::string& l : labels) {
    if (l.find(':') != std::string::npos) EXPECT_TRUE(l.ends_with(":00") || l.ends_with(":30")) << l;
  }
}

TEST_F(ChartTimeAxisTest, CursorReadOutByKind) {
  struct Case {
    std::uint16_t kind;
    std::uint32_t time;
    const char* text;
  };
  // The same field is read differently by kind: hhmmss for ticks, yymmddhhmm for minutes and
  // yyyymmdd for days. The past-day kind gives an empty text even for a bar with data.
  const Case cases[] = {
      {kChartTicks, 93105, "09:31:05"},
      {kChartIntraday, 2612171035u, "10:35"},
      {kChartMinuteBars, 2612171035u, "17/10:35"},
      {kChartDayBars, 20261217, "2026/12/17,四"},
      {kChartDayBars, 20261320, "2026/13/20,一"},  // no such date: the weekday of 1990-01-01
      {kChartPastDay, 2612171035u, ""},
  };
  for (const Case& c : cases) {
    CBlockPic chart;
    Prepare(chart, c.kind, 1, 10, 5, 600);
    std::uint32_t t = c.time;
    // Only the time is written, at the very start of record 3. The offset comes from RecordSize
    // because the record length differs by kind.
    std::memcpy(
        const_cast<std::uint8_t*>(chart.GetBars()) + 3 * static_cast<std::size_t>(CBlockPic::RecordSize(c.kind)), &t,
        sizeof t);
    EXPECT_EQ(chart.GetCursorTimeText(3), c.text) << c.kind;
    EXPECT_EQ(chart.GetCursorTimeText(7), "") << "a bar without data";
  }
}

}  // namespace
}  // namespace quotarium::test
