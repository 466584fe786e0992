// The carousel's row of index cells and the pages it shows.
#include "charts/multi/BlockMultiEx.h"

#include "charts/cells/BlockPicIndex.h"
#include "charts/pic/ChartHost.h"
#include "core/goods/Goods.h"
#include "platform/base/VirtualKeys.h"

namespace {
constexpr int kEdgeLeft = 2;
constexpr int kEdgeRight = 3;
}  // namespace

CBlockMultiEx::CBlockMultiEx() : CBlockMulti(nullptr) {}

CBlockPicCell* CBlockMultiEx::NewCell() { return new CBlockPicIndex(nullptr); }

void CBlockMultiEx::ResetContent() {
  // The board is loaded before the loop because each cell takes m_board from here.
  m_board.Load();
  RemoveAllChildren();
  m_nCurCell = 0;
  // Layouts 0 to 2 all give the same single row of three; any other value leaves the panel without
  // cells.
  const bool row = m_nLayout >= 0 && m_nLayout <= 2;
  m_nRows = row ? 1 : 0;
  m_nCols = row ? 3 : 0;
  const int n = m_nRows * m_nCols;
  for (int i = 0; i < n; ++i) {
    CBlockPicCell* cell = NewCell();
    cell->m_pParentBlock = this;
    cell->m_nKind = m_nCellKind;
    cell->m_nSubPeriod = m_nCellPeriod;
    cell->m_nVariantSel = 1;
    cell->m_bAxisRight = 0;
    cell->m_cStyle = 1;
    if (i == 0) cell->m_nEdgeSide = kEdgeRight;
    if (i == n - 1) cell->m_nEdgeSide = kEdgeLeft;
    cell->m_board = m_board;
    m_children.push_back(cell);
    cell->ResetContent();
    // Set after the cell's own ResetContent, so the second axis ends up off whatever that reset
    // does.
    cell->m_bSecondAxis = 0;
  }
  m_pDelegate = GetCell(0);
  if (m_nLayout < 10) SetStock(-1, nullptr);
}

void CBlockMultiEx::RecalcLayout() {
  // Layouts without cells have zero rows and columns, which must not reach the divisions below.
  if (m_nRows <= 0 || m_nCols <= 0) return;
  // Integer division leaves the spare pixels at the right edge: 1000 pixels give three cells of
  // 333 and one pixel over.
  const int w = m_rcDraw.Width() / m_nCols;
  const int h = m_rcDraw.Height() / m_nRows;
  for (int i = 0; i < GetCellCount(); ++i) {
    CBlockPicCell* cell = GetCell(i);
    if (cell->GetSafeHwnd() == nullptr) continue;
    cell->SetWindowPos(nullptr, m_rcDraw.left + (i % m_nCols) * w, m_rcDraw.top + (i / m_nCols) * h, w, h,
                       SWP_NOZORDER);
  }
}

BOOL CBlockMultiEx::OnKeyDown(UINT vk) {
  // Paging keys are swallowed here, so PageBy does not run from them and ShowPage decides which
  // stocks appear. The menu's page commands end here too, since they call OnKeyDown.
  if (vk == VK_PRIOR || vk == VK_NEXT) return TRUE;
  return CBlockMulti::OnKeyDown(vk);
}

CGoods* CBlockMultiEx::GoodsAt(int index) const {
  const int count = static_cast<int>(m_board.members.size());
  if (count == 0) return nullptr;
  // The remainder of a negative index is negative in C++, so count is added before the second
  // remainder: -1 in a board of 10 gives 9.
  const int at = ((index % count) + count) % count;
  return m_board.members[static_cast<std::size_t>(at)];
}

void CBlockMultiEx::ShowPage(int page) {
  m_nPage = page;
  // The page number is remembered in any case, but the cells are refilled only while m_bBack is
  // set.
  if (!m_bBack) return;
  const int n = GetCellCount();
  auto show = [this](int cell, int index) {
    const CGoods* goods = GoodsAt(index);
    GetCell(cell)->SetStock(goods != nullptr ? static_cast<int>(goods->GetId()) : 0, nullptr);
    GetCell(cell)->Refresh();
  };
  if (m_nDirection == kDirNext) {
    // The cells take the stocks after the page: page 5 shows indexes 6, 7 and 8 from left to
    // right.
    for (int c = 0; c < n; ++c) show(c, page + c + 1);
    ChartHost().RequestSnapshots();
  } else {
    // Filled from the right, so board order still reads left to right: page 5 shows indexes 2, 3
    // and 4.
    for (int c = n - 1, k = 1; c >= 0; --c, ++k) {
      show(c, page - k);
      GetCell(c)->RecalcLayout();
    }
  }
}
