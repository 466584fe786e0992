// The quote grid's list menu: open, delete from the board, add to the watch list or a board, paging,
// the multi-stock page and the board picker.
#include <fmt/format.h>

#include <algorithm>

#include "core/boards/BoardStore.h"
#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/dialogs/BoardPickers.h"
#include "panels/frame/StockPanelShell.h"
#include "panels/grid/BlockStockList.h"
#include "panels/grid/DlgZXGDelAlarm.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr const char* kWatchList = "自选股";
// The stock the multi-stock page opens with.
constexpr std::int32_t kMultiStockPageStock = 600000;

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
  const bool watchList = m_board.boardName == kWatchList;
  if (watchList) {
    if (!g_bZXGDelNoAsk && CDlgZXGDelAlarm(this).DoModal() != IDOK) return;
  } else if (AfxMessageBox(fmt::format("是否从{}中删除{}只股票?", m_board.boardName, chosen.size()), MB_YESNO) !=
             IDYES) {
    return;
  }
  for (const std::int32_t id : chosen) {
    if (CGoods* goods = GoodsFind(static_cast<SecurityId>(id))) m_board.RemoveGoods(goods);
    if (watchList) StockPanelShell().WatchListAddRemove(static_cast<std::uint32_t>(id), true);
  }
  if (watchList && m_board.members.empty()) {
    for (const std::uint32_t id : {1u, 1399001u})
      if (CGoods* goods = GoodsFind(id)) m_board.InsertGoods(goods);
  }
  if (m_nSelectedRow >= static_cast<int>(m_board.members.size())) m_nSelectedRow = 0;
  m_board.Save();
  PlaceCreateButton();
  m_multiSelection.clear();
}

void CBlockStockList::AddChosenStocksTo(const std::string& className, const std::string& boardName) {
  CBoard target;
  target.className = className;
  target.boardName = boardName;
  target.Load();
  for (const std::int32_t id : ChosenStocks())
    if (CGoods* goods = GoodsFind(static_cast<SecurityId>(id))) target.InsertGoods(goods);
  target.Save();
  m_multiSelection.clear();
}

void CBlockStockList::AddChosenStocksToBoard() {
  std::string className, boardName;
  if (PickOneBoard(this, className, boardName)) AddChosenStocksTo(className, boardName);
}

void CBlockStockList::SelectBoardWithPicker() {
  CBoard board;
  board.className = m_board.className;
  board.boardName = m_board.boardName;
  if (PickOneBoard(this, board.className, board.boardName)) SetBoard(&board);
}

void CBlockStockList::OpenMultiStockPage() {
  StockPanelShell().OpenBoardPage(ProgramFile("L2Charts\\901.CHT"), kMultiStockPageStock, &m_board, true);
}

bool CBlockStockList::OnListCommand(UINT id) {
  switch (id) {
    case ID_GRID_OPEN: OnKeyDown(VK_RETURN); return true;
    case ID_GRID_DELETE_STOCKS: DeleteChosenStocks(); return true;
    case ID_GRID_ADD_TO_WATCHLIST: AddChosenStocksTo(std::string(kUserBoardClass), kWatchList); return true;
    case ID_GRID_ADD_TO_BOARD: AddChosenStocksToBoard(); return true;
    case ID_GRID_MULTI_STOCK: OpenMultiStockPage(); return true;
    case ID_GRID_SELECT_BOARD: SelectBoardWithPicker(); return true;
    case ID_GRID_PAGE_UP: OnKeyDown(VK_PRIOR); return true;
    case ID_GRID_PAGE_DOWN: OnKeyDown(VK_NEXT); return true;
    default: return false;
  }
}
