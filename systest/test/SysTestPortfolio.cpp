/*
 * Plays the simulated trades through a cash account and gathers the statistics of each stock. For
 * each trade, RunPortfolio first sells the positions that are due, then applies the limits and the
 * money rules, and finally opens a position or adds to the one already held. An open position is a
 * transaction carrying its planned exit, which SettlePositions later turns into a sell line and a
 * profit. Summarize comes after that, since it averages the finished results and puts the total in
 * front of them.
 */
#include <algorithm>
#include <cmath>

#include "core/util/SortedInsert.h"
#include "systest/test/SysTest.h"
#include "systest/trade/SysTestFees.h"

namespace {

bool TransactionLess(const CSysTestTransaction& a, const CSysTestTransaction& b) {
  if (a.date != b.date) return a.date < b.date;
  return a.stockIndex < b.stockIndex;
}

bool TransactionEqual(const CSysTestTransaction& a, const CSysTestTransaction& b) {
  return a.date == b.date && a.stockIndex == b.stockIndex;
}

int InsertTransaction(std::vector<CSysTestTransaction>& items, const CSysTestTransaction& t) {
  return InsertSortedUnique(items, t, 1, TransactionLess, TransactionEqual);
}

// Whole hundreds of shares, from money converted toward zero.
double Floor100(double shares) {
  const auto n = static_cast<std::int64_t>(std::trunc(shares));
  return static_cast<double>(n / 100 * 100);
}

}  // namespace

int CSysTestTransactionArray::InsertSorted(const CSysTestTransaction& t) { return InsertTransaction(items, t); }

// Accounts for the bars since the position last changed, so it must run while shares, cost, cash
// and last bar still describe that stretch. Exposure is the holding's share of holding plus cash:
// 1000 shares at 10 beside 30000 cash make 25 percent, and 4 bars of that add 100. Summarize later
// divides the sum by the tested bars. Without a high and low for the stretch, only this sum is
// updated.
void CSysTest::HoldingPiece(CSysTestTransaction& position, CSysTestStockResult& result, int toBar) const {
  const double sellFactor = GetSysTestFees().SellFactor();
  const double s = position.shares;
  const double c = position.cashSnapshot;
  const auto percent = [c](double value) { return value + c == 0 ? 0.0 : value / (value + c) * 100; };
  result.exposureBars += (toBar - position.lastUpdateBar) * percent(s * position.price);
  double high = 0, low = 0;
  if (!result.bars.GetHighLow(position.lastUpdateBar, toBar, high, low)) return;
  result.largestExposure = std::max(result.largestExposure, percent(s * high));
  result.largestFloatingProfit = std::max(result.largestFloatingProfit, s * high * sellFactor - position.cost);
  result.largestFloatingLoss = std::min(result.largestFloatingLoss, s * low * sellFactor - position.cost);
}

