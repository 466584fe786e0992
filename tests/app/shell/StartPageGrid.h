#pragma once

#include "app/frame/MainFrame.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/view/StockBaseView.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "panels/grid/BlockStockList.h"

// The quote list of the page the main window shows, or null.
inline CBlockStockList* StartPageGrid(CMainFrame& frame) {
  auto* view = dynamic_cast<CStockBaseView*>(frame.ActiveView());
  CPageNode* root = view != nullptr ? view->GetPageRoot() : nullptr;
  if (root == nullptr) return nullptr;
  CBlockStockList* grid = nullptr;
  root->ForEachPanel([&](CBlockWnd& panel) {
    if (grid == nullptr) grid = dynamic_cast<CBlockStockList*>(&panel);
  });
  return grid;
}

// At least ten rows in use, each with its stock's name and latest price.
inline bool RowsQuoted(const CBlockStockList& grid) {
  if (grid.m_nRowsInUse < 10) return false;
  for (int k = 0; k < grid.m_nRowsInUse && k < grid.m_nPageRows; ++k) {
    const CGoods* g = GoodsFind(static_cast<SecurityId>(grid.m_rows[static_cast<std::size_t>(k)].stockId));
    if (g == nullptr || g->last == 0 || g->name[0] == 0) return false;
  }
  return true;
}
