// The multi-stock page: its cells, their grid, frames and hover, the board and the state record.
#include "charts/multi/BlockMulti.h"

#include <algorithm>

#include "charts/cells/BlockPicCell.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pic/ChartHost.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"

namespace {
constexpr UINT kMsgIgnored = 33475;
// Written by SaveState; LoadState reads it only to move past it.
constexpr std::uint16_t kMultiStateVersion = 1;

// "Num" of "DGTL": 0, 1 and 2 are the three grids; 3 to 9 would leave a page without cells and
// are read as 0; 10 or more is a page that does not page through a board.
std::int16_t ReadLayout() {
  const int num = GetProfileInt("DGTL", "Num", 0);
  return static_cast<std::int16_t>(num >= 3 && num <= 9 ? 0 : num);
}
}  // namespace

CBlockMulti::CBlockMulti(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = 20;
  m_nFollowFlags = 2;
  m_bFrameOwnsMenu = TRUE;
  m_nLayout = ReadLayout();
}

// The caller takes ownership: ResetContent puts the cell into m_children.
CBlockPicCell* CBlockMulti::NewCell() { return new CBlockPicCell(nullptr); }

// Gives null outside the range, which callers use as their bounds check. The cast holds only while
// m_children contains nothing but cells from NewCell.
CBlockPicCell* CBlockMulti::GetCell(int i) const {
  if (i < 0 || i >= GetCellCount()) return nullptr;
  return static_cast<CBlockPicCell*>(m_children[static_cast<std::size_t>(i)]);
}

const char* CBlockMulti::IndicatorKey() const { return m_nCellKind == 2 ? "IndCur" : "IndHis"; }

// Loads the board, drops the old cells and makes n × n new ones: layouts 0, 1 and 2 give 4, 9 and
// 16, and a layout of 10 or more gives none. The cells have no windows until CreateCells runs.
void CBlockMulti::ResetContent() {
  m_board.Load();
  RemoveAllChildren();
  m_nCurCell = 0;
  const int n = m_nLayout >= 0 && m_nLayout <= 2 ? m_nLayout + 2 : 0;
  m_nRows = m_nCols = static_cast<std::int16_t>(n);
  for (int i = 0; i < n * n; ++i) {
    CBlockPicCell* cell = NewCell();
    cell->m_pParentBlock = this;
    cell->m_nKind = m_nCellKind;
    cell->m_nSubPeriod = m_nCellPeriod;
    m_children.push_back(cell);
    cell->ResetContent();
  }
  if (CBlockPicCell* cell = GetCell(m_nCurCell)) m_pDelegate = cell;
  if (m_nLayout < 10) SetStock(-1, nullptr);
}

// Both arguments are ignored; the cells show the board's members from m_nFirst on. With 4 cells,
// m_nFirst 8 and 10 members, the first two cells get members 8 and 9 and the others stock 0, which
// HitTest treats as empty.
BOOL CBlockMulti::SetStock(int, const CBoard*) {
  if (m_nLayout >= 10) return TRUE;
  const int count = static_cast<int>(m_board.members.size());
  for (int j = 0; j < GetCellCount(); ++j) {
    const int at = m_nFirst + j;
    const CGoods* goods = at >= 0 && at < count ? m_board.members[static_cast<std::size_t>(at)] : nullptr;
    GetCell(j)->SetStock(goods != nullptr ? static_cast<int>(goods->GetId()) : 0, nullptr);
  }
  return TRUE;
}

void CBlockMulti::TakeBoardNames(const std::string& className, const std::string& boardName) {
  m_board.className = className;
  m_board.boardName = boardName;
  // Only system boards have a category mask; for other classes it is cleared, so none is left over
  // from the board before.
  m_board.categoryMask = className == kSystemBoardClass ? GetSystemBoardMask(boardName) : 0;
}

