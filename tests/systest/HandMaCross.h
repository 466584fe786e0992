#pragma once

// The MA cross trading system written by hand, the yardstick of the system tests, their benchmark
// and the probe window: MA(CLOSE, short) crossing MA(CLOSE, long) upwards buys, downwards sells, computed bar
// by bar from past bars only, then the trades and the settlement of the test's own rules over the
// same bars.
//
// Where the two averages are equal at a bar or at the one before, whether it is a cross depends on
// how the window sums round: the formula engine slides its sums, this loop adds each window
// afresh, so on such a tie the two may fall on different sides. Quotes in whole fen make ties
// common. A tie bar therefore takes the engine's answer when it is given, and is counted; every
// other bar is this loop's own.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/boards/Board.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"
#include "net/download/DataDownloadRequest.h"
#include "net/series/BarSeries.h"
#include "systest/test/SysTest.h"
#include "systest/trade/SimulateTrades.h"

namespace handloop {

// The shipped MA cross system over the stocks with take profit at 15 %, stop loss at 8 % and a
// fall-back of 6 % within 5 bars, 30 % of the cash a buy, every stock in one account.
inline CSysTest MaCrossTest(const std::vector<std::uint32_t>& ids) {
  CSysTest test;
  IndLibrary().CopyFormula(2, "MA交易系统", test.m_ind);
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
  for (std::uint32_t id : ids) test.AddStockId(id);
  return test;
}

// The members of the board 全部股票.
inline std::vector<std::uint32_t> AllStocks() {
  CBoard board;
  board.className = "系统板块类";
  board.boardName = "全部股票";
  board.categoryMask = GetSystemBoardMask(board.boardName);
  board.Load();
  std::vector<std::uint32_t> ids;
  for (const CGoods* g : board.members) ids.push_back(g->GetId());
  return ids;
}

// Their day bars up to the date, asked for as the data download asks for a board's.
inline std::unique_ptr<CBarDownloadRequest> DayBarDownload(const std::vector<std::uint32_t>& ids, std::uint32_t to) {
  auto request = std::make_unique<CBarDownloadRequest>(0);
  request->m_boardMask = GetSystemBoardMask("全部股票");
  request->m_ids = ids;
  request->m_dateTo = to;
  return request;
}

// The first transaction in which two runs differ (by its fields as stored), the length of the
// shorter list when one runs on, or −1 when they are the same.
inline std::ptrdiff_t DifferentTransaction(const CSysTestTransactionArray& a, const CSysTestTransactionArray& b) {
  const auto same = [](const CSysTestTransaction& x, const CSysTestTransaction& y) {
    return x.stockIndex == y.stockIndex && x.stockId == y.stockId && x.name == y.name && x.kind == y.kind &&
           x.date == y.date && x.sellBar == y.sellBar && x.price == y.price && x.shares == y.shares &&
           x.cost == y.cost && x.profit == y.profit;
  };
  const auto [i, j] = std::mismatch(a.items.begin(), a.items.end(), b.items.begin(), b.items.end(), same);
  return i == a.items.end() && j == b.items.end() ? -1 : i - a.items.begin();
}

// The same for the stock results (the summary row first), by their figures.
inline std::ptrdiff_t DifferentResult(const std::vector<CSysTestStockResult>& a,
                                      const std::vector<CSysTestStockResult>& b) {
  const auto same = [](const CSysTestStockResult& x, const CSysTestStockResult& y) {
    return x.stockId == y.stockId && x.signalCount == y.signalCount && x.winningTrades == y.winningTrades &&
           x.losingTrades == y.losingTrades && x.netProfit == y.netProfit && x.fees == y.fees &&
           x.largestExposure == y.largestExposure && x.exposureBars == y.exposureBars &&
           x.largestFloatingLoss == y.largestFloatingLoss && x.buyAndHold == y.buyAndHold &&
           x.testedBars == y.testedBars && x.targetHits == y.targetHits;
  };
  const auto [i, j] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(), same);
  return i == a.end() && j == b.end() ? -1 : i - a.begin();
}

// MA(CLOSE, n) of bar i from bars i − n + 1 .. i, summed oldest first.
inline double Ma(const std::vector<CKLineBar>& bars, int i, int n) {
  double sum = 0;
  for (int k = i - n + 1; k <= i; ++k) sum += bars[static_cast<std::size_t>(k)].close;
  return sum / n;
}

