// The sector list: construction, its scroll bar, column layout and painting.
#include "panels/sectors/BlockSectorList.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/boards/BoardStats.h"
#include "core/paint/FieldCell.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"
#include "skin/fonts/SharedFonts.h"

namespace {
constexpr int kSectorListFont = 3;

// A selected row of an inactive list: the selection colour at four fifths of its brightness.
COLORREF DimmedSelection(COLORREF c) {
  // Each channel is multiplied before it is divided: 255 gives 1020 / 5 = 204, while 4 / 5 on its
  // own would be 0 in integers.
  return RGB(GetRValue(c) * 4 / 5, GetGValue(c) * 4 / 5, GetBValue(c) * 4 / 5);
}
}  // namespace

CBlockSectorList::CBlockSectorList(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = kType;
  m_nFollowFlags = 1;
  m_eventCaps.push_back({1, 2, {1, 2, 0, 0}});
  m_eventCaps.push_back({2, 2, {1, 2, 0, 0}});
  m_nRequestType = kRequestType;
  // Boards travel as stock ids of 2000000 plus the board id, so this is board 2001.
  m_nStockId = 2002001;
  m_board.className.clear();
  m_board.boardName.clear();
  m_board.categoryMask = 0;
  for (int i = 0; i < kMaxRows; ++i) {
    // Each row points back to this list for its columns and body rectangle, so the object must
    // stay at its address. The number counts from 1: slot 0 with first row 20 is drawn as 21.
    m_rows[i].owner = this;
    m_rows[i].slot = static_cast<std::int16_t>(i);
    m_rows[i].number = static_cast<std::int16_t>(i + 1);
  }
}

int CBlockSectorList::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  // Created with an empty rectangle; LayoutColumns gives it its place, or zero size when it is not
  // needed.
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, static_cast<UINT>(-1));
  return 0;
}

void CBlockSectorList::OnDestroy() {
  CBlockWnd::OnDestroy();
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.DestroyWindow();
}

