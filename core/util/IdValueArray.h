/*
 * Keeps hit records in a sorted vector without duplicates: insertion places each record by the
 * array's order, and the binary search relies on that same order to find it again.
 */
#pragma once

#include <vector>

#include "core/util/SmallRecords.h"
#include "core/util/SortedInsert.h"

// Hits sorted by stock id, then first time (order 1 ascending, 0 descending); a record equal in
// both to one present is not inserted.
class CIdValueArray {
 public:
  explicit CIdValueArray(int order = 1) : m_nOrder(order) {}

  int InsertSorted(const CIdValueRecord& record) {
    return InsertSortedUnique(m_items, record, m_nOrder, CompareIdValueLess, CompareIdValueEqual);
  }
  // Returns the index, or -1 when absent; an empty array starts with hi = -1 and skips the loop.
  int Find(const CIdValueRecord& record) const {
    int lo = 0, hi = GetSize() - 1;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      const CIdValueRecord& m = m_items[static_cast<std::size_t>(mid)];
      if (CompareIdValueEqual(record, m)) return mid;
      // Descending order swaps the operands, so the test still asks whether m comes before the
      // record.
      if (m_nOrder == 1 ? CompareIdValueLess(m, record) : CompareIdValueLess(record, m))
        lo = mid + 1;
      else
        hi = mid - 1;
    }
    return -1;
  }
  bool Contains(const CIdValueRecord& record) const { return Find(record) >= 0; }
  void RemoveAt(int i) { m_items.erase(m_items.begin() + i); }
  void RemoveAll() { m_items.clear(); }
  int GetSize() const { return static_cast<int>(m_items.size()); }
  const CIdValueRecord& operator[](int i) const { return m_items[static_cast<std::size_t>(i)]; }
  const std::vector<CIdValueRecord>& Items() const { return m_items; }

  // Read at each insertion and search, so it must not change while records are held.
  int m_nOrder;

 private:
  std::vector<CIdValueRecord> m_items;
};
