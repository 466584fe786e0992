#include "formula/IndArray.h"

#include <stdexcept>

#include "core/util/SortedInsert.h"

int CQRIndArray::LowerBound(const CQRIndBase& ind) const {
  int lo = 0, hi = GetSize();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    const CQRIndBase& e = m_items[static_cast<std::size_t>(mid)];
    if (m_nOrder != 0 ? e < ind : e > ind) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

int CQRIndArray::Find(const CQRIndBase& ind) const {
  const int i = LowerBound(ind);
  return i < GetSize() && m_items[static_cast<std::size_t>(i)] == ind ? i : -1;
}

int CQRIndArray::InsertSorted(const CStockInd& ind) {
  return InsertSortedUnique(
      m_items, ind, m_nOrder, [](const CStockInd& a, const CStockInd& b) { return a < b; },
      [](const CStockInd& a, const CStockInd& b) { return a == b; });
}

const CStockInd& CQRIndArray::GetAt(int index) const {
  if (index < 0 || index >= GetSize()) throw std::out_of_range("formula index");
  return m_items[static_cast<std::size_t>(index)];
}

CStockInd& CQRIndArray::GetAt(int index) {
  if (index < 0 || index >= GetSize()) throw std::out_of_range("formula index");
  return m_items[static_cast<std::size_t>(index)];
}

void CQRIndArray::RemoveAt(int index, int count) {
  if (index < 0 || count <= 0 || index >= GetSize()) return;
  const int end = std::min(GetSize(), index + count);
  m_items.erase(m_items.begin() + index, m_items.begin() + end);
}

void CQRIndArray::SetSize(int count) { m_items.resize(static_cast<std::size_t>(std::max(0, count))); }
