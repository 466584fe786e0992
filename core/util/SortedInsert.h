#pragma once

#include <vector>

// Binary-search insertion into a vector kept in order: order 1 ascending, 0 descending (by
// less). An element equal to one present is not inserted and never replaces it: the result is
// -1; otherwise the index where it went. Another order flag inserts nothing (-1).
template <typename T, typename Less, typename Equal>
int InsertSortedUnique(std::vector<T>& items, const T& element, int order, Less less, Equal equal) {
  if (items.empty()) {
    items.push_back(element);
    return 0;
  }
  const auto before = [&](const T& a, const T& b) { return order == 1 ? less(a, b) : order == 0 && less(b, a); };
  int lo = 0, hi = static_cast<int>(items.size()) - 1;
  const auto insertAt = [&](int i) {
    items.insert(items.begin() + i, element);
    return i;
  };
  while (lo <= hi) {
    const T& low = items[static_cast<std::size_t>(lo)];
    if (equal(element, low)) return -1;
    if (before(element, low)) return insertAt(lo);
    const T& high = items[static_cast<std::size_t>(hi)];
    if (equal(element, high)) return -1;
    if (before(high, element)) return insertAt(hi + 1);
    const int mid = (lo + hi) / 2;
    const T& middle = items[static_cast<std::size_t>(mid)];
    if (equal(element, middle)) return -1;
    if (before(middle, element))
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}
