#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/BarRecords.h"

// Bars in ascending time order, one per time.
class CBarArray {
 public:
  // Inserts in time order: its index, or −1 when the time is held.
  int InsertSorted(const CBarRecord& bar);
  // Replaces the bar of the same time or inserts it.
  void Upsert(const CBarRecord& bar);
  // Index of the bar of the time, or −1.
  int Find(std::uint32_t time) const;
  // Drops the bars from the first at or after the time on.
  void EraseFrom(std::uint32_t time);

  std::vector<CBarRecord>& Bars() { return m_bars; }
  const std::vector<CBarRecord>& Bars() const { return m_bars; }
  std::size_t size() const { return m_bars.size(); }
  bool empty() const { return m_bars.empty(); }
  void clear() { m_bars.clear(); }

 private:
  std::size_t LowerBound(std::uint32_t time) const;

  std::vector<CBarRecord> m_bars;
};
