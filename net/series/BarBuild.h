#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/BarRecords.h"
#include "core/goods/Dividends.h"

// Building the display bars of a bar series from its base bars: the conversion to the chart's
// bar, the ex-rights adjustment and the aggregation into longer periods.

// A base bar as the chart's bar; prices divided by the price divisor (10 for index futures,
// else 1000), packed values unpacked; index futures carry the open interest in place of trades.
CKLineBar ToKLineBar(const CBarRecord& bar, bool futures, int priceDivisor);

// Adjusts time-ordered bars for the ex-rights records (in date order): mode 1 backward (bars
// from a record's date on are scaled), any other non-zero mode forward (bars before it). Prices
// become value × A + B, volumes are divided by A, amounts stay. Minute bars are dated by their
// day. a and b are left as the factors of the last bar adjusted.
void AdjustBars(std::vector<CKLineBar>& bars, bool minuteTimes, int mode, const std::vector<FhspRecord>& records,
                double& a, double& b);

// The period a series shows: kind 3 minutes or 4 day-based, its multiplier (−1 the user's N),
// and the user's N minutes and N days.
struct BarPeriod {
  int kind = 4;
  int period = 1;
  unsigned market = 1;
  bool futures = false;
  int multiMin = 1;
  int multiDay = 1;
};

// The aggregation step: each bar either updates the newest display bar (the same base bar
// again, by difference), joins it (the same period) or starts a new one.
class CBarAggregator {
 public:
  // base: the base bars, for the positions the N-day grouping counts by (may be null otherwise).
  CBarAggregator(const BarPeriod& period, const std::vector<CBarRecord>* base) : m_period(period), m_base(base) {}

  void Reset() { m_last = CKLineBar{}; }
  void Add(const CKLineBar& k, std::vector<CKLineBar>& display);
  const CKLineBar& LastInput() const { return m_last; }
  // Whether every base bar (each of its own time) is a display bar of its own: one-day and
  // one-minute periods.
  bool KeepsEachBar() const { return m_period.period == 1 && (m_period.kind == 3 || m_period.kind == 4); }
  // What Add leaves behind when the bars were placed without it.
  void SetLastInput(const CKLineBar& k) { m_last = k; }

 private:
  bool SamePeriod(const CKLineBar& r, const CKLineBar& k) const;

  BarPeriod m_period;
  const std::vector<CBarRecord>* m_base;
  CKLineBar m_last;
};

// All display bars from the base bars: converted, adjusted by the mode, aggregated.
void BuildDisplayBars(const std::vector<CBarRecord>& base, const BarPeriod& period, int mode,
                      const std::vector<FhspRecord>& records, int priceDivisor, CBarAggregator& aggregator,
                      std::vector<CKLineBar>& display, double& a, double& b);