BOOL CBlockMulti::SetBoard(const CBoard* board) {
  if (board == nullptr) return TRUE;
  // The same board with the same sorting returns early, because a rebuild would destroy and
  // recreate all cells.
  if (board->className == m_board.className && board->boardName == m_board.boardName &&
      board->sortField == m_board.sortField && board->sortDirection == m_board.sortDirection)
    return TRUE;
  TakeBoardNames(board->className, board->boardName);
  m_board.sortField = board->sortField;
  m_board.sortDirection = board->sortDirection;
  Rebuild(false);
  return TRUE;
}

void CBlockMulti::ShowStoredIndicator() {
  const std::string name = GetProfileString("DGTL", IndicatorKey());
  if (name.empty()) return;
  for (int i = 0; i < GetCellCount(); ++i) GetCell(i)->OnWizardCommand(3, name);
}

// The order matters: ResetContent makes the cells, CreateCells gives them windows, and
// RecalcLayout skips cells without one. The stored indicator is applied before Refresh.
void CBlockMulti::Rebuild(bool askSnapshots) {
  ResetContent();
  CreateCells();
  RecalcLayout();
  ShowStoredIndicator();
  Refresh();
  if (askSnapshots) ChartHost().RequestSnapshots();
  if (GetSafeHwnd() != nullptr) Invalidate();
}

int CBlockMulti::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  CreateCells();
  return 0;
}

// Can be called again at any time: it does nothing before the page has a window and skips cells
// that already have theirs.
void CBlockMulti::CreateCells() {
  if (GetSafeHwnd() == nullptr) return;
  // Runs backwards so that erasing a failed cell does not shift the ones still to be visited.
  for (int i = GetCellCount() - 1; i >= 0; --i) {
    CBlockPicCell* cell = GetCell(i);
    if (cell->GetSafeHwnd() != nullptr) continue;
    cell->m_pParentBlock = this;
    cell->m_pOwnerView = m_pOwnerView;
    if (cell->Create(this)) continue;
    m_children.erase(m_children.begin() + i);
    // The delegate is cleared before the cell is deleted, and the current cell, if there is one,
    // takes its place below.
    if (m_pDelegate == cell) m_pDelegate = nullptr;
    delete cell;
  }
  if (m_pDelegate == nullptr)
    if (CBlockPicCell* cell = GetCell(m_nCurCell)) m_pDelegate = cell;
}

// Cells are numbered row by row. In a 3 × 3 grid 1000 wide each cell is 333 wide, and cell 5 lies
// in row 1, column 2, starting 666 from the left. The remaining pixel stays unused at the right.
CRect CBlockMulti::GetCellRect(int i) const {
  if (m_nCols <= 0 || m_nRows <= 0) return {};
  const int w = (m_rcDraw.right - m_rcDraw.left) / m_nCols;
  const int h = (m_rcDraw.bottom - m_rcDraw.top) / m_nRows;
  const int row = i / m_nCols;
  const int col = i % m_nCols;
  const int left = m_rcDraw.left + w * col;
  const int top = m_rcDraw.top + h * row;
  return {left, top, left + w, top + h};
}

void CBlockMulti::RecalcLayout() {
  for (int i = 0; i < GetCellCount(); ++i) {
    CBlockPicCell* cell = GetCell(i);
    if (cell->GetSafeHwnd() == nullptr) continue;
    CRect r = GetCellRect(i);
    // The cell's window leaves a one-pixel ring free, where DrawCellFrame draws on the page
    // itself.
    r.DeflateRect(1, 1);
    cell->SetWindowPos(nullptr, r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()), SWP_NOZORDER);
  }
}

int CBlockMulti::HitTest(int x, int y) const {
  if (m_nCols <= 0 || m_nRows <= 0) return -1;
  // At least 1, so that a page smaller than its grid does not divide by zero.
  const int w = std::max(1, (m_rcDraw.right - m_rcDraw.left) / m_nCols);
  const int h = std::max(1, (m_rcDraw.bottom - m_rcDraw.top) / m_nRows);
  if (x < m_rcDraw.left || y < m_rcDraw.top) return -1;
  const int col = (x - m_rcDraw.left) / w;
  const int row = (y - m_rcDraw.top) / h;
  // Without this test the leftover pixels at the right edge would count as the first cell of the
  // next row. A row past the end needs no test, as GetCell returns null for it.
  if (col >= m_nCols) return -1;
  const int index = col + m_nCols * row;
  const CBlockPicCell* cell = GetCell(index);
  return cell != nullptr && cell->m_nStockId != 0 ? index : -1;
}

