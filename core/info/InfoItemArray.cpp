#include "core/info/InfoItemArray.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

int CInfoItemArray::Find(const CInfoItem& item) const {
  int lo = 0;
  int hi = static_cast<int>(m_items.size()) - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (CInfoItem::IsSame(item, m_items[mid])) return mid;
    if (Before(item, m_items[mid]))
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return -1;
}

int CInfoItemArray::InsertSorted(const CInfoItem& item) {
  if (m_items.empty()) {
    m_items.push_back(item);
    return 0;
  }
  int lo = 0;
  int hi = static_cast<int>(m_items.size()) - 1;
  // The ends first: lists mostly grow at one of them.
  while (hi >= lo) {
    if (CInfoItem::IsSame(item, m_items[lo])) return -1;
    if (Before(item, m_items[lo])) {
      m_items.insert(m_items.begin() + lo, item);
      return lo;
    }
    if (CInfoItem::IsSame(item, m_items[hi])) return -1;
    if (!Before(item, m_items[hi])) {
      m_items.insert(m_items.begin() + hi + 1, item);
      return hi + 1;
    }
    const int mid = (lo + hi) / 2;
    if (CInfoItem::IsSame(item, m_items[mid])) return -1;
    if (Before(item, m_items[mid]))
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return -1;
}

void CInfoItemArray::InsertSorted(std::vector<CInfoItem> items) {
  if (!m_items.empty()) {
    for (const CInfoItem& item : items) InsertSorted(item);
    return;
  }
  const auto before = [this](const CInfoItem& a, const CInfoItem& b) { return Before(a, b); };
  std::stable_sort(items.begin(), items.end(), before);
  // Stable, so of equal items the first met stays.
  items.erase(std::unique(items.begin(), items.end(), CInfoItem::IsSame), items.end());
  m_items = std::move(items);
}

void CInfoItemArray::InsertAt(std::size_t index, const CInfoItem& item, std::size_t count) {
  if (index > m_items.size()) throw std::out_of_range("CInfoItemArray::InsertAt");
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), count, item);
}

void CInfoItemArray::RemoveAt(std::size_t index, std::size_t count) {
  if (index > m_items.size() || count > m_items.size() - index) throw std::out_of_range("CInfoItemArray::RemoveAt");
  const auto first = m_items.begin() + static_cast<std::ptrdiff_t>(index);
  m_items.erase(first, first + static_cast<std::ptrdiff_t>(count));
}

CInfoItem& CInfoItemArray::ElementAt(std::size_t index) { return m_items.at(index); }
const CInfoItem& CInfoItemArray::ElementAt(std::size_t index) const { return m_items.at(index); }
