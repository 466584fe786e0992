// The value stock-swap screener over 5,000 stocks of 300 day bars warm in the quote caches, with
// all five criteria (the activity over 250 days and the float, earnings, net assets and price
// rows): the screener's worker (HGQThreadProc, as 执行选股 runs it, with the conditions the
// dialog built) beside the same combined condition evaluated directly through
// CIndConditionGroup::Evaluate over the same stocks, in one run. same_selection says whether both
// select the same stocks.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <map>

#include "bench/support/DayBarMarket.h"
#include "platform/sys/Folders.h"
#include "formula/dialogs/screening/DlgHGQ.h"
#include "tools/quotesim/market/SimFundamentals.h"

namespace {

struct Market : CBenchDayMarket {
  Market() : CBenchDayMarket("quotarium_value_swap_bench", BenchStockCount(5000), 300, QUOTARIUM_SYS_DAF) {
    std::map<SecurityId, const CSimSecurity*> securities;
    for (const CSimSecurity& s : market.Securities()) securities[s.id] = &s;
    for (CGoods* g : shares) {
      g->jbm = SimFundamentals(market.Seed(), *securities.at(g->GetId()), market.TradingDate());
      g->last = 10000;
    }
    programFolder = folder + "/program/";
    std::filesystem::create_directories(programFolder);
    SetProgramFolder(programFolder);
  }
  std::string programFolder;
};

Market& TheMarket() {
  static Market m;
  return m;
}

// The screener's window with the five criteria, its source the market's stocks.
CDlgHGQ& Screener() {
  static CDlgHGQ* dialog = [] {
    static int argc = 1;
    static char name[] = "bench_value_swap";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    TheMarket();
    auto* d = new CDlgHGQ(nullptr);
    d->Create(nullptr);
    d->m_activity.SetCheck(BST_CHECKED);
    d->m_days.SetWindowText("250");
    d->m_amplitude.SetWindowText("40");
    const char* bounds[CDlgHGQ::kRows] = {"1000000", "0.1", "1", "100"};
    const int choices[CDlgHGQ::kRows] = {1, 2, 2, 1};
    for (int i = 0; i < CDlgHGQ::kRows; ++i) {
      d->m_combos[i].SetCurSel(choices[i]);
      d->m_firsts[i].SetWindowText(bounds[i]);
    }
    d->BuildConditions();
    d->m_source.members = TheMarket().shares;
    return d;
  }();
  return *dialog;
}

std::vector<std::uint32_t> Direct() {
  CIndConditionGroup group = Screener().m_group;
  group.BuildConditionFormulas(false);
  std::vector<std::uint32_t> ids;
  CIdValueArray hits;
  for (CGoods* g : TheMarket().shares)
    if (group.Evaluate(hits, g, 0, 0) != 0) ids.push_back(g->GetId());
  group.ResetExpressions();
  return ids;
}

void BM_ValueSwapWorker(benchmark::State& state) {
  CDlgHGQ& d = Screener();
  for (auto _ : state) HGQThreadProc(&d, [] { return false; });
  state.counters["stocks"] = static_cast<double>(d.m_source.members.size());
  state.counters["selected"] = static_cast<double>(d.m_result.stockIds.size());
  state.counters["same_selection"] = d.m_result.stockIds == Direct() ? 1 : 0;
}

void BM_DirectEvaluate(benchmark::State& state) {
  Screener();
  std::vector<std::uint32_t> ids;
  for (auto _ : state) ids = Direct();
  state.counters["selected"] = static_cast<double>(ids.size());
}

}  // namespace

BENCHMARK(BM_ValueSwapWorker)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DirectEvaluate)->Unit(benchmark::kMillisecond)->Iterations(3);
