/*
 * Hosts up to four information lists as child blocks and passes stock changes, notifications and
 * pushes on to them. Creation fills the child array in a fixed category order, and later code
 * relies on a list's position there for its title, frame and place. Layout either tiles the lists
 * down the columns or, in a narrow panel, shows just the first.
 */
#include "info/hosts/BlockInfoGrid.h"

#include <algorithm>

#include "core/goods/SecurityId.h"
#include "info/list/BlockInfo.h"

namespace {

// The columns of the lists in creation order; 103 is a per-stock list only the quote server has.
constexpr std::int16_t kInfoGridCategories[CBlockInfoGrid::kMaxLists] = {700, 800, 101, 103};

}  // namespace

CBlockInfoGrid::CBlockInfoGrid(IPanelPageNode* node) : CBlockWnd(node) { m_nType = kType; }

// The cast holds because OnCreate adds only CBlockInfo children. The index is not checked, so
// callers stay below ListCount().
CBlockInfo& CBlockInfoGrid::List(int i) const { return *static_cast<CBlockInfo*>(m_children[static_cast<std::size_t>(i)]); }

int CBlockInfoGrid::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  // Drops lists left from an earlier creation, so the positions start at 0 again.
  RemoveAllChildren();
  // Capped by the category table: 2 rows by 3 columns would ask for 6 lists but get 4.
  const int count = std::min(m_nRows * m_nColumns, kMaxLists);
  for (int i = 0; i < count; ++i) {
    auto* list = new CBlockInfo(nullptr);
    list->m_nStyle = 1;
    // Category, owner and parent are set before Create and ResetContent run.
    list->m_nCategory = kInfoGridCategories[i];
    list->m_bDrawFrame = i == 1 ? 1 : 0;
    list->m_pOwnerView = m_pOwnerView;
    list->m_pParentBlock = this;
    m_children.push_back(list);
    list->Create(this);
    list->ResetContent();
  }
  return 0;
}

void CBlockInfoGrid::RecalcLayout() {
  const int n = ListCount();
  if (n == 0) return;
  // Too narrow for two panels: the first list takes the whole area without its date, and the
  // others are hidden.
  if (m_rcDraw.Width() < kTwoPanelsWidth) {
    for (int i = 0; i < n; ++i) {
      CBlockInfo& list = List(i);
      list.m_bShowDate = i == 0 ? 0 : 1;
      list.SetHidden(i == 0 ? m_bHidden : TRUE);
      if (list.GetSafeHwnd() == nullptr) continue;
      if (i == 0) list.MoveWindow(m_rcDraw);
      list.ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
    return;
  }
  const int columns = std::max(m_nColumns, 1), rows = std::max(m_nRows, 1);
  const CRect& r = m_rcDraw;
  for (int c = 0; c < columns; ++c) {
    const int left = r.left + c * r.Width() / columns;
    // Neighbours share an edge, and the last column ends exactly at the panel's right side. A
    // width of 1001 in two columns gives 0 to 500 and 500 to 1001.
    const int right = c == columns - 1 ? r.right : r.left + (c + 1) * r.Width() / columns;
    for (int row = 0; row < rows; ++row) {
      // Lists run down a column first: with two rows, index 2 is the top of the second column.
      // Cells without a list stay empty.
      const int index = rows * c + row;
      if (index >= n) continue;
      const int top = r.top + row * r.Height() / rows;
      const int bottom = row == rows - 1 ? r.bottom : r.top + (row + 1) * r.Height() / rows;
      CBlockInfo& list = List(index);
      list.m_bShowDate = 1;
      list.SetHidden(m_bHidden);
      // The date and hidden flags are set even without a window; only moving and showing need one.
      if (list.GetSafeHwnd() == nullptr) continue;
      list.MoveWindow(left, top, right - left, bottom - top);
      list.ShowWindow(SW_SHOW);
    }
  }
}

BOOL CBlockInfoGrid::SetStock(int stockId, const CBoard* board) {
  const auto id = static_cast<SecurityId>(stockId);
  const bool isBoard = MarketOf(id) == kMarketBoard;
  const bool isIndex = IsIndexId(id);
  // Lives outside the loop so that a replacement made at the second list also holds for the lists
  // after it, while the first still gets the board itself.
  int shown = stockId;
  for (int i = 0; i < ListCount(); ++i) {
    CBlockInfo& list = List(i);
    if (i == 0) list.SetCategoryTitle(isIndex || isBoard ? 701 : 700);
    if (i == 1) list.SetCategoryTitle(isIndex || isBoard ? 101 : 800);
    // A board has no announcements of its own: from the second list on, the composite index's.
    if (i == 1 && isBoard) shown = kBoardAnnouncementsId;
    list.SetStock(shown, board);
  }
  if (shown == m_nStockId) return TRUE;
  m_nStockId = shown;
  if (board != nullptr) m_board = *board;
  if (GetSafeHwnd() != nullptr) Invalidate();
  return TRUE;
}

void CBlockInfoGrid::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  // Children are notified before the grid's own base handling.
  for (CBlockWnd* child : m_children) child->OnNotify(message, wParam, lParam);
  CBlockWnd::OnNotify(message, wParam, lParam);
}

void CBlockInfoGrid::OnInfoPush(const std::string& xml, int stockId, int category) {
  // Nothing is filtered here: each list receives the push with its stock and category unchanged.
  for (CBlockWnd* child : m_children) child->OnInfoPush(xml, stockId, category);
}
