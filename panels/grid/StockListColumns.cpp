// Columns of the quote grid: defaults, geometry and dividers, the header and its mouse handling.
#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/CellFonts.h"
#include "core/paint/FieldCell.h"
#include "core/streams/TextHelpers.h"
#include "core/util/ColorScheme.h"
#include "panels/frame/StockPanelShell.h"
#include "panels/grid/BlockStockList.h"
#include "panels/grid/GridCursors.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"

namespace {

constexpr UINT kCentredCell = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
// Listed in display order. The first becomes column 0, which header dragging neither moves nor
// accepts as a target.
constexpr std::int16_t kDefaultFields[] = {-1, 1, 4, -120, 500, 507, 2, 3, 111, 110, -140, -160, -180, 501};

COLORREF ColumnScheme(int entry) { return GetColorScheme()[entry]; }

// The match is exact. On these boards SortByColumn keeps the name column in direction 1 instead of
// toggling it.
bool IsIndexBoard(const std::string& name) { return name == "沪市指数" || name == "深市指数" || name == "指数板块"; }

}  // namespace

// Appends to whatever columns exist and sets no positions, so LayoutColumns has to run before the
// new columns are drawn or hit-tested.
void CBlockStockList::AddDefaultColumns() {
  for (const std::int16_t field : kDefaultFields) {
    auto column = std::make_unique<CGridEntry>();
    column->m_nFieldId = field;
    column->m_nWidth = static_cast<std::uint16_t>(GetFieldWidth(field));
    m_columns.push_back(std::move(column));
  }
}

// Walks the columns from left to right and gives each its edges, relative to the list area, and
// its visibility; the dividers follow from those edges. Widths are in characters: 10 characters at
// 7 pixels take 70 pixels plus an inset on both sides.
void CBlockStockList::LayoutColumns() {
  // RowKey includes this number, so after a new layout the stored row keys no longer match and the
  // rows are painted whole.
  ++m_nLayoutGeneration;
  m_dividers.clear();
  // The index pointed into the divider list that was just emptied.
  m_nPressedDivider = -1;
  const int cw = CharWidth();
  CRect area = m_rcClient;
  if (m_bScrollBarShown) area.right -= 11;
  // With two halves both show the same columns, so just one half's width is available.
  const int available = m_bTwoHalves ? area.Width() / 2 : area.Width();
  int x = 0;
  int handleStart = area.left + 10;
  // The grab area starts 10 pixels right of the previous edge, which keeps a divider from being
  // dragged back over its own column's start. Position and owner value begin equal; OnLButtonUp
  // takes their difference as the distance dragged.
  auto addDivider = [&](int owner, int right) {
    CDrawItem d;
    d.m_nOrientation = 0;
    d.m_nLineWidth = 1;
    d.m_nOwnerIndex = owner;
    d.m_nPos = d.m_nOwnerValue = area.left + right;
    d.m_rcGrab = CRect(handleStart, area.top, area.right, area.top + m_nRowHeight - 1);
    d.m_rcLine = CRect(handleStart, area.top, area.right, area.bottom);
    m_dividers.push_back(d);
  };
  if (m_bRowNumbers) {
    x = m_nRowNumberWidth * cw + 2 * kCellInset;
    if (m_bHeader) {
      addDivider(-1, x);
      handleStart = area.left + x + 10;
    }
  }
  for (std::size_t m = 0; m < m_columns.size(); ++m) {
    CGridEntry& c = *m_columns[m];
    // Widths up to 4 characters count as unset. A column dragged that narrow therefore returns to
    // its field's default width at the next layout.
    if (c.m_nWidth <= 4) c.m_nWidth = static_cast<std::uint16_t>(GetFieldWidth(c.m_nFieldId));
    c.m_nLeft = static_cast<std::int16_t>(x);
    const int i = static_cast<int>(m);
    // With 2 fixed columns and a scroll position of 3, columns 2 and 3 are hidden and column 4
    // follows column 1. A position below the fixed count hides nothing.
    const bool scrolledOut = m_nFixedColumns <= i && i <= m_nHorzPos;
    // A column that starts inside the space counts as visible even if its right edge lies beyond
    // it; the drawing code checks that edge itself. A hidden column gets equal left and right
    // edges and takes no room.
    if (scrolledOut || x > available) {
      c.m_bVisible = 0;
    } else {
      c.m_bVisible = 1;
      x += c.m_nWidth * cw + 2 * kCellInset;
    }
    c.m_nRight = static_cast<std::int16_t>(x);
  }
  // Every column gets a divider, hidden ones too. With row numbers and a header the list begins
  // with the divider owned by -1, so a divider's index is not its column; use m_nOwnerIndex.
  for (std::size_t m = 0; m < m_columns.size(); ++m) {
    addDivider(static_cast<int>(m), m_columns[m]->m_nRight);
    handleStart = area.left + m_columns[m]->m_nRight + 10;
  }
}

