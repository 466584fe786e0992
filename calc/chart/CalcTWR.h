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
  bool HasArrays() const { return !m_dir.empty(); }

  int32_t m_nKind = 4;
  int32_t m_nSubPeriod = 1;
  int32_t m_nFirst = 0;
  int32_t m_nEnd = 0;

  const int8_t* Directions() const { return m_dir.data(); }
  const double* FirstPrices() const { return m_first.data(); }
  const double* SecondPrices() const { return m_second.data(); }
  const double* TurnPrices() const { return m_turn.data(); }

 private:
  const void* m_bars = nullptr;
  std::vector<int8_t> m_dir;
  std::vector<double> m_first, m_second, m_turn;
};
