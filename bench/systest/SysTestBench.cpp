// A whole-market test of 5,000 stocks over 2,500 day bars each, warm in the quote caches: the MA
// cross trading system with take profit, stop loss and fall-back, 30 % of the cash a buy, all
// stocks in one account, from signals to the summary through RunSysTest on two workers; beside it
// a hand-written loop that computes the same crosses bar by bar from past bars only, then the
// trades and the settlement, over the same bars.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "bench/support/DayBarMarket.h"
#include "net/series/BarSeries.h"
#include "systest/run/RunSysTest.h"
#include "systest/test/SysTest.h"
#include "systest/trade/SimulateTrades.h"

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
  CSysTest test;
  IndLibrary().CopyFormula(2, "MA交易系统", test.m_ind);
  test.m_nPeriod = 4;
  test.m_nStartDate = 19900101;
  test.m_nEndDate = 20991231;
  test.m_bWholeMarket = 1;
  test.m_nMoneyMode = 1;
  test.m_dMoneyValue = 30;
  CInd_PCTJ& cc = test.m_closeConditions;
  cc.m_bTakeProfit = 1;
  cc.m_dTakeProfit = 15;
  cc.m_bStopLoss = 1;
  cc.m_dStopLoss = 8;
  cc.m_bFallBack = 1;
  cc.m_nFallBackBars = 5;
  cc.m_dFallBack = 6;
  for (CGoods* g : market.shares) test.AddStockId(g->GetId());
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

// MA(CLOSE, n) of bar i from bars i − n + 1 .. i, summed oldest first. The formula engine slides
// its window sums instead, so where the two averages are equal to the last bit the engine may see
// them a rounding apart: such crosses are counted as ties, the only way the two runs may differ.
double Ma(const std::vector<CKLineBar>& bars, int i, int n) {
  double sum = 0;
  for (int k = i - n + 1; k <= i; ++k) sum += bars[static_cast<std::size_t>(k)].close;
  return sum / n;
}

// MA 5 crossing MA 20 upwards (up) or downwards on a bar, from that bar and the one before.
void HandCrosses(const std::vector<CKLineBar>& bars, int first, int last, std::vector<std::uint32_t>& up,
                 std::vector<std::uint32_t>& down, std::size_t& ties) {
  if (last < 20) return;
  double prev5 = Ma(bars, std::max(first, 20) - 1, 5), prev20 = Ma(bars, std::max(first, 20) - 1, 20);
  const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::abs(b); };
  for (int i = std::max(first, 20); i <= last; ++i) {
    const double ma5 = Ma(bars, i, 5), ma20 = Ma(bars, i, 20);
    const std::size_t crosses = up.size() + down.size();
    if (prev5 <= prev20 && ma5 > ma20) up.push_back(bars[static_cast<std::size_t>(i)].time);
    if (prev20 <= prev5 && ma20 > ma5) down.push_back(bars[static_cast<std::size_t>(i)].time);
    if (up.size() + down.size() != crosses && (near(prev5, prev20) || near(ma5, ma20))) ++ties;
    prev5 = ma5;
    prev20 = ma20;
  }
}

void HandLoop(benchmark::State& state) {
  const CSysTest settings = MaCrossTest();
  std::size_t transactions = 0, ties = 0;
  double profit = 0;
  for (auto _ : state) {
    CSysTest test = settings;
    CSysTestTradeArray all;
    ties = 0;
    for (std::size_t i = 0; i < test.m_arrStockIds.size(); ++i) {
      CGoods* goods = GoodsFind(test.m_arrStockIds[i]);
      std::unique_ptr<CBarSeries> series;
      int first = 0, last = 0;
      if (GetBarRange(*goods, 4, 1, test.m_nStartDate, test.m_nEndDate, series, first, last) == 0) continue;
      const std::vector<CKLineBar>& bars = series->Display();
      std::vector<std::uint32_t> up, down;
      HandCrosses(bars, first, last, up, down, ties);
      CSysTestStockResult result;
      result.stockId = goods->GetId();
      result.initialCapital = test.m_nInitialCapital;
      CSysTestTradeArray trades;
      SimulateTrades(trades, result, goods, bars.data(), static_cast<int>(bars.size()), first, last,
                     test.m_closeConditions, static_cast<int>(i), up, down);
      all.items.insert(all.items.end(), trades.items.begin(), trades.items.end());
      test.m_arrResults.push_back(std::move(result));
    }
    std::sort(all.items.begin(), all.items.end(), CSysTestTradeArray::CompareTradeLess);
    test.RunPortfolio(all);
    test.Summarize();
    transactions = test.m_arrTransactions.items.size();
    profit = test.m_arrResults[0].netProfit;
    benchmark::DoNotOptimize(test.m_arrResults.data());
  }
  state.counters["transactions"] = static_cast<double>(transactions);
  state.counters["net_profit"] = profit;
  state.counters["tie_crosses"] = static_cast<double>(ties);
}
BENCHMARK(HandLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
