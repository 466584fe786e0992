/*
 * Simulates trades in two stages. RunSysTestStock reduces the buy signals of a group's conditions
 * to day dates, joins them by AND or OR and passes them on with the day bars. SimulateTrades then
 * walks the tested bars once with a list of open trades: OpenTrade fills a trade on a buy bar,
 * ExitReason decides on other bars whether it closes and at what price, and closed trades go to
 * the caller's array. The date lists must stay ascending, since the binary search and the set
 * union rely on it.
 */
#include "systest/trade/SimulateTrades.h"

#include <algorithm>
#include <memory>

#include "core/goods/BarRecords.h"
#include "core/goods/Goods.h"
#include "core/util/Date.h"
#include "core/util/Period.h"
#include "formula/condition/IndConditionGroup.h"
#include "net/series/BarSeries.h"
#include "systest/trade/SysTestFees.h"

namespace {

bool Contains(const std::vector<std::uint32_t>& times, std::uint32_t t) {
  return std::binary_search(times.begin(), times.end(), t);
}

CSysTestTrade OpenTrade(const CGoods* goods, const CKLineBar* bars, int h, int last, const CInd_PCTJ& cc,
                        int stockIndex) {
  CSysTestTrade t;
  t.stockIndex = stockIndex;
  t.stockId = goods->GetId();
  t.name = goods->GetName();
  t.buyTime = bars[h].time;
  t.buyPrice = bars[h].close;
  t.buyBar = h;
  const int horizons[4] = {cc.m_nHoldBars, 5, 10, 20};
  for (int i = 0; i < 4; ++i) {
    // A horizon running past the last tested bar is cut there: with h = 10 and last = 18, the
    // horizon of 5 ends on bar 15 and those of 10 and 20 both end on bar 18.
    const int end = std::clamp(h + horizons[i], h, last);
    t.success[i] = bars[end].close > bars[h].close ? 1 : 0;
    if (i != 0) continue;
    double highest = 0;
    for (int k = h + 1; k <= end; ++k) highest = std::max(highest, double{bars[k].high});
    // Without a positive take-profit in use the target is 10%. A setting of 5 gives 0.05, so a buy
    // at 10 needs a high above 10.5 within the holding horizon; the high of the buy bar does not
    // count.
    const double target = cc.m_bTakeProfit != 0 && cc.m_dTakeProfit > 0 ? cc.m_dTakeProfit / 100 : 0.1;
    t.targetReached = highest / bars[h].close > 1 + target ? 1 : 0;
  }
  return t;
}

// The exit reason of an open trade on bar h, with its price; 0 when it stays open.
std::uint8_t ExitReason(CSysTestTrade& t, const CKLineBar* bars, int h, int first, int last, bool sell,
                        const CInd_PCTJ& cc, double& price) {
  const CKLineBar& bar = bars[h];
  std::uint8_t reason = 0;
  price = bar.close;
  // The order decides reason and price: a bar touching both the take-profit and the stop-loss
  // level counts as take profit. These two sell at their level, the sell signal and the holding
  // limit at the close.
  if (sell) {
    reason = CSysTestTrade::kSellSignal;
  } else if (cc.m_bHold != 0 && h - t.buyBar > cc.m_nHoldBars) {
    reason = CSysTestTrade::kHeld;
  } else if (const double level = t.buyPrice * (1 + cc.m_dTakeProfit * 0.01);
             cc.m_bTakeProfit != 0 && bar.high >= level) {
    reason = CSysTestTrade::kTakeProfit;
    price = level;
  } else if (const double stop = t.buyPrice * (1 - cc.m_dStopLoss * 0.01); cc.m_bStopLoss != 0 && bar.low <= stop) {
    reason = CSysTestTrade::kStopLoss;
    price = stop;
  }
  // The first peak has to beat the buy price. Until one does, highestHighBar stays -1, which lies
  // below first, so the fall-back rule cannot apply.
  if (t.highestHighBar == -1 ? bar.high > t.buyPrice : bar.high > t.highestHigh) {
    t.highestHigh = bar.high;
    t.highestHighBar = h;
  }
  if (reason != 0) return reason;
  if (cc.m_bFallBack != 0 && t.highestHighBar >= first && t.highestHighBar <= last) {
    const int since = h - t.highestHighBar;
    const double level = t.highestHigh * (1 - cc.m_dFallBack * 0.01);
    // The bar that set the peak cannot trigger on its own low, hence since > 0. A peak of 12 with
    // a fall-back of 5 gives a level of 11.4.
    if (since > 0 && since <= cc.m_nFallBackBars && bar.low <= level) {
      price = level;
      return CSysTestTrade::kFallBack;
    }
  }
  if (cc.m_bSideways != 0 && h - t.buyBar >= cc.m_nSidewaysBars) {
    // The window ends on h and starts after the buy bar: bought on bar 10 with 5 sideways bars,
    // the first check is on bar 15 over bars 11 to 15.
    const int from = cc.m_nSidewaysBars <= 1 ? h : h - cc.m_nSidewaysBars + 1;
    double high = bars[from].high, low = bars[from].low;
    for (int k = from + 1; k <= h; ++k) {
      high = std::max(high, double{bars[k].high});
      low = std::min(low, double{bars[k].low});
    }
    if (low != 0 && high / low <= 1 + cc.m_dSideways * 0.01) return CSysTestTrade::kSideways;
  }
  return h == last ? CSysTestTrade::kLastBar : 0;
}

}  // namespace

