#pragma once

#include <cstddef>
#include <vector>

#include "core/info/InfoItem.h"

// A list of information items kept sorted by CInfoItem's rules: ascending when the order flag is
// 1, descending (newest first, server entries by falling serverId) when it is 0. Equal items are
// held once. A bad index or count throws std::out_of_range.
class CInfoItemArray {
 public:
  explicit CInfoItemArray(int order = 0) : m_order(order) {}

  int GetOrder() const { return m_order; }
  void SetOrder(int order) { m_order = order; }

  // Index of the element the item is the same as, or -1.
  int Find(const CInfoItem& item) const;
  // Inserts a copy at its ordered place and returns the index; -1, inserting nothing, when an
  // equal item is met on the way.
  int InsertSorted(const CInfoItem& item);
  // Inserts many at once, as InsertSorted one after another would: each at its ordered place, an
  // item equal to one held or met before it left out. Sorting the batch once keeps a long list
  // read from a file from moving its elements for every insert.
  void InsertSorted(std::vector<CInfoItem> items);

  void InsertAt(std::size_t index, const CInfoItem& item, std::size_t count = 1);
  void RemoveAt(std::size_t index, std::size_t count = 1);
  CInfoItem& ElementAt(std::size_t index);
  const CInfoItem& ElementAt(std::size_t index) const;
  void Add(const CInfoItem& item) { m_items.push_back(item); }
  void RemoveAll() { m_items.clear(); }
  void Reserve(std::size_t n) { m_items.reserve(n); }

  std::size_t GetCount() const { return m_items.size(); }
  bool IsEmpty() const { return m_items.empty(); }
  const std::vector<CInfoItem>& Items() const { return m_items; }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

 private:
  // True when the item belongs before the element in this array's order.
  bool Before(const CInfoItem& item, const CInfoItem& element) const {
    return m_order == 1 ? CInfoItem::Less(item, element) : CInfoItem::Greater(item, element);
  }

  std::vector<CInfoItem> m_items;
  int m_order;
};
