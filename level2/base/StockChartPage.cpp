/*
 * Builds a board from the list's ids and opens the stock's chart page with it through the panel
 * shell.
 */
#include "level2/base/StockChartPage.h"

#include <fmt/format.h>

#include "core/boards/Board.h"
#include "core/goods/Folders.h"
#include "core/goods/GoodsTable.h"
#include "panels/frame/StockPanelShell.h"

int OpenStockChartPage(std::uint32_t id, const std::vector<std::uint32_t>& listIds) {
  constexpr int kKLinePage = 455;
  // The board is a local, so the pointer given to OpenPage is good only during that call.
  CBoard board;
  board.stockIds = listIds;
  board.Fill();
  const std::string page = fmt::format("L2Charts\\{}\\{}.CHT", GetChartFolder(static_cast<SecurityId>(id)), kKLinePage);
  return StockPanelShell().OpenPage(ProgramFile(page), static_cast<std::int32_t>(id), &board, true);
}
