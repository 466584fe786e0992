#include "skin/lists/TestHeaderCtrl.h"

#include <algorithm>

#include "core/util/ColorScheme.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "skin/fonts/SharedFonts.h"

namespace {

constexpr int kUnmeasuredHeaderRowHeight = 17;
constexpr int kSmallestArrowCell = 12;
constexpr int kHeaderCaptionInsetX = 5;
constexpr int kHeaderCaptionInsetY = 3;
constexpr int kHeaderCaptionChars = 255;
constexpr UINT kHeaderCancelModeMessage = 0x001F;

COLORREF HeaderSchemeColor(int index) { return GetColorScheme()[index]; }

CFont* HeaderListFont() { return SharedFonts().Font(CSharedFonts::kTextFont); }

}  // namespace

CTestHeaderCtrl::CTestHeaderCtrl() = default;

CTestHeaderColumn* CTestHeaderCtrl::MutableColumn(int column) {
  if (column < 0 || column >= kColumns) return nullptr;
  return &m_columns[static_cast<std::size_t>(column)];
}

const CTestHeaderColumn* CTestHeaderCtrl::Column(int column) const {
  if (column < 0 || column >= kColumns) return nullptr;
  return &m_columns[static_cast<std::size_t>(column)];
}

void CTestHeaderCtrl::ResetColumns() { m_columns.fill(CTestHeaderColumn{}); }

void CTestHeaderCtrl::SetColumnFormat(int column, int sortType, int sortable) {
  if (CTestHeaderColumn* c = MutableColumn(column)) {
    c->sortType = sortType;
    c->sortable = sortable;
  }
}

int CTestHeaderCtrl::GetColumnSortType(int column) const {
  const CTestHeaderColumn* c = Column(column);
  return c != nullptr ? c->sortType : 0;
}

void CTestHeaderCtrl::SetColumnAttr(int column, std::uint16_t attribute) {
  if (CTestHeaderColumn* c = MutableColumn(column)) c->attribute = attribute;
}

std::uint16_t CTestHeaderCtrl::GetColumnAttr(int column) const {
  const CTestHeaderColumn* c = Column(column);
  return c != nullptr ? c->attribute : 0;
}

BOOL CTestHeaderCtrl::AddGroup(int first, int last, int level, const std::string& caption) {
  if (first < 0 || last < first || last >= kColumns || level <= 0 || m_nGroups >= kMaxGroups) return FALSE;
  for (int i = 0; i < m_nGroups; ++i) {
    const HeaderGroupCell& g = m_groups[static_cast<std::size_t>(i)];
    if (g.level == level && g.first <= last && first <= g.last) return FALSE;
  }
  m_groups[static_cast<std::size_t>(m_nGroups++)] = HeaderGroupCell{first, last, level, caption};
  for (int c = first; c <= last; ++c) m_columns[static_cast<std::size_t>(c)].grouped = 1;
  m_nHeaderRows = std::max(m_nHeaderRows, level + 1);
  return TRUE;
}

int CTestHeaderCtrl::FindGroup(int column, int level) const {
  const CTestHeaderColumn* c = Column(column);
  if (c == nullptr || c->grouped == 0) return -1;
  for (int i = 0; i < m_nGroups; ++i) {
    const HeaderGroupCell& g = m_groups[static_cast<std::size_t>(i)];
    if (g.level == level && g.first <= column && column <= g.last) return i;
  }
  return -1;
}

