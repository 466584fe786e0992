#include "panels/grid/BlockStockList.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/CellFonts.h"
#include "core/paint/FieldCell.h"
#include "core/util/ColorScheme.h"
#include "panels/grid/GridIcons.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/MessageBox.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "skin/core/SkinManager.h"

namespace {

constexpr int kScrollBarWidth = 11;
constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;   // 37
constexpr UINT kRightLine = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;  // 38
constexpr std::uint32_t kDefaultIds[] = {1, 1399001};

COLORREF Scheme(int entry) { return GetColorScheme()[entry]; }

void Line(CDC* dc, int x0, int y0, int x1, int y1, COLORREF color, int width = 1) {
  CPen pen(PS_SOLID, width, color);
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(x0, y0);
  dc->LineTo(x1, y1);
  dc->SelectObject(old);
}

}  // namespace

CBlockStockList::CBlockStockList(IPanelPageNode* node) : CBlockWnd(node), m_rows(kGridMaxPageRows) {
  m_nType = 2;
  m_nFollowFlags = 2;
  m_nRequestType = kTypeGridPage;
  m_eventCaps.push_back({1, 1, {1, 0, 0, 0}});
  m_eventCaps.push_back({2, 1, {1, 0, 0, 0}});
  m_keys.assign(4096, 0);
  for (std::size_t k = 0; k < m_rows.size(); ++k) {
    m_rows[k].index = static_cast<std::uint16_t>(k);
    m_rows[k].number = static_cast<std::uint16_t>(k + 1);
  }
  OnMessage(kMsgRepaintCells, [this](WPARAM, LPARAM) -> LRESULT {
    m_bCellRepaintPosted = false;
    if (m_bCellRepaintDue && !m_bHidden) RepaintChangedCells();
    return 0;
  });
  OnMessage(kMsgIndicatorDone, [this](WPARAM, LPARAM) -> LRESULT {
    OnIndicatorDone();
    return 0;
  });
  // "创建自选": the main window makes the watch list.
  OnCommandId(ID_GRID_CREATE_WATCHLIST, [] {
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_GRID_CREATE_WATCHLIST, 0);
  });
}

CBlockStockList::~CBlockStockList() { StopIndicatorThread(); }

int CBlockStockList::OnCreate(LPCREATESTRUCT cs) {
  if (CBlockWnd::OnCreate(cs) == -1) return -1;
  m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(), this, static_cast<UINT>(-1));
  return 0;
}

void CBlockStockList::OnDestroy() {
  CBlockWnd::OnDestroy();
  if (m_scrollBar.GetSafeHwnd() != nullptr) m_scrollBar.DestroyWindow();
}

BOOL CBlockStockList::LoadSkin(BOOL reload) {
  CBlockWnd::LoadSkin(reload);
  m_nCharWidth = 0;
  m_scrollBar.LoadSkin(reload);
  m_pButtonImage = GetSkinManager()->GetImage("BlockStockDotTitle", "RedBtn", "image");
  return TRUE;
}

CFont* CBlockStockList::ListFont() const { return GetCellFonts().GetFamily(m_nFontSize, false).text; }

int CBlockStockList::CharWidth() const {
  if (m_nCharWidth > 0) return m_nCharWidth;
  CImage probe;
  probe.Create(8, 8, 32);
  CDC* dc = probe.GetDC();
  const CFontFamily fonts = GetCellFonts().GetFamily(m_nFontSize, false);
  dc->SelectObject(fonts.digit);
  TEXTMETRIC tm;
  dc->GetTextMetrics(&tm);
  const int digit = dc->GetTextExtent("0").cx;
  dc->SelectObject(fonts.text);
  const int halfChinese = (dc->GetTextExtent("国").cx + 1) / 2;
  probe.ReleaseDC();
  m_nCharWidth = std::max({1, static_cast<int>(tm.tmAveCharWidth), digit, halfChinese});
  return m_nCharWidth;
}

