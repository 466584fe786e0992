#pragma once

#include <cstdint>

class CTickSeries;

// The window of a list onto a day's records: first row (negative: follow the end), the rows that
// fit, the day's count and one past the last row shown.
struct CTickWindow {
  int firstRow = -1;
  int visibleRows = 0;
  int count = 0;
  int endIndex = 0;

  void UpdateEndIndex();
  // Where the series should start holding records: one row above the top, or, before the series
  // knows the day's total, the last visibleRows + 1 records from the end.
  int RequestStartIndex(bool hasData, int total) const;
  int RequestStartIndex(const CTickSeries& series) const;
  // True when the first row or the end index lies in [start, end].
  bool OnScreen(int heldStart, int heldEnd) const;
};
