#include "systest/run/RunSysTest.h"

#include <algorithm>
#include <thread>
#include <vector>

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

// The trades of the stocks i = begin, begin + step, ... on one copy of the condition.
void RunStocks(CSysTest& test, std::vector<StockRun>& runs, std::size_t begin, std::size_t step,
               const std::atomic<bool>* stop) {
  const bool grouped = !test.m_strGroupName.empty();
  if (grouped)
    test.m_group.BuildConditionFormulas(true);
  else
    test.BuildConditionFormula(true);
  for (std::size_t i = begin; i < runs.size(); i += step) {
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) break;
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
  if (grouped) {
    test.m_group.ResetExpressions();
    test.m_group.ClearSeriesCache();
  }
  test.ResetExpressions();
  test.ClearSeriesCache();
}

}  // namespace

SysTestOutcome RunSysTest(CSysTest& test, const std::atomic<bool>* stop, int workers) {
  std::vector<CQRParam> params = test.m_arrOptParams;
  if (test.m_nRunCount > CSysTest::kMaxRuns || CSysTest::CountRuns(params) > CSysTest::kMaxRuns)
    return SysTestOutcome::kRefused;
  if (!test.m_strGroupName.empty()) {
    const CIndConditionGroup* group = IndLibrary().FindConditionGroup(test.m_strGroupName);
    if (group == nullptr) return SysTestOutcome::kRefused;
    test.m_group = *group;
  }
  test.m_arrTransactions.items.clear();
  test.m_arrResults.clear();
  test.CalcTestDays();

  std::vector<StockRun> runs(test.m_arrStockIds.size());
  workers = std::clamp(workers, 1, std::max(1, static_cast<int>(runs.size())));
  if (workers == 1) {
    RunStocks(test, runs, 0, 1, stop);
  } else {
    std::vector<CSysTest> copies(static_cast<std::size_t>(workers), test);
    for (CSysTest& copy : copies) copy.m_group = test.m_group;
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
      threads.emplace_back(RunStocks, std::ref(copies[static_cast<std::size_t>(w)]), std::ref(runs),
                           static_cast<std::size_t>(w), static_cast<std::size_t>(workers), stop);
    for (std::thread& t : threads) t.join();
  }
  if (stop != nullptr && stop->load()) return SysTestOutcome::kStopped;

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
  return SysTestOutcome::kDone;
}
