// "固定指标生成" over a whole market: 5,000 stocks of 250 day bars each, warm in the quote caches,
// one text file per stock with the trading line and the five fixed indicators; beside it the same
// files written with the price columns only (no indicators), over the same bars.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"
#include "formula/export/HistoryExport.h"
#include "net/cache/QuoteCaches.h"
#include "net/series/Feeders.h"
#include "net/series/SeriesKinds.h"
#include "tools/quotesim/market/SimBars.h"
#include "tools/quotesim/market/SimMarket.h"

namespace {

// QUOTARIUM_BENCH_STOCKS sets a smaller market for a quick look.
const int kStocks = std::getenv("QUOTARIUM_BENCH_STOCKS") != nullptr ? std::atoi(std::getenv("QUOTARIUM_BENCH_STOCKS")) : 5000;
constexpr int kBars = 250;

struct Market {
  Market() {
    folder = (std::filesystem::temp_directory_path() / ("quotarium_export_bench_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder + "/out");
    caches.SetFolder(folder);
    caches.OpenAll();
    SetQuoteCaches(&caches);
    RegisterSeriesKinds();
    GetMarketClock().marketDate = market.TradingDate();
    GlobalClock().date = market.TradingDate();
    IndLibrary().LoadDaf(QUOTARIUM_SYS_DAF);
    for (const CSimSecurity& s : market.Securities()) {
      if (s.simClass != SimClass::kShare) continue;
      auto g = std::make_unique<CGoods>();
      g->market = static_cast<std::uint8_t>(s.market);
      g->code = s.code;
      g->Classify();
      const SecurityId id = g->GetId();
      GoodsInsert(std::move(g));
      CGoods* goods = GoodsFind(id);
      AddBars(*goods, 0, simbars::DayBars(market.Seed(), s, market.TradingDate(), kBars), false);
      shares.push_back(goods);
      if (static_cast<int>(shares.size()) == kStocks) break;
    }
    job.folder = folder + "/out/";
    HistoryExportRange(4, 19900101, market.TradingDate(), job.from, job.to);
  }
  ~Market() {
    for (CGoods* g : shares) g->ReleaseAllSeries();
    SetQuoteCaches(nullptr);
    std::filesystem::remove_all(folder);
  }

  CSimMarket market{1, kStocks * 3 / 2 + 200};
  std::string folder;
  CQuoteCaches caches;
  std::vector<CGoods*> shares;
  HistoryExportJob job;
};

Market& TheMarket() {
  static Market m;
  return m;
}

void BM_FixedIndicators(benchmark::State& state) {
  Market& m = TheMarket();
  for (auto _ : state)
    for (CGoods* g : m.shares) benchmark::DoNotOptimize(WriteFixedIndicatorsFile(*g, m.job));
  state.counters["stocks"] = static_cast<double>(m.shares.size());
}
BENCHMARK(BM_FixedIndicators)->Unit(benchmark::kMillisecond)->Iterations(1);

// The reference: the same files with the price columns only.
void BM_PriceColumnsOnly(benchmark::State& state) {
  Market& m = TheMarket();
  const std::vector<std::string> columns = SplitHistoryColumns("开盘,最高,最低,成交,总手,总金额,");
  for (auto _ : state)
    for (CGoods* g : m.shares)
      benchmark::DoNotOptimize(WriteListColumnsFile(*g, m.job, "开盘,最高,最低,收盘,成交量,金额,", columns));
  state.counters["stocks"] = static_cast<double>(m.shares.size());
}
BENCHMARK(BM_PriceColumnsOnly)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
