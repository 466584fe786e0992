// A whole-market screen of 5,000 stocks over 1,000 day bars each, warm in the quote caches: the
// combination of MACD's DIF 上穿 DEA, DIF 大于 0 and EXPMA's EXP1 大于 EXP2 over a date range covering
// every bar, through the screening worker's own path (RunConditionScreen: each condition's bars,
// Evaluate, the hits collected) on two workers, and the same over each stock's last bar; beside
// them a hand-written loop that computes the same hits over the same bars (tests/formula/HandScreen.h)
// on one core and on two. same_hits says whether the screen's hits are the hand loop's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "bench/support/DayBarMarket.h"
#include "formula/screen/ConditionScreen.h"
#include "net/series/BarSeries.h"
#include "tests/formula/HandScreen.h"

namespace {

constexpr int kBars = 1000;
constexpr std::uint32_t kFrom = 19900101;
constexpr std::uint32_t kTo = 20991231;

struct Market : CBenchDayMarket {
  Market() : CBenchDayMarket("quotarium_screening_bench", BenchStockCount(5000), kBars, QUOTARIUM_SYS_DAF) {
    // A last price, as the quotes give one, for the screen of the last bar.
    for (CGoods* g : shares) g->last = 10000;
  }
};

Market& TheMarket() {
  static Market m;
  return m;
}

// The hand loop over a block of the stocks: each stock's bars once, then the lines.
void HandPart(const std::vector<CGoods*>& stocks, std::size_t from, std::size_t to, std::vector<CIdValueRecord>& hits) {
  for (std::size_t i = from; i < to; ++i) {
    std::unique_ptr<CBarSeries> series;
    int first = 0, last = 0;
    if (GetBarRange(*stocks[i], 4, 1, kFrom, kTo, series, first, last) == 0) continue;
    const auto& bars = series->Display();
    for (const std::uint32_t t : handscreen::HandTimes(bars.data(), static_cast<int>(bars.size()), first, last, true)) {
      CIdValueRecord hit;
      hit.id = stocks[i]->GetId();
      hit.key = hit.extra = t;
      hits.push_back(hit);
    }
  }
}

CIdValueArray HandHits(int workers) {
  const std::vector<CGoods*>& stocks = TheMarket().shares;
  const std::size_t n = stocks.size(), step = static_cast<std::size_t>(workers);
  std::vector<std::vector<CIdValueRecord>> parts(step);
  std::vector<std::thread> threads;
  for (std::size_t w = 0; w < step; ++w)
    threads.emplace_back(HandPart, std::cref(stocks), n * w / step, n * (w + 1) / step, std::ref(parts[w]));
  for (std::thread& t : threads) t.join();
  std::vector<CIdValueRecord> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  std::stable_sort(all.begin(), all.end(), CompareIdValueLess);
  CIdValueArray hits;
  for (const CIdValueRecord& r : all) hits.InsertSorted(r);
  return hits;
}

bool SameHits(const CIdValueArray& a, const CIdValueArray& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (int i = 0; i < a.GetSize(); ++i)
    if (a[i].id != b[i].id || a[i].key != b[i].key) return false;
  return true;
}

void Screen(benchmark::State& state, std::uint32_t from, std::uint32_t to) {
  TheMarket();  // loads the formulas the conditions copy
  const CScreenCondition condition{handscreen::Combination()};
  CScreenProgress progress;
  CScreenResult result;
  for (auto _ : state) {
    result = RunConditionScreen(condition, TheMarket().shares, from, to, nullptr, &progress, 2);
    benchmark::DoNotOptimize(result.hits.Items().data());
  }
  state.counters["stocks"] = static_cast<double>(TheMarket().shares.size());
  state.counters["selected"] = static_cast<double>(result.ids.size());
  state.counters["hits"] = result.hits.GetSize();
  if (from != 0) state.counters["same_hits"] = SameHits(result.hits, HandHits(2)) ? 1 : 0;
}

void ScreenDateRangeTwoWorkers(benchmark::State& state) { Screen(state, kFrom, kTo); }
BENCHMARK(ScreenDateRangeTwoWorkers)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void ScreenLastBarTwoWorkers(benchmark::State& state) { Screen(state, 0, 0); }
BENCHMARK(ScreenLastBarTwoWorkers)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void HandLoop(benchmark::State& state) {
  CIdValueArray hits;
  for (auto _ : state) {
    hits = HandHits(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(hits.Items().data());
  }
  state.counters["hits"] = hits.GetSize();
}
BENCHMARK(HandLoop)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