BOOL CBlockSectorList::LoadSkin(BOOL reload) {
  if (reload && m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.LoadSkin(TRUE);
  return CBlockWnd::LoadSkin(reload);
}

int CBlockSectorList::CharWidth() const { return std::max(1, SharedFonts().MainCell().width); }

void CBlockSectorList::ResetColumns() {
  m_columns.clear();
  // The order here is the order on screen, and -1 is the board's name. The widths are counted in
  // characters and become pixels in LayoutColumns.
  for (const int id : {-1, 13, 11, 12, 10, 6, 0, 1, 18, 20})
    m_columns.push_back({static_cast<std::int16_t>(id), static_cast<std::uint16_t>(GetBoardFieldWidth(id))});
}

void CBlockSectorList::ResetContent() {
  if (m_columns.empty()) ResetColumns();
  RebuildList();
}

void CBlockSectorList::RecalcLayout() {
  m_nRowHeight = static_cast<std::int16_t>(SharedFonts().MainCell().height + 9);
  // One row is taken off for the header: a height of 500 with rows of 25 gives 20 - 1 = 19. The
  // upper limit keeps every visible row inside the m_rows array.
  const int visible = std::clamp(m_rcDraw.Height() / std::max<int>(1, m_nRowHeight) - 1, 1, kMaxRows);
  if (visible != m_nVisibleRows) {
    m_nVisibleRows = static_cast<std::int16_t>(visible);
    FillRows();
  }
  // The columns come first because this settles m_bBarShown, which UpdateScrollBar compares with
  // the need for a bar.
  LayoutColumns();
  UpdateScrollBar();
}

void CBlockSectorList::LayoutColumns() {
  m_handles.clear();
  m_rcBody = m_rcDraw;
  // The bar takes its width from the columns, so this must be decided before any column is placed.
  m_bBarShown = m_nTotalRows > m_nVisibleRows && m_rcBody.Width() > kBarWidth;
  if (m_scrollBar.GetSafeHwnd() != nullptr) {
    if (m_bBarShown)
      m_scrollBar.MoveWindow(m_rcBody.right - kBarWidth, m_rcBody.top, kBarWidth, m_rcBody.Height(), FALSE);
    else
      m_scrollBar.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  }
  if (m_bBarShown) m_rcBody.right -= kBarWidth;
  const int w = CharWidth();
  const int width = m_rcBody.Width();
  m_rcHeader = CRect(m_rcBody.left, m_rcBody.top, m_rcBody.right, m_rcBody.top + m_nRowHeight);
  // Adds the drag handle for a column's right edge, a strip of two pixels to each side within the
  // header. Index -1 is the row number column, so m_nOwnerIndex, not the place in m_handles, names
  // the column.
  const auto handle = [&](int index, int x) {
    CDrawItem item;
    item.m_nOrientation = 0;
    item.m_nOwnerIndex = index;
    item.m_nPos = m_rcBody.left + x;
    item.m_rcLine = CRect(m_rcBody.left + x - 2, m_rcHeader.top, m_rcBody.left + x + 2, m_rcHeader.bottom);
    item.m_rcGrab = CRect(m_rcBody.left, m_rcBody.top, m_rcBody.right, m_rcBody.bottom);
    m_handles.push_back(item);
  };
  int right = 0;
  m_nRowNumberRight = 0;
  if (m_bRowNumbers) {
    right = m_nRowNumberWidth * w + 1;
    m_nRowNumberRight = right;
    handle(-1, right);
  }
  for (int i = 0; i < static_cast<int>(m_columns.size()); ++i) {
    Column& c = m_columns[static_cast<std::size_t>(i)];
    c.left = static_cast<std::int16_t>(right);
    // Columns scrolled away sideways collapse to no width. With one fixed column and m_nHScroll =
    // 2, column 0 stays, 1 and 2 vanish, and 3 follows directly after 0.
    if (i < m_nFixedColumns || i > m_nHScroll) {
      int r = c.left + (c.width != 0 ? c.width : GetBoardFieldWidth(c.fieldId)) * w + 2;
      // A column that does not fit whole is not drawn: from 280 to 338 in a body of 300 it is
      // hidden and its right edge cut to 300. The columns after it then start at 300 and are
      // hidden too. The maximum keeps the right edge from falling left of the left one.
      c.visible = r <= width ? 1 : 0;
      if (r > width) r = std::max<int>(c.left, width);
      c.right = static_cast<std::int16_t>(r);
    } else {
      c.visible = 0;
      c.right = c.left;
    }
    right = c.right;
    handle(i, right);
  }
  // All kMaxRows slots are placed, not just the visible ones. Slot 0 lies below the header, and
  // each rectangle is one pixel short of the row height, which leaves room for the grid line at
  // its bottom.
  for (int k = 0; k < kMaxRows; ++k) {
    const int top = m_rcBody.top + m_nRowHeight * (k + 1);
    m_rows[k].rect = CRect(m_rcBody.left, top, m_rcBody.right, top + m_nRowHeight - 1);
  }
}

void CBlockSectorList::UpdateScrollBar() {
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  if (m_nTotalRows > m_nVisibleRows) {
    // Showing or hiding the bar changes the width left for the columns, so they are laid out again
    // when the need for it changes.
    if (!m_bBarShown) LayoutColumns();
    // The largest first row: 45 rows with 20 visible give 25.
    info.nMax = m_nTotalRows - m_nVisibleRows;
    info.nPage = static_cast<UINT>(m_nVisibleRows);
    info.nPos = m_nFirstRow;
  } else {
    if (m_bBarShown) LayoutColumns();
  }
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.SetScrollInfo(&info, TRUE);
}

void CBlockSectorList::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  const COLORREF* scheme = GetColorScheme();
  dc->FillSolidRect(&m_rcHeader, scheme[56]);
  CPen pen(PS_SOLID, 1, scheme[5]);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->MoveTo(m_rcHeader.left, m_rcHeader.bottom - 1);
  dc->LineTo(m_rcHeader.right, m_rcHeader.bottom - 1);
  CFont* oldFont = dc->SelectObject(SharedFonts().Font(kSectorListFont));
  dc->SetBkMode(TRANSPARENT);
  if (m_bRowNumbers) {
    dc->SetTextColor(scheme[10]);
    CRect number(m_rcBody.left, m_rcHeader.top, m_rcBody.left + m_nRowNumberRight, m_rcHeader.bottom);
    dc->DrawText("序号", &number, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  for (const Column& c : m_columns) {
    if (!c.visible) continue;
    CFieldCell title;
    title.boardFlag = 1;
    title.fieldId = c.fieldId;
    title.SetRect(m_rcBody.left + c.left, m_rcHeader.top, m_rcBody.left + c.right, m_rcHeader.bottom - 1);
    std::uint8_t mode = 0;
    // The test for a statistic matters because a sort column of -1, the initial value, would
    // otherwise mark the name column as sorted.
    if (c.fieldId >= 0 && c.fieldId == m_nSortColumn) mode = m_nSortDirection == 255 ? 255 : m_nSortDirection == 1 ? 1 : 0;
    title.DrawText(dc, "", DT_CENTER | DT_VCENTER | DT_SINGLELINE, mode);
  }
  if (m_bGridLines) {
    for (const Column& c : m_columns) {
      if (!c.visible) continue;
      dc->MoveTo(m_rcBody.left + c.right - 1, m_rcBody.top);
      dc->LineTo(m_rcBody.left + c.right - 1, m_rcBody.bottom);
    }
    for (int k = 0; k < m_nVisibleRows; ++k) {
      dc->MoveTo(m_rcBody.left, m_rows[k].rect.bottom);
      dc->LineTo(m_rcBody.right, m_rows[k].rect.bottom);
    }
  }
  // The old pen goes back before the local one is destroyed at the end of the method, as a pen
  // must not be deleted while selected.
  dc->SelectObject(oldPen);
  // Slots from m_nFilledRows on may still hold boards of an earlier fill, so they are not drawn.
  for (int k = 0; k < m_nFilledRows; ++k) m_rows[k].Draw(dc, k == m_nCurrentRow);
  dc->SelectObject(oldFont);
}

void CSectorRow::Draw(CDC* dc, bool selected) {
  const COLORREF* scheme = GetColorScheme();
  if (selected) {
    const COLORREF fill = owner->m_bActive ? scheme[1] : DimmedSelection(scheme[1]);
    CRect r = rect;
    dc->FillSolidRect(&r, fill);
  }
  const CRect& body = owner->m_rcBody;
  if (owner->m_bRowNumbers) {
    dc->SetTextColor(scheme[8]);
    CRect r(body.left, rect.top, body.left + owner->m_nRowNumberRight, rect.bottom);
    dc->DrawText(fmt::format("{}", owner->m_nFirstRow + number), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  for (std::size_t i = 0; i < owner->m_columns.size(); ++i) {
    const CBlockSectorList::Column& c = owner->m_columns[i];
    if (!c.visible) continue;
    CFieldCell cell;
    cell.boardFlag = 1;
    cell.id = static_cast<std::uint32_t>(boardId);
    cell.fieldId = c.fieldId;
    // A row stores kMaxValues values; a column beyond them is drawn with an empty preset instead
    // of reading past the array.
    cell.preset = i < static_cast<std::size_t>(kMaxValues) ? values[i] : CompactNumber();
    cell.textFormat = (c.fieldId == -1 ? DT_CENTER : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE;
    // The inset keeps the text off the grid line, which OnDraw puts one pixel inside the column's
    // right edge.
    cell.SetRect(body.left + c.left + 1, rect.top, body.left + c.right - 3, rect.bottom);
    cell.DrawField(dc, false, true);
  }
  // The announcement hangs on painting: whatever moves the current row has only to repaint.
  // AnnounceCurrent ignores a board it has already announced, so further repaints send nothing.
  if (selected) owner->AnnounceCurrent();
}
