#include "formula/condition/IndSignalTest.h"

#include <algorithm>
#include <memory>

#include "calc/BarRecords.h"
#include "core/goods/Goods.h"
#include "core/util/SortedInsert.h"
#include "net/series/BarSeries.h"

namespace {

bool EntryLess(const CSignalTrade& a, const CSignalTrade& b) { return a.entryTime < b.entryTime; }
bool EntryEqual(const CSignalTrade& a, const CSignalTrade& b) { return a.entryTime == b.entryTime; }

// Computes the condition's formula over the bars for the test, then ends the run.
template <class Test>
void RunTest(CIndCondition& c, CGoods* goods, const CKLineBar* bars, int count, int first, int last, Test test) {
  if (goods == nullptr || bars == nullptr || count <= 0 || c.m_nKind == CIndCondition::kPatternKind) return;
  first = std::max(first, 0);
  last = std::min(last, count - 1);
  c.m_ind.Run(goods, bars, count, first, last, 0);
  if (first <= last) test(first, last);
  c.m_ind.Finish();
}

double Move(double price, double entry, bool isLong) {
  return isLong ? (price * (1 / entry) - 1) * 100 : (1 - price * (1 / entry)) * 100;
}

template <class Test>
void RunOnRange(CSignalTestResult& result, CGoods* goods, std::uint32_t from, std::uint32_t to, bool isLong,
                CIndCondition& c, Test test) {
  if (goods == nullptr || c.m_nPeriod < 1) return;
  std::unique_ptr<CBarSeries> series;
  int first = 0, last = 0;
  if (GetBarRange(*goods, c.m_nPeriod, c.m_nMultiplier, from, to, series, first, last) == 0 || series == nullptr)
    return;
  const std::vector<CKLineBar>& bars = series->Display();
  test(c, result, goods, bars.data(), static_cast<int>(bars.size()), first, last, isLong);
}

}  // namespace

int CSignalTradeArray::InsertSorted(const CSignalTrade& signal) {
  return InsertSortedUnique(static_cast<std::vector<CSignalTrade>&>(*this), signal, 1, EntryLess, EntryEqual);
}

int CSignalTradeArray::Find(std::uint32_t entryTime) const {
  const auto it = std::lower_bound(begin(), end(), entryTime,
                                   [](const CSignalTrade& t, std::uint32_t time) { return t.entryTime < time; });
  return it != end() && it->entryTime == entryTime ? static_cast<int>(it - begin()) : -1;
}

CSignalTestResult& CSignalTestResult::operator=(const CSignalTestResult& o) {
  if (this == &o) return *this;
  m_nStockId = o.m_nStockId;
  m_strName = o.m_strName;
  m_nTargetPeriod = o.m_nTargetPeriod;
  m_nTargetProfit = o.m_nTargetProfit;
  m_arrSignals = o.m_arrSignals;
  m_nSuccesses = o.m_nSuccesses;
  m_nFailures = o.m_nFailures;
  m_nUnfinished = o.m_nUnfinished;
  m_dSuccessRate = o.m_dSuccessRate;
  m_dLargestBest = o.m_dLargestBest;
  m_dAverageBest = o.m_dAverageBest;
  m_dAverageFinal = o.m_dAverageFinal;
  return *this;
}

void TestIndicator(CIndCondition& c, CSignalTestResult& result, CGoods* goods, const CKLineBar* bars, int count,
                   int first, int last, bool isLong) {
  RunTest(c, goods, bars, count, first, last, [&](int from, int to) {
    for (int i : c.SetBars(c.m_nSignalLine, from, to)) {
      CSignalTrade s;
      s.entryTime = bars[i].time;
      s.entry = i;
      s.isLong = isLong ? 1 : 0;
      s.status = CSignalTrade::kSuccess;
      int end = i + 1 + result.m_nTargetPeriod;
      if (end > count) {
        end = count;
        s.status = CSignalTrade::kUnfinished;
      }
      const double entry = bars[i].close;
      double bestPrice = 0;
      for (int k = i + 1; k < end; ++k) {
        const double price = isLong ? bars[k].high : bars[k].low;
        if (k == i + 1 || (isLong ? price > bestPrice : price < bestPrice)) bestPrice = price;
      }
      s.best = Move(bestPrice, entry, isLong);
      if (s.status == CSignalTrade::kSuccess && result.m_nTargetProfit > s.best) s.status = CSignalTrade::kFailure;
      s.final = Move(bars[end - 1].close, entry, isLong);
      result.m_arrSignals.InsertSorted(s);
    }
  });
}

