// The quote grid's computed columns: MACD's DIF as a column over 5,000 stocks with 1,000 cached
// day bars each, beside the bare cache reads plus bare EvalLast calls over the same stocks (and
// the bare reads of the stored records under those), and a stop during a run beside one EvalLast
// call.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"
#include "net/cache/QuoteCaches.h"
#include "net/series/BarSeries.h"
#include "net/series/Feeders.h"
#include "net/series/SeriesKinds.h"
#include "panels/grid/BlockStockList.h"

namespace {

constexpr int kStocks = 5000;
constexpr int kBars = 1000;

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_panels_computed";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

std::vector<CBarRecord> DayBars(std::uint32_t seed) {
  std::vector<CBarRecord> bars(kBars);
  std::uint32_t y = 2006, m = 1, d = 1;
  std::uint32_t price = 10000 + seed % 5000;
  for (int i = 0; i < kBars; ++i) {
    CBarRecord& b = bars[static_cast<std::size_t>(i)];
    if (++d > 28) {
      d = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
    price = price + (seed * 7 + static_cast<std::uint32_t>(i) * 13) % 61 - 30;
    b.time = y * 10000 + m * 100 + d;
    b.open = price;
    b.high = price + 40;
    b.low = price - 40;
    b.close = price + 10;
    CompactNumber volume, amount;
    b.volume = volume.SetValue(100000 + i);
    b.amount = amount.SetValue(1000000 + i);
  }
  return bars;
}

// 5,000 shares with their day bars in the quote caches of a temporary folder, once.
std::vector<CGoods*>& Stocks() {
  static std::vector<CGoods*> stocks = [] {
    static CQuoteCaches caches;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench_panels_computed";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    caches.SetFolder(folder.string());
    caches.OpenAll();
    SetQuoteCaches(&caches);
    RegisterSeriesKinds();
    // The cache gives the bars before the market date.
    GetMarketClock().marketDate = 20200106;
    GlobalClock().date = 20200106;
    IndLibrary().LoadDaf(QUOTARIUM_SYS_DAF);
    std::vector<CGoods*> out;
    for (int i = 0; i < kStocks; ++i) {
      CGoods* goods = GoodsFindOrAdd(static_cast<std::uint32_t>(600000 + i));
      AddBars(*goods, 0, DayBars(static_cast<std::uint32_t>(i)), false);
      out.push_back(goods);
    }
    return out;
  }();
  return stocks;
}

CIndLineDesc MacdDif() {
  CIndLineDesc line;
  IndLibrary().CopyFormula(0, "MACD", line.m_ind);
  line.m_nPeriod = 4;
  line.m_nMultiplier = 1;
  line.m_nLine = 0;  // DIF
  return line;
}

// A grid whose only computed column is MACD's DIF over the 5,000 stocks.
CBlockStockList& Grid() {
  static CBlockStockList* grid = [] {
    const std::vector<CGoods*>& stocks = Stocks();  // loads the formulas too
    auto* g = new CBlockStockList(nullptr);
    g->AddDefaultColumns();
    CGridEntry& c = *g->m_columns[2];
    c.m_nKind = kColumnIndicator;
    c.m_nFieldId = kFieldComputed;
    c.m_indLine = MacdDif();
    g->m_board.members = stocks;
    return g;
  }();
  return *grid;
}

void WaitIdle(CBlockStockList& grid) {
  while (grid.IsIndicatorThreadRunning()) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The wall time of a run depends on what else the machine runs, the worker being at the lowest
// priority; its own processor time is counted apart: the process's less this waiting thread's.
void BM_ComputedColumnRun(benchmark::State& state) {
  App();
  CBlockStockList& grid = Grid();
  double workerSeconds = 0;
  for (auto _ : state) {
    const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double self = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    grid.StartIndicatorThread();
    WaitIdle(grid);
    workerSeconds += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process - (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - self);
  }
  state.counters["worker_cpu_ms"] = workerSeconds * 1000 / static_cast<double>(state.iterations());
  std::size_t filled = 0;
  {
    std::lock_guard lock(grid.m_columns[2]->m_valueLock);
    for (const CBoardValueItem& v : grid.m_columns[2]->m_values) filled += v.hasValue;
  }
  state.counters["values"] = static_cast<double>(filled);
}
BENCHMARK(BM_ComputedColumnRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReferenceCacheReadsAndEvalLast(benchmark::State& state) {
  App();
  const std::vector<CGoods*>& stocks = Stocks();
  CIndLineDesc line = MacdDif();
  line.Prepare();
  for (auto _ : state) {
    double sum = 0;
    for (CGoods* goods : stocks) {
      const auto series = CreateTempBarSeries(*goods, 4, 1, 2);
      const auto& bars = series->Display();
      double v = 0;
      if (line.EvalLast(&v, goods, bars.data(), static_cast<int>(bars.size()))) sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReferenceCacheReadsAndEvalLast)->Unit(benchmark::kMillisecond);

// The floor under both: the stocks' stored bar records read from the day cache into one reused
// array, nothing made of them.
void BM_ReferenceRecordBytesOnly(benchmark::State& state) {
  App();
  const std::vector<CGoods*>& stocks = Stocks();
  CRecordCache<CBarRecord>& cache = GetQuoteCaches()->day;
  std::vector<CBarRecord> run;
  for (auto _ : state) {
    std::size_t records = 0;
    for (CGoods* goods : stocks) {
      std::uint32_t user = 0;
      if (cache.Load(goods->GetId(), run, user) == 0) records += run.size();
    }
    benchmark::DoNotOptimize(records);
  }
}
BENCHMARK(BM_ReferenceRecordBytesOnly)->Unit(benchmark::kMillisecond);

void BM_StopDuringRun(benchmark::State& state) {
  App();
  CBlockStockList& grid = Grid();
  for (auto _ : state) {
    state.PauseTiming();
    grid.StartIndicatorThread();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    state.ResumeTiming();
    grid.StopIndicatorThread();
  }
}
BENCHMARK(BM_StopDuringRun)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ReferenceOneEvalLast(benchmark::State& state) {
  App();
  CGoods* goods = Stocks()[0];
  const auto series = CreateTempBarSeries(*goods, 4, 1, 2);
  const auto& bars = series->Display();
  CIndLineDesc line = MacdDif();
  line.Prepare();
  for (auto _ : state) {
    double v = 0;
    benchmark::DoNotOptimize(line.EvalLast(&v, goods, bars.data(), static_cast<int>(bars.size())));
  }
}
BENCHMARK(BM_ReferenceOneEvalLast)->Unit(benchmark::kMicrosecond);

}  // namespace
