// Goods table lookups and field reads through the vocabulary.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"

namespace {

// Times two separate paths: finding a record by id in a table shared across runs, and reading
// fields from records that belong to the benchmark and never enter that table. Both take their ids
// from MarketIds.
constexpr int kRecords = 20000;

// Ids spread over the markets the way a real code list is.
std::vector<SecurityId> MarketIds(int n) {
  std::vector<SecurityId> ids;
  // Each round adds three ids, so the list can overshoot and is cut afterwards: 20,000 needs 6,667
  // rounds, which give 20,001. The third range starts over after 900 rounds, so long lists contain
  // duplicates.
  for (int i = 0; ids.size() < static_cast<std::size_t>(n); ++i) {
    ids.push_back(600000u + static_cast<SecurityId>(i));
    ids.push_back(1000001u + static_cast<SecurityId>(i));
    ids.push_back(1300001u + static_cast<SecurityId>(i % 900));
  }
  ids.resize(static_cast<std::size_t>(n));
  return ids;
}

CGoodsTable& FilledTable() {
  static CGoodsTable table;
  static bool filled = [] {
    for (SecurityId id : MarketIds(kRecords)) table.FindOrAdd(id);
    return true;
  }();
  (void)filled;
  return table;
}

void BM_GoodsFind(benchmark::State& state) {
  CGoodsTable& table = FilledTable();
  std::vector<SecurityId> keys = MarketIds(kRecords);
  // The keys are the ids the table was filled with, so the lookups ask for records that were
  // added. Shuffling breaks the insertion order, and the fixed seed keeps runs comparable.
  std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.Find(keys[i]));
    if (++i == keys.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GoodsFind);

// One quote-list repaint: 5,000 records × 30 columns.
void BM_QuoteListFields(benchmark::State& state) {
  const int columns[30] = {-2,   -1,   4,    -140, -120, 500,  501,  -160, -162, 1,    2,    3,    0,    -145, -141,
                           -180, -502, 506,  -500, 507,  505,  504,  -601, -602, -161, -164, -165, 115,  105,  -101};
  std::vector<std::unique_ptr<CGoods>> records;
  std::mt19937 rng(3);
  for (SecurityId id : MarketIds(5000)) {
    auto g = std::make_unique<CGoods>();
    // Market and code are set before Classify, which takes no arguments and has only the record to
    // go by.
    g->market = static_cast<std::uint8_t>(MarketOf(id));
    g->code = CodeOf(id);
    g->Classify();
    g->lastClose = 10000 + rng() % 5000;
    g->last = g->lastClose + rng() % 1000;
    g->open = g->high = g->low = g->last;
    g->volume.SetValue(rng() % 100000000);
    // Widened before multiplying: a 32-bit random value times 100 can reach about 429 billion.
    g->amount.SetValue(static_cast<std::int64_t>(rng()) * 100);
    g->floatShares.SetValue(1000000000);
    g->avgVolume5.SetValue(5000000);
    g->quoteTime = 103000;
    g->totalBidVolume.SetValue(rng() % 1000000);
    g->totalAskVolume.SetValue(rng() % 1000000);
    records.push_back(std::move(g));
  }
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const auto& g : records) {
      for (int f : columns) sum += g->GetFieldValue(f);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 5000 * 30);
}
BENCHMARK(BM_QuoteListFields)->Unit(benchmark::kMicrosecond);

}  // namespace