// Returns the column's index, or -1 outside the visible header cells. In two halves the second
// copy lies half the width plus one pixel to the right and leads to the same column.
int CBlockStockList::HitTestHeader(int x, int y) const {
  const CRect area = ListArea();
  const int top = m_rcHeader.top + (m_bTitle ? m_nRowHeight : 0);
  const int height = m_bGroupTitles ? 2 * m_nRowHeight : m_nHeaderHeight;
  const int shift = area.Width() / 2 + 1;
  for (std::size_t m = 0; m < m_columns.size(); ++m) {
    const CGridEntry& c = *m_columns[m];
    if (!c.m_bVisible) continue;
    const CRect r(area.left + c.m_nLeft, top, area.left + c.m_nRight, top + height);
    if (r.PtInRect(CPoint(x, y))) return static_cast<int>(m);
    if (m_bTwoHalves) {
      CRect shifted = r;
      shifted.OffsetRect(shift, 0);
      if (shifted.PtInRect(CPoint(x, y))) return static_cast<int>(m);
    }
  }
  return -1;
}

// The background goes first because it would cover the lines and texts. The middle line runs on to
// the bottom of the list, and two halves draw the cells a second time with the shift that
// HitTestHeader also uses.
void CBlockStockList::DrawHeader(CDC* dc) {
  const CRect area = ListArea();
  CRect header(area.left, m_rcHeader.top + (m_bTitle ? m_nRowHeight : 0), area.right, m_rcHeader.bottom);
  dc->FillSolidRect(&header, ColumnScheme(56));
  {
    CPen pen(PS_SOLID, 1, ColumnScheme(5));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(header.left, header.bottom - 1);
    dc->LineTo(header.right, header.bottom - 1);
    if (m_bTwoHalves) {
      const int middle = (area.left + area.right) / 2;
      dc->MoveTo(middle, header.top);
      dc->LineTo(middle, area.bottom);
    }
    // The pen must be out of the device context before it is destroyed at the end of this block.
    dc->SelectObject(old);
  }
  DrawHeaderCells(dc, 0);
  if (m_bTwoHalves) DrawHeaderCells(dc, area.Width() / 2 + 1);
}

