// Painting a full-screen K-line chart: 50,000 day bars loaded, 240 shown, the price pane with MA
// and five indicator panes at 1920×1080, beside the same 240 candles drawn with raw QPainter;
// the same with the systems' marks, information marks and skinned title strips; and one cursor
// move (cursor lines and title strips) over the painted chart.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/charts/ChartBenchSupport.h"
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstring>

#include "calc/BarRecords.h"
#include "calc/model/QRExp.h"
#include "charts/pic/BlockPic.h"
#include "formula/condition/IndSignalTest.h"
#include "charts/pane/ChartPane.h"
#include "core/util/ColorScheme.h"
#include "formula/IndLibrary.h"
#include "net/series/SeriesKinds.h"
#include "panels/colors/DefaultColors.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"

namespace {

// Times paint passes over a synthetic chart that each benchmark builds anew before its loop, so
// filling bars, layout and indicator calculation stay out of the figures. Chart holds both the
// chart and the 32-bit image it is painted into, reached through an attached CDC or, for the raw
// candles, a QPainter. The raw run takes its prices, bar positions and value scale from the same
// chart, so both sides share one geometry. The two chart paints can save their last picture to a
// path given in the environment, after timing ends.
constexpr int kBars = 50000;
constexpr int kShown = 240;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void Setup() {
  StartChartBenchApplication();
}

struct Chart {
  CBlockPic chart;
  QImage image{kWidth, kHeight, QImage::Format_RGB32};

