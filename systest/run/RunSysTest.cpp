#include "systest/run/RunSysTest.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "calc/model/QRIndBase.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"
#include "systest/test/SysTest.h"
#include "systest/trade/SimulateTrades.h"

namespace {

struct StockRun {
  bool tested = false;
  CSysTestStockResult result;
  CSysTestTradeArray trades;
};

bool Stopped(const std::atomic<bool>* stop) { return stop != nullptr && stop->load(std::memory_order_relaxed); }

// The trades of the stocks i = begin, begin + step, ... on one copy of the test, its condition built.
void RunStocks(CSysTest& test, std::vector<StockRun>& runs, std::size_t begin, std::size_t step,
               const std::atomic<bool>* stop) {
  const bool grouped = !test.m_group.m_arrConditions.empty();
  for (std::size_t i = begin; i < runs.size(); i += step) {
    if (Stopped(stop)) break;
    CGoods* goods = GoodsFind(test.m_arrStockIds[i]);
    if (goods == nullptr) continue;
    StockRun& run = runs[i];
    run.tested = true;
    run.result.stockId = goods->GetId();
    run.result.name = goods->GetName();
    run.result.initialCapital = test.m_nInitialCapital;
    const int index = static_cast<int>(i);
    if (grouped)
      RunSysTestStock(test.m_group, run.trades, run.result, goods, test.m_nStartDate, test.m_nEndDate,
                      test.m_closeConditions, index);
    else
      test.RunStock(run.trades, run.result, goods, test.m_nStartDate, test.m_nEndDate, test.m_closeConditions, index);
  }
}

// One pass over the stocks with the workers' conditions as they stand: the stock results, the
// portfolio (one account for the whole market, else each stock alone) and the summary row into
// test. False when stopped before every stock was processed.
bool RunOnce(CSysTest& test, std::vector<CSysTest>& workers, const std::atomic<bool>* stop) {
  std::vector<StockRun> runs(test.m_arrStockIds.size());
  if (workers.size() == 1) {
    RunStocks(workers[0], runs, 0, 1, stop);
  } else {
    std::vector<std::thread> threads;
    for (std::size_t w = 0; w < workers.size(); ++w)
      threads.emplace_back(RunStocks, std::ref(workers[w]), std::ref(runs), w, workers.size(), stop);
    for (std::thread& t : threads) t.join();
  }
  if (Stopped(stop)) return false;

  for (StockRun& run : runs)
    if (run.tested) test.m_arrResults.push_back(std::move(run.result));
  if (test.m_bWholeMarket != 0) {
    CSysTestTradeArray all;
    for (const StockRun& run : runs)
      all.items.insert(all.items.end(), run.trades.items.begin(), run.trades.items.end());
    std::sort(all.items.begin(), all.items.end(), CSysTestTradeArray::CompareTradeLess);
    test.RunPortfolio(all);
  } else {
    for (const StockRun& run : runs)
      if (run.tested) test.RunPortfolio(run.trades);
  }
  test.Summarize();
  // Only the portfolio reads the bar copies.
  for (CSysTestStockResult& r : test.m_arrResults) r.bars.Free();
  return true;
}

}  // namespace

SysTestOutcome RunSysTest(CSysTest& test, const std::atomic<bool>* stop, int workers) {
  std::vector<CQRParam> params = test.m_arrOptParams;
  if (test.m_nRunCount > CSysTest::kMaxRuns || CSysTest::CountRuns(params) > CSysTest::kMaxRuns)
    return SysTestOutcome::kRefused;
  // An optimisation varies the test's own formula; a combined condition is not optimised.
  const bool optimise = test.m_nRunCount != 1;
  const CIndConditionGroup* group = nullptr;
  if (!optimise && !test.m_strGroupName.empty()) {
    group = IndLibrary().FindConditionGroup(test.m_strGroupName);
    if (group == nullptr) return SysTestOutcome::kRefused;
  }
  test.m_arrTransactions.items.clear();
  test.m_arrResults.clear();
  test.m_arrRuns.clear();
  test.CalcTestDays();

  workers = std::clamp(workers, 1, std::max(1, static_cast<int>(test.m_arrStockIds.size())));
  std::vector<CSysTest> copies(static_cast<std::size_t>(workers), test);
  for (CSysTest& copy : copies) {
    // A plain test reads each stock once; an optimisation reads every stock again in each run.
    copy.m_nCacheRoom = optimise ? CSysTest::kSeriesCacheBars / copies.size() : 0;
    if (group != nullptr) {
      copy.m_group = *group;
      copy.m_group.BuildConditionFormulas(true);
    } else {
      copy.BuildConditionFormula(true);
    }
  }
  if (!optimise) return RunOnce(test, copies, stop) ? SysTestOutcome::kDone : SysTestOutcome::kStopped;

  // The combinations, run after run, each with one value per parameter in parameter order.
  const std::size_t width = params.size();
  if (width != copies[0].m_ind.m_arrParam.size()) return SysTestOutcome::kRefused;
  std::vector<double> table(test.m_nRunCount * std::max<std::size_t>(width, 1), 0.0);
  const auto runs = static_cast<std::uint32_t>(g_GetArrayBuffer(params, table.data(), table.size(), 0));
  for (std::uint32_t r = 0; r < std::min(runs, test.m_nRunCount); ++r) {
    if (Stopped(stop)) return SysTestOutcome::kStopped;
    CSysTestRun run;
    for (std::size_t j = 0; j < width; ++j) {
      const double value = table[r * width + j];
      for (CSysTest& copy : copies) copy.m_ind.m_arrParam[j].SetValue(value);
      run.values.push_back(value);
    }
    if (!RunOnce(test, copies, stop)) return SysTestOutcome::kStopped;
    run.transactions = std::move(test.m_arrTransactions);
    run.results = std::move(test.m_arrResults);
    test.m_arrTransactions.items.clear();
    test.m_arrResults.clear();
    test.m_arrRuns.push_back(std::move(run));
  }
  return SysTestOutcome::kDone;
}
