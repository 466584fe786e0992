#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "calc/BarRecords.h"
#include "core/goods/TickSizeStat.h"

// The 100-byte bar of the day and minute-bar caches (25 words).
struct CBarRecord {
  std::uint32_t time = 0;  // yyyymmdd for day bars, yymmddHHMM for minute bars
  std::uint32_t open = 0, high = 0, low = 0, close = 0;
  std::uint32_t trades = 0;        // index futures: open interest
  std::uint32_t volume = 0;        // CompactNumber, lots
  std::uint32_t amount = 0;        // CompactNumber, amount units
  std::uint32_t innerVolume = 0;   // CompactNumber, lots
  std::uint32_t plainSum1 = 0;     // sum of the first four plain words of the size statistics
  std::uint32_t plainSum2 = 0;     // sum of their last four
  std::uint32_t classes[12] = {};  // CompactNumber: classes 1-3 of the four size groups
  std::uint32_t reserved[2] = {};
};
static_assert(sizeof(CBarRecord) == 100);

// Bar indexes of a date range (yyyymmdd; 0 = open end) in time-ordered bars of the period code
// (3 minute bars, timed yymmddHHMM: the range runs from 09:30 of its first day to 15:00 of its
// last; 4 day bars): 1 with first the first bar at or after from (the last bar for an open
// start) and last the last bar at or before to, or 0 with both 0 when the range misses the bars.
template <class Bar>
int GetBarRange(const Bar* bars, int count, int code, std::uint32_t from, std::uint32_t to, int& first, int& last) {
  first = last = 0;
  if ((code != 3 && code != 4) || bars == nullptr || count <= 0) return 0;
  if (code == 3) {
    if (from != 0) from = from % 1000000 * 10000 + 930;
    if (to != 0) to = to % 1000000 * 10000 + 1500;
  }
  if ((to != 0 && to < bars[0].time) || (from != 0 && bars[count - 1].time < from)) return 0;
  const Bar* end = bars + count;
  first = from == 0 ? count - 1
                    : static_cast<int>(std::lower_bound(bars, end, from, [](const Bar& b, std::uint32_t t) {
                                         return b.time < t;
                                       }) - bars);
  last = to == 0 ? count - 1
                 : static_cast<int>(std::upper_bound(bars, end, to, [](std::uint32_t t, const Bar& b) {
                                      return t < b.time;
                                    }) - bars) - 1;
  return 1;
}

// The 40-byte daily record of the history files.
#pragma pack(push, 1)
struct CDayRecord40 {
  std::uint32_t date;
  std::uint32_t open, high, low, close;
  std::int64_t amount;
  std::int64_t volume;
  std::uint32_t trades;
};
#pragma pack(pop)
static_assert(sizeof(CDayRecord40) == 40);

// A sorted array of 40-byte records by date (order 1 ascending, 0 descending).
class CDayBar40Array {
 public:
  explicit CDayBar40Array(int order = 1) : m_order(order) {}
  // The record's index, or −1 when its date is present.
  int InsertSorted(const CDayRecord40& record);
  const std::vector<CDayRecord40>& Items() const { return m_items; }

 private:
  int m_order;
  std::vector<CDayRecord40> m_items;
};

// The chart's bar, CKLineBar, is the engine's 180-byte K-line record.

// Prices are unsigned thousandths; every other field is zero.
void InitKLineBar(CKLineBar& bar, std::uint32_t time, std::uint32_t open, std::uint32_t high,
                  std::uint32_t low, std::uint32_t close, double amount, double volume, std::int32_t trades);

// Bars first .. last − 1 merged into bars of the coarser period (code, multiplier): a bar in the
// same period as the last merged bar joins it (latest time and close, the extremes, the sums),
// keeping the first bar's open, open interest and the two 16-bit values.
std::vector<CKLineBar> MergeKLineBars(const CKLineBar* bars, int first, int last, int code, int multiplier,
                                      unsigned market);

// Bars in time order, ascending (order 1) or descending (order 0).
class CKLineArray {
 public:
  explicit CKLineArray(int order = 1) : m_order(order) {}

  // Inserts in time order; its index, or -1 when a bar of that time is present (it stays).
  int InsertSorted(const CKLineBar& bar);
  // Index of the bar with the key's time, or −1.
  int Find(const CKLineBar& key) const;

  int GetOrder() const { return m_order; }
  std::vector<CKLineBar>& Bars() { return m_bars; }
  const std::vector<CKLineBar>& Bars() const { return m_bars; }

 private:
  // First index whose bar does not come before the time.
  std::size_t LowerBound(std::uint32_t time) const;

  int m_order;
  std::vector<CKLineBar> m_bars;
};
