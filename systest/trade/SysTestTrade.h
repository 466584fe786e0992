#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/BarRecords.h"

// One simulated trade of a stock: bought at the close of its buy bar, closed on its sell bar for
// an exit reason, with the look-ahead flags of the signal.
struct CSysTestTrade {
  // Exit reasons.
  enum : std::uint8_t {
    kSellSignal = 1,
    kHeld = 2,
    kTakeProfit = 3,
    kStopLoss = 4,
    kFallBack = 5,
    kSideways = 6,
    kLastBar = 7,
  };

  std::int32_t stockIndex = 0;  // position in the test's stock list
  std::uint32_t stockId = 0;
  std::string name;
  std::uint32_t buyTime = 0;
  double buyPrice = 0;
  std::int32_t buyBar = -1;
  std::uint32_t sellTime = 0;
  double sellPrice = 0;
  std::int32_t sellBar = -1;
  std::uint8_t reason = kSellSignal;
  std::uint8_t targetReached = 0;
  std::uint8_t success[4] = {};  // horizons: hold bars, 5, 10, 20
  double highestHigh = 0;
  std::int32_t highestHighBar = -1;
};

// Trades ordered by buy time, then stock index (order 1 ascending, 0 descending); a trade equal
// to one present on both keys is not inserted.
class CSysTestTradeArray {
 public:
  explicit CSysTestTradeArray(int order = 1) : m_order(order) {}
  // The position it went to, or -1.
  int InsertSorted(const CSysTestTrade& trade);
  static bool CompareTradeLess(const CSysTestTrade& a, const CSysTestTrade& b);
  static bool CompareTradeGreater(const CSysTestTrade& a, const CSysTestTrade& b) { return CompareTradeLess(b, a); }
  static bool CompareTradeEqual(const CSysTestTrade& a, const CSysTestTrade& b) {
    return a.buyTime == b.buyTime && a.stockIndex == b.stockIndex;
  }

  std::vector<CSysTestTrade> items;

 private:
  int m_order;
};

// The copy of a stock's bars kept with its result, with its first and last tested bar. Only the
// highs and lows are read once the series is gone, so only they are kept: a whole-market test
// holds every stock's copy at once.
class CBarCopy {
 public:
  void Free() { m_bars.clear(); }
  void Assign(const CKLineBar* bars, int n);
  // The highest high and lowest low of bars from + 1 .. to; false (outputs untouched) without
  // bars, with from or to outside the tested bars, or from not below to.
  bool GetHighLow(int from, int to, double& high, double& low) const;
  int Count() const { return static_cast<int>(m_bars.size()); }

  int first = 0;
  int last = 0;

 private:
  struct HighLow {
    double high = 0, low = 0;
  };
  std::vector<HighLow> m_bars;
};
