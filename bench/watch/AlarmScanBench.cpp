// One pass of the alarm scan over 5,000 stocks of 1,000 day bars each, warm in the quote caches,
// with a plain condition (MACD's DIF 上穿 DEA) and a trading system (MACD交易系统) on every
// stock, each stock from its first state; beside it, in the same run, the bare loop of Evaluate
// and EvaluateSignal over the same stocks, newest bar only, on one thread as the scan runs. The
// goal: pass_vs_bare (the pass's time over the loop's) at most 1.2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/support/DayBarMarket.h"
#include "tests/formula/HandScreen.h"
#include "watch/alarms/AlarmScan.h"
#include "watch/alarms/AlarmStore.h"

namespace {

constexpr int kBars = 1000;

struct Market : CBenchDayMarket {
  Market() : CBenchDayMarket("quotarium_alarm_bench", BenchStockCount(5000), kBars, QUOTARIUM_SYS_DAF) {
    // A last price, as the quotes give one.
    for (CGoods* g : shares) g->last = 10000;
  }
};

Market& TheMarket() {
  static Market m;
  return m;
}

CIndCondition TradingSystem() {
  CIndCondition c;
  IndLibrary().CopyFormula(2, "MACD交易系统", c.m_ind);
  c.m_nPeriod = 4;
  c.m_nMultiplier = 1;
  return c;
}

// Between passes the scan waits for the benchmark: the pass is timed on a thread that lives on,
// as the program's does.
class SteppedPass : public IAlarmScanPace {
 public:
  bool WaitNextPass(CEvent& stop) override {
    passed.SetEvent();
    return WaitForMultipleEvents({&stop, &next}, false, INFINITE) == WAIT_OBJECT_0 + 1;
  }
  CEvent passed{false, false};
  CEvent next{false, false};
};

class Sink : public IAlarmScanOwner {
 public:
  void QueueNotice(const CAlarmNotice&) override { ++hits; }
  void PostScanState() override {}
  void PostScanEnded() override {}
  int hits = 0;
};

// The bare loop: the evaluations alone, in the pass's order (the first condition over every
// stock, then the second); the number of hits.
int BareLoop(CIndCondition& plain, CIndCondition& system) {
  plain.BuildConditionFormula(false);
  system.BuildConditionFormula(false);
  int hits = 0;
  for (CGoods* g : TheMarket().shares) {
    CIdValueArray found;
    hits += plain.Evaluate(found, g, 0, 0);
  }
  for (CGoods* g : TheMarket().shares) {
    CIdValueArray signals;
    hits += system.EvaluateSignal(signals, g, 0, 0, kSignalNone) != kSignalNone ? 1 : 0;
  }
  plain.ResetExpressions();
  system.ResetExpressions();
  return hits;
}

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The time of the pass; the bare loop's beside it, the two taken in turns, each first every
// other time, so that neither gains by the order.
void ScanPassBesideBareLoop(benchmark::State& state) {
  TheMarket();  // loads the formulas the conditions copy
  CAlarmStore store;
  CAlarmCondition plain, system;
  plain.name = "MACD金叉";
  plain.formula = handscreen::MacdCross();
  system.name = "MACD交易系统";
  system.formula = TradingSystem();
  for (CGoods* g : TheMarket().shares) {
    plain.AddStock(static_cast<std::int32_t>(g->GetId()));
    system.AddStock(static_cast<std::int32_t>(g->GetId()));
  }
  store.conditions = {plain, system};
  CIndCondition barePlain = plain.formula, bareSystem = system.formula;
  Sink sink;
  SteppedPass pace;
  CAlarmScan scan(store, sink);
  scan.SetPace(&pace);
  // The first pass starts the thread and warms it; the timed ones follow.
  scan.Start();
  pace.passed.Wait();
  int bareHits = BareLoop(barePlain, bareSystem), round = 0;
  double scanTotal = 0, bareTotal = 0;
  for (auto _ : state) {
    for (CAlarmCondition& c : store.conditions)
      for (AlarmStockEntry& s : c.stocks) s = AlarmStockEntry(s.id);
    sink.hits = 0;
    double pass = 0, bare = 0;
    for (int k = 0; k < 2; ++k) {
      const auto begin = std::chrono::steady_clock::now();
      if ((k + round) % 2 == 0) {
        pace.next.SetEvent();
        pace.passed.Wait();
        pass = Seconds(begin);
      } else {
        bareHits = BareLoop(barePlain, bareSystem);
        bare = Seconds(begin);
      }
    }
    ++round;
    state.SetIterationTime(pass);
    scanTotal += pass;
    bareTotal += bare;
  }
  scan.Stop();
  const double n = static_cast<double>(state.iterations());
  state.counters["stocks"] = static_cast<double>(TheMarket().shares.size());
  state.counters["hits"] = sink.hits;
  state.counters["bare_hits"] = bareHits;
  state.counters["bare_loop_ms"] = bareTotal * 1000 / n;
  state.counters["pass_vs_bare"] = bareTotal > 0 ? scanTotal / bareTotal : 0;
}
BENCHMARK(ScanPassBesideBareLoop)->Unit(benchmark::kMillisecond)->Iterations(6)->UseManualTime();

}  // namespace
