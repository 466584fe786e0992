#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/OrderQueue.h"
#include "core/goods/TickRecords.h"
#include "platform/base/Color.h"

// One order of a queue as the queue panels show it, with its change mark: 0 unchanged, 1 filled
// (left the queue), 2 partly filled, 3 marked by the server, 4 of a level that just appeared.
struct OrderCell {
  std::uint32_t volume = 0;
  std::uint8_t mark = 0;
};

// The day's trading at one price (the price-level series' record).
using CPriceLevel = CPriceLevelRecord;

// Binary search over records sorted by an unsigned 32-bit key; ascending when `ascending`, else
// descending. The index of the record with the key, or -1.
template <typename T, typename KeyOf>
int SortedFind(const std::vector<T>& items, std::uint32_t key, bool ascending, KeyOf keyOf) {
  int lo = 0;
  int hi = static_cast<int>(items.size()) - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const std::uint32_t k = keyOf(items[static_cast<std::size_t>(mid)]);
    if (k == key) return mid;
    if (ascending ? key < k : key > k) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return -1;
}

// Inserts the record at its place; -1 (nothing inserted) when its key is present, else its index.
template <typename T, typename KeyOf>
int SortedInsert(std::vector<T>& items, T item, bool ascending, KeyOf keyOf) {
  const std::uint32_t key = keyOf(item);
  auto before = [&](std::uint32_t k) { return ascending ? key < k : key > k; };
  int lo = 0;
  int hi = static_cast<int>(items.size());
  if (hi > 0 && !before(keyOf(items.back()))) {
    lo = hi;  // after the last (or equal to it)
  } else {
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (before(keyOf(items[static_cast<std::size_t>(mid)]))) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
  }
  if (lo > 0 && keyOf(items[static_cast<std::size_t>(lo - 1)]) == key) return -1;
  items.insert(items.begin() + lo, std::move(item));
  return lo;
}

// The queues of one side of a book: order flag 1 keeps the highest price first (the buy side).
struct COrderQueueArray {
  static int Find(const std::vector<COrderQueue>& queues, bool highestFirst, std::uint32_t price) {
    return SortedFind(queues, price, !highestFirst, [](const COrderQueue& q) { return q.price; });
  }
};

// Price levels: order flag 1 ascending, 0 descending (the series' and the panels' copies).
struct CSortedCellArray {
  static int Find(const std::vector<CPriceLevel>& levels, bool ascending, std::uint32_t price) {
    return SortedFind(levels, price, ascending, [](const CPriceLevel& l) { return l.price; });
  }
};

// Each channel times num / den (truncated); the top byte cleared.
COLORREF ScaleColor(COLORREF color, int num, int den);
