#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The trading line ("Veltrace") of a K-line chart: the chart copies its bars in, an installable
// routine computes one signed state byte per bar (positive up), which the drawing reads.
#pragma pack(push, 1)
struct CVTCBar {
  uint32_t time = 0;
  uint32_t word = 0;  // trades of stocks
  double open = 0, high = 0, low = 0, close = 0;
  double amount = 0, volume = 0;
};
#pragma pack(pop)
static_assert(sizeof(CVTCBar) == 56);
static_assert(offsetof(CVTCBar, open) == 8 && offsetof(CVTCBar, close) == 32);
static_assert(offsetof(CVTCBar, amount) == 40 && offsetof(CVTCBar, volume) == 48);

class CCalcVTC {
 public:
  // Room for capacity bars (a negative capacity holds none); the states start at 0.
  void Alloc(int32_t capacity);
  // A new stock or period: the states and the range are cleared.
  void Change();
  // The drawing's marks: a state of 2 after one below 1 becomes 1 (a buy), a state of -2 after
  // one of 0 or more becomes -1 (a sell), for bars (first, end).
  void MarkTurns(int32_t first, int32_t end);

  CVTCBar* GetBars() { return m_bars.data(); }
  int8_t* GetStates() { return m_states.data(); }
  int32_t GetCapacity() const { return static_cast<int32_t>(m_bars.size()); }

  int32_t m_nPeriod = 0;      // the engine's period code of the chart
  int32_t m_nFirst = 0;       // bars [m_nFirst, m_nEnd) hold data
  int32_t m_nEnd = 0;
  uint32_t m_nStockId = 0;
  double m_dLimitRatio = 0.1;  // the stock's price limit

 private:
  std::vector<CVTCBar> m_bars;
  std::vector<int8_t> m_states;
};

constexpr int32_t kMaxChartBars = 1 << 24;

// The process-wide trading-line routine: (calculator, start, end) computes the states of bars
// [start, end). CalcTradingLine is installed unless another routine is.
using TradingLineRoutine = void (*)(CCalcVTC& calc, int32_t start, int32_t end);
void SetTradingLineRoutine(TradingLineRoutine routine);
TradingLineRoutine GetTradingLineRoutine();

// Our routine: a trailing stop at 2.5 average true ranges (10 bars) under the closes of a rising
// line and over those of a falling one; every bar gets 2 (up) or -2 (down).
void CalcTradingLine(CCalcVTC& calc, int32_t start, int32_t end);