void CSysTest::SettlePositions(std::vector<CSysTestTransaction>& positions, double& cash, std::uint32_t date) {
  const double sellFactor = GetSysTestFees().SellFactor();
  // Walking from the back lets a position be erased without shifting the ones still to be visited.
  for (int i = static_cast<int>(positions.size()) - 1; i >= 0; --i) {
    CSysTestTransaction& p = positions[static_cast<std::size_t>(i)];
    if (date != 0 && p.date > date) continue;
    // A position whose exit is merely the last bar stays open under this setting: it gets no sell
    // line and no profit, and its money does not return to cash.
    if (m_bNoForcedClose == 1 && p.kind == CSysTestTrade::kLastBar) continue;
    const double amount = p.shares * p.price;
    const double proceeds = amount * sellFactor;
    cash += proceeds;
    p.profit = proceeds - p.cost;
    m_arrTransactions.InsertSorted(p);
    // Cash and the sell line are already booked here; a stock without a result only misses the
    // statistics.
    if (CSysTestStockResult* found = PortfolioResult(p.stockId)) {
      CSysTestStockResult& r = *found;
      r.sharesHeld -= p.shares;
      r.turnover += amount;
      r.fees += (1 - sellFactor) * amount;
      r.netProfit += p.profit;
      // Buys subtract shares times buy bar, so the sum ends as shares times bars held. With 200
      // bought at bar 10, 100 added at bar 15 and all sold at bar 20, 6000 - 2000 - 1500 = 2500,
      // which is 200 * 10 + 100 * 5.
      r.shareBars += static_cast<double>(p.shares) * p.sellBar;
      r.largestHolding = std::max(r.largestHolding, static_cast<double>(p.shares));
      const int held = p.sellBar - p.firstBuyBar;
      // A profit of exactly 0 counts as a win. Gross loss is gathered as a positive number, while
      // the largest loss stays negative.
      if (p.profit >= 0) {
        ++r.winningTrades;
        r.grossProfit += p.profit;
        r.largestWin = std::max(r.largestWin, p.profit);
        r.longestWinningRun = std::max(r.longestWinningRun, ++r.currentWinningRun);
        r.currentLosingRun = 0;
        r.winningHoldingBars += held;
      } else {
        ++r.losingTrades;
        r.grossLoss -= p.profit;
        r.largestLoss = std::min(r.largestLoss, p.profit);
        r.longestLosingRun = std::max(r.longestLosingRun, ++r.currentLosingRun);
        r.currentWinningRun = 0;
        r.losingHoldingBars += held;
      }
      HoldingPiece(p, r, p.sellBar);
    }
    positions.erase(positions.begin() + i);
  }
}

// With no portfolio under way the map is empty and the results are searched instead. The pointer
// is good only until the results vector grows or shrinks.
CSysTestStockResult* CSysTest::PortfolioResult(std::uint32_t stockId) {
  int k = -1;
  if (m_resultOf.empty()) {
    k = FindResult(stockId);
  } else if (const auto it = m_resultOf.find(stockId); it != m_resultOf.end()) {
    k = it->second;
  }
  return k < 0 ? nullptr : &m_arrResults[static_cast<std::size_t>(k)];
}