// Buy and sell times of one stock, ascending.
struct CCrosses {
  std::vector<std::uint32_t> up;
  std::vector<std::uint32_t> down;
};

// The crosses of bars first..last; at a tie bar engine's answer (when given) and ties + 1.
inline CCrosses MaCrosses(const std::vector<CKLineBar>& bars, int first, int last, int shortN, int longN,
                          const CCrosses* engine, std::size_t& ties) {
  CCrosses out;
  const int from = std::max(first, longN);
  if (last < from) return out;
  const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::abs(b); };
  const auto holds = [](const std::vector<std::uint32_t>& times, std::uint32_t t) {
    return std::binary_search(times.begin(), times.end(), t);
  };
  double s0 = Ma(bars, from - 1, shortN), l0 = Ma(bars, from - 1, longN);
  for (int i = from; i <= last; ++i) {
    const double s1 = Ma(bars, i, shortN), l1 = Ma(bars, i, longN);
    const std::uint32_t t = bars[static_cast<std::size_t>(i)].time;
    bool up = s0 <= l0 && s1 > l1;
    bool down = l0 <= s0 && l1 > s1;
    if (near(s0, l0) || near(s1, l1)) {
      if (engine != nullptr) {
        up = holds(engine->up, t);
        down = holds(engine->down, t);
      }
      if (up || down) ++ties;
    }
    if (up) out.up.push_back(t);
    if (down) out.down.push_back(t);
    s0 = s1;
    l0 = l1;
  }
  return out;
}

// The engine's signals of every stock of the test, by stock index.
inline std::vector<CCrosses> EngineSignals(const CSysTest& settings) {
  CSysTest test = settings;
  test.BuildConditionFormula(true);
  std::vector<CCrosses> out(test.m_arrStockIds.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    CGoods* goods = GoodsFind(test.m_arrStockIds[i]);
    std::unique_ptr<CBarSeries> series;
    int first = 0, last = 0;
    if (goods == nullptr ||
        GetBarRange(*goods, test.m_nPeriod, test.m_nMultiplier, test.m_nStartDate, test.m_nEndDate, series, first,
                    last) == 0)
      continue;
    test.CalcSignals(out[i].up, out[i].down, series.get(), first, last);
  }
  return out;
}

// The whole test by hand over the day bars of its stocks, with its formula's SHORT and LONG: its
// transactions and results as RunSysTest leaves them; the number of tie crosses.
inline std::size_t RunHandTest(CSysTest& test, int shortN, int longN, const std::vector<CCrosses>* engine) {
  test.m_arrTransactions.items.clear();
  test.m_arrResults.clear();
  test.CalcTestDays();
  std::vector<CSysTestTradeArray> trades;
  std::size_t ties = 0;
  for (std::size_t i = 0; i < test.m_arrStockIds.size(); ++i) {
    CGoods* goods = GoodsFind(test.m_arrStockIds[i]);
    if (goods == nullptr) continue;
    CSysTestStockResult result;
    result.stockId = goods->GetId();
    result.name = goods->GetName();
    result.initialCapital = test.m_nInitialCapital;
    trades.emplace_back();
    std::unique_ptr<CBarSeries> series;
    int first = 0, last = 0;
    if (GetBarRange(*goods, 4, 1, test.m_nStartDate, test.m_nEndDate, series, first, last) != 0) {
      const std::vector<CKLineBar>& bars = series->Display();
      const CCrosses crosses =
          MaCrosses(bars, first, last, shortN, longN, engine != nullptr ? &(*engine)[i] : nullptr, ties);
      if (!crosses.up.empty())
        SimulateTrades(trades.back(), result, goods, bars.data(), static_cast<int>(bars.size()), first, last,
                       test.m_closeConditions, static_cast<int>(i), crosses.up, crosses.down);
    }
    test.m_arrResults.push_back(std::move(result));
  }
  if (test.m_bWholeMarket != 0) {
    CSysTestTradeArray all;
    for (const CSysTestTradeArray& t : trades) all.items.insert(all.items.end(), t.items.begin(), t.items.end());
    std::sort(all.items.begin(), all.items.end(), CSysTestTradeArray::CompareTradeLess);
    test.RunPortfolio(all);
  } else {
    for (const CSysTestTradeArray& t : trades) test.RunPortfolio(t);
  }
  test.Summarize();
  return ties;
}

}  // namespace handloop
