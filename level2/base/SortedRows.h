#pragma once

#include <algorithm>
#include <vector>

// Rows in descending order of a key, each key once: what inserting them one by one by binary
// search gives (the first row of a key stays), in n log n.
template <typename Row, typename Key>
void SortDescendingUnique(std::vector<Row>& rows, Key key) {
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return key(a) > key(b); });
  rows.erase(std::unique(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return key(a) == key(b); }),
             rows.end());
}