void CSysTest::RunPortfolio(const CSysTestTradeArray& trades) {
  const double buyFactor = GetSysTestFees().BuyFactor();
  // The first result of an id is the one found, as by FindResult.
  m_resultOf.clear();
  // Filled from the back so that the lowest index is written last and wins for a repeated id.
  for (int i = static_cast<int>(m_arrResults.size()) - 1; i >= 0; --i)
    m_resultOf[m_arrResults[static_cast<std::size_t>(i)].stockId] = i;
  double cash = m_nInitialCapital;
  std::vector<CSysTestTransaction> positions;
  for (const CSysTestTrade& trade : trades.items) {
    // Exits dated up to and including this buy time are sold first, so their cash and their places
    // are free for this trade.
    SettlePositions(positions, cash, trade.buyTime);
    CSysTestStockResult* found = PortfolioResult(trade.stockId);
    if (found == nullptr) continue;
    CSysTestStockResult& r = *found;
    // Signals and target hits are counted before any limit or cash check, so they include trades
    // the account never makes.
    ++r.signalCount;
    r.targetHits += trade.targetReached;
    for (int i = 0; i < 4; ++i) r.successCounts[i] += trade.success[i];

    // Each held stock has one open position: the positions count the stocks held.
    if (m_bWholeMarket != 0) {
      if (positions.size() >= m_nMaxHoldings) continue;
      if (m_bPerBuyLimit != 0) {
        const auto sameTime = std::count_if(positions.begin(), positions.end(),
                                            [&](const CSysTestTransaction& p) { return p.lastBuyTime == trade.buyTime; });
        if (static_cast<std::uint64_t>(sameTime) >= m_nMaxPerBuy) continue;
      }
    }
    const auto open = std::find_if(positions.begin(), positions.end(),
                                   [&](const CSysTestTransaction& p) { return p.stockId == trade.stockId; });
    // The wait runs from the stock's latest buy: with 10 bars to ignore and a buy at bar 40, a
    // signal at bar 49 is skipped and one at bar 50 goes on.
    if (m_nMoneyMode != 0 && m_nRepeatMode != 0 && m_bIgnore != 0 && open != positions.end() &&
        trade.buyBar - open->lastUpdateBar < static_cast<std::int64_t>(m_nIgnoreBars))
      continue;

    const double unitCost = buyFactor * trade.buyPrice;
    // The most whole hundreds the cash can pay for, fees included: 30000 at a unit cost of 13
    // gives 2307.69, so 2300.
    const double most = Floor100(1 / unitCost * cash);
    double shares = 0, amount = 0;
    // A further buy starts from the previous buy's amount, which is money in modes 1 and 2 and
    // shares in mode 3. With a repeat value of 50, 10000 becomes 5000 in repeat mode 2 and 15000
    // in mode 3. The result is stored as the next starting point, so the change compounds.
    if (r.sharesHeld > 0) {
      amount = r.lastBuyAmount;
      if (m_nRepeatMode == 0) continue;
      if (m_nRepeatMode == 2) amount *= 1 - m_dRepeatValue * 0.01;
      if (m_nRepeatMode == 3) amount *= 1 + m_dRepeatValue * 0.01;
      switch (m_nMoneyMode) {
        case 1:
          shares = Floor100(amount / unitCost);
          // Zero shares are dropped by the check after both branches, the same outcome as the
          // continue in the other modes.
          if (shares > most) shares = 0;
          amount = shares * unitCost;
          break;
        case 2:
          shares = Floor100(amount / unitCost);
          if (shares > most) continue;
          break;
        case 3:
          shares = std::trunc(amount);
          if (shares > most) continue;
          break;
        default:
          continue;
      }
    } else {
      switch (m_nMoneyMode) {
        case 1:
          // A percentage of the cash left now, not of the initial capital: 30 percent of 1000000
          // at a unit cost of 13 gives 23076.9, so 23000 shares.
          shares = Floor100(m_dMoneyValue * 0.01 * cash / unitCost);
          amount = shares * unitCost;
          if (shares > most) continue;
          break;
        case 2:
          shares = Floor100(1 / unitCost * m_dMoneyValue);
          // The full sum is remembered, not the part spent: 10000 at 13 buys 700 shares, yet a
          // repeat starts from 10000 again.
          amount = m_dMoneyValue;
          if (shares > most) continue;
          break;
        case 3:
          shares = std::trunc(m_dMoneyValue);
          amount = shares;
          if (shares > most) continue;
          break;
        default:
          // All the cash goes into one buy. No amount is needed, because the repeat branch skips
          // this mode.
          shares = most;
          break;
      }
    }
    if (shares <= 0) continue;
    const auto n = static_cast<std::uint32_t>(shares);
    r.sharesHeld += n;
    r.lastBuyAmount = amount;
    CSysTestTransaction buy;
    buy.stockIndex = trade.stockIndex;
    buy.stockId = trade.stockId;
    buy.name = trade.name;
    buy.date = trade.buyTime;
    buy.price = trade.buyPrice;
    buy.shares = n;
    m_arrTransactions.InsertSorted(buy);
    const double paid = n * unitCost;
    cash -= paid;
    if (open != positions.end()) {
      // The stretch under the old share count is closed before the fields below change. The merged
      // position then takes the new trade's exit in place of its own and is sold as a whole.
      HoldingPiece(*open, r, trade.buyBar);
      open->kind = trade.reason;
      open->date = trade.sellTime;
      open->sellBar = trade.sellBar;
      open->price = trade.sellPrice;
      open->shares += n;
      open->cost += paid;
      open->lastUpdateBar = trade.buyBar;
      open->cashSnapshot = cash;
      open->lastBuyTime = trade.buyTime;
    } else {
      CSysTestTransaction p = buy;
      p.kind = trade.reason;
      p.date = trade.sellTime;
      p.sellBar = trade.sellBar;
      p.price = trade.sellPrice;
      p.cost = paid;
      p.firstBuyBar = p.lastUpdateBar = trade.buyBar;
      p.cashSnapshot = cash;
      p.lastBuyTime = trade.buyTime;
      InsertTransaction(positions, p);
    }
    r.turnover += n * trade.buyPrice;
    r.fees += (buyFactor - 1) * n * trade.buyPrice;
    r.shareBars -= static_cast<double>(trade.buyBar) * n;
  }
  // The remaining sales still look up results through the map, so it is cleared only afterwards.
  SettlePositions(positions, cash, 0);
  m_resultOf.clear();
}

