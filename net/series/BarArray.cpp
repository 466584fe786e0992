/*
 * Keeps bars strictly ascending by time, with LowerBound finding the place for every lookup,
 * insertion and cut. Callers that change the vector through Bars() must keep that order
 * themselves.
 */
#include "net/series/BarArray.h"

#include <algorithm>

std::size_t CBarArray::LowerBound(std::uint32_t time) const {
  return static_cast<std::size_t>(
      std::lower_bound(m_bars.begin(), m_bars.end(), time, [](const CBarRecord& b, std::uint32_t t) { return b.time < t; }) -
      m_bars.begin());
}

int CBarArray::InsertSorted(const CBarRecord& bar) {
  // Bars mostly arrive in order: the end is tried first.
  std::size_t i = !m_bars.empty() && m_bars.back().time < bar.time ? m_bars.size() : LowerBound(bar.time);
  // A held time is refused, not overwritten; Upsert is the call that replaces.
  if (i < m_bars.size() && m_bars[i].time == bar.time) return -1;
  m_bars.insert(m_bars.begin() + static_cast<std::ptrdiff_t>(i), bar);
  return static_cast<int>(i);
}

void CBarArray::Upsert(const CBarRecord& bar) {
  const int i = Find(bar.time);
  if (i >= 0) {
    m_bars[static_cast<std::size_t>(i)] = bar;
  } else {
    InsertSorted(bar);
  }
}

int CBarArray::Find(std::uint32_t time) const {
  const std::size_t i = LowerBound(time);
  return i < m_bars.size() && m_bars[i].time == time ? static_cast<int>(i) : -1;
}

void CBarArray::EraseFrom(std::uint32_t time) {
  // With times 10, 20 and 30, a cut at 15 or 20 leaves just 10; a cut at 31 removes nothing.
  m_bars.erase(m_bars.begin() + static_cast<std::ptrdiff_t>(LowerBound(time)), m_bars.end());
}
