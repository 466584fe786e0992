// Many charts at once. A quote burst that touches the stocks of all 16 cells of the multi-stock
// page (each cell a 100-bar day chart over a 2,000-bar series): the cells brought up to date and
// every cell painted, beside 16 updates and paints of one single chart of the same size. One
// step of the index carousel (the back row of three index cells moved and repainted), beside a
// bare window move of the same size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <vector>

#include "bench/charts/ChartBenchSupport.h"
#include "charts/cells/BlockPicCell.h"
#include "charts/multi/BlockIndexGroup.h"
#include "charts/multi/BlockMulti.h"
#include "charts/pane/ChartPane.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/series/BarSeries.h"
#include "platform/sys/Folders.h"
#include "platform/ui/Dc.h"

namespace {

constexpr int kCells = 16;
constexpr int kBars = 2000;
constexpr int kCellWidth = 480;
constexpr int kCellHeight = 260;

SecurityId StockAt(int i) { return 600000 + static_cast<SecurityId>(i); }

void Setup() {
  StartChartBenchApplication();
  for (int i = 0; i < kCells; ++i) GoodsFindOrAdd(StockAt(i))->lastClose = 10000;
}

// The day series of a stock, filled; released at the end.
struct Series {
  CBarSeries* series = nullptr;
  explicit Series(SecurityId id) {
    series = static_cast<CBarSeries*>(GoodsFind(id)->GetSeries(kChartDayBars, 1, 2, 1));
    for (int k = 0; k < kBars; ++k) series->AddDisplayBar(BenchBar(k, 19900101 + static_cast<std::uint32_t>(k)));
    series->count = kBars;
    series->fullSeen = 1;
  }
  ~Series() { series->Release(); }
  void Tick(int n) {
    auto& display = const_cast<std::vector<CKLineBar>&>(series->Display());
    display.back().close = 10 + (n % 13) * 0.01;
    display.back().volume += 100;
    ++series->updateCount;
  }
};

// A cell of the page's kind, laid out and holding its stock's bars.
void Prepare(CBlockPicCell& cell, SecurityId id) {
  cell.m_nKind = kChartDayBars;
  cell.m_nSubPeriod = 1;
  cell.ResetContent();
  cell.SetStock(static_cast<int>(id), nullptr);
  cell.SetClientRect(CRect(0, 0, kCellWidth, kCellHeight));
  cell.RecalcLayout();
  cell.Refresh();
  cell.OnQuotesChanged();
}

void BM_MultiPageBurst(benchmark::State& state) {
  Setup();
  std::vector<std::unique_ptr<Series>> series;
  for (int i = 0; i < kCells; ++i) series.push_back(std::make_unique<Series>(StockAt(i)));
  CBlockMulti page;
  page.m_nLayout = 2;
  page.m_nCellKind = kChartDayBars;
  page.m_nCellPeriod = 1;
  page.ResetContent();
  for (int i = 0; i < page.GetCellCount(); ++i) Prepare(*page.GetCell(i), StockAt(i));
  QImage image(kCellWidth, kCellHeight, QImage::Format_RGB32);
  CDC dc;
  dc.AttachImage(&image);
  int n = 0;
  for (auto _ : state) {
    ++n;
    for (auto& s : series) s->Tick(n);
    page.OnQuotesChanged();
    for (int i = 0; i < page.GetCellCount(); ++i) page.GetCell(i)->PaintPanes(&dc);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["cells"] = page.GetCellCount();
  state.counters["bars"] = page.GetCell(15)->m_nBarCount;
  for (int i = 0; i < page.GetCellCount(); ++i) page.GetCell(i)->ClearData();
}
BENCHMARK(BM_MultiPageBurst)->Unit(benchmark::kMillisecond);

void BM_SingleChartSixteenUpdates(benchmark::State& state) {
  Setup();
  Series series(StockAt(0));
  CBlockPicCell chart;
  Prepare(chart, StockAt(0));
  QImage image(kCellWidth, kCellHeight, QImage::Format_RGB32);
  CDC dc;
  dc.AttachImage(&image);
  int n = 0;
  for (auto _ : state) {
    for (int k = 0; k < kCells; ++k) {
      series.Tick(++n);
      chart.OnQuotesChanged();
      chart.PaintPanes(&dc);
    }
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["bars"] = chart.m_nBarCount;
  chart.ClearData();
}
BENCHMARK(BM_SingleChartSixteenUpdates)->Unit(benchmark::kMillisecond);

void BM_CarouselStep(benchmark::State& state) {
  Setup();
  QTemporaryDir folder;
  SetProgramFolder(folder.path().toStdString() + "/");
  CreateBoardClass("自定义板块");
  CreateBoard("自定义板块", "常用指数");
  SaveBoardIds("自定义板块", "常用指数", {600000, 600001, 600002, 600003, 600004});
  CBlockIndexGroup group;
  group.Create(nullptr);
  group.SetWindowPos(nullptr, 0, 0, 1200, 200, SWP_NOZORDER);
  group.ShowWindow(SW_SHOW);
  QApplication::processEvents();
  for (auto _ : state) {
    if (!group.m_bBusyNext) group.StartSlide(2);
    group.NextStep();
    group.m_pBack->UpdateWindow();
    QApplication::processEvents();
  }
  state.counters["page"] = group.m_nPage;
  group.DestroyWindow();
}
BENCHMARK(BM_CarouselStep)->Unit(benchmark::kMillisecond);

void BM_BareWindowMove(benchmark::State& state) {
  Setup();
  CWnd host;
  host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 200), nullptr, 0);
  CWnd moving;
  moving.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1800, 200), &host, 1);
  QApplication::processEvents();
  int x = 0;
  for (auto _ : state) {
    x = x <= -600 ? 0 : x - 5;
    moving.SetWindowPos(nullptr, x, 0, 1802, 200, SWP_NOZORDER);
    moving.UpdateWindow();
    QApplication::processEvents();
  }
  moving.DestroyWindow();
  host.DestroyWindow();
}
BENCHMARK(BM_BareWindowMove)->Unit(benchmark::kMillisecond);

}  // namespace
