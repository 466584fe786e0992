// Working the chart: a mouse move with the crosshair over a five-pane chart on an eight-panel
// page (tip, crosshair, title values, broadcast 33970 to the page) beside the bare crosshair
// drawing; a pan step and Ctrl+Left on a 4,000-bar day chart with MA, VOL, MACD and KDJ, each
// with its repaint, beside a full repaint alone; one rubber-band step of a regression band over
// 250 bars on the chart's window; and the main pane's paint with 200 drawn tools beside the same
// paint without them, each over the background the window lays first.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/charts/ChartBenchSupport.h"
#include <QImage>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "calc/BarRecords.h"
#include "calc/model/QRExp.h"
#include "charts/pic/BlockPic.h"
#include "charts/pic/ChartHost.h"
#include "charts/pane/ChartPane.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/tools/DrawTool.h"
#include "charts/tools/BoxTool.h"
#include "charts/tools/PeriodTools.h"
#include "charts/tools/ToolCatalogue.h"
#include "core/util/ColorScheme.h"
#include "formula/IndLibrary.h"
#include "net/series/SeriesKinds.h"
#include "panels/base/BlockWnd.h"
#include "panels/colors/DefaultColors.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/WndImpl.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

void Setup() {
  StartChartBenchApplication();
  static const bool tools = [] {
    RegisterChartDrawTools();
    return true;
  }();
  (void)tools;
}

// The page: the chart's broadcasts reach every panel of it.
class PageHost : public IChartHost {
 public:
  PageHost() { SetChartHost(this); }
  ~PageHost() override { SetChartHost(nullptr); }
  bool Broadcast(CBlockPic*, UINT message, WPARAM wParam, LPARAM lParam) override {
    for (CBlockWnd* panel : panels) panel->OnNotify(message, wParam, lParam);
    return true;
  }
  std::vector<CBlockWnd*> panels;
};

struct Chart {
  CBlockPic chart;
  // What a window's paint draws into: an image of the window layer's.
  CDC dc;
  CBitmap bitmap;

  Chart(int bars, int shown, std::initializer_list<const char*> indicators) {
    Setup();
    chart.m_nStateFlag = 0;
    chart.m_nKind = kChartDayBars;
    chart.m_nSubPeriod = 1;
    chart.m_nBarCount = bars;
    chart.AllocBars();
    auto* data = const_cast<std::uint8_t*>(chart.GetBars());
    for (int i = 0; i < bars; ++i) {
      CKLineBar b;
      b.time = 19900101 + static_cast<std::uint32_t>(i);
      const double level = 10 + 2 * std::sin(i / 40.0) + std::sin(i / 7.0) * 0.4;
      b.open = level * (1 + ((i * 37) % 11 - 5) * 0.003);
      b.close = level * (1 + ((i * 53) % 13 - 6) * 0.004);
      b.high = std::max(double{b.open}, double{b.close}) * 1.006;
      b.low = std::min(double{b.open}, double{b.close}) * 0.994;
      b.volume = 100000 + (i * 7919) % 300000;
      std::memcpy(data + static_cast<std::size_t>(i) * sizeof b, &b, sizeof b);
    }
    chart.m_nFirstValid = 0;
    chart.m_nEndValid = bars;
    chart.m_nVisible = shown;
    int k = 0;
    for (const char* name : indicators) {
      CChartPane* pane = chart.CreatePane(k);
      pane->m_nWeight = k == 0 ? 400 : 150;
      pane->SetIndicator(name);
      pane->SetPeriod(kChartDayBars, 1);
      pane->AllocIndicator();
      pane->m_nIndex = k++;
    }
    chart.SetClientRect(CRect(0, 0, kWidth, kHeight));
    chart.RecalcLayout();
    chart.m_nEndShown = bars - 200;
    chart.m_nFirstShown = chart.m_nEndShown - shown;
    for (int i = 0; i < chart.GetPaneCount(); ++i) chart.GetPane(i)->Recalc(0, bars);
    chart.UpdateRanges();
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight);
    dc.SelectObject(&bitmap);
    chart.PaintPanes(&dc);
  }

  // What the window shows again after a move: the cursor lines and every pane's title values.
  void DrawCrosshair() {
    for (int i = 0; i < chart.GetPaneCount(); ++i) {
      CChartPane* pane = chart.GetPane(i);
      pane->DrawCursorLines(&dc);
      pane->DrawTitle(&dc, chart.m_nCursor, true);
    }
  }
};

