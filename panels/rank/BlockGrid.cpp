// The ranking cell grid: layout, painting, keys, mouse, the add-to-board commands and the
// server's ranked lists.
#include "panels/rank/BlockGrid.h"

#include <algorithm>
#include <cstring>

#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/paint/FieldCell.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "core/util/ColorScheme.h"
#include "net/dialogs/BoardPickers.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Menu.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr int kRankListFont = 3;
constexpr std::uint8_t kRankFullReply = 1;

// Falls back to 3 when the profile has no entry.
int RankGridSpacing() { return GetProfileInt("User", "LineSkipSpace", 3); }

// A field of a row's stock drawn in a span of the row.
void DrawRankField(CDC* dc, std::int32_t stockId, int field, std::int64_t value, const CRect& rect,
                   std::uint32_t format) {
  CFieldCell cell;
  cell.id = static_cast<std::uint32_t>(stockId);
  cell.fieldId = static_cast<std::int16_t>(field);
  cell.preset = CompactNumber(value);
  cell.textFormat = format;
  cell.SetRect(rect.left, rect.top, rect.right, rect.bottom);
  cell.DrawField(dc, false, false);
}
}  // namespace

CBlockGrid::CBlockGrid(IPanelPageNode* node) : CBlockWnd(node) {
  m_nFollowFlags = 2;
  m_nRequestType = kRequestType;
  m_eventCaps.push_back({1, 1, {1, 0, 0, 0}});
  m_eventCaps.push_back({2, 1, {1, 0, 0, 0}});
}

// Gives null when there are no cells or the index is out of range, so callers test the result
// before using it.
CRankCell* CBlockGrid::CurrentCell() const {
  if (m_cells == nullptr || m_nCurrentCell < 0 || m_nCurrentCell >= CellCount()) return nullptr;
  return &m_cells[static_cast<std::size_t>(m_nCurrentCell)];
}

void CBlockGrid::MakeCells(int rows, int columns, const std::vector<CellPlan>& plans) {
  m_cells.reset();
  m_nRows = rows;
  m_nColumns = columns;
  m_cells = std::make_unique<CRankCell[]>(static_cast<std::size_t>(rows * columns));
  // Cells beyond the end of plans stay as constructed, and plans beyond the grid are ignored.
  for (int i = 0; i < rows * columns && i < static_cast<int>(plans.size()); ++i) {
    CRankCell& cell = m_cells[static_cast<std::size_t>(i)];
    cell.caption = plans[static_cast<std::size_t>(i)].caption;
    cell.board.sortField = plans[static_cast<std::size_t>(i)].field;
    cell.board.sortDirection = plans[static_cast<std::size_t>(i)].direction;
    cell.board.sizeLimit = CRankCell::kMaxRows;
  }
  // The current cell survives a rebuild if its index still fits, but the row goes back to the
  // first because the new cells hold other lists.
  if (m_nCurrentCell >= CellCount()) m_nCurrentCell = 0;
  m_nCurrentRow = 0;
  // The rectangles stay empty until RecalcLayout runs, so HitTest finds no cell before then.
  m_cellRects.assign(static_cast<std::size_t>(rows * columns), CRect());
}

void CBlockGrid::ResetContent() {
  for (int i = 0; i < CellCount(); ++i) {
    CRankCell& cell = m_cells[static_cast<std::size_t>(i)];
    cell.board.sizeLimit = CRankCell::kMaxRows;
    // Each cell takes over which board it ranks. The sort field and direction are not copied from
    // m_board, because they differ from cell to cell and come from MakeCells.
    cell.board.categoryMask = m_board.categoryMask;
    cell.board.className = m_board.className;
    cell.board.boardName = m_board.boardName;
    cell.board.Load();
  }
}