void CBlockStockList::DrawHeaderCells(CDC* dc, int shift) {
  const CRect area = ListArea();
  const int top = m_rcHeader.top + (m_bTitle ? m_nRowHeight : 0);
  const int bottom = m_rcHeader.bottom;
  CFieldCell cell;
  if (m_bRowNumbers && !m_columns.empty()) {
    // The row-number area has no column of its own; it ends where LayoutColumns placed column 0.
    cell.SetRect(area.left + shift + kCellInset, top, area.left + shift + m_columns[0]->m_nLeft - kCellInset, bottom);
    cell.DrawText(dc, "序号", kCentredCell, 0);
  }
  std::size_t runStart = 0;
  for (std::size_t m = 0; m < m_columns.size(); ++m) {
    const CGridEntry& c = *m_columns[m];
    if (!c.m_bVisible) continue;
    const int left = area.left + shift + c.m_nLeft + kCellInset, right = area.left + shift + c.m_nRight - kCellInset;
    // Columns run from left to right, so once one does not fit the later ones cannot either.
    if (right > area.right + shift) break;
    const bool grouped = m_bGroupTitles && !c.m_strGroupTitle.empty();
    cell.fieldId = c.m_nFieldId;
    // A titled column leaves the upper header row to its group; an untitled one uses the full
    // height.
    cell.SetRect(left, grouped ? top + m_nRowHeight : top, right, bottom);
    std::string text = c.GetHeaderText(static_cast<int>(m));
    if (static_cast<int>(m) == m_nSortColumn && m_board.sortDirection != 0) {
      // Without this a column with an empty header would show a bare arrow.
      if (text.empty()) text = GetFieldName(c.m_nFieldId);
      text += m_board.sortDirection == 1 ? "↑" : "↓";
    }
    cell.DrawText(dc, text, kCentredCell, 0);
    if (!grouped) continue;
    // The group cell spans the run of adjacent visible columns with the same title.
    if (m == 0 || m_columns[m - 1]->m_strGroupTitle != c.m_strGroupTitle || !m_columns[m - 1]->m_bVisible) runStart = m;
    // The title is drawn once, at the last column of its run. For titles A, A, B, column 1 draws A
    // across columns 0 and 1, and column 2 starts a new run.
    const bool last = m + 1 >= m_columns.size() || m_columns[m + 1]->m_strGroupTitle != c.m_strGroupTitle ||
                      !m_columns[m + 1]->m_bVisible;
    if (!last) continue;
    const CRect group(area.left + shift + m_columns[runStart]->m_nLeft + 1, top,
                      std::min<int>(right, area.right + shift), top + m_nRowHeight);
    cell.SetRect(group.left, group.top, group.right, group.bottom);
    cell.DrawText(dc, c.m_strGroupTitle, kCentredCell, 0);
    CPen pen(PS_SOLID, 1, ColumnScheme(5));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(group.left, group.bottom - 1);
    dc->LineTo(group.right, group.bottom - 1);
    dc->LineTo(group.right, group.top - 1);
    dc->SelectObject(old);
  }
}

// Returns false for an invalid column, including HitTestHeader's -1, or when nothing changes.
// Direction 255 shows the down arrow and 1 the up arrow. From column 3 at 255, a click on column 5
// keeps 255 and a second click gives 1; the name column toggles even when newly chosen.
bool CBlockStockList::SortByColumn(int c) {
  if (c < 0 || c >= static_cast<int>(m_columns.size())) return false;
  const int s = m_nSortColumn;
  const std::uint8_t d = m_board.sortDirection;
  int index = s;
  std::uint8_t direction = d;
  if (m_columns[static_cast<std::size_t>(c)]->m_nFieldId == kGridNameField) {
    index = c;
    direction = IsIndexBoard(m_board.boardName) ? 1 : (d == 255 ? 1 : 255);
  } else if (c == s) {
    direction = d == 255 ? 1 : 255;
  } else {
    index = c;
    if (d == 0) direction = 255;
  }
  if (index == s && direction == d) return false;
  const CGridEntry& column = *m_columns[static_cast<std::size_t>(index)];
  m_nSortColumn = static_cast<std::int16_t>(index);
  m_board.sortDirection = direction;
  // Values of the previous sort column must not order the new one; OrderByColumnValues fills them
  // again for a computed column.
  m_board.values.clear();
  m_board.sortField = column.m_nFieldId;
  OrderByColumnValues(column);
  if (GetSafeHwnd() != nullptr) Invalidate();
  return true;
}

