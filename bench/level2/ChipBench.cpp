// One chip-distribution recomputation over the last 500 bars of an index on 100 levels in the
// normal shape, beside a hand loop of the same 50,000 exp calls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "calc/BarRecords.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "level2/chip/ChipDistribution.h"

namespace {

// Makes bars from two sine waves and times CChipDistribution over them, with a bare loop of exp
// calls as the yardstick. BM_ChipRecompute builds its input once, outside the timed loop, and
// recomputes into one chips object, so the object is reused from pass to pass. The counters are
// read after the loop and describe the last pass.
std::vector<CKLineBar> Bars(int n) {
  std::vector<CKLineBar> bars(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    CKLineBar& b = bars[static_cast<std::size_t>(i)];
    const double mid = 3000 + 400 * std::sin(i * 0.05) + 50 * std::sin(i * 0.9);
    b.time = 20100101 + static_cast<std::uint32_t>(i);
    b.open = mid - 5;
    b.high = mid + 30;
    b.low = mid - 30;
    b.close = mid + 5;
    b.volume = 1e7 + 1e5 * (i % 13);
    b.amount = b.volume * mid * 100;
  }
  return bars;
}

void BM_ChipRecompute(benchmark::State& state) {
  const std::vector<CKLineBar> bars = Bars(600);
  CGoods* index = GoodsFindOrAdd(1);
  CChipBars window;
  // The window borrows the vector's memory, so bars must outlive it and must not be resized.
  window.bars = bars.data();
  window.end = static_cast<int>(bars.size());
  const CChipSettings settings;
  CChipDistribution chips;
  for (auto _ : state) {
    chips.Compute(*index, window, settings);
    benchmark::DoNotOptimize(chips.levels.data());
  }
  state.counters["bars"] = chips.end - chips.start;
  state.counters["levels"] = static_cast<double>(chips.levels.size());
}
BENCHMARK(BM_ChipRecompute)->Unit(benchmark::kMicrosecond);

// The reference: 500 bars times 100 levels of exp, summed.
void BM_HandLoopOfExp(benchmark::State& state) {
  std::vector<double> centres(500);
  for (int i = 0; i < 500; ++i) centres[static_cast<std::size_t>(i)] = 3000 + 400 * std::sin(i * 0.05);
  for (auto _ : state) {
    double sum = 0;
    for (double k : centres)
      for (int level = 0; level < 100; ++level) {
        // Levels run from 2500 to 3490; for a centre of 3000, level 50 gives x = 0 and adds the
        // peak value, 100.
        const double x = (2500 + level * 10 - k) / 23.0;
        sum += 100 * std::exp(-x * x);
      }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_HandLoopOfExp)->Unit(benchmark::kMicrosecond);

}  // namespace