CRect CBlockStockList::ListArea() const {
  CRect area = m_rcClient;
  if (m_bScrollBarShown) area.right -= kScrollBarWidth;
  return area;
}

int CBlockStockList::KeyAt(int row) const {
  return row >= 0 && row < static_cast<int>(m_keys.size()) ? m_keys[static_cast<std::size_t>(row)] : 0;
}

// Layout

void CBlockStockList::RecalcLayout() {
  if (GetSafeHwnd() == nullptr || m_rcClient.IsRectEmpty()) return;
  const int textHeight = GetCellFonts().GetTextHeight();
  m_nRowHeight = static_cast<std::int16_t>(textHeight + (m_nFontSize == 0 ? 10 : 9));
  m_nHeaderHeight = static_cast<std::int16_t>(m_nRowHeight + 8);
  UpdateScrollBar();
  const std::int16_t before = m_nRowsPerHalf;
  CalcPageRows(ListArea());
  LayoutRows();
  if (before != m_nRowsPerHalf) RequestData();
  PlaceCreateButton();
}

std::int16_t CBlockStockList::CalcPageRows(const CRect& area) {
  int rows = 1;
  if (m_nRowHeight != 0) {
    rows = (area.Height() - (m_bHeader ? m_nHeaderHeight - m_nRowHeight : 0)) / m_nRowHeight;
    if (m_bTitle) rows -= 1;
    if (m_bHeader) rows -= m_bGroupTitles ? 2 : 1;
  }
  m_nRowsPerHalf = static_cast<std::int16_t>(std::clamp(rows, 1, kGridMaxReplyRows));
  m_nPageRows = static_cast<std::int16_t>(m_bTwoHalves ? m_nRowsPerHalf * 2 : m_nRowsPerHalf);
  return m_nRowsPerHalf;
}

void CBlockStockList::LayoutRows() {
  ++m_nLayoutGeneration;
  CRect area = m_rcClient;
  if (m_bPaging && m_nTotalRows > m_nPageRows && area.Width() > kScrollBarWidth) {
    area.right -= kScrollBarWidth;
    m_bScrollBarShown = 1;
  } else {
    m_bScrollBarShown = 0;
    m_nFirstRow = 0;
    if (m_nSelectedRow > m_nPageRows) m_nSelectedRow = static_cast<std::int16_t>(m_nPageRows - 1);
  }
  LayoutColumns();
  if (m_scrollBar.GetSafeHwnd() != nullptr) {
    constexpr UINT flags = SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER;
    if (m_bScrollBarShown)
      m_scrollBar.SetWindowPos(nullptr, m_rcClient.right - kScrollBarWidth, m_rcClient.top, kScrollBarWidth,
                               area.Height() + 1, flags);
    else
      m_scrollBar.SetWindowPos(nullptr, 0, 0, 0, 0, flags);
  }
  m_rcHeader = area;
  m_rcHeader.bottom = area.top + (m_bTitle ? m_nRowHeight : 0) +
                      (m_bHeader ? m_nHeaderHeight + (m_bGroupTitles ? m_nRowHeight : 0) : 0);
  m_nRowsTop = m_rcHeader.bottom;
  const int middle = (area.left + area.right) / 2;
  for (int k = 0; k < m_nPageRows && k < static_cast<int>(m_rows.size()); ++k) {
    CGridRow& row = m_rows[static_cast<std::size_t>(k)];
    row.rect.left = area.left;
    row.rect.right = area.right;
    if (m_bTwoHalves) {
      if (k < m_nRowsPerHalf)
        row.rect.right = middle - 1;
      else
        row.rect.left = middle + 1;
    }
    row.rect.top = m_nRowsTop + (k % m_nRowsPerHalf) * m_nRowHeight;
    row.rect.bottom = row.rect.top + m_nRowHeight - 1;
  }
}

