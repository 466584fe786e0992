/*
 * Turns the book's queues into the rows and display lines of one side of the panel. Sync reads the
 * ladder, updates or drops the rows it has and adds new ones; BuildLines then cuts the cells of
 * each row into lines, and ClearMarks returns the rows to plain volumes and cuts them again. Rows
 * stay sorted by price, which the binary searches need.
 */
#include "level2/queue/OrderQueueSide.h"

#include "core/goods/Goods.h"

// The book's queue fields: hasDetail tells that the queue was sent, detailA is the fill flag,
// detailB the fill volume, detailC the head fill, extra the orders filled completely and marks
// the queue with its change marks.

void COrderQueueRow::AppendUntransmitted() {
  // One cell of volume 0 stands for all orders counted but not sent, so the drawing can tell it
  // from a real order.
  if (static_cast<std::int64_t>(queue.orders.size()) < queue.orderCount) cells.push_back({0, 0});
}

void COrderQueueRow::BuildFilledCells(int mode, bool live) {
  filled.clear();
  if (mode != 2) return;
  for (int i = 0; i < queue.extraCount && i < 10; ++i) filled.push_back({static_cast<std::uint32_t>(queue.extra[i]), 1});
  if (queue.detailA == 0 || queue.detailB == 0) return;
  std::int64_t v = queue.detailB;
  if (!live) {
    filled.push_back({static_cast<std::uint32_t>(v), 2});
    return;
  }
  // While the partly filled order is marked in the queue, its latest fill is held back from the
  // total: detailB 800 and detailC 300 show 500, and 800 once ClearMarks has run. Nothing is shown
  // if no volume remains.
  for (const COrderQueue::Mark& m : queue.marks) {
    if (m.code == 2) {
      v -= queue.detailC;
      break;
    }
  }
  if (v >= 1) filled.push_back({static_cast<std::uint32_t>(v), 2});
}

bool COrderQueueRow::Update(const COrderQueue& source, int mode, bool live) {
  cells.clear();
  filled.clear();
  auto plain = [&](std::uint8_t mark) {
    for (std::uint32_t v : queue.orders) cells.push_back({v, mark});
  };
  if (mode != 1 && mode != 2) {
    queue = source;
    plain(0);
  } else if (queue.price == source.price) {
    // The price has to be compared before this copy. A new row still has price 0, so it takes the
    // last branch and its orders get mark 4.
    queue = source;
    BuildFilledCells(mode, live);
    if (live && !queue.marks.empty()) {
      for (const COrderQueue::Mark& m : queue.marks) {
        // Mode 1 leaves out orders that left the queue; mode 2 keeps them among the cells until
        // the marks are cleared.
        if (m.code == 1 && mode == 1) continue;
        cells.push_back({static_cast<std::uint32_t>(m.volume), static_cast<std::uint8_t>(m.code)});
      }
    } else {
      plain(0);
    }
  } else {
    queue = source;
    BuildFilledCells(mode, false);
    plain(4);
  }
  AppendUntransmitted();
  for (const OrderCell& c : cells) {
    if (c.mark != 0) return true;
  }
  return false;
}

void COrderQueueRow::ClearMarks(int mode) {
  BuildFilledCells(mode, false);
  cells.clear();
  for (std::uint32_t v : queue.orders) cells.push_back({v, 0});
  AppendUntransmitted();
}

bool COrderQueueSide::Sync(const CGoods* goods, const COrderQueueBook& book, int mode, bool live) {
  if (goods == nullptr) return false;
  const bool buy = IsBuy();
  for (int k = 0; k < 10; ++k) {
    // Buy levels count up from field 111, sell levels down from 110, with volumes 500 higher: the
    // third sell level is 108 and 608.
    const int priceField = buy ? 111 + k : 110 - k;
    m_levelPrices[k] = static_cast<std::uint32_t>(goods->GetFieldValue(priceField));
    m_levelVolumes[k] = goods->GetFieldValue(priceField + 500);
  }
  const std::vector<COrderQueue>& source = buy ? book.bids : book.asks;
  auto sourceQueue = [&](std::uint32_t price) -> const COrderQueue* {
    const int i = COrderQueueArray::Find(source, buy, price);
    if (i < 0 || source[static_cast<std::size_t>(i)].hasDetail == 0) return nullptr;
    return &source[static_cast<std::size_t>(i)];
  };
  bool marks = false;
  bool present[10] = {};
  // Runs backwards so that erasing a row does not shift those still to be visited. A row goes when
  // its price leaves the ladder or its queue has no detail.
  for (int r = static_cast<int>(m_rows.size()) - 1; r >= 0; --r) {
    COrderQueueRow& row = m_rows[static_cast<std::size_t>(r)];
    int level = -1;
    for (int k = 0; k < 10 && level < 0; ++k) {
      if (m_levelPrices[k] == row.queue.price) level = k;
    }
    const COrderQueue* q = level >= 0 ? sourceQueue(row.queue.price) : nullptr;
    if (level >= 0) present[level] = true;
    if (q != nullptr) {
      marks = row.Update(*q, mode, live) || marks;
    } else {
      m_rows.erase(m_rows.begin() + r);
    }
  }
  for (int k = 0; k < 10; ++k) {
    if (present[k] || m_levelPrices[k] == 0 || m_levelVolumes[k] <= 0) continue;
    const COrderQueue* q = sourceQueue(m_levelPrices[k]);
    if (q == nullptr) continue;
    COrderQueueRow row;
    // Update comes before the insertion because it copies in the price by which the row is sorted.
    marks = row.Update(*q, mode, live) || marks;
    COrderQueueRowArray::InsertSorted(m_rows, RowsAscending(), std::move(row));
  }
  return marks;
}

void COrderQueueSide::BuildLines(int cellsPerLine, bool showEmpty, int mode) {
  m_lines.clear();
  m_cellsPerLine = cellsPerLine;
  const int n = cellsPerLine > 0 ? cellsPerLine : 1;
  for (int k = 0; k < 10; ++k) {
    if (m_levelPrices[k] == 0 || m_levelVolumes[k] <= 0) continue;
    const auto level = static_cast<std::int16_t>(k);
    const int r = COrderQueueRowArray::Find(m_rows, RowsAscending(), m_levelPrices[k]);
    if (r < 0) {
      if (showEmpty) m_lines.push_back({level, -1});
      continue;
    }
    const COrderQueueRow& row = m_rows[static_cast<std::size_t>(r)];
    m_lines.push_back({level, -1});
    if (mode == 2 && !row.filled.empty()) m_lines.push_back({level, -2});
    const int count = static_cast<int>(row.cells.size());
    // Each line starts n cells further: 12 cells at 5 per line give offsets 0, 5 and 10.
    for (int offset = 0; offset < count; offset += n) m_lines.push_back({level, static_cast<std::int16_t>(offset)});
  }
}

COrderQueueRow COrderQueueSide::FindRow(std::uint32_t price) const {
  const int r = COrderQueueRowArray::Find(m_rows, RowsAscending(), price);
  return r >= 0 ? m_rows[static_cast<std::size_t>(r)] : COrderQueueRow{};
}

void COrderQueueSide::ClearMarks(bool showEmpty, int mode) {
  for (COrderQueueRow& row : m_rows) row.ClearMarks(mode);
  // The cell count may have changed, so the old offsets no longer fit.
  BuildLines(m_cellsPerLine, showEmpty, mode);
}
