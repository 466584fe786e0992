/*
 * Keeps the bar and state arrays of a trading line and supplies the default routine that fills the
 * states. Callers allocate, fill the bars, run the installed routine and then MarkTurns, which
 * rewrites the states where the line turns; running the routine again overwrites those marks.
 */
#include "calc/chart/CalcVTC.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

std::atomic<TradingLineRoutine> g_routine{&CalcTradingLine};

}  // namespace

void CCalcVTC::Alloc(int32_t capacity) {
  const auto n = static_cast<std::size_t>(std::clamp(capacity, 0, kMaxChartBars));
  m_bars.assign(n, CVTCBar{});
  m_states.assign(n, 0);
  m_nFirst = m_nEnd = 0;
}

void CCalcVTC::Change() {
  std::fill(m_states.begin(), m_states.end(), 0);
  m_nFirst = m_nEnd = 0;
}

void CCalcVTC::MarkTurns(int32_t first, int32_t end) {
  end = std::min(end, GetCapacity());
  // Starts one past first because each step reads the state before it. A second pass changes
  // nothing: a 2 after a marked 1 stays 2.
  for (int32_t i = std::max(first, 0) + 1; i < end; ++i) {
    if (m_states[i] == 2 && m_states[i - 1] < 1) m_states[i] = 1;
    if (m_states[i] == -2 && m_states[i - 1] >= 0) m_states[i] = -1;
  }
}

void SetTradingLineRoutine(TradingLineRoutine routine) { g_routine.store(routine); }
TradingLineRoutine GetTradingLineRoutine() { return g_routine.load(); }

void CalcTradingLine(CCalcVTC& calc, int32_t start, int32_t end) {
  start = std::max(start, 0);
  end = std::min(end, calc.GetCapacity());
  if (start >= end) return;
  const CVTCBar* bars = calc.GetBars();
  int8_t* states = calc.GetStates();
  constexpr double kAlpha = 2.0 / 11, kWidth = 2.5;
  double atr = bars[start].high - bars[start].low;
  bool up = true;
  double stop = bars[start].close - kWidth * atr;
  for (int32_t i = start; i < end; ++i) {
    const CVTCBar& b = bars[i];
    if (i > start) {
      const double prev = bars[i - 1].close;
      const double range = std::max(b.high, prev) - std::min(b.low, prev);
      atr = kAlpha * range + (1 - kAlpha) * atr;
      if (up) {
        stop = std::max(stop, b.close - kWidth * atr);
        // With the stop at 95, a close of 94 and a range average of 3, the line turns down and the
        // stop jumps to 94 + 2.5 * 3 = 101.5.
        if (b.close < stop) {
          up = false;
          stop = b.close + kWidth * atr;
        }
      } else {
        stop = std::min(stop, b.close + kWidth * atr);
        if (b.close > stop) {
          up = true;
          stop = b.close - kWidth * atr;
        }
      }
    }
    states[i] = up ? 2 : -2;
  }
}