void CBlockGrid::RecalcLayout() {
  const CCharCell& font = SharedFonts().MainCell();
  const int u = RankGridSpacing();
  const CRect& body = m_rcDraw;
  // The spacing is added above and below the text: a font 16 high with a spacing of 3 gives rows
  // of 22.
  m_nRowHeight = static_cast<std::int16_t>(font.height + 2 * u);
  m_nHeaderHeight = m_nTitleMode == 1 ? m_nRowHeight : std::int16_t{0};
  // At least 1 each, so the divisions below hold for a grid that has no cells yet.
  const int rows = std::max(1, m_nRows), columns = std::max(1, m_nColumns);
  const int cellHeight = body.Height() / rows - m_nHeaderHeight;
  // Whole rows that fit under the header. A body 600 high with 3 grid rows and a header of 22
  // leaves 178 per cell, which is 8 rows of 22.
  int perCell = m_nRowHeight > 0 ? cellHeight / m_nRowHeight : 1;
  if (perCell < 1) perCell = 1;
  if (perCell > CRankCell::kMaxRows) {
    perCell = CRankCell::kMaxRows;
    // When more rows would fit than a cell can hold, the count is capped and the rows grow to fill
    // the cell. The header keeps the height already set from the font.
    m_nRowHeight = static_cast<std::int16_t>(cellHeight / CRankCell::kMaxRows);
  }
  m_nRowsPerCell = static_cast<std::int16_t>(perCell);
  m_nNameWidth = m_nPriceWidth = static_cast<std::int16_t>(8 * font.width);
  // Shares out what a third of the body has left after the name and two price widths. With a body
  // of 1200 and a font width of 8, that is (400 - 128 - 64) / 3 = 69; a narrow body gives 0, not a
  // negative width.
  m_nExtraWidth = static_cast<std::int16_t>(std::max(0, (body.Width() / 3 - 2 * m_nPriceWidth - m_nNameWidth) / 3));
  m_cellRects.assign(static_cast<std::size_t>(CellCount()), CRect());
  for (int c = 0; c < m_nColumns; ++c) {
    // A cell's right edge and its neighbour's left edge come from the same formula, so rounding
    // leaves neither gap nor overlap. Three columns over 0 to 100 get the edges 0, 33, 66 and 100.
    const int left = c == 0 ? body.left : ((columns - c) * body.left + c * body.right) / columns;
    const int right = c == columns - 1 ? body.right : ((columns - c - 1) * body.left + (c + 1) * body.right) / columns;
    for (int r = 0; r < m_nRows; ++r) {
      const int top = r == 0 ? body.top : ((rows - r) * body.top + r * body.bottom) / rows;
      const int bottom = r == rows - 1 ? body.bottom : ((rows - r - 1) * body.top + (r + 1) * body.bottom) / rows;
      // Cells are numbered down the columns: with 3 rows, row 1 of column 2 is cell 7. Painting
      // and the arrow keys rely on this order.
      m_cellRects[static_cast<std::size_t>(r + m_nRows * c)] = CRect(left, top, right, bottom);
    }
  }
}

CRect CBlockGrid::CellRect(int index) const {
  if (index < 0 || index >= static_cast<int>(m_cellRects.size())) return {};
  return m_cellRects[static_cast<std::size_t>(index)];
}

void CBlockGrid::HitTest(int x, int y, int& cell, int& row) const {
  cell = -1;
  row = -1;
  for (int i = 0; i < static_cast<int>(m_cellRects.size()) && m_cells != nullptr; ++i) {
    const CRect& r = m_cellRects[static_cast<std::size_t>(i)];
    if (!r.PtInRect(CPoint(x, y))) continue;
    cell = i;
    const int offset = y - m_nHeaderHeight - r.top;
    // The sign is tested first because integer division rounds towards zero, and a point low in
    // the header would otherwise count as row 0. With header and rows of 22, a point 50 below the
    // cell's top has offset 28 and is in row 1.
    if (offset >= 0 && m_nRowHeight > 0) row = offset / m_nRowHeight;
    // A point below the last filled or visible row keeps its cell but has no row.
    if (row >= m_cells[static_cast<std::size_t>(i)].rowCount || row >= m_nRowsPerCell) row = -1;
    return;
  }
}

void CBlockGrid::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  if (m_cells == nullptr) return;
  const COLORREF* scheme = GetColorScheme();
  CPen pen(PS_SOLID, 1, scheme[5]);
  CPen* oldPen = dc->SelectObject(&pen);
  CFont* oldFont = dc->SelectObject(SharedFonts().Font(kRankListFont));
  dc->SetBkMode(TRANSPARENT);
  for (int c = 0; c < m_nColumns; ++c)
    for (int r = 0; r < m_nRows; ++r) DrawCell(dc, r + m_nRows * c, c);
  dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}

