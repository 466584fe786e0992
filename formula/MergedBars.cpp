#include "formula/MergedBars.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "calc/BarRecords.h"

namespace {

constexpr int16_t kMinutes = 3;
constexpr int16_t kDays = 4;

// The trading day of a bar: yyyymmdd of a day bar, yymmdd of a minute bar.
uint32_t DayOf(const CKLineBar& bar, int16_t period) { return period == kMinutes ? bar.time / 10000 : bar.time; }

void Add(CKLineBar& into, const CKLineBar& bar, bool first) {
  if (first) {
    into = bar;
    return;
  }
  into.time = bar.time;
  into.trades += bar.trades;
  // Packed records: members are read by value, never bound to references.
  if (bar.high > into.high) into.high = bar.high;
  if (bar.low < into.low) into.low = bar.low;
  into.close = bar.close;
  into.amount += bar.amount;
  into.volume += bar.volume;
  into.volume2 += bar.volume2;
  into.openInterest = bar.openInterest;
  for (int k = 0; k < 2; ++k) into.classCounts[k] += bar.classCounts[k];
  for (int k = 0; k < 12; ++k) into.classValues[k] += bar.classValues[k];
}

}  // namespace

bool MergeBars(const CKLineBar* bars, int count, int16_t period, int16_t multiplier, int16_t toPeriod,
               int16_t toMultiplier, void*& out, int& outCount) {
  if (bars == nullptr || count <= 0 || multiplier <= 0 || toMultiplier <= 0) return false;
  if ((period != kMinutes && period != kDays) || (toPeriod != kMinutes && toPeriod != kDays)) return false;
  if (period == kDays && toPeriod == kMinutes) return false;
  if (period == toPeriod && toMultiplier % multiplier != 0) return false;

  // Bars per merged bar within a day (minutes), or days per merged bar.
  const int group = toPeriod == kMinutes ? toMultiplier / multiplier : (period == kDays ? toMultiplier / multiplier : toMultiplier);
  std::vector<CKLineBar> merged;
  int inGroup = 0;
  uint32_t day = 0;
  int daysInGroup = 0;
  for (int i = 0; i < count; ++i) {
    const CKLineBar& bar = bars[i];
    const uint32_t d = DayOf(bar, period);
    bool start;
    if (toPeriod == kMinutes) {
      start = merged.empty() || d != day || inGroup == group;
    } else if (period == kMinutes) {
      // Minutes into days: a new day opens a bar after toMultiplier days.
      const bool newDay = merged.empty() || d != day;
      if (newDay) ++daysInGroup;
      start = merged.empty() || (newDay && daysInGroup > group);
      if (start) daysInGroup = 1;
    } else {
      start = merged.empty() || inGroup == group;
    }
    if (start) {
      merged.emplace_back();
      inGroup = 0;
    }
    Add(merged.back(), bar, start);
    ++inGroup;
    day = d;
  }
  if (period == kMinutes && toPeriod == kDays)
    for (CKLineBar& bar : merged) bar.time = 20000000 + bar.time / 10000;
  void* p = std::malloc(merged.size() * sizeof(CKLineBar));
  if (p == nullptr) return false;
  std::memcpy(p, merged.data(), merged.size() * sizeof(CKLineBar));
  out = p;
  outCount = static_cast<int>(merged.size());
  return true;
}