// A computed column's values exist only in this program, so they are copied to both boards, under
// the lock because the worker writes them. For a plain field the board's sort field and direction
// are enough.
void CBlockStockList::OrderByColumnValues(const CGridEntry& column) {
  if (column.IsComputed()) {
    std::lock_guard lock(column.m_valueLock);
    m_board.values = column.m_values;
    m_pageBoard.values = column.m_values;
    // The list is ordered here now: a page the server sorted earlier no longer says its rows, and
    // the quotes of the rows on screen must not bring that page back.
    m_pageBoard.members.clear();
    m_nPageBoardFirst = -1;
  }
  LoadListBoard();
  m_bRefresh = 1;
  RequestData();
}

// Only starts a drag; clicks take effect in OnLButtonUp. Dividers are tested first because their
// grab areas lie over the header cells, then the header, then the rows. Drag mode 1 moves a row,
// mode 2 a column.
void CBlockStockList::OnLButtonDown(UINT, int x, int y) {
  for (std::size_t i = 0; i < m_dividers.size(); ++i) {
    if (!m_dividers[i].HitTest(x, y)) continue;
    m_nPressedDivider = static_cast<int>(i);
    // A repaint that falls due during the drag is only noted as pending, and OnLButtonUp makes up
    // for it.
    m_bPaintEnabled = 0;
    m_dividers[i].BeginDrag(this, x, y);
    return;
  }
  if (m_bHeader && y >= m_rcHeader.top && y < m_rcHeader.bottom) {
    const int c = HitTestHeader(x, y);
    // Column 0 stays in place, but releasing the button on it still sorts.
    if (c > 0) {
      m_nDragMode = 2;
      m_nDragSource = c;
      g_bMouseCapture = TRUE;
      SetCapture();
    }
    return;
  }
  // A row of a list in its own order is dragged by its first column.
  const std::int16_t row = HitTestRow(x, y);
  if (row >= 0 && !m_columns.empty() && m_bServerBoard == 0 && m_nSortColumn == 0) {
    const CGridEntry& first = *m_columns[0];
    const int left = ListArea().left;
    if (x >= left + first.m_nLeft && x < left + first.m_nRight) {
      m_nDragMode = 1;
      m_nDragSource = row;
      g_bMouseCapture = TRUE;
      SetCapture();
    }
  }
}

// The icon column under x acts on the row's stock.
void CBlockStockList::ClickIconCell(int x, std::int32_t stockId) {
  // Uses the edges from LayoutColumns; a click outside the icon columns or on a row without a
  // stock does nothing.
  const int left = ListArea().left;
  const auto it = std::find_if(m_columns.begin(), m_columns.end(), [&](const auto& c) {
    return c->m_bVisible && c->IsIcon() && x >= left + c->m_nLeft && x < left + c->m_nRight;
  });
  if (it == m_columns.end() || stockId == 0) return;
  const auto id = static_cast<std::uint32_t>(stockId);
  switch ((*it)->m_nFieldId) {
    case kFieldAlarmIcon: StockPanelShell().ShowAlarmSetting(this, id); break;
    case kFieldNoteIcon: StockPanelShell().ShowNoteSetting(this, id); break;
    // The key handler receives no stock id. OnLButtonUp has already passed this row to ClickRow.
    case kFieldDeleteIcon: OnKeyDown(VK_DELETE); break;
    case kFieldAddIcon: StockPanelShell().WatchListAddRemove(id, false); break;
    default: break;
  }
}