void CBlockStockList::UpdateScrollBar() {
  if (!m_bPaging) return;
  LayoutRows();
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  if (m_nPageRows < m_nTotalRows) {
    m_nLastFirstRow = static_cast<std::int16_t>(m_nTotalRows - m_nPageRows);
    info.nMax = m_nLastFirstRow;
    info.nPage = static_cast<UINT>(m_nPageRows);
    info.nPos = m_nFirstRow;
  } else {
    m_nLastFirstRow = 0;
    info.nMax = 0;
    info.nPage = static_cast<UINT>(m_nRowsPerHalf);
    info.nPos = 0;
  }
  m_scrollBar.SetScrollInfo(&info);
}

void CBlockStockList::SetTotalRows(int n) {
  if (n == m_nTotalRows) return;
  m_nTotalRows = static_cast<std::int16_t>(n);
  UpdateScrollBar();
  if (static_cast<int>(m_keys.size()) < n) {
    std::vector<std::int32_t> keys(static_cast<std::size_t>((n / 4096 + 1) * 4096), 0);
    std::copy(m_keys.begin(), m_keys.end(), keys.begin());
    m_keys = std::move(keys);
  }
}

bool CBlockStockList::ShowsCreateButton() const {
  const auto& ids = m_board.stockIds;
  auto isDefault = [](std::uint32_t id) { return id == kDefaultIds[0] || id == kDefaultIds[1]; };
  if (ids.size() == 1) return isDefault(ids[0]);
  return ids.size() == 2 && isDefault(ids[0]) && isDefault(ids[1]) && ids[0] != ids[1];
}

void CBlockStockList::PlaceCreateButton() {
  if (m_nCreateButtonOption && ShowsCreateButton() && GetSafeHwnd() != nullptr) {
    if (m_pCreateButton == nullptr) {
      m_pCreateButton = std::make_unique<CHoverButton>();
      m_pCreateButton->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(), this, ID_GRID_CREATE_WATCHLIST);
      if (m_pButtonImage != nullptr) m_pCreateButton->LoadBitmap(m_pButtonImage);
      m_pCreateButton->SetBtnText("创建自选", Scheme(3), Scheme(49), Scheme(49));
    }
    const int w = m_pCreateButton->GetBtnWidth(), h = m_pCreateButton->GetBtnHeight();
    const int left = m_rcClient.left + (m_rcClient.Width() - w) / 2;
    m_pCreateButton->MoveWindow(left, m_rcClient.bottom - 10 - h, w, h);
    m_pCreateButton->Invalidate();
  } else if (m_pCreateButton != nullptr) {
    m_pCreateButton->MoveWindow(0, 0, 0, 0);
  }
}

// Scrolling

void CBlockStockList::SetFirstRow(int row) {
  row = std::clamp(row, 0, static_cast<int>(m_nLastFirstRow));
  if (row == m_nFirstRow) return;
  m_nFirstRow = static_cast<std::int16_t>(row);
  RequestData();
  m_scrollBar.SetScrollPos(m_nFirstRow);
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

void CBlockStockList::OnVScroll(UINT code, UINT pos, CWnd*) {
  int row = m_nFirstRow;
  switch (code) {
    case SB_LINEUP: row -= 1; break;
    case SB_LINEDOWN: row += 1; break;
    case SB_PAGEUP: row -= m_nPageRows; break;
    case SB_PAGEDOWN: row += m_nPageRows; break;
    case SB_THUMBTRACK: row = static_cast<int>(pos); break;
    case 6: row = 0; break;                // SB_TOP
    case 7: row = m_nLastFirstRow; break;  // SB_BOTTOM
    default: return;
  }
  SetFirstRow(row);
}

void CBlockStockList::OnHScroll(UINT code, UINT pos, CWnd*) {
  const int count = static_cast<int>(m_columns.size());
  int h = m_nHorzPos;
  switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP: h -= 1; break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: h += 1; break;
    case SB_THUMBTRACK: h = static_cast<int>(pos); break;
    case 6: h = m_nFixedColumns - 1; break;
    case 7: h = count - 2; break;
    default: return;
  }
  h = std::clamp(h, m_nFixedColumns - 1, std::max(m_nFixedColumns - 1, count - 2));
  if (h == m_nHorzPos) return;
  m_nHorzPos = static_cast<std::int16_t>(h);
  LayoutColumns();
  if (GetSafeHwnd() != nullptr) {
    Invalidate();
    UpdateWindow();
  }
}