void TestTradingSystem(CIndCondition& c, CSignalTestResult& result, CGoods* goods, const CKLineBar* bars, int count,
                       int first, int last, bool isLong) {
  RunTest(c, goods, bars, count, first, last, [&](int from, int to) {
    const CStockInd& ind = c.m_ind;
    if (ind.m_arrExp.size() < 2) return;
    const int entryLine = c.m_ind.FindExp(isLong ? "ENTERLONG" : "EXITSHORT");
    const int exitLine = c.m_ind.FindExp(isLong ? "EXITLONG" : "ENTERSHORT");
    const int lines = static_cast<int>(ind.m_arrExp.size());
    if (entryLine < 0 || entryLine >= lines || exitLine < 0 || exitLine >= lines) return;
    const CQRExp& entryExp = ind.m_arrExp[static_cast<std::size_t>(entryLine)];
    const CQRExp& exitExp = ind.m_arrExp[static_cast<std::size_t>(exitLine)];
    if (entryExp.m_bHasColor != 0) {
      result.m_bEntryColor = 1;
      result.m_crEntry = entryExp.m_crColor;
    }
    if (exitExp.m_bHasColor != 0) {
      result.m_bExitColor = 1;
      result.m_crExit = exitExp.m_crColor;
    }
    bool held = false;
    CSignalTrade s;
    double extreme = 0;
    for (int i = from; i <= to; ++i) {
      if (!held) {
        if (!c.IsSetAt(entryLine, i)) continue;
        s = CSignalTrade{};
        s.entryTime = bars[i].time;
        s.entryPrice = bars[i].close;
        s.entry = i;
        s.isLong = isLong ? 1 : 0;
        extreme = isLong ? 0.0 : 1e12;
        held = true;
        if (i != to) continue;
      }
      const double price = isLong ? bars[i].high : bars[i].low;
      if (isLong ? price > extreme : price < extreme) extreme = price;
      const bool exit = c.IsSetAt(exitLine, i);
      if (!exit && i != to) continue;
      s.best = Move(extreme, s.entryPrice, isLong);
      s.status = s.best >= result.m_nTargetProfit ? CSignalTrade::kSuccess : CSignalTrade::kFailure;
      s.final = Move(bars[i].close, s.entryPrice, isLong);
      s.exitTime = bars[i].time;
      s.exit = i;
      s.exitPrice = bars[i].close;
      s.endedByData = exit ? 0 : 1;
      result.m_arrSignals.InsertSorted(s);
      held = false;
    }
  });
}

void RunIndSignalTest(CSignalTestResult& result, CGoods* goods, std::uint32_t from, std::uint32_t to, bool isLong,
                      CIndCondition& condition) {
  RunOnRange(result, goods, from, to, isLong, condition, TestIndicator);
}

void RunSysSignalTest(CSignalTestResult& result, CGoods* goods, std::uint32_t from, std::uint32_t to, bool isLong,
                      CIndCondition& condition) {
  RunOnRange(result, goods, from, to, isLong, condition, TestTradingSystem);
}

void CIndSignalTest::Run(std::int16_t period, std::int16_t multiplier, CGoods* goods, const CKLineBar* bars, int count,
                         bool isLong, int targetPeriod) {
  if (bars == nullptr) return;
  m_result.m_arrSignals.clear();
  m_condition.m_nPeriod = period;
  m_condition.m_nMultiplier = multiplier;
  m_result.m_nTargetPeriod = targetPeriod;
  if (m_condition.m_ind.m_group.m_nClass == kTradingSystem) {
    m_condition.BuildConditionFormula(true);
    TestTradingSystem(m_condition, m_result, goods, bars, count, 0, count - 1, isLong);
  } else {
    m_condition.BuildConditionFormula(false);
    TestIndicator(m_condition, m_result, goods, bars, count, 0, count - 1, isLong);
  }
  m_condition.m_ind.SetStockKey(m_condition.m_nStockKey);
  m_condition.ResetExpressions();
}

void CIndSignalTest::Describe() {
  m_condition.PrepareIndicator();
  m_nClass = m_condition.m_ind.m_group.m_nClass;
  m_strName = m_condition.m_ind.m_strName;
  m_strText = m_condition.GetText();
  m_strIndText = m_condition.GetIndText();
}
