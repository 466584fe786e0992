// The price forecast's model and target over 250 day bars at an index's price level (about
// 3,000), a rising and a falling range: Compute's bisection of the 0.01 grid beside the plain walk
// of every grid price, in one run. same_target says whether both give the target's text.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "charts/dialogs/DlgPriceForecast.h"

namespace {

// A day's bars around 3,000 points drifting by the sign given, with a day's volume of a few
// hundred million lots.
std::vector<CKLineBar> IndexBars(double drift) {
  std::vector<CKLineBar> bars(250);
  double close = 3000;
  for (int i = 0; i < 250; ++i) {
    CKLineBar& b = bars[static_cast<std::size_t>(i)];
    b.time = 20230101 + static_cast<std::uint32_t>(i);
    b.open = close;
    close = close * (1 + drift + 0.012 * std::sin(i * 0.7) + 0.006 * std::cos(i * 1.9));
    b.close = close;
    b.high = std::max(b.open, b.close) * 1.006;
    b.low = std::min(b.open, b.close) * 0.994;
    b.volume = 2e8 * (1.2 + std::sin(i * 0.3));
    b.amount = b.volume * close * 100;
  }
  return bars;
}

constexpr double kFloatShares = 5e11;

void Forecast(benchmark::State& state, double drift, bool walk) {
  const std::vector<CKLineBar> bars = IndexBars(drift);
  CPriceForecast out;
  for (auto _ : state) {
    out = ComputePriceForecast(bars.data(), 0, 249, kFloatShares, bars.back().close, walk);
    benchmark::DoNotOptimize(out);
  }
  const CPriceForecast other = ComputePriceForecast(bars.data(), 0, 249, kFloatShares, bars.back().close, !walk);
  state.counters["target"] = out.target;
  state.counters["same_target"] = fmt::format("{:.2f}", out.target) == fmt::format("{:.2f}", other.target) ? 1 : 0;
}

void BM_ForecastRising(benchmark::State& state) { Forecast(state, 0.001, false); }
void BM_ForecastRisingWalk(benchmark::State& state) { Forecast(state, 0.001, true); }
void BM_ForecastFalling(benchmark::State& state) { Forecast(state, -0.001, false); }
void BM_ForecastFallingWalk(benchmark::State& state) { Forecast(state, -0.001, true); }

}  // namespace

BENCHMARK(BM_ForecastRising)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForecastRisingWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ForecastFalling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForecastFallingWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