BOOL CBlockStockList::OnMouseWheel(UINT, short delta, int, int) {
  if (!m_bPaging || !m_bScrollBarShown) return FALSE;
  const int pos = m_nFirstRow - delta / 120;
  SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(std::max(pos, 0))), 0);
  return TRUE;
}

// Painting

void CBlockStockList::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  if (m_bCellRepaint) {
    dc->SetBkMode(TRANSPARENT);
    for (const int k : m_changedRows) {
      const CGridRow& row = m_rows[static_cast<std::size_t>(k)];
      PaintRow(dc, row, m_nFirstRow + k == m_nSelectedRow);
    }
    return;
  }
  PaintListBackground(dc);
  dc->SetBkMode(TRANSPARENT);
  const CRect area = ListArea();
  if (m_bTitle) {
    CRect strip(area.left, area.top, area.right, area.top + m_nRowHeight);
    CFont* old = dc->SelectObject(ListFont());
    dc->SetTextColor(Scheme(2));
    dc->DrawText(m_strTitle, &strip, kCentred);
    dc->SelectObject(old);
    Line(dc, strip.left, strip.bottom - 1, strip.right, strip.bottom - 1, Scheme(4));
  }
  // A row the clip cuts keeps part of its old drawing: the next repaint of changed cells draws it
  // whole; so does a header the clip cuts.
  CRect clip;
  const bool simpleClip = dc->GetClipBox(&clip) == SIMPLEREGION;
  if (m_bHeader) {
    DrawHeader(dc);
    CRect inside;
    if (simpleClip && inside.IntersectRect(clip, m_rcHeader) && inside == m_rcHeader) m_rcHeaderDrawn = m_rcHeader;
  }
  const int shown = m_nTotalRows > 0 ? std::min<int>(m_nRowsInUse, m_nPageRows) : 0;
  for (int k = 0; k < shown; ++k) {
    const CGridRow& row = m_rows[static_cast<std::size_t>(k)];
    if (m_bGridLines) Line(dc, row.rect.left, row.rect.bottom, row.rect.right, row.rect.bottom, Scheme(5));
    PaintRow(dc, row, m_nFirstRow + k == m_nSelectedRow);
    CRect inside;
    if (!simpleClip || !inside.IntersectRect(clip, row.rect) || inside != row.rect) row.shownKey = 0;
  }
  // Rows not drawn show the background now.
  for (std::size_t k = static_cast<std::size_t>(shown); k < m_rows.size(); ++k) m_rows[k].shownKey = 0;
}

void CBlockStockList::PaintListBackground(CDC* dc) { PaintBackgroundPart(dc, m_rcDraw); }

void CBlockStockList::PaintBackgroundPart(CDC* dc, const CRect& area) {
  // The list's colour, left as the DC's background colour as a fill leaves it, and the image
  // copied over it: where the image covers all of the area no colour of it shows.
  if (BackgroundImageCovers(area)) dc->SetBkColor(Scheme(0));
  else dc->FillSolidRect(&area, Scheme(0));
  DrawBackgroundImage(dc, area);
}

void CBlockStockList::PaintRowBackground(CDC* dc, const CRect& area, bool highlighted) {
  if (highlighted || m_pBkImage == nullptr || m_pBkImage->IsNull()) {
    dc->FillSolidRect(&area, Scheme(highlighted ? 1 : 0));
    return;
  }
  if (!area.IsRectEmpty()) PaintBackgroundPart(dc, area);
}

