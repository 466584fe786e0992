#include "panels/grid/kinds/BlockRapidSelGrid.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "panels/frame/StockPanelShell.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Menu.h"

namespace {

bool IsBoardItem(const CXGCondItem& c, const char* text) {
  return c.type == 1 && c.style == 2 && c.condition == text;
}

bool IsMarketItem(const CXGCondItem& c) { return c.type == 1 && (c.style == 1 || c.condition == "市场"); }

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
  if (m_nStockId == 0) return TRUE;
  const std::string page =
      fmt::format("L2Charts\\{}\\{}.CHT", GetChartFolder(static_cast<SecurityId>(m_nStockId)), 455);
  StockPanelShell().OpenPage(ProgramFile(page), m_nStockId, &m_board, true);
  return TRUE;
}

BOOL CBlockRapidSelGrid::BuildContextMenu(CMenu* menu, int x, int y) {
  CBlockStockList::BuildContextMenu(menu, x, y);
  menu->DeleteMenu(ID_GRID_DELETE_STOCKS, MF_BYCOMMAND);
  menu->DeleteMenu(ID_GRID_MULTI_STOCK, MF_BYCOMMAND);
  return TRUE;
}

BOOL CBlockRapidSelGrid::WriteRequest(CBuffer& body) {
  std::vector<CXGCondItem> items;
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
  if (!m_bCriteriaChanged) {
    body.WriteByte(0);
    return TRUE;
  }
  body.WriteByte(1);
  m_bCriteriaChanged = 0;
  WriteCriteria(body, items);
  return TRUE;
}

void CBlockRapidSelGrid::WriteCriteria(CBuffer& body, const std::vector<CXGCondItem>& items) const {
  std::vector<const CXGCondItem*> markets, industries, regions, concepts, others;
  for (const CXGCondItem& c : items) {
    if (IsMarketItem(c))
      markets.push_back(&c);
    else if (IsBoardItem(c, "行业板块"))
      industries.push_back(&c);
    else if (IsBoardItem(c, "地区板块"))
      regions.push_back(&c);
    else if (IsBoardItem(c, "概念板块"))
      concepts.push_back(&c);
    else
      others.push_back(&c);
  }
  const bool otherGroups = !industries.empty() || !regions.empty() || !concepts.empty() || !others.empty();
  std::uint32_t mask = !markets.empty() ? 0 : otherGroups ? 0x12002002u : 0x20000000u;
  for (const CXGCondItem* c : markets) mask |= static_cast<std::uint32_t>(c->groupId);
  body.WriteInt(mask);
  WriteBoards(body, industries);
  WriteBoards(body, regions);
  WriteBoards(body, concepts);
  body.WriteShort(static_cast<std::uint16_t>(others.size()));
  for (const CXGCondItem* c : others) {
    body.WriteShort(static_cast<std::uint16_t>(c->groupId));
    body.WriteByte(c->conditionType);
    body.WriteInt(static_cast<std::uint32_t>(c->minimum));
    body.WriteInt(static_cast<std::uint32_t>(c->maximum));
  }
}
