// The sector star chart of 300 blocks after UM_BOARDS_CHANGED: its points rebuilt, its ranges and
// ticks computed and the whole chart painted, beside a bare fill of 300 ellipses into the same
// image.
#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>

#include "bench/charts/ChartBenchSupport.h"
#include "charts/star/BlockSectorChart.h"
#include "core/boards/BoardList.h"
#include "core/boards/BoardStore.h"
#include "platform/ui/Dc.h"

namespace {

constexpr int kBlocks = 300;
constexpr int kWidth = 1200;
constexpr int kHeight = 800;

// 300 industry blocks whose 5-day change and turnover spread over a few percent.
void MakeBlocks() {
  BoardList().Clear();
  for (int i = 0; i < kBlocks; ++i) {
    auto block = std::make_unique<CBoard>(static_cast<std::uint32_t>(2001 + i), "行业板块");
    block->boardName = "板块" + std::to_string(i);
    block->stats[11].SetValue((i * 37) % 900 - 450);
    block->stats[13].SetValue(500 + (i * 53) % 1500);
    BoardList().Add(std::move(block));
  }
}

void BM_StarChartBoardsChanged(benchmark::State& state) {
  StartChartBenchApplication();
  MakeBlocks();
  CBlockSectorChart chart;
  chart.ResetContent();
  chart.SetStock(2002100, nullptr);
  chart.OnPageActivate();
  chart.m_rcDraw = chart.m_rcClient = CRect(0, 0, kWidth, kHeight);
  chart.RecalcLayout();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  CDC dc;
  dc.AttachImage(&image);
  int n = 0;
  for (auto _ : state) {
    ++n;
    // One block's statistics move, as a 25405 reply leaves them.
    CBoard* moved = BoardList().BlockFind(static_cast<std::uint32_t>(2001 + n % kBlocks));
    moved->stats[11].SetValue(moved->stats[11].GetValue() + (n % 2 == 0 ? 3 : -3));
    chart.OnNotify(UM_BOARDS_CHANGED, 2, 0);
    chart.OnDraw(&dc);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["dots"] = static_cast<double>(chart.m_arrHits.size());
  BoardList().Clear();
}
BENCHMARK(BM_StarChartBoardsChanged)->Unit(benchmark::kMicrosecond);

void BM_BareEllipses(benchmark::State& state) {
  StartChartBenchApplication();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  CDC dc;
  dc.AttachImage(&image);
  CBrush rise(RGB(255, 0, 0)), fall(RGB(0, 255, 0));
  dc.SelectStockObject(NULL_PEN);
  for (auto _ : state) {
    for (int i = 0; i < kBlocks; ++i) {
      const int x = 100 + (i * 53) % 1000, y = 50 + (i * 37) % 700;
      dc.SelectObject(i % 2 == 0 ? &rise : &fall);
      dc.Ellipse(x - 3, y - 3, x + 4, y + 4);
    }
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_BareEllipses)->Unit(benchmark::kMicrosecond);

}  // namespace
