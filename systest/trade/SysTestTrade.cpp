/*
 * Keeps trades in order of buy time and stock index, and answers high and low questions from a
 * reduced bar copy. Assign does not set the tested range; the caller stores first and last itself,
 * and GetHighLow refuses bars outside them.
 */
#include "systest/trade/SysTestTrade.h"

#include <algorithm>

#include "core/util/SortedInsert.h"

bool CSysTestTradeArray::CompareTradeLess(const CSysTestTrade& a, const CSysTestTrade& b) {
  if (a.buyTime != b.buyTime) return a.buyTime < b.buyTime;
  return a.stockIndex < b.stockIndex;
}

int CSysTestTradeArray::InsertSorted(const CSysTestTrade& trade) {
  return InsertSortedUnique(items, trade, m_order, CompareTradeLess, CompareTradeEqual);
}

void CBarCopy::Assign(const CKLineBar* bars, int n) {
  m_bars.clear();
  if (bars == nullptr || n <= 0) return;
  m_bars.resize(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < m_bars.size(); ++i) m_bars[i] = {bars[i].high, bars[i].low};
}

bool CBarCopy::GetHighLow(int from, int to, double& high, double& low) const {
  if (m_bars.empty() || from < first || from > last || to < first || to > last || from >= to) return false;
  if (to >= Count()) return false;
  // The from bar is left out: 3 to 6 reads bars 4, 5 and 6. As from is below to, this first bar
  // exists.
  double h = m_bars[static_cast<std::size_t>(from + 1)].high;
  double l = m_bars[static_cast<std::size_t>(from + 1)].low;
  for (int i = from + 2; i <= to; ++i) {
    h = std::max(h, m_bars[static_cast<std::size_t>(i)].high);
    l = std::min(l, m_bars[static_cast<std::size_t>(i)].low);
  }
  high = h;
  low = l;
  return true;
}
