// Repainting only what a reply changed: each row remembers the state and the cell values it was
// painted with, and a reply draws again the rows and cells that differ.
#include <algorithm>
#include <bit>
#include <functional>
#include <string>

#include "core/format/ValueFormat.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/goods/GoodsTable.h"
#include "panels/grid/BlockStockList.h"
#include "panels/grid/GridIcons.h"
#include "platform/ui/Dc.h"

namespace {

constexpr std::int16_t kFieldOpenClose = -705;
constexpr int kClassCurrentVolume = 4;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

std::uint64_t CBlockStockList::RowKey(const CGridRow& row, const CGoods* goods, bool selected) const {
  std::uint64_t h = Mix(static_cast<std::uint32_t>(row.stockId), static_cast<std::uint64_t>(m_nFirstRow + row.index));
  h = Mix(h, static_cast<std::uint64_t>(m_nLayoutGeneration));
  h = Mix(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row.rect.top)) << 32) |
                 static_cast<std::uint32_t>(row.rect.left));
  const bool highlighted = selected && (m_bActive || m_bSetStockAtStart);
  const bool picked = std::binary_search(m_multiSelection.begin(), m_multiSelection.end(), row.stockId);
  const bool watched =
      std::binary_search(m_watchIds.begin(), m_watchIds.end(), static_cast<std::uint32_t>(row.stockId));
  h = Mix(h, (highlighted ? 1u : 0u) | (selected ? 2u : 0u) | (picked ? 4u : 0u) | (watched ? 8u : 0u));
  // Prices are coloured against the reference price.
  if (goods != nullptr) h = Mix(h, goods->GetRefPrice());
  return h == 0 ? 1 : h;
}

std::int64_t CBlockStockList::CellValue(const CGridRow& row, int column, const CGoods* goods) const {
  const CGridEntry& c = *m_columns[static_cast<std::size_t>(column)];
  if (c.IsComputed())
    return std::bit_cast<std::int64_t>(row.values[column]) ^ static_cast<std::int64_t>(row.flags[column] & 3);
  if (c.IsIcon()) return GridIconFor(c.m_nFieldId, row.stockId);
  if (goods == nullptr) return 0;
  const int displayClass = GetFieldDisplayClass(c.m_nFieldId);
  // A text column's value is its text (the trading-status letters come with the quotes). A name's
  // stored bytes stand for its text, which is made from them and the stock's code.
  if (displayClass == 0)
    return static_cast<std::int64_t>(std::hash<std::string>{}(
        c.m_nFieldId == kFieldName ? goods->GetNameBytes()
                                   : FormatStockField(0, goods->GetId(), c.m_nFieldId, CompactNumber())));
  const std::int64_t value = goods->GetFieldValue(c.m_nFieldId);
  // The current volume's mark and the open/close text follow the side of the last trade.
  if (c.m_nFieldId == kFieldOpenClose || displayClass == kClassCurrentVolume)
    return static_cast<std::int64_t>(
        Mix(static_cast<std::uint64_t>(value), static_cast<std::uint8_t>(goods->quoteFlag)));
  return value;
}

void CBlockStockList::RepaintChangedCells() {
  m_bCellRepaintDue = false;
  if (!m_bPaintEnabled) {
    m_bRepaintPending = 1;
    return;
  }
  if (GetSafeHwnd() == nullptr || m_bHidden) return;
  const bool pageShown = m_pOwnerView == nullptr || m_pOwnerView->IsPageActive();
  const int shown = m_nTotalRows > 0 ? std::min<int>(m_nRowsInUse, m_nPageRows) : 0;
  // Rows that went away are cleared by a whole repaint.
  const bool rowsGone =
      std::any_of(m_rows.begin() + shown, m_rows.end(), [](const CGridRow& r) { return r.shownKey != 0; });
  if (!pageShown || rowsGone || HeaderStale() || !IsWindowVisible()) {
    RepaintList(true);
    return;
  }
  m_changedRows.clear();
  const int count = std::min<int>(static_cast<int>(m_columns.size()), kMaxGridColumns);
  for (int k = 0; k < shown; ++k) {
    const CGridRow& row = m_rows[static_cast<std::size_t>(k)];
    const CGoods* goods = GoodsFind(static_cast<SecurityId>(row.stockId));
    row.dirtyRow = RowKey(row, goods, m_nFirstRow + k == m_nSelectedRow) != row.shownKey;
    bool changed = row.dirtyRow;
    if (!row.dirtyRow) {
      for (int i = 0; i < count; ++i) {
        const CGridEntry& column = *m_columns[static_cast<std::size_t>(i)];
        row.dirty[i] = 0;
        if (!column.m_bVisible) continue;
        if (row.rect.left + column.m_nRight - kCellInset > row.rect.right) break;
        if (const std::int64_t value = CellValue(row, i, goods); value != row.shown[i]) {
          row.shown[i] = value;
          row.dirty[i] = 1;
          changed = true;
        }
      }
    }
    if (changed) m_changedRows.push_back(k);
  }
  if (m_changedRows.empty()) return;
  m_bCellRepaint = true;
  {
    CClientDC dc(this);
    OnDraw(&dc);
    DrawBorder(&dc);
  }
  m_bCellRepaint = false;
}