void BM_MouseMoveOnEightPanelPage(benchmark::State& state) {
  Chart c(2000, 240, {"MA", "VOL", "MACD", "KDJ", "RSI"});
  PageHost page;
  std::vector<std::unique_ptr<CBlockWnd>> others;
  for (int i = 0; i < 7; ++i) page.panels.push_back(others.emplace_back(std::make_unique<CBlockWnd>(nullptr)).get());
  page.panels.push_back(&c.chart);
  c.chart.m_bCrosshair = 1;
  const CRect plot = c.chart.GetPane(0)->m_rcPlot;
  int k = 0;
  for (auto _ : state) {
    const int x = plot.left + 3 + (k * 7) % (plot.Width() - 6), y = plot.top + 5 + (k * 3) % (plot.Height() - 10);
    c.chart.OnMouseMove(0, x, y);
    c.DrawCrosshair();
    ++k;
  }
  benchmark::DoNotOptimize(c.dc.GetTargetImage()->constBits());
}
BENCHMARK(BM_MouseMoveOnEightPanelPage)->Unit(benchmark::kMicrosecond);

void BM_BareCrosshairMove(benchmark::State& state) {
  Chart c(2000, 240, {"MA", "VOL", "MACD", "KDJ", "RSI"});
  c.chart.m_bCrosshair = 1;
  int bar = c.chart.m_nFirstShown;
  for (auto _ : state) {
    c.chart.m_nCursor = bar;
    c.DrawCrosshair();
    if (++bar == c.chart.m_nEndShown) bar = c.chart.m_nFirstShown;
  }
  benchmark::DoNotOptimize(c.dc.GetTargetImage()->constBits());
}
BENCHMARK(BM_BareCrosshairMove)->Unit(benchmark::kMicrosecond);

void BM_PanStepAndRepaint(benchmark::State& state) {
  Chart c(4000, 240, {"MA", "VOL", "MACD", "KDJ"});
  const int y = (c.chart.m_rcTimeAxis.top + c.chart.m_rcTimeAxis.bottom) / 2, x = kWidth / 2;
  c.chart.OnLButtonDown(0, x, y);
  const int bar = static_cast<int>(std::ceil(c.chart.GetBarWidth()));
  int k = 0;
  for (auto _ : state) {
    // One bar further each step, back and forth across 100 bars.
    const int step = k % 200 < 100 ? k % 100 : 100 - k % 100;
    c.chart.OnMouseMove(0, x + step * bar + 1, y);
    c.chart.PaintPanes(&c.dc);
    ++k;
  }
  c.chart.OnLButtonUp(0, x, y);
  benchmark::DoNotOptimize(c.dc.GetTargetImage()->constBits());
}
BENCHMARK(BM_PanStepAndRepaint)->Unit(benchmark::kMillisecond);

void BM_CtrlLeftAndRepaint(benchmark::State& state) {
  Chart c(4000, 240, {"MA", "VOL", "MACD", "KDJ"});
  wndlayer::NoteModifiers(Qt::ControlModifier);
  for (auto _ : state) {
    if (c.chart.m_nFirstShown == 0) {
      c.chart.m_nEndShown = 3800;
      c.chart.m_nFirstShown = 3800 - 240;
    }
    c.chart.OnKeyDown(VK_LEFT);
    c.chart.PaintPanes(&c.dc);
  }
  wndlayer::NoteModifiers(Qt::NoModifier);
  benchmark::DoNotOptimize(c.dc.GetTargetImage()->constBits());
}
BENCHMARK(BM_CtrlLeftAndRepaint)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
  Chart c(4000, 240, {"MA", "VOL", "MACD", "KDJ"});
  for (auto _ : state) c.chart.PaintPanes(&c.dc);
  benchmark::DoNotOptimize(c.dc.GetTargetImage()->constBits());
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