void CBlockStockList::PaintRow(CDC* dc, const CGridRow& row, BOOL selected) {
  const bool highlighted = selected && (m_bActive || m_bSetStockAtStart);
  // A repaint of changed cells draws the cells marked, or the whole row when its own state changed.
  const bool whole = !m_bCellRepaint || row.dirtyRow;
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(row.stockId));
  if (whole) {
    if (m_bCellRepaint || highlighted) PaintRowBackground(dc, row.rect, highlighted);
    row.shownKey = RowKey(row, goods, selected);
    std::fill(std::begin(row.inked), std::end(row.inked), CRect());
  }
  if (goods == nullptr) return;
  if (whole && m_bRowNumbers && !m_columns.empty()) {
    CRect cell(row.rect.left + kCellInset, row.rect.top, row.rect.left + m_columns[0]->m_nLeft - kCellInset,
               row.rect.bottom);
    if (!selected && std::binary_search(m_multiSelection.begin(), m_multiSelection.end(), row.stockId))
      dc->FillSolidRect(&cell, Scheme(1));
    CFont* old = dc->SelectObject(ListFont());
    dc->SetTextColor(Scheme(10));
    dc->DrawText(fmt::format("{}", m_nFirstRow + row.index + 1), &cell, kCentred);
    dc->SelectObject(old);
  }
  const bool watchListBoard = m_board.className == kUserBoardClass || m_board.boardName == "自选股";
  const int count = std::min<int>(static_cast<int>(m_columns.size()), kMaxGridColumns);
  for (int i = 0; i < count; ++i) {
    const CGridEntry& column = *m_columns[static_cast<std::size_t>(i)];
    if (!column.m_bVisible) continue;
    const CRect cell(row.rect.left + column.m_nLeft + kCellInset, row.rect.top,
                     row.rect.left + column.m_nRight - kCellInset, row.rect.bottom);
    if (cell.right > row.rect.right) break;
    // Outside what the cell's last drawing changed it shows the row's background: that much is
    // cleared.
    if (!whole) {
      if (row.dirty[i] == 0) continue;
      PaintRowBackground(dc, row.inked[i], highlighted);
    } else {
      row.shown[i] = CellValue(row, i, goods);  // a changed cell's value was taken as it was found
    }
    // A cell starts from the list's text colour, whichever cells were drawn before it: some take
    // the colour they find.
    dc->SetTextColor(Scheme(kColorText));
    dc->SetBoundsRect(nullptr, DCB_RESET | DCB_ENABLE);
    PaintCell(dc, row, i, cell, goods, watchListBoard);
    CRect inked;
    dc->GetBoundsRect(&inked, DCB_RESET);
    row.inked[i].IntersectRect(inked, cell);
  }
  dc->SetBoundsRect(nullptr, DCB_RESET | DCB_DISABLE);
  if (selected) SyncCurrentStock(row.stockId);
}

