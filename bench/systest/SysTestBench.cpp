// A whole-market test of 5,000 stocks over 2,500 day bars each, warm in the quote caches: the MA
// cross trading system with take profit, stop loss and fall-back, 30 % of the cash a buy, all
// stocks in one account, from signals to the summary through RunSysTest on two workers; beside it
// a hand-written loop that computes the same crosses bar by bar from past bars only, then the
// trades and the settlement, over the same bars (tests/systest/HandMaCross.h; where the two
// averages tie, it takes the engine's signal and counts the bar). same_trades says whether its
// transactions are those of RunSysTest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/support/DayBarMarket.h"
#include "systest/run/RunSysTest.h"
#include "systest/test/SysTest.h"
#include "tests/systest/HandMaCross.h"

namespace {

constexpr int kBars = 2500;

struct Market : CBenchDayMarket {
  Market() : CBenchDayMarket("quotarium_systest_bench", BenchStockCount(5000), kBars, QUOTARIUM_SYS_DAF) {}
};

Market& TheMarket() {
  static Market m;
  return m;
}

CSysTest MaCrossTest() {
  const Market& market = TheMarket();  // loads the formulas too
  std::vector<std::uint32_t> ids;
  for (CGoods* g : market.shares) ids.push_back(g->GetId());
  CSysTest test = handloop::MaCrossTest(ids);
  test.m_nStartDate = 19900101;
  test.m_nEndDate = 20991231;
  return test;
}

void RunSysTestTwoWorkers(benchmark::State& state) {
  CSysTest test = MaCrossTest();
  SysTestOutcome outcome = SysTestOutcome::kDone;
  for (auto _ : state) {
    outcome = RunSysTest(test, nullptr, 2);
    benchmark::DoNotOptimize(test.m_arrResults.data());
  }
  state.counters["stocks"] = static_cast<double>(TheMarket().shares.size());
  state.counters["transactions"] = static_cast<double>(test.m_arrTransactions.items.size());
  state.counters["done"] = outcome == SysTestOutcome::kDone ? 1 : 0;
  state.counters["signals"] = test.m_arrResults.empty() ? 0 : test.m_arrResults[0].signalCount;
  state.counters["results"] = static_cast<double>(test.m_arrResults.size());
  state.counters["net_profit"] = test.m_arrResults.empty() ? 0 : test.m_arrResults[0].netProfit;
}
BENCHMARK(RunSysTestTwoWorkers)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The hand loop's tie bars take the engine's signals, read once outside the timing.
const std::vector<handloop::CCrosses>& EngineSignals() {
  static const std::vector<handloop::CCrosses> signals = handloop::EngineSignals(MaCrossTest());
  return signals;
}

void HandLoop(benchmark::State& state) {
  const CSysTest settings = MaCrossTest();
  const std::vector<handloop::CCrosses>& engine = EngineSignals();
  CSysTest test = settings;
  std::size_t ties = 0;
  for (auto _ : state) {
    test = settings;
    ties = handloop::RunHandTest(test, 5, 20, &engine);
    benchmark::DoNotOptimize(test.m_arrResults.data());
  }
  CSysTest engineRun = settings;
  RunSysTest(engineRun, nullptr, 2);
  state.counters["transactions"] = static_cast<double>(test.m_arrTransactions.items.size());
  state.counters["net_profit"] = test.m_arrResults[0].netProfit;
  state.counters["tie_crosses"] = static_cast<double>(ties);
  state.counters["same_trades"] =
      handloop::DifferentTransaction(test.m_arrTransactions, engineRun.m_arrTransactions) < 0 ? 1 : 0;
}
BENCHMARK(HandLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
