/*
 * Keeps bars sorted by time and merges them into coarser periods. Both array classes hold one item
 * per time, ascending or descending by m_order, and their binary searches depend on that order.
 * Bars() hands out the vector itself, so a caller that changes it must keep the order or Find and
 * InsertSorted go astray. MergeKLineBars works on a plain range and compares neighbours only, so
 * bars of one period must be adjacent.
 */
#include "core/goods/BarRecords.h"

#include <algorithm>

#include "core/util/Period.h"
#include "core/util/SortedInsert.h"

int CDayBar40Array::InsertSorted(const CDayRecord40& record) {
  // The comparison turns with m_order, so one search serves both directions.
  auto before = [this](const CDayRecord40& a, std::uint32_t date) { return m_order ? a.date < date : a.date > date; };
  auto it = std::lower_bound(m_items.begin(), m_items.end(), record.date, before);
  if (it != m_items.end() && it->date == record.date) return -1;
  // Taken before the insert, which may move the storage and invalidate the iterator.
  auto at = it - m_items.begin();
  m_items.insert(it, record);
  return static_cast<int>(at);
}

void InitKLineBar(CKLineBar& bar, std::uint32_t time, std::uint32_t open, std::uint32_t high,
                  std::uint32_t low, std::uint32_t close, double amount, double volume, std::int32_t trades) {
  // Clears what a reused bar still holds in fields not set below.
  bar = CKLineBar{};
  bar.time = time;
  bar.trades = trades;
  bar.open = open * 0.001;
  bar.high = high * 0.001;
  bar.low = low * 0.001;
  bar.close = close * 0.001;
  bar.amount = amount;
  bar.volume = volume;
}

std::size_t CKLineArray::LowerBound(std::uint32_t time) const {
  auto before = [this](const CKLineBar& a, std::uint32_t t) { return m_order ? a.time < t : a.time > t; };
  return static_cast<std::size_t>(std::lower_bound(m_bars.begin(), m_bars.end(), time, before) - m_bars.begin());
}

int CKLineArray::InsertSorted(const CKLineBar& bar) {
  return InsertSortedUnique(
      m_bars, bar, m_order, [](const CKLineBar& a, const CKLineBar& b) { return a.time < b.time; },
      [](const CKLineBar& a, const CKLineBar& b) { return a.time == b.time; });
}

int CKLineArray::Find(const CKLineBar& key) const {
  std::size_t i = LowerBound(key.time);
  return i < m_bars.size() && m_bars[i].time == key.time ? static_cast<int>(i) : -1;
}

std::vector<CKLineBar> MergeKLineBars(const CKLineBar* bars, int first, int last, int code, int multiplier,
                                      unsigned market) {
  std::vector<CKLineBar> merged;
  // The range is half-open; an empty or invalid one gives an empty result.
  if (bars == nullptr || first < 0 || last <= first) return merged;
  merged.reserve(static_cast<std::size_t>(last - first));
  merged.push_back(bars[first]);
  for (int i = first + 1; i < last; ++i) {
    const CKLineBar& bar = bars[i];
    CKLineBar& m = merged.back();
    // m.time has moved on to the last bar joined, so the test is against the previous bar, not the
    // first of the period.
    if (!IsSamePeriod(m.time, bar.time, code, multiplier, market)) {
      merged.push_back(bar);
      continue;
    }
    m.time = bar.time;
    m.close = bar.close;
    // Packed fields are taken by value: std::max would bind references to them.
    const double high = bar.high, low = bar.low;
    if (high > m.high) m.high = high;
    if (low < m.low) m.low = low;
    m.trades += bar.trades;
    m.amount += bar.amount;
    m.volume += bar.volume;
    for (int k = 0; k < 2; ++k) m.classCounts[k] += bar.classCounts[k];
    for (int k = 0; k < 12; ++k) m.classValues[k] += bar.classValues[k];
    m.volume2 += bar.volume2;
  }
  return merged;
}
