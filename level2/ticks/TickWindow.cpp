/*
 * Works out which rows of a day's list are visible and where its series should begin holding
 * records.
 */
#include "level2/ticks/TickWindow.h"

#include <algorithm>

#include "net/series/TickSeries.h"

void CTickWindow::UpdateEndIndex() {
  if (firstRow < 0) {
    // With 100 records and 30 rows this gives 70 to 100.
    firstRow = count - visibleRows;
    endIndex = count;
    if (firstRow < 0) {
      firstRow = 0;
      endIndex = std::min(visibleRows, count);
    }
  } else {
    endIndex = std::min(firstRow + visibleRows, count);
  }
}

int CTickWindow::RequestStartIndex(bool hasData, int total) const {
  if (hasData && total > 0) return std::max(firstRow - 1, 0);
  // A negative start counts from the end: 30 rows give -31.
  return -(visibleRows + 1);
}

int CTickWindow::RequestStartIndex(const CTickSeries& series) const {
  return RequestStartIndex(series.fullSeen != 0, series.store.total);
}

bool CTickWindow::OnScreen(int heldStart, int heldEnd) const {
  return (firstRow >= heldStart && firstRow <= heldEnd) || (endIndex >= heldStart && endIndex <= heldEnd);
}