void CBlockMulti::DrawCellFrame(CDC* dc, short cell, BOOL current) {
  if (dc == nullptr || GetCell(cell) == nullptr) return;
  const CRect r = GetCellRect(cell);
  CBrush brush(chartpaint::Scheme(current ? 4 : 5));
  dc->FrameRect(&r, &brush);
}

void CBlockMulti::OnDraw(CDC* dc) {
  if (m_bHidden || dc == nullptr) return;
  CBlockWnd::OnDraw(dc);
  for (int i = 0; i < GetCellCount(); ++i) DrawCellFrame(dc, static_cast<short>(i), i == m_nCurCell);
}

// The current cell and the delegate change even without a window. With one, only the two affected
// frames are redrawn, directly and without invalidating the page.
void CBlockMulti::MakeCurrent(int cell) {
  if (cell == m_nCurCell || GetCell(cell) == nullptr) return;
  const int old = m_nCurCell;
  m_nCurCell = static_cast<std::int16_t>(cell);
  m_pDelegate = GetCell(cell);
  if (GetSafeHwnd() == nullptr) return;
  CClientDC dc(this);
  dc.SetBkMode(TRANSPARENT);
  DrawCellFrame(&dc, static_cast<short>(old), FALSE);
  DrawCellFrame(&dc, static_cast<short>(cell), TRUE);
}

void CBlockMulti::OnMouseMove(UINT flags, int x, int y) {
  CBlockWnd::OnMouseMove(flags, x, y);
  const int hit = HitTest(x, y);
  // Off the cells, or over an empty one, the last current cell stays current.
  if (hit >= 0) MakeCurrent(hit);
}

void CBlockMulti::OnLButtonDblClk(UINT flags, int x, int y) {
  const int hit = HitTest(x, y);
  if (hit < 0) {
    CBlockWnd::OnLButtonDblClk(flags, x, y);
    return;
  }
  // The cell under the mouse becomes the delegate before the key is handled.
  MakeCurrent(hit);
  OnKeyDown(VK_RETURN);
}

void CBlockMulti::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == UM_PANEL_HOVER) {
    const auto* from = reinterpret_cast<const CBlockWnd*>(lParam);
    // The pointer is only compared with the children, so a sender that is not a cell changes
    // nothing. Its position in m_children is also its grid number.
    const auto it = std::find(m_children.begin(), m_children.end(), from);
    if (it != m_children.end()) MakeCurrent(static_cast<int>(it - m_children.begin()));
    return;
  }
  if (message == kMsgIgnored) return;
  CBlockWnd::OnNotify(message, wParam, lParam);
}

// LoadState must read these fields in the same order. The board's members are not written;
// ResetContent loads them again from the names.
void CBlockMulti::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(kMultiStateVersion);
  buffer.WriteString(m_board.className);
  buffer.WriteString(m_board.boardName);
  buffer.WriteInt(m_board.categoryMask);
}

int CBlockMulti::LoadState(CBuffer& buffer, int key) {
  if (CBlockWnd::LoadState(buffer, key) == -1) return -1;
  // Read into locals first, so that a record that ends early returns -1 with m_board unchanged.
  // Other stream errors are passed on to the caller.
  std::string className;
  std::string boardName;
  std::uint32_t mask = 0;
  try {
    buffer.ReadShort();
    buffer.ReadString(className);
    buffer.ReadString(boardName);
    mask = buffer.ReadInt();
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -1;
  }
  m_board.className = className;
  m_board.boardName = boardName;
  m_board.categoryMask = mask;
  ResetContent();
  CreateCells();
  return 0;
}
