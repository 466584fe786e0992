#include "calc/chart/CalcTWR.h"

#include <algorithm>
#include <cmath>

#include "calc/BarRecords.h"
#include "calc/Bars.h"
#include "calc/chart/CalcVTC.h"

void CCalcTWR::Alloc(const void* bars, int32_t capacity) {
  m_bars = bars;
  const auto n = static_cast<std::size_t>(std::clamp(capacity, 0, kMaxChartBars));
  m_dir.assign(n, 0);
  m_first.assign(n, 0);
  m_second.assign(n, 0);
  m_turn.assign(n, 0);
  m_nFirst = m_nEnd = 0;
}

void CCalcTWR::Change() {
  std::fill(m_dir.begin(), m_dir.end(), 0);
  std::fill(m_first.begin(), m_first.end(), 0);
  std::fill(m_second.begin(), m_second.end(), 0);
  std::fill(m_turn.begin(), m_turn.end(), 0);
}

// A rising tower goes on while the closes do not fall below the lowest of its last three blocks;
// a close below it turns the tower down at that low (and the other way round).
void CCalcTWR::CalcTWR(int32_t start, int32_t end) {
  const auto size = static_cast<int32_t>(m_dir.size());
  const int32_t lo = std::max(m_nFirst, 0), hi = std::min({m_nEnd, size});
  if (m_bars == nullptr || lo >= hi) return;
  start = std::max(start, lo);
  end = std::min(end, hi);
  auto close = [this](int32_t i) { return calc::BarValue(m_bars, i, 4, calc::BarField::kClose); };
  int trend = 0;
  // The tower is a chain over the whole range: rebuild it from its first bar.
  for (int32_t i = lo; i < end; ++i) {
    const double c = close(i);
    if (i == lo) {
      m_dir[i] = 1;
      m_first[i] = m_second[i] = m_turn[i] = c;
      continue;
    }
    const double p = close(i - 1);
    double floor = std::min(m_first[i - 1], m_second[i - 1]), ceiling = std::max(m_first[i - 1], m_second[i - 1]);
    for (int32_t k = i - 2; k >= std::max(lo, i - 3); --k) {
      floor = std::min({floor, m_first[k], m_second[k]});
      ceiling = std::max({ceiling, m_first[k], m_second[k]});
    }
    if (trend == 0) trend = c >= p ? 1 : -1;
    if (trend > 0 && c < floor) {  // turns down: up from the last close to the low, down to the close
      trend = -1;
      m_first[i] = p;
      m_turn[i] = floor;
      m_second[i] = c;
    } else if (trend < 0 && c > ceiling) {  // turns up: down from the last close to the high, up to the close
      trend = 1;
      m_first[i] = c;
      m_turn[i] = ceiling;
      m_second[i] = p;
    } else {
      m_first[i] = p;
      m_second[i] = c;
      m_turn[i] = p;
    }
    m_dir[i] = static_cast<int8_t>(trend);
  }
}
