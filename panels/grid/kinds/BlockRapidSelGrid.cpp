/*
 * Shows a stock list that the server picks by the parent panel's screening criteria. Each request
 * gathers the criteria from the parent, writes the page and sort part, and adds the criteria only
 * if they changed or the request id is a new one. The members of the board then fill the rows in
 * the order in which they stand. Enter opens a chart page for the selected stock.
 */
#include "panels/grid/kinds/BlockRapidSelGrid.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "net/protocol/Request.h"
#include "panels/frame/StockPanelShell.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Menu.h"

namespace {

// Writes a 16-bit count and then one 16-bit number for each board, which the condition carries in
// its minimum.
void WriteBoards(CBuffer& body, const std::vector<const CXGCondItem*>& boards) {
  body.WriteShort(static_cast<std::uint16_t>(boards.size()));
  for (const CXGCondItem* c : boards) body.WriteShort(static_cast<std::uint16_t>(c->minimum));
}

}  // namespace

// The result is a list the server keeps: no row drag reorders it.
void CBlockRapidSelGrid::ResetContent() {
  CBlockStockList::ResetContent();
  m_bServerBoard = 1;
}

void CBlockRapidSelGrid::LoadListBoard() { m_board.Fill(); }

void CBlockRapidSelGrid::FillRows() {
  UpdateScrollBar();
  m_nRowsInUse = 0;
  const int count = static_cast<int>(m_board.members.size());
  // The rows filled are limited by the page, by the rows that exist and by 100, whichever is
  // least.
  const int limit = std::min<int>({m_nPageRows, static_cast<int>(m_rows.size()), 100});
  for (int i = 0; i < count && m_nRowsInUse < limit; ++i) {
    CGridRow& row = m_rows[static_cast<std::size_t>(m_nRowsInUse)];
    row.stockId = static_cast<std::int32_t>(m_board.members[static_cast<std::size_t>(i)]->GetId());
    RefreshRowValues(row);
    if (i < static_cast<int>(m_keys.size())) m_keys[static_cast<std::size_t>(i)] = row.stockId;
    ++m_nRowsInUse;
  }
}

BOOL CBlockRapidSelGrid::OnKeyDown(UINT vk) {
  if (vk != VK_RETURN) return CBlockStockList::OnKeyDown(vk);
  // Without a selected stock the key still counts as handled and doesn't reach the base grid.
  if (m_nStockId == 0) return TRUE;
  const std::string page =
      fmt::format("L2Charts\\{}\\{}.CHT", GetChartFolder(static_cast<SecurityId>(m_nStockId)), 455);
  StockPanelShell().OpenPage(ProgramFile(page), m_nStockId, &m_board, true);
  return TRUE;
}

BOOL CBlockRapidSelGrid::BuildContextMenu(CMenu* menu, int x, int y) {
  CBlockStockList::BuildContextMenu(menu, x, y);
  // The base builds the menu first, as the two entries must be there to be removed.
  menu->DeleteMenu(ID_GRID_DELETE_STOCKS, MF_BYCOMMAND);
  menu->DeleteMenu(ID_GRID_MULTI_STOCK, MF_BYCOMMAND);
  return TRUE;
}

// The fields follow one another without names or lengths, so their order and widths are the format
// itself.
BOOL CBlockRapidSelGrid::WriteRequest(CBuffer& body) {
  std::vector<CXGCondItem> items;
  // SendMessage returns only after the parent has handled it, so the pointer to this local list
  // stays valid for the call. Without a parent the list stays empty.
  if (CWnd* parent = GetParent()) parent->SendMessage(kMsgGetScreeningCriteria, reinterpret_cast<WPARAM>(&items), 0);
  ++m_nRequestSeq;
  body.WriteShort(m_nRequestSeq);
  body.WriteByte(0);
  body.WriteShort(static_cast<std::uint16_t>(m_board.sortField));
  body.WriteByte(m_board.sortDirection);
  body.WriteShort(static_cast<std::uint16_t>(std::min<int>(m_nPageRows, kGridMaxPageRows)));
  body.WriteShort(static_cast<std::uint16_t>(m_nFirstRow));
  body.WriteByte(HasLadderColumn() ? 1 : 0);
  m_bRefresh = 0;
  body.WriteShort(kScreeningExtension);
  const std::uint32_t requestId = GetPanelRequest() != nullptr ? GetPanelRequest()->header.requestId : 0;
  // Both conditions must hold to leave the criteria out: nothing changed, and the request is the
  // one that carried them last. The body then ends with a 0 byte instead of a 1 and the criteria.
  if (!m_bCriteriaChanged && requestId == m_nCriteriaRequestId) {
    body.WriteByte(0);
    return TRUE;
  }
  body.WriteByte(1);
  m_bCriteriaChanged = 0;
  m_nCriteriaRequestId = requestId;
  WriteCriteria(body, items);
  return TRUE;
}

// Sorts the criteria by kind, since the body holds the market mask first, then industries, regions
// and concepts as board lists, and the value conditions last. Market conditions go into the mask
// alone. Empty lists still write their count of 0.
void CBlockRapidSelGrid::WriteCriteria(CBuffer& body, const std::vector<CXGCondItem>& items) const {
  std::vector<const CXGCondItem*> industries, regions, concepts, others;
  for (const CXGCondItem& c : items) {
    switch (GetXGCondKind(c)) {
      case XGCondKind::kMarket: break;
      case XGCondKind::kIndustry: industries.push_back(&c); break;
      case XGCondKind::kRegion: regions.push_back(&c); break;
      case XGCondKind::kConcept: concepts.push_back(&c); break;
      case XGCondKind::kValue: others.push_back(&c); break;
    }
  }
  body.WriteInt(GetXGMarketMask(items));
  WriteBoards(body, industries);
  WriteBoards(body, regions);
  WriteBoards(body, concepts);
  body.WriteShort(static_cast<std::uint16_t>(others.size()));
  // Each value condition takes 11 bytes: 2 for the group, 1 for the type and 4 for each limit.
  for (const CXGCondItem* c : others) {
    body.WriteShort(static_cast<std::uint16_t>(c->groupId));
    body.WriteByte(c->conditionType);
    body.WriteInt(static_cast<std::uint32_t>(c->minimum));
    body.WriteInt(static_cast<std::uint32_t>(c->maximum));
  }
}