void CBlockStockList::PaintCell(CDC* dc, const CGridRow& row, int i, const CRect& cell, const CGoods* goods,
                                bool watchListBoard) {
  const CGridEntry& column = *m_columns[static_cast<std::size_t>(i)];
  if (column.IsComputed()) {
    const std::uint8_t flags = row.flags[i];
    if (flags & 2) {
      const COLORREF a = Scheme(8), b = Scheme(0);
      const COLORREF hatch = RGB((GetRValue(a) + GetRValue(b)) / 4, (GetGValue(a) + GetGValue(b)) / 4,
                                 (GetBValue(a) + GetBValue(b)) / 4);
      CBrush brush(HS_BDIAGONAL, hatch);
      CRect r = cell;
      dc->FillRect(&r, &brush);
    }
    if (flags & 1) {
      CFont* old = dc->SelectObject(ListFont());
      dc->SetTextColor(Scheme(8));
      dc->DrawText(column.m_nKind == kColumnInterval ? column.m_interval.FormatValue(row.values[i], goods)
                                                     : fmt::format("{:.3f}", row.values[i]),
                   cell, kRightLine);
      dc->SelectObject(old);
    }
    if (column.m_nKind == kColumnIndicator && column.m_strDisplayName.empty() &&
        column.IndicatorName() == "Veltrace") {
      const int signal = static_cast<int>((flags & 1) ? row.values[i] : 0);
      const char* mark = nullptr;
      COLORREF fill = RGB(255, 0, 0), text = 0;
      if (signal == 2) {
        fill = RGB(252, 205, 24);
        mark = "B";
        text = RGB(193, 41, 45);
      } else if (signal < 0) {
        fill = RGB(49, 193, 215);
        mark = "S";
        text = RGB(255, 245, 225);
      } else if (signal == 0) {
        fill = RGB(0, 255, 0);
      }
      dc->FillSolidRect(&cell, fill);
      if (mark != nullptr) {
        dc->SetTextColor(text);
        dc->DrawText(mark, cell, kCentred);
      }
    }
    return;
  }
  if (column.IsIcon()) {
    const CPoint centre = cell.CenterPoint();
    DrawGridIcon(dc, GridIconFor(column.m_nFieldId, row.stockId), centre.x - 9, centre.y - 9);
    return;
  }
  CFieldCell field;
  field.SetRect(cell.left, cell.top, cell.right, cell.bottom);
  field.id = goods->GetId();
  field.stock = goods;
  field.fieldId = column.m_nFieldId;
  if (column.m_nFieldId == kGridNameField && !watchListBoard &&
      std::binary_search(m_watchIds.begin(), m_watchIds.end(), goods->GetId()))
    field.textColor = static_cast<std::int32_t>(Scheme(2));
  field.DrawField(dc, false, false);
}

// Current stock and picking

void CBlockStockList::SyncCurrentStock(int id) {
  if (m_nStockId == 0) {
    m_nStockId = m_rows[0].stockId;
    if (m_bSetStockAtStart) FireEvent(2);
    return;
  }
  if (id == m_nStockId || m_bUserPicked == 0) return;
  m_nStockId = id;
  if (m_bSetStockAtStart || m_bActive) FireEvent(2);
}

void CBlockStockList::RecallCurrentStock() {
  if (m_nStockId != 0) return;
  m_nStockId = KeyAt(m_nSelectedRow);
  if (m_nStockId == 0 && m_nRowsInUse > 0) m_nStockId = m_rows[0].stockId;
}

std::int16_t CBlockStockList::HitTestRow(int x, int y) const {
  if (m_nRowHeight <= 0) return -1;
  if (y < m_nRowsTop) return -1;
  int k = (y - m_nRowsTop) / m_nRowHeight;
  const CRect area = ListArea();
  if (m_bTwoHalves && x > (area.left + area.right) / 2) k += m_nRowsPerHalf;
  if (k >= m_nRowsInUse || k >= static_cast<int>(m_rows.size())) return -1;
  CRect r = m_rows[static_cast<std::size_t>(k)].rect;
  r.InflateRect(1, 1);
  return r.PtInRect(CPoint(x, y)) ? static_cast<std::int16_t>(k) : -1;
}

void CBlockStockList::OnPageActivate() {
  m_bRefresh = 1;
  m_bUserPicked = 1;
  m_nStockId = 0;
  Refresh();
  RestartForFetchedBars();
}

void CBlockStockList::LoadWatchIds() {
  m_watchIds = ReadBoardFileIds(kUserBoardClass, "自选股");
  std::sort(m_watchIds.begin(), m_watchIds.end());
}

void CBlockStockList::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == UM_BOARDS_CHANGED && wParam == 0) {
    LoadWatchIds();
    std::string className, boardName;
    GetLastSavedBoard(className, boardName);
    if (className == m_board.className && boardName == m_board.boardName) {
      ResetContent();
      if (!m_bHidden) {
        RecalcLayout();
        m_bRefresh = 1;
        RequestData();
        if (GetSafeHwnd() != nullptr) Invalidate();
      }
    }
    return;
  }
  if (message == kMsgPageRoll) {
    if (m_bPageRoll) OnKeyDown(VK_NEXT);
    return;
  }
  CBlockWnd::OnNotify(message, wParam, lParam);
}

