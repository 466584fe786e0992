#pragma once

#include <cstdint>
#include <vector>

#include "core/util/SortedInsert.h"

// A point of a drawn trend: the bar index from 0 and the value in the drawing range.
struct CTrendPoint {
  std::uint32_t x = 0;
  double y = 0;
};

// A drawn trend's points sorted by bar index (order 1 ascending, 0 descending).
class CTrendPointArray {
 public:
  explicit CTrendPointArray(int order = 1) : m_nOrder(order) {}

  // The index where the point went, or -1 when a point of that bar index is present.
  int SortedInsert(const CTrendPoint& point) {
    return InsertSortedUnique(
        m_points, point, m_nOrder, [](const CTrendPoint& a, const CTrendPoint& b) { return a.x < b.x; },
        [](const CTrendPoint& a, const CTrendPoint& b) { return a.x == b.x; });
  }
  // Appends without ordering (points read from a file keep the file's order).
  void Add(const CTrendPoint& point) { m_points.push_back(point); }
  void RemoveAt(int i) { m_points.erase(m_points.begin() + i); }
  void RemoveAll() { m_points.clear(); }
  int GetSize() const { return static_cast<int>(m_points.size()); }
  const CTrendPoint& operator[](int i) const { return m_points[static_cast<std::size_t>(i)]; }
  CTrendPoint& operator[](int i) { return m_points[static_cast<std::size_t>(i)]; }

  int m_nOrder;

 private:
  std::vector<CTrendPoint> m_points;
};
