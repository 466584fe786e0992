#pragma once

#include <cstdint>
#include <vector>

#include "level2/records/QueueRecords.h"

class CGoods;

// One queue as the order-queue panel shows it: the book's queue, the cells of its order lines
// and the cells of its filled line.
struct COrderQueueRow {
  COrderQueue queue;
  std::vector<OrderCell> cells;
  std::vector<OrderCell> filled;

  // Takes the source queue in; true when a cell carries a mark. Mark modes: 1 changes, 2 changes
  // with the filled line, any other value plain.
  bool Update(const COrderQueue& source, int mode, bool live);
  void BuildFilledCells(int mode, bool live);
  // The cells become the plain volumes; the filled line loses its live reduction.
  void ClearMarks(int mode);

 private:
  void AppendUntransmitted();
};

// The rows of a side by price: order flag 1 ascending (the sell side), 0 descending (the buy side).
struct COrderQueueRowArray {
  static int Find(const std::vector<COrderQueueRow>& rows, bool ascending, std::uint32_t price) {
    return SortedFind(rows, price, ascending, [](const COrderQueueRow& r) { return r.queue.price; });
  }
  static int InsertSorted(std::vector<COrderQueueRow>& rows, bool ascending, COrderQueueRow row) {
    return SortedInsert(rows, std::move(row), ascending, [](const COrderQueueRow& r) { return r.queue.price; });
  }
};

// A display line of a side: the level and what it shows (-1 the header, -2 the filled line, n >= 0
// the order line whose first cell is cell n).
struct QueueLine {
  std::int16_t level = 0;
  std::int16_t offset = -1;
};

// One side of the order-queue panel: the ten ladder levels of the side, the queues shown and the
// display lines.
class COrderQueueSide {
 public:
  explicit COrderQueueSide(int side) : m_side(static_cast<std::uint8_t>(side)) {}

  // Takes the ladder levels and the book's queues of the side; true when a cell carries a mark.
  bool Sync(const CGoods* goods, const COrderQueueBook& book, int mode, bool live);
  void BuildLines(int cellsPerLine, bool showEmpty, int mode);
  // A copy of the row of that price, or an empty row.
  COrderQueueRow FindRow(std::uint32_t price) const;
  void ClearMarks(bool showEmpty, int mode);
  void ClearLines() { m_lines.clear(); }

  int Side() const { return m_side; }
  bool IsBuy() const { return m_side == 1; }
  const std::vector<COrderQueueRow>& Rows() const { return m_rows; }
  const std::vector<QueueLine>& Lines() const { return m_lines; }
  std::uint32_t LevelPrice(int k) const { return m_levelPrices[k]; }
  std::int64_t LevelVolume(int k) const { return m_levelVolumes[k]; }

 private:
  bool RowsAscending() const { return !IsBuy(); }

  std::uint8_t m_side;
  std::vector<COrderQueueRow> m_rows;
  std::uint32_t m_levelPrices[10] = {};
  std::int64_t m_levelVolumes[10] = {};
  std::vector<QueueLine> m_lines;
  int m_cellsPerLine = 1;
};