BOOL CBlockStockList::BuildContextMenu(CMenu* menu, int x, int y) {
  // The columns are the list's own choice: the header's chooser is there in every mode; the list's
  // menu belongs to layout editing.
  if (m_bHeader && y >= m_rcHeader.top && y < m_rcHeader.bottom) {
    BuildColumnMenu(menu, x, y);
    return TRUE;
  }
  if (!g_bLayoutEdit) return TRUE;
  BuildListMenu(menu);
  CBlockWnd::BuildContextMenu(menu, x, y);
  return TRUE;
}

BOOL CBlockStockList::OnUpdateCmdUI(CCmdUI* cmdUI) {
  if (UpdateColumnCommand(cmdUI)) return TRUE;
  switch (cmdUI->m_nID) {
    case ID_GRID_LINES: cmdUI->SetCheck(m_bGridLines != 0); return TRUE;
    case ID_GRID_SET_STOCK_AT_START: cmdUI->SetCheck(m_bSetStockAtStart != 0); return TRUE;
    case ID_GRID_SELECT_BOARD:
    case ID_GRID_SETTINGS:
    case ID_GRID_EXPORT_TEXT:
    case ID_GRID_EXPORT_HISTORY: cmdUI->Enable(TRUE); return TRUE;
    default: return CBlockWnd::OnUpdateCmdUI(cmdUI);
  }
}

BOOL CBlockStockList::OnMenuCommand(UINT id, int arg) {
  if (OnColumnCommand(id) || OnListCommand(id)) return TRUE;
  switch (id) {
    case ID_GRID_LINES:
      m_bGridLines = !m_bGridLines;
      if (GetSafeHwnd() != nullptr) Invalidate();
      SaveOwnFile();
      return TRUE;
    case ID_GRID_SET_STOCK_AT_START: m_bSetStockAtStart = !m_bSetStockAtStart; return TRUE;
    case ID_GRID_EXPORT_TEXT: {
      CFileDialog dialog(FALSE, "*.txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "数据文件 (*.txt)|*.txt|");
      if (dialog.DoModal() == IDOK && ExportText(dialog.GetPathName())) AfxMessageBox("数据输出完毕！", MB_OK);
      return TRUE;
    }
    case ID_GRID_SETTINGS: {
      CQuoteWindowSettings values{m_bTwoHalves, m_nFontSize, m_bPaging, m_bHeader,   m_bPageRoll,
                                  m_nFixedColumns, m_bTitle, m_bRowNumbers, m_strTitle};
      if (!PanelLayoutDialog().EditQuoteSettings(this, values)) return TRUE;
      m_bTwoHalves = values.twoHalves;
      if (m_nFontSize != values.fontSize) m_nCharWidth = 0;
      m_nFontSize = values.fontSize;
      m_bPaging = values.paging;
      m_bHeader = values.header;
      m_bPageRoll = values.pageRoll;
      m_nFixedColumns = static_cast<std::int16_t>(values.fixedColumns);
      m_bTitle = values.title;
      m_bRowNumbers = values.rowNumbers;
      m_strTitle = values.titleText;
      RecalcLayout();
      RequestData();
      if (GetSafeHwnd() != nullptr) Invalidate();
      return TRUE;
    }
    case ID_GRID_EXPORT_HISTORY: {
      if (m_board.members.empty()) return TRUE;
      std::string titles, names;
      HistoryExportLists(titles, names);
      PanelHistoryExport().Run(this, m_board.members, titles, names);
      return TRUE;
    }
    default: return CBlockWnd::OnMenuCommand(id, arg);
  }
}
