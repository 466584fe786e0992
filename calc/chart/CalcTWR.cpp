#include "calc/chart/CalcTWR.h"

#include <algorithm>
#include <cmath>

#include "calc/BarRecords.h"
#include "calc/Bars.h"
#include "calc/chart/CalcVTC.h"

void CCalcTWR::Alloc(const void* bars, int32_t capacity) {
  bars_ = bars;
  const auto n = static_cast<std::size_t>(std::clamp(capacity, 0, kMaxChartBars));
  dir_.assign(n, 0);
  first_.assign(n, 0);
  second_.assign(n, 0);
  turn_.assign(n, 0);
  m_nFirst = m_nEnd = 0;
}

void CCalcTWR::Change() {
  std::fill(dir_.begin(), dir_.end(), 0);
  std::fill(first_.begin(), first_.end(), 0);
  std::fill(second_.begin(), second_.end(), 0);
  std::fill(turn_.begin(), turn_.end(), 0);
}

// A rising tower goes on while the closes do not fall below the lowest of its last three blocks;
// a close below it turns the tower down at that low (and the other way round).
void CCalcTWR::CalcTWR(int32_t start, int32_t end) {
  const auto size = static_cast<int32_t>(dir_.size());
  const int32_t lo = std::max(m_nFirst, 0), hi = std::min({m_nEnd, size});
  if (bars_ == nullptr || lo >= hi) return;
  start = std::max(start, lo);
  end = std::min(end, hi);
  auto close = [this](int32_t i) { return calc::BarValue(bars_, i, 4, calc::BarField::kClose); };
  int trend = 0;
  // The tower is a chain over the whole range: rebuild it from its first bar.
  for (int32_t i = lo; i < end; ++i) {
    const double c = close(i);
    if (i == lo) {
      dir_[i] = 1;
      first_[i] = second_[i] = turn_[i] = c;
      continue;
    }
    const double p = close(i - 1);
    double floor = std::min(first_[i - 1], second_[i - 1]), ceiling = std::max(first_[i - 1], second_[i - 1]);
    for (int32_t k = i - 2; k >= std::max(lo, i - 3); --k) {
      floor = std::min({floor, first_[k], second_[k]});
      ceiling = std::max({ceiling, first_[k], second_[k]});
    }
    if (trend == 0) trend = c >= p ? 1 : -1;
    if (trend > 0 && c < floor) {  // turns down: up from the last close to the low, down to the close
      trend = -1;
      first_[i] = p;
      turn_[i] = floor;
      second_[i] = c;
    } else if (trend < 0 && c > ceiling) {  // turns up: down from the last close to the high, up to the close
      trend = 1;
      first_[i] = c;
      turn_[i] = ceiling;
      second_[i] = p;
    } else {
      first_[i] = p;
      second_[i] = c;
      turn_[i] = p;
    }
    dir_[i] = static_cast<int8_t>(trend);
  }
}