void CBlockGrid::DrawCell(CDC* dc, int index, int column) {
  const COLORREF* scheme = GetColorScheme();
  const CRankCell& cell = m_cells[static_cast<std::size_t>(index)];
  const CRect rect = CellRect(index);
  const int u = RankGridSpacing();
  // Later columns start one pixel in, which keeps their fills off the vertical line drawn on the
  // previous column's right edge.
  const int x = rect.left + (column > 0 ? 1 : 0);
  // Left edge of the ranked value. With x 0, u 3, name and price 64 and extra 69, it is 15 + 64 +
  // 3 + 64 + 69 = 215.
  const int valueLeft = x + 5 * u + m_nNameWidth + u + m_nPriceWidth + m_nExtraWidth;
  if (m_nTitleMode == 1) {
    const CRect header(x, rect.top, rect.right, rect.top + m_nHeaderHeight);
    if (m_nHeaderStyle == 1) {
      dc->MoveTo(x, header.bottom - 1);
      dc->LineTo(rect.right, header.bottom - 1);
      dc->SetTextColor(scheme[10]);
      CRect name(x + 8 * u, header.top, x + 12 * u + m_nNameWidth, header.bottom);
      dc->DrawText("名称", &name, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      CRect price(name.right + u, header.top, name.right + u + m_nExtraWidth + m_nPriceWidth, header.bottom);
      dc->DrawText("最新价", &price, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      CRect field(price.right, header.top, rect.right - 4 * u, header.bottom);
      dc->DrawText(GetFieldName(cell.board.sortField), &field, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
      dc->FillSolidRect(&header, scheme[42]);
      dc->MoveTo(x, header.bottom - 1);
      dc->LineTo(rect.right, header.bottom - 1);
      dc->SetTextColor(scheme[44]);
      CRect caption = header;
      dc->DrawText(cell.caption, &caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  // The server may have sent more rows than fit, or fewer, so the smaller count is drawn.
  const int shown = std::min<int>(cell.rowCount, m_nRowsPerCell);
  for (int k = 0; k < shown; ++k) {
    const int top = rect.top + m_nHeaderHeight + k * m_nRowHeight;
    const CRect row(x, top, rect.right, top + m_nRowHeight);
    // The current row is marked only while the panel is active.
    if (m_bActive && index == m_nCurrentCell && k == m_nCurrentRow) {
      CRect fill = row;
      dc->FillSolidRect(&fill, scheme[1]);
    }
    DrawRankField(dc, cell.stockIds[k], kFieldName, 0, CRect(x + 4 * u, row.top, x + 5 * u + m_nNameWidth, row.bottom),
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    DrawRankField(dc, cell.stockIds[k], 4, 0,
                  CRect(x + 5 * u + m_nNameWidth + u, row.top, valueLeft, row.bottom), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    DrawRankField(dc, cell.stockIds[k], cell.board.sortField, cell.values[k],
                  CRect(valueLeft, row.top, rect.right - 4 * u, row.bottom), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  }
  // The line between grid rows spans the whole body and is drawn once per grid row. By column 2
  // the cells of columns 0 and 1 are painted, so their fills do not cover it.
  if (column == 2) {
    const int r = index % std::max(1, m_nRows);
    if (r > 0) {
      dc->MoveTo(m_rcDraw.left, rect.top);
      dc->LineTo(m_rcDraw.right, rect.top);
    }
  }
  // The top cell of each of the first two columns draws the vertical line for the full height, so
  // the cells below it need not.
  if (column < 2 && index % std::max(1, m_nRows) == 0) {
    dc->MoveTo(rect.right, m_rcDraw.top);
    dc->LineTo(rect.right, m_rcDraw.bottom);
  }
}

void CBlockGrid::RepaintNow() {
  if (m_bHidden || GetSafeHwnd() == nullptr) return;
  Invalidate();
  // Paints at once, without waiting for the next WM_PAINT from the queue.
  UpdateWindow();
}

BOOL CBlockGrid::OnKeyDown(UINT vk) {
  CRankCell* cell = CurrentCell();
  const int count = CellCount();
  if (cell == nullptr || count == 0) return FALSE;
  switch (vk) {
    case VK_RETURN:
      if (cell->rowCount == 0) return FALSE;
      // Moving to another cell keeps the row number, which may lie past the end of a shorter list,
      // so it is clamped here.
      m_nStockId = cell->stockIds[std::clamp<int>(m_nCurrentRow, 0, cell->rowCount - 1)];
      m_board = cell->board;
      // The owner view gets the first chance to open the stock. Event 1 is fired when there is no
      // view or it declines.
      if (m_pOwnerView == nullptr || !m_pOwnerView->ShowGoodsOnPage(m_nStockId, m_board)) FireEvent(1);
      break;
    case VK_PRIOR:
    case VK_NEXT:
      // Adding count - 1 steps back by one without going negative: with 9 cells, cell 0 goes to (0
      // + 8) % 9 = 8.
      m_nCurrentCell = static_cast<std::int16_t>((m_nCurrentCell + (vk == VK_NEXT ? 1 : count - 1)) % count);
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      // One column is m_nRows cells. With 9 cells in 3 rows, right from cell 7 gives (7 + 3) % 9 =
      // 1, and left from 1 gives (1 + 6) % 9 = 7. In a single column the step is 0 and the cell
      // stays.
      const int step = std::max(1, m_nRows) % count;
      m_nCurrentCell = static_cast<std::int16_t>((m_nCurrentCell + (vk == VK_RIGHT ? step : count - step)) % count);
      break;
    }
    case VK_UP:
    case VK_DOWN:
      // With fewer than two rows there is nowhere to move. Leaving here also keeps a row count of
      // 0 out of the modulo below.
      if (cell->rowCount < 2) return FALSE;
      m_nCurrentRow = static_cast<std::int16_t>((m_nCurrentRow + (vk == VK_DOWN ? 1 : cell->rowCount - 1)) % cell->rowCount);
      break;
    default:
      return FALSE;
  }
  RepaintNow();
  return TRUE;
}

void CBlockGrid::OnLButtonDblClk(UINT flags, int x, int y) {
  int cell = -1, row = -1;
  HitTest(x, y, cell, row);
  if (cell < 0 || row < 0) {
    CBlockWnd::OnLButtonDblClk(flags, x, y);
    return;
  }
  m_nCurrentCell = static_cast<std::int16_t>(cell);
  m_nCurrentRow = static_cast<std::int16_t>(row);
  // Opens the row the same way as the Return key, which acts on the cell and row just set.
  OnKeyDown(VK_RETURN);
}

void CBlockGrid::OnLButtonUp(UINT, int x, int y) {
  int cell = -1, row = -1;
  HitTest(x, y, cell, row);
  if (cell < 0 || (cell == m_nCurrentCell && row == m_nCurrentRow)) return;
  m_nCurrentCell = static_cast<std::int16_t>(cell);
  const CRankCell& c = m_cells[static_cast<std::size_t>(cell)];
  // A click on the header or the blank part makes the cell current but leaves the row number,
  // stock and board as they were.
  if (row >= 0 && row < c.rowCount) {
    m_nCurrentRow = static_cast<std::int16_t>(row);
    m_nStockId = c.stockIds[row];
    m_board = c.board;
  }
  RepaintNow();
}

BOOL CBlockGrid::BuildContextMenu(CMenu* menu, int x, int y) {
  if (!g_bLayoutEdit) return TRUE;
  menu->AppendMenu(MF_STRING, kCmdAddToWatchList, "加入自选股");
  menu->AppendMenu(MF_STRING, kCmdAddToBoard, "加入板块...");
  CBlockWnd::BuildContextMenu(menu, x, y);
  return TRUE;
}

BOOL CBlockGrid::OnMenuCommand(UINT id, int arg) {
  if (id != kCmdAddToWatchList && id != kCmdAddToBoard) return CBlockWnd::OnMenuCommand(id, arg);
  const CRankCell* cell = CurrentCell();
  // AddCurrentStockTo indexes the row without testing it, so an empty cell, a row past the end or
  // a zero id is turned away here and goes to the base class.
  if (cell == nullptr || cell->rowCount == 0 || m_nCurrentRow >= cell->rowCount ||
      cell->stockIds[m_nCurrentRow] == 0)
    return CBlockWnd::OnMenuCommand(id, arg);
  if (id == kCmdAddToWatchList) {
    AddCurrentStockTo(std::string(kUserBoardClass), "自选股");
    return TRUE;
  }
  std::string className, boardName;
  // When no board is picked nothing is added, but the command still counts as handled.
  if (PickOneBoard(this, className, boardName)) AddCurrentStockTo(className, boardName);
  return TRUE;
}

void CBlockGrid::AddCurrentStockTo(const std::string& className, const std::string& boardName) {
  const CRankCell* cell = CurrentCell();
  CBoard target;
  target.className = className;
  target.boardName = boardName;
  // Loaded before the insert, so that saving writes the board back with the stocks it already had.
  target.Load();
  if (CGoods* goods = GoodsFind(static_cast<SecurityId>(cell->stockIds[m_nCurrentRow]))) target.InsertGoods(goods);
  target.Save();
}

void CBlockGrid::RequestData() {
  // A new number for each request lets OnReply recognise and drop an answer to an earlier one.
  ++m_nRequestSeq;
  for (int i = 0; i < CellCount(); ++i) m_cells[static_cast<std::size_t>(i)].FillFromBoard();
  CBlockWnd::RequestData();
}

BOOL CBlockGrid::WriteRequest(CBuffer& body) {
  body.WriteShort(m_nRequestSeq);
  body.WriteByte(0xFF);
  body.WriteInt(m_board.categoryMask);
  // The class and board names are sent just when no category mask identifies the board.
  if (m_board.categoryMask == 0) {
    body.WriteString(m_board.className);
    body.WriteString(m_board.boardName);
  }
  body.WriteByte(static_cast<std::uint8_t>(CellCount()));
  // The reply lists its cells in this same order without naming them, so OnReply matches them by
  // position.
  for (int i = 0; i < CellCount(); ++i) {
    const CBoard& board = m_cells[static_cast<std::size_t>(i)].board;
    body.WriteShort(static_cast<std::uint16_t>(board.sortField));
    body.WriteByte(board.sortDirection);
  }
  return TRUE;
}

std::int64_t CBlockGrid::ReadRankingValue(CBuffer& body, int field) {
  // These two fields have no value in the reply. Reading one would consume bytes of the next row.
  if (field == -140 || field == -120) return 0;
  if (IsCompactFieldId(field)) return body.ReadCompact().GetValue();
  // The cast keeps the sign before widening: 0xFFFFFFFF becomes -1, not 4294967295.
  return static_cast<std::int32_t>(body.ReadInt());
}

void CBlockGrid::ReadFullRows(CBuffer& body, CRankCell& cell, int index, int n) {
  cell.rowCount = static_cast<std::int16_t>(std::min(n, CRankCell::kMaxRows));
  // A shorter list pulls the current row back to its last entry, or to 0 when the list is empty.
  if (index == m_nCurrentCell && m_nCurrentRow >= cell.rowCount)
    m_nCurrentRow = static_cast<std::int16_t>(std::max(0, cell.rowCount - 1));
  // Runs over all n rows sent, not rowCount, because the dropped rows must also be read for the
  // next cell to start at the right byte.
  for (int k = 0; k < n; ++k) {
    const std::uint32_t id = body.ReadInt();
    char name[8];
    body.Read(name, sizeof name);
    const auto prevClose = static_cast<std::int32_t>(body.ReadInt());
    const auto last = static_cast<std::int32_t>(body.ReadInt());
    const std::int64_t value = ReadRankingValue(body, cell.board.sortField);
    if (k >= CRankCell::kMaxRows) continue;  // a list longer than a cell holds: the rest is dropped
    // A full list adds stocks that are not yet in the table, since it brings their name and
    // previous close.
    if (CGoods* goods = GoodsFindOrAdd(id)) {
      std::memcpy(goods->name, name, sizeof name);
      goods->Classify();
      goods->BuildPinyin();
      goods->SetFieldValue(0, prevClose);
      goods->SetFieldValue(4, last);
    }
    cell.stockIds[k] = static_cast<std::int32_t>(id);
    cell.values[k] = value;
  }
}

void CBlockGrid::ReadUpdateRows(CBuffer& body, CRankCell& cell, int n) {
  for (int k = 0; k < n; ++k) {
    const std::uint32_t id = body.ReadInt();
    const auto last = static_cast<std::int32_t>(body.ReadInt());
    const std::int64_t value = ReadRankingValue(body, cell.board.sortField);
    // An update has no name or previous close, so it does not add an unknown stock. Its value is
    // still read above to keep the position in the body.
    if (CGoods* goods = GoodsFind(id)) goods->SetFieldValue(4, last);
    cell.UpdateValue(static_cast<std::int32_t>(id), value);
  }
}

BOOL CBlockGrid::OnReply(CBuffer& body) {
  try {
    const std::uint8_t kind = body.ReadByte();
    if (body.ReadShort() != m_nRequestSeq) return FALSE;
    // The reply must also match the present number of cells, or its lists could not be assigned to
    // them.
    if (body.ReadByte() != static_cast<std::uint8_t>(CellCount()) || m_cells == nullptr) return FALSE;
    for (int i = 0; i < CellCount(); ++i) {
      CRankCell& cell = m_cells[static_cast<std::size_t>(i)];
      const int n = body.ReadByte();
      // Any kind other than kRankFullReply is read as an update.
      if (kind == kRankFullReply)
        ReadFullRows(body, cell, i, n);
      else
        ReadUpdateRows(body, cell, n);
    }
  } catch (const CStreamError& e) {
    // A reply that ends early keeps the rows read so far and is still painted; other stream errors
    // go on to the caller.
    if (!e.IsShortData()) throw;
  }
  RepaintNow();
  return FALSE;
}

int CBlockGrid::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  // A negative result is passed on unchanged, and the cells are left alone.
  if (const int r = LoadVersionedState(buffer, key, version); r < 0) return r;
  // Comes after the state is read, because it copies the board held in m_board into each cell.
  ResetContent();
  return 0;
}

void CBlockGrid::SaveState(CBuffer& buffer, int key) {
  CBlockWnd::SaveState(buffer, key);
  buffer.WriteShort(1);
}
