// The chart following its stock's series: a burst that changes the newest day bar of a
// 4,000-bar day chart with MA, VOL, MACD and KDJ panes (the bars copied, the indicators carried
// on over the newest bar), beside a burst that does not touch the chart (two stamp comparisons)
// and beside a full computation of the same panes; and a 50,000-bar one-minute chart taking
// its series and computing five panes, beside the plain copy of its bars.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/charts/ChartBenchSupport.h"
#include "charts/pic/BlockPic.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"
#include "net/series/BarSeries.h"
#include "net/series/SeriesKinds.h"

namespace {

constexpr SecurityId kStock = 600000;

void Setup() {
  static const bool done = [] {
    IndLibrary().LoadDaf(QUOTARIUM_SYS_DAF);
    RegisterSeriesKinds();
    CGoods* g = GoodsFindOrAdd(kStock);
    g->lastClose = 10000;
    return true;
  }();
  (void)done;
}

struct Chart {
  CBlockPic chart;
  CBarSeries* series = nullptr;

  Chart(std::uint16_t kind, std::int16_t sub, int bars, std::initializer_list<const char*> panes) {
    Setup();
    chart.m_nStateFlag = 0;
    chart.m_nKind = kind;
    chart.m_nSubPeriod = sub;
    chart.SetStock(static_cast<int>(kStock), nullptr);
    chart.m_nVisible = 200;
    int i = 0;
    for (const char* name : panes) {
      CChartPane* pane = chart.CreatePane(i++);
      pane->SetIndicator(name);
      pane->SetPeriod(static_cast<std::int16_t>(kind), sub);
      pane->m_nWeight = 200;
    }
    chart.SetClientRect(CRect(0, 0, 1200, 800));
    chart.RecalcLayout();
    CGoods* g = GoodsFind(kStock);
    series = static_cast<CBarSeries*>(g->GetSeries(kind, sub, chart.m_nExRights, 1));
    for (int k = 0; k < bars; ++k)
      series->AddDisplayBar(BenchBar(k, kind == kChartDayBars ? 19000101 + static_cast<std::uint32_t>(k)
                                                         : 1001010930u + static_cast<std::uint32_t>(k)));
    series->count = bars;
    series->fullSeen = 1;
  }
  ~Chart() {
    chart.ClearData();
    if (series != nullptr) series->Release();
  }
  // The newest bar takes a new price, as a quote burst does.
  void Tick(int n) {
    auto& display = const_cast<std::vector<CKLineBar>&>(series->Display());
    CKLineBar& last = display.back();
    last.close = 10 + (n % 13) * 0.01;
    last.volume += 100;
    ++series->updateCount;
  }
};

void BM_BurstTouchingTheChart(benchmark::State& state) {
  Chart c(kChartDayBars, 1, 4000, {"MA", "VOL", "MACD", "KDJ"});
  c.chart.Refresh();
  int n = 0;
  for (auto _ : state) {
    c.Tick(++n);
    c.chart.OnQuotesChanged();
    benchmark::DoNotOptimize(c.chart.GetPane(2)->m_dMax);
  }
  state.counters["bars"] = c.chart.m_nBarCount;
}
BENCHMARK(BM_BurstTouchingTheChart)->Unit(benchmark::kMicrosecond);

void BM_FullComputationOfTheSamePanes(benchmark::State& state) {
  Chart c(kChartDayBars, 1, 4000, {"MA", "VOL", "MACD", "KDJ"});
  c.chart.Refresh();
  for (auto _ : state) {
    ++c.chart.m_nDataVersion;
    c.chart.CalcIndicators(c.chart.m_nFirstValid, c.chart.m_nEndValid);
    benchmark::DoNotOptimize(c.chart.GetPane(2)->m_dMax);
  }
}
BENCHMARK(BM_FullComputationOfTheSamePanes)->Unit(benchmark::kMicrosecond);

void BM_IndicatorsOverTheNewestBar(benchmark::State& state) {
  Chart c(kChartDayBars, 1, 4000, {"MA", "VOL", "MACD", "KDJ"});
  c.chart.Refresh();
  for (auto _ : state) {
    c.chart.CalcIndicators(c.chart.m_nEndValid - 1, c.chart.m_nEndValid);
    benchmark::DoNotOptimize(c.chart.GetPane(2)->m_dMax);
  }
}
BENCHMARK(BM_IndicatorsOverTheNewestBar)->Unit(benchmark::kMicrosecond);

void BM_BurstNotTouchingTheChart(benchmark::State& state) {
  Chart c(kChartDayBars, 1, 4000, {"MA", "VOL", "MACD", "KDJ"});
  c.chart.Refresh();
  for (auto _ : state) {
    c.chart.OnQuotesChanged();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BurstNotTouchingTheChart)->Unit(benchmark::kNanosecond);

void BM_TwoStampComparisons(benchmark::State& state) {
  volatile int a = 1, b = 1, c = 2, d = 2;
  for (auto _ : state) {
    bool moved = a != b || c != d;
    benchmark::DoNotOptimize(moved);
  }
}
BENCHMARK(BM_TwoStampComparisons)->Unit(benchmark::kNanosecond);

void BM_LoadMinuteChartFivePanes(benchmark::State& state) {
  Chart c(kChartMinuteBars, 1, 50000, {"MA", "VOL", "MACD", "KDJ", "RSI"});
  c.chart.m_nVisible = 50000;
  for (auto _ : state) {
    c.chart.Refresh();
    benchmark::DoNotOptimize(c.chart.GetPane(4)->m_dMax);
  }
  state.counters["bars"] = c.chart.m_nBarCount;
}
BENCHMARK(BM_LoadMinuteChartFivePanes)->Unit(benchmark::kMillisecond);

void BM_CopyOfTheMinuteBars(benchmark::State& state) {
  Chart c(kChartMinuteBars, 1, 50000, {});
  std::vector<CKLineBar> to(c.series->Display().size());
  for (auto _ : state) {
    std::memcpy(to.data(), c.series->Display().data(), to.size() * sizeof(CKLineBar));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyOfTheMinuteBars)->Unit(benchmark::kMillisecond);

}  // namespace
