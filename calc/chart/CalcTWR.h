#pragma once

#include <cstdint>
#include <vector>

// The tower line (宝塔线) of a K-line chart over the chart's 180-byte bars: per bar a direction
// byte (positive up) and three prices: the first and second ends of the block and the turning
// price (equal to one of them when the bar does not turn). A turning bar is drawn in the up
// colour from the first price to the turning price and in the down colour on to the second.
class CCalcTWR {
 public:
  // The chart's bar buffer and its capacity; the tower arrays are sized to it.
  void Alloc(const void* bars, int32_t capacity);
  // A new stock, period or range: the arrays are cleared.
  void Change();
  // Computes bars [start, end) within [m_nFirst, m_nEnd) from their closes.
  void CalcTWR(int32_t start, int32_t end);
  bool HasArrays() const { return !dir_.empty(); }

  int32_t m_nKind = 4;
  int32_t m_nSubPeriod = 1;
  int32_t m_nFirst = 0;
  int32_t m_nEnd = 0;

  const int8_t* Directions() const { return dir_.data(); }
  const double* FirstPrices() const { return first_.data(); }
  const double* SecondPrices() const { return second_.data(); }
  const double* TurnPrices() const { return turn_.data(); }

 private:
  const void* bars_ = nullptr;
  std::vector<int8_t> dir_;
  std::vector<double> first_, second_, turn_;
};
