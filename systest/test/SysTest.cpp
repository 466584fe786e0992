/*
 * Holds a test's settings in memory and produces the trades of one stock at a time. CountRuns
 * turns the optimisation parameters into a number of runs. RunStock takes a stock's bars from the
 * series cache or loads them, calculates the buy and sell times over them and simulates trades
 * from those. Successive RunStock calls on one test share the cache room, so each series kept
 * leaves less for later ones.
 */
#include "systest/test/SysTest.h"

#include <algorithm>
#include <memory>

#include "core/goods/GlobalClock.h"
#include "core/util/Date.h"
#include "net/series/BarSeries.h"
#include "systest/trade/SimulateTrades.h"

CSysTest::CSysTest() : m_nEndDate(GlobalClock().date.load()) {}

// The members are listed by hand, so a new setting or result is copied only once it has a line
// here. The copy constructor relies on this list too.
CSysTest& CSysTest::operator=(const CSysTest& o) {
  if (this == &o) return *this;
  CIndCondition::operator=(o);
  m_strGroupName = o.m_strGroupName;
  m_nStartDate = o.m_nStartDate;
  m_nEndDate = o.m_nEndDate;
  m_bNoForcedClose = o.m_bNoForcedClose;
  m_nMoneyMode = o.m_nMoneyMode;
  m_dMoneyValue = o.m_dMoneyValue;
  m_nRepeatMode = o.m_nRepeatMode;
  m_dRepeatValue = o.m_dRepeatValue;
  m_bIgnore = o.m_bIgnore;
  m_nIgnoreBars = o.m_nIgnoreBars;
  m_closeConditions = o.m_closeConditions;
  m_bWholeMarket = o.m_bWholeMarket;
  m_nMaxHoldings = o.m_nMaxHoldings;
  m_bPerBuyLimit = o.m_bPerBuyLimit;
  m_nMaxPerBuy = o.m_nMaxPerBuy;
  m_nInitialCapital = o.m_nInitialCapital;
  m_arrStockIds = o.m_arrStockIds;
  m_arrOptParams = o.m_arrOptParams;
  m_arrTransactions = o.m_arrTransactions;
  m_arrResults = o.m_arrResults;
  m_arrRuns = o.m_arrRuns;
  m_nTestDays = o.m_nTestDays;
  return *this;
}

// The start day itself is not counted: 20240101 to 20240103 gives 2. An invalid date leaves 0.
void CSysTest::CalcTestDays() {
  m_nTestDays = 0;
  if (!IsValidDate(m_nStartDate) || !IsValidDate(m_nEndDate)) return;
  const std::int64_t days = DateToDayNumber(m_nEndDate) - DateToDayNumber(m_nStartDate);
  m_nTestDays = static_cast<std::uint32_t>(days);
}

bool CSysTest::AddStockId(std::uint32_t id) {
  if (std::find(m_arrStockIds.begin(), m_arrStockIds.end(), id) != m_arrStockIds.end()) return false;
  m_arrStockIds.push_back(id);
  return true;
}

void CSysTest::DropStockId(std::uint32_t id) {
  const auto it = std::find(m_arrStockIds.begin(), m_arrStockIds.end(), id);
  if (it != m_arrStockIds.end()) m_arrStockIds.erase(it);
}

bool CSysTest::IsReady() const {
  const bool buys = !m_ind.m_strExp.empty() || !m_strGroupName.empty();
  const CInd_PCTJ& c = m_closeConditions;
  const bool sells = m_ind.m_group.m_nClass == 2 || c.m_bHold != 0 || c.m_bTakeProfit != 0 || c.m_bStopLoss != 0 ||
                     c.m_bFallBack != 0 || c.m_bSideways != 0;
  return buys && sells && !m_arrStockIds.empty();
}

int CSysTest::FindResult(std::uint32_t stockId) const {
  for (std::size_t i = 0; i < m_arrResults.size(); ++i)
    if (m_arrResults[i].stockId == stockId) return static_cast<int>(i);
  return -1;
}

std::uint32_t CSysTest::CountRuns(std::vector<CQRParam>& params) {
  std::uint64_t product = 1;
  for (CQRParam& p : params) {
    // Adding 1 counts the starting value: 5 to 20 by 5 gives 3 + 1 = 4 values. A partial last step
    // is cut off, so 1 to 2 by 0.3 also gives 4.
    if (p.m_bOptimize == 1 && p.m_dStep > 0) {
      // A count past the limit (or not a number) is held just above it, so it never wraps.
      const double steps = (p.m_dMax - p.m_dMin) / p.m_dStep;
      p.m_nStepCount = !(steps < kMaxRuns) ? static_cast<std::int32_t>(kMaxRuns) + 1
                                           : static_cast<std::int32_t>(std::max(steps, -1.0 * kMaxRuns)) + 1;
      // A maximum a full step or more below the minimum gives a count of 0 or less, which leaves
      // the product alone. Both factors are at most 10001, so the multiplication fits 64 bits
      // before it is capped.
      if (p.m_nStepCount > 0) product = std::min<std::uint64_t>(product * static_cast<std::uint64_t>(p.m_nStepCount), kMaxRuns + 1);
    } else {
      p.m_nStepCount = 1;
    }
  }
  return static_cast<std::uint32_t>(product);
}

void CSysTest::RunStock(CSysTestTradeArray& trades, CSysTestStockResult& result, CGoods* goods, std::uint32_t fromDate,
                        std::uint32_t toDate, const CInd_PCTJ& closeConditions, int stockIndex) {
  if (goods == nullptr) return;
  int first = 0, last = 0;
  CBarSeries* series = FindCachedSeries(goods, fromDate, toDate, first, last);
  std::unique_ptr<CBarSeries> loaded;
  if (series == nullptr) {
    if (GetBarRange(*goods, m_nPeriod, m_nMultiplier, fromDate, toDate, loaded, first, last) == 0 || loaded == nullptr)
      return;
    series = loaded.get();
    const std::size_t n = series->Display().size();
    // A series too long for the room stays in loaded and is freed when this call returns.
    if (n <= m_nCacheRoom) {
      // The runs read the display bars only.
      std::vector<CBarRecord>().swap(series->Base().Bars());
      m_nCacheRoom -= n;
      // Only the ownership moves: series still points to the same object and is used below.
      m_arrSeriesCache.push_back(CCachedSeries{std::move(loaded), fromDate, toDate, first, last});
    }
  }
  const std::vector<CKLineBar>& bars = series->Display();
  if (bars.empty()) return;
  std::vector<std::uint32_t> buyTimes, sellTimes;
  CalcSignals(buyTimes, sellTimes, series, first, last);
  if (!buyTimes.empty())
    SimulateTrades(trades, result, goods, bars.data(), static_cast<int>(bars.size()), first, last, closeConditions,
                   stockIndex, buyTimes, sellTimes);
}