  // The steps build on each other: the bar count is set before AllocBars, which takes no size, the
  // bars are filled before Recalc reads them, the panes exist before the layout, and the shown
  // span and indicator values are in place before UpdateRanges.
  Chart() {
    Setup();
    chart.m_nKind = kChartDayBars;
    chart.m_nSubPeriod = 1;
    chart.m_nBarCount = kBars;
    chart.AllocBars();
    auto* bars = const_cast<std::uint8_t*>(chart.GetBars());
    for (int i = 0; i < kBars; ++i) {
      CKLineBar b;
      // A running number, not a calendar date: bar 31 gets 19900132. It rises by one a bar, so no
      // two bars share a time.
      b.time = 19900101 + static_cast<std::uint32_t>(i);
      const double level = 10 + 2 * std::sin(i / 40.0) + std::sin(i / 7.0) * 0.4;
      // The remainders shift the open by up to 1.5% and the close by up to 2.4% either way, which
      // mixes rising and falling bars. Bar 0 has level 10, so it opens at 10 × 0.985 = 9.85 and
      // closes at 10 × 0.976 = 9.76.
      b.open = level * (1 + ((i * 37) % 11 - 5) * 0.003);
      const double close = level * (1 + ((i * 53) % 13 - 6) * 0.004);
      b.close = close;
      b.high = std::max(b.open, close) * 1.006;
      b.low = std::min(b.open, close) * 0.994;
      // The product peaks at 49,999 × 7,919 = 395,942,081, which fits a 32-bit int; beyond about
      // 271,000 bars it would overflow.
      b.volume = 100000 + (i * 7919) % 300000;
      std::memcpy(bars + static_cast<std::size_t>(i) * sizeof b, &b, sizeof b);
    }
    chart.m_nFirstValid = 0;
    chart.m_nEndValid = kBars;
    chart.m_nVisible = kShown;
    int k = 0;
    for (const char* name : {"MA", "VOL", "MACD", "KDJ", "RSI", "BIAS"}) {
      CChartPane* pane = chart.CreatePane(k);
      pane->m_nWeight = k == 0 ? 400 : 120;
      pane->SetIndicator(name);
      pane->SetPeriod(kChartDayBars, 1);
      pane->AllocIndicator();
      ++k;
    }
    chart.SetClientRect(CRect(0, 0, kWidth, kHeight));
    chart.RecalcLayout();
    // The newest 240 bars, 49,760 to 49,999; the end index is exclusive.
    chart.m_nFirstShown = kBars - kShown;
    chart.m_nEndShown = kBars;
    for (int i = 0; i < chart.GetPaneCount(); ++i) chart.GetPane(i)->Recalc(0, kBars);
    chart.UpdateRanges();
  }
};

void BM_PaintChart(benchmark::State& state) {
  Chart c;
  CDC dc;
  dc.AttachImage(&c.image);
  for (auto _ : state) {
    c.chart.PaintPanes(&dc);
    benchmark::DoNotOptimize(c.image.constBits());
  }
  if (const char* path = std::getenv("QUOTARIUM_BENCH_PNG")) c.image.save(path);
}
BENCHMARK(BM_PaintChart)->Unit(benchmark::kMillisecond);

// The same chart with what the main pane marks besides the bars: two indications with a trade
// every ten bars, an information item every five days and the skin's title image.
class BenchInfoList : public IChartInfoList {
 public:
  std::uint16_t GetCategory() const override { return kCategoryDayBars; }
  const std::vector<CInfoItem>& GetItems() const override { return items; }
  std::vector<CInfoItem> items;
};

void BM_PaintChartWithMarks(benchmark::State& state) {
  Chart c;
  for (std::int16_t cls : {CIndSignalTest::kTradingSystem, CIndSignalTest::kIndicator}) {
    auto& system = *c.chart.m_arrSystems.emplace_back(std::make_unique<CIndSignalTest>());
    system.m_nClass = cls;
    // The bound keeps each exit on a loaded bar: entries run from 49,760 to 49,990, 24 for each
    // system, and the last exit is bar 49,995.
    for (int i = kBars - kShown; i + 5 < kBars; i += 10)
      system.m_result.m_arrSignals.push_back({.entry = i, .isLong = 1, .exit = i + 5, .best = (i % 20) * 1.0});
  }
  BenchInfoList info;
  // The dates are read back from the bars, so the 48 items carry the bars' own running numbers
  // rather than real dates.
  for (int i = kBars - kShown; i < kBars; i += 5)
    info.items.push_back({.category = 1, .date = static_cast<std::int32_t>(c.chart.GetBarTime(i)), .title = "公告"});
  c.chart.m_pInfoList = &info;
  CImage title;
  QImage strip(4, 16, QImage::Format_RGB32);
  strip.fill(QColor(10, 40, 90));
  title.SetQImage(strip);
  c.chart.m_imgIndTitle = &title;
  CDC dc;
  dc.AttachImage(&c.image);
  for (auto _ : state) {
    c.chart.PaintPanes(&dc);
    benchmark::DoNotOptimize(c.image.constBits());
  }
  if (const char* path = std::getenv("QUOTARIUM_BENCH_MARKS_PNG")) c.image.save(path);
  // The title image and the list are locals declared after c and so destroyed before it; clearing
  // the pointers keeps the chart from holding dangling ones.
  c.chart.m_imgIndTitle = nullptr;
  c.chart.m_pInfoList = nullptr;
}
BENCHMARK(BM_PaintChartWithMarks)->Unit(benchmark::kMillisecond);

// The same candles of the price pane with QPainter: a black fill, shadows and bodies.
void BM_RawQPainterCandles(benchmark::State& state) {
  Chart c;
  const CBlockPic& chart = c.chart;
  const CChartPane* main = chart.GetPane(0);
  // The cast rounds down: a bar width of 8 gives 32 / 11 = 2.9, so half is 2 and the body 2 × 2 +
  // 1 = 5 pixels wide, centred on x.
  const int half = static_cast<int>(chart.GetBarWidth() * 4 / 11);
  for (auto _ : state) {
    QPainter p(&c.image);
    p.fillRect(0, 0, kWidth, kHeight, Qt::black);
    const QPen rise(QColor(255, 96, 96)), fall(QColor(0, 255, 255));
    for (int i = chart.m_nFirstShown; i < chart.m_nEndShown; ++i) {
      const double open = chart.GetBarOpen(i), close = chart.GetBarClose(i);
      const int x = chart.BarToX(i);
      const int yo = main->ValueToY(open, false), yc = main->ValueToY(close, false);
      const int yh = main->ValueToY(chart.GetBarHigh(i), false), yl = main->ValueToY(chart.GetBarLow(i), false);
      const bool down = close < open;
      p.setPen(down ? fall : rise);
      // The shadow is drawn in two parts, above and below the body, because a rising body is only
      // outlined and a single line would show through it.
      p.drawLine(x, yh, x, std::min(yo, yc));
      p.drawLine(x, std::max(yo, yc), x, yl);
      // The extra pixel of height keeps a bar with equal open and close visible. An outline drawn
      // with a pen reaches one pixel past its rectangle, so the rising case shrinks it by one to
      // match the filled size.
      const QRect body(x - half, std::min(yo, yc), 2 * half + 1, std::abs(yo - yc) + 1);
      if (down)
        p.fillRect(body, QColor(0, 255, 255));
      else
        p.drawRect(body.adjusted(0, 0, -1, -1));
    }
    p.end();
    benchmark::DoNotOptimize(c.image.constBits());
  }
}
BENCHMARK(BM_RawQPainterCandles)->Unit(benchmark::kMillisecond);

// One cursor move: the cursor lines and the title strip of every pane at the new bar.
void BM_CursorAndTitles(benchmark::State& state) {
  Chart c;
  CDC dc;
  dc.AttachImage(&c.image);
  // One full paint before the loop gives the cursor lines a finished picture to go over; its cost
  // is not timed.
  c.chart.PaintPanes(&dc);
  c.chart.m_bCrosshair = 1;
  int bar = kBars - kShown;
  for (auto _ : state) {
    c.chart.m_nCursor = bar;
    c.chart.m_nSnapY = 300;
    for (int i = 0; i < c.chart.GetPaneCount(); ++i) {
      CChartPane* pane = c.chart.GetPane(i);
      pane->DrawCursorLines(&dc);
      pane->DrawTitle(&dc, bar, true);
    }
    if (++bar == kBars) bar = kBars - kShown;
  }
}
BENCHMARK(BM_CursorAndTitles)->Unit(benchmark::kMicrosecond);

}  // namespace