void CTestHeaderCtrl::AddSortKey(int column, BOOL ascending, BOOL append) {
  if (column < 0) {
    m_sortKeys.clear();
    return;
  }
  if (column >= kColumns) return;
  const int direction = ascending ? 1 : -1;
  auto found = std::find_if(m_sortKeys.begin(), m_sortKeys.end(), [&](const CTestSortKey& k) { return k.column == column; });
  if (append && found != m_sortKeys.end()) {
    found->direction = direction;
  } else {
    if (!append) m_sortKeys.clear();
    m_sortKeys.push_back(CTestSortKey{column, direction});
  }
  m_columns[static_cast<std::size_t>(column)].lastDirection = direction;
  if (m_hWnd != nullptr) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CTestHeaderCtrl::ToggleColumnSort(int column, BOOL append) {
  const CTestHeaderColumn* c = Column(column);
  if (c == nullptr || c->sortable == 0) return FALSE;
  int keyIndex = -1;
  const int current = GetSortDirection(column, &keyIndex);
  int direction = 0;
  if (keyIndex >= 0)
    direction = -current;
  else
    direction = c->lastDirection != 0 ? c->lastDirection : 1;
  AddSortKey(column, direction > 0, append);
  return TRUE;
}

int CTestHeaderCtrl::GetPrimarySortColumn() const { return m_sortKeys.empty() ? -1 : m_sortKeys.front().column; }

int CTestHeaderCtrl::GetSortDirection(int column, int* keyIndex) const {
  for (std::size_t i = 0; i < m_sortKeys.size(); ++i) {
    if (m_sortKeys[i].column != column) continue;
    if (keyIndex != nullptr) *keyIndex = static_cast<int>(i);
    return m_sortKeys[i].direction;
  }
  if (keyIndex != nullptr) *keyIndex = -1;
  return 0;
}

std::string CTestHeaderCtrl::Caption(int column) const {
  HDITEM item;
  item.mask = HDI_TEXT;
  char text[kHeaderCaptionChars + 1] = {};
  item.pszText = text;
  item.cchTextMax = kHeaderCaptionChars + 1;
  if (!GetItem(column, &item)) return {};
  return text;
}

int CTestHeaderCtrl::MeasureCaptions() {
  CClientDC dc(this);
  CFont* old = dc.SelectObject(HeaderListFont());
  const int count = GetItemCount();
  m_captionHeights.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
  int tallest = 0;
  for (int i = 0; i < count; ++i) {
    CRect rect;
    GetItemRect(i, &rect);
    rect.DeflateRect(kHeaderCaptionInsetX, 0);
    std::string caption = Caption(i);
    if (i == 0 && m_nHeaderRows > 1) caption.append(static_cast<std::size_t>(std::max(MaxCaptionHeight(), 0)), ' ');
    const int height = dc.DrawText(caption, &rect, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    if (m_nRowHeight == 0 && i == 0) m_nRowHeight = height;
    m_captionHeights[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(std::clamp(height, 0, 0xFFFF));
    tallest = std::max(tallest, height);
  }
  dc.SelectObject(old);
  return tallest;
}

int CTestHeaderCtrl::MaxCaptionHeight() {
  CClientDC dc(this);
  int tallest = 0;
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect rect;
    GetItemRect(i, &rect);
    rect.DeflateRect(kHeaderCaptionInsetX, kHeaderCaptionInsetY);
    tallest = std::max(tallest, dc.DrawText(Caption(i), &rect, DT_CALCRECT | DT_WORDBREAK | DT_CENTER));
  }
  return tallest;
}

void CTestHeaderCtrl::SetLayoutFontHeight(int height) { m_nLayoutFontHeight = height; }

int CTestHeaderCtrl::LayoutHeight(int standard) const {
  // A header sized by a font of height h stands h plus its frame and the captions' insets; with
  // group captions the column captions keep the lower two thirds.
  if (m_nLayoutFontHeight <= 0) return standard;
  const int captions = m_nLayoutFontHeight + 2 * kHeaderCaptionInsetY + 2;
  return m_nHeaderRows > 1 ? captions * 3 / 2 : captions;
}

CRect CTestHeaderCtrl::SortArrowBox(const CRect& cell, int keyIndex, bool pressed) const {
  const int rowHeight = m_nRowHeight != 0 ? m_nRowHeight : kUnmeasuredHeaderRowHeight;
  const int s = std::max(rowHeight - keyIndex, kSmallestArrowCell);
  CRect box(cell.left, cell.bottom - s, cell.right, cell.bottom);
  box.DeflateRect(5, 5);
  box.left = box.right - box.Height();
  if (pressed) {
    box.right += 1;
    box.bottom += 1;
  }
  return box;
}

void CTestHeaderCtrl::EraseHeader(CDC* dc, const CRect& client) {
  dc->FillSolidRect(&client, HeaderSchemeColor(0));
  dc->SelectObject(HeaderListFont());
  dc->SetTextColor(HeaderSchemeColor(10));
  dc->SetBkMode(TRANSPARENT);
}

void CTestHeaderCtrl::DrawSortArrow(CDC* dc, const CRect& box, bool ascending) {
  CPen pen(PS_SOLID, std::max(GetProfileInt("System", "LineWidth", 1), 1), HeaderSchemeColor(5));
  CPen* old = dc->SelectObject(&pen);
  const int midX = (box.left + box.right) / 2;
  CPoint points[4];
  if (ascending) {
    points[0] = CPoint(midX, box.top);
    points[1] = CPoint(box.right, box.bottom);
    points[2] = CPoint(box.left, box.bottom);
  } else {
    points[0] = CPoint(box.left, box.top);
    points[1] = CPoint(box.right, box.top);
    points[2] = CPoint(midX, box.bottom);
  }
  points[3] = points[0];
  dc->Polyline(points, 4);
  dc->SelectObject(old);
}

void CTestHeaderCtrl::DrawHeaderItem(CDC* dc, int column, const CRect& cell, bool pressed) {
  CRect rect = cell;
  CBrush frame(HeaderSchemeColor(5));
  dc->FrameRect(&rect, &frame);
  if (column < 0) return;
  if (pressed) rect.OffsetRect(1, 1);
  CRect captionArea = rect;
  int keyIndex = -1;
  const int direction = GetSortDirection(column, &keyIndex);
  if (keyIndex >= 0) {
    CRect box = SortArrowBox(rect, keyIndex, pressed);
    captionArea.right = box.left - 1;
    const int shrink = static_cast<int>(box.Width() * 0.134);
    box.top += shrink;
    box.bottom -= shrink;
    DrawSortArrow(dc, box, direction > 0);
  }
  HDITEM item;
  item.mask = HDI_TEXT | HDI_FORMAT;
  char text[kHeaderCaptionChars + 1] = {};
  item.pszText = text;
  item.cchTextMax = kHeaderCaptionChars + 1;
  if (!GetItem(column, &item)) return;
  if (m_nHeaderRows > 1 && FindGroup(column, 1) < 0) captionArea.top += cell.Height() / 3;
  captionArea.DeflateRect(kHeaderCaptionInsetX, 0);
  const int measured = column < static_cast<int>(m_captionHeights.size()) ? m_captionHeights[static_cast<std::size_t>(column)] : 0;
  if (m_nHeaderRows == 1 && measured > 0)
    captionArea.DeflateRect(0, std::max((captionArea.Height() - measured) / 2, 0));
  else
    captionArea.DeflateRect(0, kHeaderCaptionInsetY);
  dc->DrawText(text, &captionArea, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

void CTestHeaderCtrl::DrawGroups(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  const int groupRowBottom = client.top + client.Height() / 3;
  CBrush frame(HeaderSchemeColor(5));
  for (int i = 0; i < m_nGroups; ++i) {
    const HeaderGroupCell& g = m_groups[static_cast<std::size_t>(i)];
    CRect first;
    CRect last;
    if (!GetItemRect(g.first, &first) || !GetItemRect(g.last, &last)) continue;
    CRect rect(first.left, client.top, last.right, groupRowBottom);
    dc->FrameRect(&rect, &frame);
    rect.DeflateRect(kHeaderCaptionInsetX, kHeaderCaptionInsetY);
    dc->DrawText(g.caption, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

int CTestHeaderCtrl::ColumnAt(CPoint point) const {
  HDHITTESTINFO hit;
  hit.pt = point;
  return HitTest(&hit);
}

BOOL CTestHeaderCtrl::PaintHeader(CDC* dc, const CRect& client) {
  EraseHeader(dc, client);
  int pressedColumn = -1;
  if (m_bButtonDown) {
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    pressedColumn = ColumnAt(cursor);
  }
  const int count = GetItemCount();
  int lastRight = client.left;
  for (int i = 0; i < count; ++i) {
    CRect cell;
    if (!GetItemRect(i, &cell)) continue;
    lastRight = std::max(lastRight, cell.right);
    if (m_nHeaderRows > 1 && FindGroup(i, 1) >= 0) cell.top += cell.Height() / 3;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&cell);
    DrawHeaderItem(dc, i, cell, i == pressedColumn);
    dc->RestoreDC(saved);
  }
  DrawGroups(dc);
  CRect rest(count > 0 ? lastRight : client.left, client.top, client.right, client.bottom);
  if (rest.Width() > 0) DrawHeaderItem(dc, -1, rest, false);
  return TRUE;
}

void CTestHeaderCtrl::SetHotColumn(int column) {
  if (column == m_nHotColumn) return;
  m_nHotColumn = column;
  Invalidate(FALSE);
}

void CTestHeaderCtrl::OnMouseMove(UINT flags, CPoint point) {
  if ((flags & MK_LBUTTON) == 0) {
    if (!m_bTracking) m_bTracking = TrackMouseLeave(m_hWnd);
    SetHotColumn(ColumnAt(point));
  }
  CHeaderCtrl::OnMouseMove(flags, point);
}

void CTestHeaderCtrl::OnMouseLeave() {
  m_bTracking = FALSE;
  SetHotColumn(-1);
  CHeaderCtrl::OnMouseLeave();
}

void CTestHeaderCtrl::OnLButtonDown(UINT flags, CPoint point) {
  m_bButtonDown = TRUE;
  CHeaderCtrl::OnLButtonDown(flags, point);
}

void CTestHeaderCtrl::OnLButtonUp(UINT flags, CPoint point) {
  m_bButtonDown = FALSE;
  CHeaderCtrl::OnLButtonUp(flags, point);
  Invalidate(FALSE);
}

LRESULT CTestHeaderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kHeaderCancelModeMessage) SetHotColumn(-1);
  return CHeaderCtrl::WindowProc(message, wParam, lParam);
}
