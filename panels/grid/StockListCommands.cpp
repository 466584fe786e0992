// The quote grid's list menu: open, delete from the board, add to the watch list and paging.
#include <fmt/format.h>

#include <algorithm>

#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "panels/grid/BlockStockList.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr const char* kWatchList = "自选股";

bool KeepsItsStocks(const CBoard& board) {
  return IsSystemBoardClass(board.className) || board.boardName == "重点指数" || board.boardName == "常用指数";
}

}  // namespace

std::vector<std::int32_t> CBlockStockList::ChosenStocks() const {
  if (!m_multiSelection.empty()) return m_multiSelection;
  if (m_nSelectedRow >= 0 && m_nSelectedRow < m_nTotalRows)
    if (const int id = KeyAt(m_nSelectedRow); id != 0) return {id};
  return {};
}

void CBlockStockList::BuildListMenu(CMenu* menu) {
  menu->AppendMenu(MF_STRING, ID_GRID_OPEN, "打开");
  menu->AppendMenu(MF_SEPARATOR);
  if (!KeepsItsStocks(m_board))
    menu->AppendMenu(MF_STRING, ID_GRID_DELETE_STOCKS, "从" + m_board.boardName + "中删除\tDelete");
  if (!(m_board.className == kUserBoardClass && m_board.boardName == kWatchList))
    menu->AppendMenu(MF_STRING, ID_GRID_ADD_TO_WATCHLIST, "加入自选股");
  menu->AppendMenu(MF_STRING, ID_GRID_ADD_TO_BOARD, "加入板块...");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, ID_GRID_PAGE_UP, "上一页");
  menu->AppendMenu(MF_STRING, ID_GRID_PAGE_DOWN, "下一页");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, ID_GRID_MULTI_STOCK, "&D:多股同列");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, ID_GRID_LINES, "&G:显示网格线");
  menu->AppendMenu(MF_STRING, ID_GRID_SELECT_BOARD, "&B:选择板块");
  menu->AppendMenu(MF_STRING, ID_GRID_SETTINGS, "&S:界面设置");
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, ID_GRID_EXPORT_TEXT, "导出到文件");
  menu->AppendMenu(MF_STRING, ID_GRID_EXPORT_HISTORY, "导出历史数据");
  menu->AppendMenu(MF_STRING, ID_GRID_SET_STOCK_AT_START, "初始化时设置股票");
}

void CBlockStockList::DeleteChosenStocks() {
  if (KeepsItsStocks(m_board)) return;
  const std::vector<std::int32_t> chosen = ChosenStocks();
  if (chosen.empty()) return;
  if (AfxMessageBox(fmt::format("是否从{}中删除{}只股票?", m_board.boardName, chosen.size()), MB_YESNO) != IDYES)
    return;
  for (const std::int32_t id : chosen)
    if (CGoods* goods = GoodsFind(static_cast<SecurityId>(id))) m_board.RemoveGoods(goods);
  if (m_board.boardName == kWatchList && m_board.members.empty()) {
    for (const std::uint32_t id : {1u, 1399001u})
      if (CGoods* goods = GoodsFind(id)) m_board.InsertGoods(goods);
  }
  if (m_nSelectedRow >= static_cast<int>(m_board.members.size())) m_nSelectedRow = 0;
  m_board.Save();
  PlaceCreateButton();
  m_multiSelection.clear();
}

void CBlockStockList::AddChosenStocksToWatchList() {
  CBoard target;
  target.className = std::string(kUserBoardClass);
  target.boardName = kWatchList;
  target.Load();
  for (const std::int32_t id : ChosenStocks())
    if (CGoods* goods = GoodsFind(static_cast<SecurityId>(id))) target.InsertGoods(goods);
  target.Save();
  m_multiSelection.clear();
}

bool CBlockStockList::OnListCommand(UINT id) {
  switch (id) {
    case ID_GRID_OPEN: OnKeyDown(VK_RETURN); return true;
    case ID_GRID_DELETE_STOCKS: DeleteChosenStocks(); return true;
    case ID_GRID_ADD_TO_WATCHLIST: AddChosenStocksToWatchList(); return true;
    case ID_GRID_PAGE_UP: OnKeyDown(VK_PRIOR); return true;
    case ID_GRID_PAGE_DOWN: OnKeyDown(VK_NEXT); return true;
    case ID_GRID_ADD_TO_BOARD:
    case ID_GRID_MULTI_STOCK:
    case ID_GRID_SELECT_BOARD: return true;  // the board picker and the multi-stock page come later
    default: return false;
  }
}