void CSysTest::Summarize() {
  CSysTestStockResult sum;
  const auto stocks = static_cast<double>(m_arrResults.size());
  sum.name = m_bWholeMarket != 0 ? "全市场" : "全部综合";
  // Stocks tested alone each start with the full capital, so 3 stocks at 1000000 give 3000000.
  sum.initialCapital = m_bWholeMarket != 0 ? m_nInitialCapital : m_nInitialCapital * stocks;
  for (CSysTestStockResult& r : m_arrResults) {
    sum.turnover += r.turnover;
    sum.fees += r.fees;
    sum.netProfit += r.netProfit;
    sum.grossProfit += r.grossProfit;
    sum.grossLoss += r.grossLoss;
    sum.signalCount += r.signalCount;
    sum.winningTrades += r.winningTrades;
    sum.losingTrades += r.losingTrades;
    sum.targetHits += r.targetHits;
    for (int i = 0; i < 4; ++i) sum.successCounts[i] += r.successCounts[i];
    sum.shareBars += r.shareBars;
    sum.exposureBars += r.exposureBars;
    sum.reserved += r.reserved;
    sum.winningHoldingBars += r.winningHoldingBars;
    sum.losingHoldingBars += r.losingHoldingBars;
    sum.buyAndHold += r.buyAndHold;
    // Runs, extremes and tested bars take the furthest value of any one stock, because adding them
    // up would describe no real streak or holding.
    sum.longestWinningRun = std::max(sum.longestWinningRun, r.longestWinningRun);
    sum.longestLosingRun = std::max(sum.longestLosingRun, r.longestLosingRun);
    sum.largestFloatingProfit = std::max(sum.largestFloatingProfit, r.largestFloatingProfit);
    sum.largestHolding = std::max(sum.largestHolding, r.largestHolding);
    sum.largestExposure = std::max(sum.largestExposure, r.largestExposure);
    sum.largestWin = std::max(sum.largestWin, r.largestWin);
    sum.testedBars = std::max(sum.testedBars, r.testedBars);
    sum.largestFloatingLoss = std::min(sum.largestFloatingLoss, r.largestFloatingLoss);
    sum.largestLoss = std::min(sum.largestLoss, r.largestLoss);
    // Averages are per tested bar for each stock, then a plain mean over the stocks below,
    // whatever their lengths. A stock without tested bars gives 0 but still counts in that mean.
    r.averageHolding = r.testedBars == 0 ? 0 : r.shareBars / r.testedBars;
    r.averageExposure = r.testedBars == 0 ? 0 : r.exposureBars / r.testedBars;
    sum.averageHolding += r.averageHolding;
    sum.averageExposure += r.averageExposure;
  }
  if (stocks > 0) {
    sum.buyAndHold /= stocks;
    sum.averageHolding /= stocks;
    sum.averageExposure /= stocks;
  }
  // Inserting in front moves each stock's index up by one. Call this once per set of results: a
  // second call would add the summary row in as if it were a stock.
  m_arrResults.insert(m_arrResults.begin(), std::move(sum));
}