// Ends the capture before any check, so a refused drop cannot leave the mouse captured. Ids and
// members are parallel lists and must have equal length, or the move would pair stocks with the
// wrong data.
void CBlockStockList::EndRowDrag(int x, int y) {
  ReleaseCapture();
  g_bMouseCapture = FALSE;
  m_nDragMode = 0;
  const std::int16_t t = HitTestRow(x, y);
  const std::size_t length = m_board.stockIds.size();
  if (t < 0 || t == m_nDragSource || length != m_board.members.size()) return;
  // Rows on screen count from the first row shown; the board counts from its start.
  const int from = m_nDragSource + m_nFirstRow, to = t + m_nFirstRow;
  if (from < 0 || to < 0 || from >= static_cast<int>(length) || to >= static_cast<int>(length)) return;
  const std::uint32_t id = m_board.stockIds[static_cast<std::size_t>(from)];
  CGoods* goods = m_board.members[static_cast<std::size_t>(from)];
  // After the removal the stock goes in at the target index itself: moving 1 to 3 turns A B C D
  // into A C D B, and moving 3 to 1 gives A D B C.
  m_board.stockIds.erase(m_board.stockIds.begin() + from);
  m_board.members.erase(m_board.members.begin() + from);
  m_board.stockIds.insert(m_board.stockIds.begin() + to, id);
  m_board.members.insert(m_board.members.begin() + to, goods);
  m_board.Save();
  FillRows();
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void CBlockStockList::OnMouseMove(UINT flags, int x, int y) {
  const int left = ListArea().left;
  const bool overIcon = std::any_of(m_columns.begin(), m_columns.end(), [&](const auto& c) {
    return c->IsIcon() && x > left + c->m_nLeft && x < left + c->m_nRight;
  });
  if (overIcon) {
    SetCursor(LoadStandardCursor(IDC_HAND));
    return;
  }
  if (m_nPressedDivider >= 0) {
    CDrawItem& d = m_dividers[static_cast<std::size_t>(m_nPressedDivider)];
    d.DragTo(x, y);
    SetCursor(d.GetCursor());
    return;
  }
  if (m_nDragMode == 1) {
    const std::int16_t t = HitTestRow(x, y);
    // The cursor tells whether a release here would move the row; its own place and empty space do
    // not count.
    SetCursor(GridDragCursor(t >= 0 && t != m_nDragSource));
    return;
  }
  if (m_nDragMode == 2) {
    if (m_bHeader && y >= m_rcHeader.top && y < m_rcHeader.bottom) {
      const int c = HitTestHeader(x, y);
      SetCursor(GridDragCursor(c > 0 && c != m_nDragSource));
    }
    return;
  }
  for (CDrawItem& d : m_dividers)
    if (d.HitTest(x, y)) {
      SetCursor(d.GetCursor());
      return;
    }
  CBlockWnd::OnMouseMove(flags, x, y);
}

// Finishes whatever the press began: a divider drag, a row drag or a column drag. A press without
// a completed drag counts as a click on a row or on the header.
void CBlockStockList::OnLButtonUp(UINT flags, int x, int y) {
  if (m_nPressedDivider >= 0) {
    CDrawItem& d = m_dividers[static_cast<std::size_t>(m_nPressedDivider)];
    d.EndDrag(this);
    m_bPaintEnabled = 1;
    m_nPressedDivider = -1;
    // Whole characters only, rounded towards zero: at 8 pixels per character, 20 pixels give 2,
    // while 7 in either direction leave the width unchanged.
    const int change = (d.m_nPos - d.m_nOwnerValue) / CharWidth();
    if (change != 0) {
      if (d.m_nOwnerIndex < 0) {
        m_nRowNumberWidth = static_cast<std::int16_t>(std::max(1, m_nRowNumberWidth + change));
      } else if (d.m_nOwnerIndex < static_cast<int>(m_columns.size())) {
        CGridEntry& c = *m_columns[static_cast<std::size_t>(d.m_nOwnerIndex)];
        c.m_nWidth = static_cast<std::uint16_t>(std::max(1, c.m_nWidth + change));
      }
      // LayoutColumns empties the divider list, so d must not be used after the layout is redone.
      RecalcLayout();
      Invalidate();
      SaveOwnFile();
    } else if (m_bRepaintPending) {
      // No width changed, so the repaint put off during the drag is still owed.
      m_bRepaintPending = 0;
      RepaintList();
    }
    return;
  }
  if (m_nDragMode == 1) {
    EndRowDrag(x, y);
    return;
  }
  if (m_nDragMode == 2) {
    ReleaseCapture();
    g_bMouseCapture = FALSE;
    m_nDragMode = 0;
    const int t = HitTestHeader(x, y);
    const int source = m_nDragSource;
    const int count = static_cast<int>(m_columns.size());
    if (t > 0 && t != source && source < count && t < count) {
      auto moved = std::move(m_columns[static_cast<std::size_t>(source)]);
      m_columns.erase(m_columns.begin() + source);
      m_columns.insert(m_columns.begin() + t, std::move(moved));
      // The sort index names the column the rows are sorted by: it moves with that column.
      const int s = m_nSortColumn;
      // Moving column 2 to 4 turns sort index 2 into 4, and 3 and 4 into 2 and 3. Moving 3 to 1
      // turns 1 and 2 into 2 and 3. Indexes outside the moved stretch stay.
      if (s == source)
        m_nSortColumn = static_cast<std::int16_t>(t);
      else if (source < s && s <= t)
        --m_nSortColumn;
      else if (t <= s && s < source)
        ++m_nSortColumn;
      SaveOwnFile();
      // Rows keep their values by column position, so they are filled again in the new order.
      FillRows();
      if (!m_bHidden) {
        RecalcLayout();
        Invalidate();
      }
      return;
    }
    // A release on the source column is a plain click and goes on to sorting below; elsewhere the
    // drag ends without effect.
    if (t != source) return;
  }
  const std::int16_t row = HitTestRow(x, y);
  if (row >= 0) {
    ClickRow(flags, row);
    // The id is copied so that the calls below act on the same stock even if the rows are filled
    // anew meanwhile. With Shift or Ctrl the click only concerns the selection, and the current
    // stock stays.
    const std::int32_t stockId = m_rows[static_cast<std::size_t>(row)].stockId;
    if (!(flags & (MK_SHIFT | MK_CONTROL))) SyncCurrentStock(stockId);
    ClickIconCell(x, stockId);
    FireEvent(4);
    return;
  }
  if (m_bHeader && y >= m_rcHeader.top && y < m_rcHeader.bottom) SortByColumn(HitTestHeader(x, y));
}

// Returns 1 with lines filled, or 0 for no tip, as during a drag. Header cells explain their
// column; among the rows only field -702 has a tip here, and other places go to the base class.
int CBlockStockList::GetTipText(int x, int y, std::vector<std::string>& lines) {
  if (m_nDragMode != 0 || m_nPressedDivider >= 0) return 0;
  if (m_bHeader && y >= m_rcHeader.top && y < m_rcHeader.bottom) {
    const int c = HitTestHeader(x, y);
    if (c < 0) return 0;
    const CGridEntry& column = *m_columns[static_cast<std::size_t>(c)];
    lines.push_back("鼠标点击进行拖拽、排序");
    lines.push_back(column.IsComputed() ? column.GetDescription() : GetFieldName(column.m_nFieldId));
    return 1;
  }
  const std::int16_t k = HitTestRow(x, y);
  if (k >= 0) {
    const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_rows[static_cast<std::size_t>(k)].stockId));
    const int left = ListArea().left;
    for (const auto& column : m_columns) {
      if (!column->m_bVisible || column->m_nFieldId != -702 || x < left + column->m_nLeft ||
          x >= left + column->m_nRight)
        continue;
      const std::string letters =
          goods != nullptr ? FixedToString(goods->statusLetters, sizeof goods->statusLetters) : "";
      // Four dots count as no state. A stock that was not found gives an empty text and leaves
      // here too, so goods is not null below.
      if (letters.empty() || letters == "....") break;
      goods->GetTradingStates(lines);
      return 1;
    }
  }
  return CBlockWnd::GetTipText(x, y, lines);
}