void SimulateTrades(CSysTestTradeArray& trades, CSysTestStockResult& result, const CGoods* goods,
                    const CKLineBar* bars, int barCount, int first, int last, const CInd_PCTJ& cc, int stockIndex,
                    const std::vector<std::uint32_t>& buyTimes, const std::vector<std::uint32_t>& sellTimes) {
  if (goods == nullptr || bars == nullptr || barCount <= 0) return;
  const double buyFactor = GetSysTestFees().BuyFactor();
  const double sellFactor = GetSysTestFees().SellFactor();
  // The bar copy and the range are stored even when the range is refused below and no trade is
  // made.
  result.bars.Assign(bars, barCount);
  result.bars.first = first;
  result.bars.last = last;
  result.testedBars = last - first;
  if (first < 0 || last >= barCount || first > last) return;
  if (buyFactor * bars[first].close != 0)
    result.buyAndHold = (bars[last].close * sellFactor / (bars[first].close * buyFactor) - 1) * 100;

  CSysTestTradeArray open;
  for (int h = first; h <= last; ++h) {
    // A buy bar only opens its trade; trades already open are not checked for an exit on it. The
    // last bar never buys, so it reaches the exit step, where kLastBar closes what is left.
    if (h < last && Contains(buyTimes, bars[h].time)) {
      open.InsertSorted(OpenTrade(goods, bars, h, last, cc, stockIndex));
      continue;
    }
    const bool sell = Contains(sellTimes, bars[h].time);
    std::erase_if(open.items, [&](CSysTestTrade& t) {
      double price = 0;
      const std::uint8_t reason = ExitReason(t, bars, h, first, last, sell, cc, price);
      if (reason == 0) return false;
      t.reason = reason;
      t.sellPrice = price;
      t.sellTime = bars[h].time;
      t.sellBar = h;
      trades.InsertSorted(t);
      return true;
    });
  }
}

void RunSysTestStock(CIndConditionGroup& group, CSysTestTradeArray& trades, CSysTestStockResult& result,
                     CGoods* goods, std::uint32_t fromDate, std::uint32_t toDate, const CInd_PCTJ& cc,
                     int stockIndex) {
  if (goods == nullptr) return;
  if ((fromDate == 0 || toDate == 0) && !goods->HasLastPrice()) return;
  const std::unique_ptr<CBarSeries> days = CreateTempBarSeries(*goods, kPeriodDay, 1, 2);
  if (days == nullptr) return;
  const std::vector<CKLineBar>& bars = days->Display();
  const int count = static_cast<int>(bars.size());
  int first = 0, last = 0;
  if (GetBarRange(bars.data(), count, kPeriodDay, fromDate, toDate, first, last) == 0 || first > last) return;

  std::vector<std::uint32_t> dates;
  bool started = false;
  for (CIndCondition& c : group.m_arrConditions) {
    // A condition passed over here or for lack of bars leaves started unset, so under AND it does
    // not empty the result.
    if (c.m_nPeriod <= 0) continue;
    std::unique_ptr<CBarSeries> series;
    int f = 0, l = 0;
    if (GetBarRange(*goods, c.m_nPeriod, c.m_nMultiplier, fromDate, toDate, series, f, l) == 0 || series == nullptr)
      continue;
    std::vector<std::uint32_t> buys, sells;
    c.CalcSignals(buys, sells, series.get(), f, l);
    std::vector<std::uint32_t> collected;
    for (std::uint32_t t : buys) {
      // Cuts the time of day off to match the day bars: 1012201030 / 10000 + 20000000 = 20101220.
      if (c.m_nPeriod == kPeriodMinute || c.m_nPeriod == kPeriodTick) t = t / 10000 + 20000000;
      if (!IsValidDate(t)) continue;
      if (!started || group.m_bAllMustHold == 0) {
        collected.push_back(t);
        continue;
      }
      // Under AND the earlier date is kept, not t, so one signal of a longer period can confirm
      // several days. The period test comes before the break because a date after t may still
      // share its period.
      for (std::uint32_t d : dates) {
        if (IsSamePeriod(d, t, c.m_nPeriod, c.m_nMultiplier, goods->market))
          collected.push_back(d);
        else if (d > t)
          break;
      }
    }
    // Several signals within one day give the same date, and set_union and the later search need
    // sorted input.
    std::sort(collected.begin(), collected.end());
    collected.erase(std::unique(collected.begin(), collected.end()), collected.end());
    if (group.m_bAllMustHold != 0) {
      dates = std::move(collected);
    } else {
      std::vector<std::uint32_t> merged;
      std::set_union(dates.begin(), dates.end(), collected.begin(), collected.end(), std::back_inserter(merged));
      dates = std::move(merged);
    }
    started = true;
  }
  // With no date left, result is not touched at all, so it gets no bar copy either.
  if (!dates.empty()) SimulateTrades(trades, result, goods, bars.data(), count, first, last, cc, stockIndex, dates, {});
}
