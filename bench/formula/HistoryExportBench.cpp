// "固定指标生成" over a whole market: 5,000 stocks of 250 day bars each, warm in the quote caches,
// one text file per stock with the trading line and the five fixed indicators; beside it the same
// files written with the price columns only (no indicators), over the same bars.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/DayBarMarket.h"
#include "formula/export/HistoryExport.h"
#include "platform/base/AtomicFile.h"

namespace {

constexpr int kBars = 250;

struct Market : CBenchDayMarket {
  Market() : CBenchDayMarket("quotarium_export_bench", BenchStockCount(5000), kBars, QUOTARIUM_SYS_DAF) {
    std::filesystem::create_directories(folder + "/out");
    job.folder = folder + "/out/";
    HistoryExportRange(4, 19900101, market.TradingDate(), job.from, job.to);
  }

  HistoryExportJob job;
};

Market& TheMarket() {
  static Market m;
  return m;
}

// One export: every stock's file, replaced together at the end as the dialog does it.
template <class Write>
void ExportAll(benchmark::State& state, Write write) {
  Market& m = TheMarket();
  for (auto _ : state) {
    CAtomicFileSet files;
    HistoryExportJob job = m.job;
    job.files = &files;
    for (CGoods* g : m.shares) benchmark::DoNotOptimize(write(*g, job));
    benchmark::DoNotOptimize(files.Commit());
  }
  state.counters["stocks"] = static_cast<double>(m.shares.size());
}

void BM_FixedIndicators(benchmark::State& state) {
  ExportAll(state, [](CGoods& g, const HistoryExportJob& job) { return WriteFixedIndicatorsFile(g, job); });
}
BENCHMARK(BM_FixedIndicators)->Unit(benchmark::kMillisecond)->Iterations(1);

// The reference: the same files with the price columns only.
void BM_PriceColumnsOnly(benchmark::State& state) {
  const std::vector<std::string> columns = SplitHistoryColumns("开盘,最高,最低,成交,总手,总金额,");
  ExportAll(state, [&](CGoods& g, const HistoryExportJob& job) {
    return WriteListColumnsFile(g, job, "开盘,最高,最低,收盘,成交量,金额,", columns);
  });
}
BENCHMARK(BM_PriceColumnsOnly)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
