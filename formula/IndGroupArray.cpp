#include "formula/IndGroupArray.h"

#include "core/util/SortedInsert.h"

int CIndGroupArray::Find(const CQRIndGroup& group) const {
  int lo = 0, hi = static_cast<int>(size()) - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const CQRIndGroup& at = (*this)[static_cast<std::size_t>(mid)];
    if (at == group) return mid;
    if (m_nOrder != 0 ? at < group : group < at)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}

int CIndGroupArray::InsertSorted(const CQRIndGroup& group) {
  return InsertSortedUnique(
      static_cast<std::vector<CQRIndGroup>&>(*this), group, m_nOrder,
      [](const CQRIndGroup& a, const CQRIndGroup& b) { return a < b; },
      [](const CQRIndGroup& a, const CQRIndGroup& b) { return a == b; });
}
