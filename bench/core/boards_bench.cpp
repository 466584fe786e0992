// Filling and sorting a 5,000-stock board, beside a plain sort of the same records by one key.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/boards/Board.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"

namespace {

// Both board fills and the reference sort work on one shared set of records, made on first use and
// kept for the whole run. The boards reach them through the goods table, by system type or by id
// list, while the reference sorts a plain vector of pointers.
constexpr int kStocks = 5000;

std::vector<CGoods*>& Stocks() {
  static std::vector<CGoods*> stocks = [] {
    std::vector<CGoods*> out;
    std::mt19937 random(1);
    for (int i = 0; i < kStocks; ++i) {
      CGoods* g = GoodsFindOrAdd(600000u + static_cast<SecurityId>(i));
      g->categoryFlags = kCatShA;
      g->lastClose = 10000;
      // With the last close at 10000, prices from 9000 to 10999 lie between 10% below and just
      // under 10% above it. The fixed seed repeats them in every run.
      g->last = 9000 + random() % 2000;
      g->volume = CompactNumber(random() % 10000000);
      out.push_back(g);
    }
    return out;
  }();
  return stocks;
}

void BM_FillSortedSystemBoard(benchmark::State& state) {
  // Called only to put the stocks into the goods table before the board is filled.
  Stocks();
  CBoard board;
  board.SetSystemType(1);  // 上证Ａ股
  board.sortField = static_cast<std::int16_t>(state.range(0));
  board.sortDirection = 255;
  for (auto _ : state) {
    board.Fill();
    benchmark::DoNotOptimize(board.members.data());
  }
  state.counters["members"] = static_cast<double>(board.members.size());
}
BENCHMARK(BM_FillSortedSystemBoard)->Arg(4)->Arg(500)->Arg(-140)->Arg(-1)->Unit(benchmark::kMillisecond);

void BM_FillUserBoardUnsorted(benchmark::State& state) {
  CBoard board(0, "自定义板块");
  for (CGoods* g : Stocks()) board.stockIds.push_back(g->GetId());
  for (auto _ : state) {
    board.Fill();
    benchmark::DoNotOptimize(board.members.data());
  }
}
BENCHMARK(BM_FillUserBoardUnsorted)->Unit(benchmark::kMillisecond);

// Reference: the same pointers sorted by the raw last price.
void BM_ReferenceSortByLastPrice(benchmark::State& state) {
  const std::vector<CGoods*>& stocks = Stocks();
  std::vector<CGoods*> work;
  for (auto _ : state) {
    // Copied afresh inside the timing, since a second pass would otherwise sort an already sorted
    // vector.
    work = stocks;
    std::sort(work.begin(), work.end(), [](const CGoods* a, const CGoods* b) { return a->last > b->last; });
    benchmark::DoNotOptimize(work.data());
  }
}
BENCHMARK(BM_ReferenceSortByLastPrice)->Unit(benchmark::kMillisecond);

}  // namespace