// The band follows the mouse between 250 and 249 bars from its first point, so every step
// erases the outline, fits the closes again and draws it anew through the window's client DC.
void BM_RegressionBandRubberStep(benchmark::State& state) {
  Chart c(2000, 300, {"MA", "VOL"});
  c.chart.Create(nullptr);
  c.chart.MoveWindow(0, 0, kWidth, kHeight);
  c.chart.SetClientRect(CRect(0, 0, kWidth, kHeight));
  c.chart.RecalcLayout();
  c.chart.UpdateRanges();
  std::unique_ptr<CDrawTool> band = CreateDrawTool("HGDLineTool");
  band->m_pOwner = &c.chart;
  band->m_nPaneIndex = 0;
  const CRect pane = c.chart.GetPaneRect(0, "");
  const int first = c.chart.m_nFirstShown + 20;
  band->BeginDrag(c.chart.BarToX(first), pane.top + pane.Height() / 3);
  int k = 0;
  for (auto _ : state) {
    band->DragTo(c.chart.BarToX(first + 249 + (k & 1)), pane.top + pane.Height() * 2 / 3);
    ++k;
  }
  band->EndDrag();
  c.chart.DestroyWindow();
}
BENCHMARK(BM_RegressionBandRubberStep)->Unit(benchmark::kMicrosecond);

// The main pane of a 240-bar day chart painted with what is drawn over it; with tools, 200 of
// every stored class spread over the shown bars and values.
void PaintMainPane(benchmark::State& state, int tools) {
  Chart c(2000, 240, {"MA", "VOL"});
  c.chart.m_bDrawTools = 1;
  const char* classes[] = {"SZTool",         "GanTool",       "LineTool",     "QSLineTool",   "GoldLineTool",
                           "BDLineTool",     "BFBLineTool",   "XXHGLineTool", "HGDLineTool",  "HGSXLineTool",
                           "PeriodLineTool", "F_PerLineTool", "TextTool",     "BoxTool",      "ArcTool",
                           "F_ArcTool",      "RiseTool",      "FallTool"};
  const int shown = c.chart.m_nEndShown - c.chart.m_nFirstShown;
  for (int i = 0; i < tools; ++i) {
    std::unique_ptr<CDrawTool> tool = CreateDrawTool(classes[i % 18]);
    auto* box = dynamic_cast<BoxTool*>(tool.get());
    box->m_pOwner = &c.chart;
    const int b1 = c.chart.m_nFirstShown + (i * 37) % (shown - 40);
    box->m_nTime1 = c.chart.GetBarTime(b1);
    box->m_nTime2 = c.chart.GetBarTime(b1 + 5 + i % 30);
    box->m_dValue1 = 9 + (i % 7) * 0.4;
    box->m_dValue2 = 10 + (i % 5) * 0.5;
    box->SetText("注");
    if (auto* period = dynamic_cast<PeriodLineTool*>(box)) period->m_nPeriod = static_cast<std::int16_t>(5 + i % 20);
    c.chart.m_arrTools.push_back(std::move(tool));
  }
  CChartPane* main = c.chart.GetPane(0);
  // The pane paints across the window's width: its part of the background the window lays first.
  const CRect& client = c.chart.GetClientRect();
  const CRect band(client.left, main->m_rcPane.top, client.right, main->m_rcPane.bottom);
  for (auto _ : state) {
    c.dc.FillSolidRect(&band, chartpaint::Scheme(0));
    main->Paint(&c.dc, true);
    c.chart.DrawInteraction(&c.dc);
  }
  benchmark::DoNotOptimize(c.dc.GetTargetImage()->constBits());
}

void BM_MainPanePaint(benchmark::State& state) { PaintMainPane(state, 0); }
BENCHMARK(BM_MainPanePaint)->Unit(benchmark::kMillisecond);

void BM_MainPanePaintWith200Tools(benchmark::State& state) { PaintMainPane(state, 200); }
BENCHMARK(BM_MainPanePaintWith200Tools)->Unit(benchmark::kMillisecond);

}  // namespace
