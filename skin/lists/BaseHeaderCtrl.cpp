#include "skin/lists/BaseHeaderCtrl.h"

#include "platform/ui/SystemMetrics.h"

namespace {

constexpr int kColor3DLight = 22;
constexpr COLORREF kArrowGrey = RGB(102, 102, 102);
constexpr COLORREF kArrowWhite = RGB(255, 255, 255);

void Row(CDC& dc, int y, int from, int to, COLORREF color) {
  for (int x = from; x <= to; ++x) dc.SetPixel(x, y, color);
}

}  // namespace

CBaseHeaderCtrl::CBaseHeaderCtrl()
    : m_background(GetSysColor(COLOR_BTNFACE)),
      m_highlight(GetSysColor(kColor3DLight)),
      m_text(GetSysColor(COLOR_WINDOWTEXT)) {}

CBaseHeaderCtrl::~CBaseHeaderCtrl() {
  if (m_bArrowMade) m_arrowDC.SelectObject(m_pOldBitmap);
}

BOOL CBaseHeaderCtrl::SetSortState(int column, int state) {
  if (column < 0 || column >= GetItemCount() || column >= static_cast<int>(m_columnStates.size())) return FALSE;
  std::uint32_t& word = m_columnStates[static_cast<std::size_t>(column)];
  word = (word & ~0xFu) | (static_cast<std::uint32_t>(state) & 0xFu);
  Invalidate(TRUE);
  return TRUE;
}

BOOL CBaseHeaderCtrl::SetColumnMark(int column, int mark) {
  if (column < 0 || column >= GetItemCount() || column >= static_cast<int>(m_columnStates.size())) return FALSE;
  std::uint32_t& word = m_columnStates[static_cast<std::size_t>(column)];
  word = (word & ~0xF0u) | (static_cast<std::uint32_t>(mark) & 0xF0u);
  Invalidate(TRUE);
  return TRUE;
}

int CBaseHeaderCtrl::GetSortState(int column) const {
  if (column < 0 || column >= static_cast<int>(m_columnStates.size())) return kSortStatePastEnd;
  return static_cast<int>(m_columnStates[static_cast<std::size_t>(column)] & 0xFu);
}

void CBaseHeaderCtrl::InsertColumnState(int index) {
  if (index < 0 || index > static_cast<int>(m_columnStates.size())) return;
  m_columnStates.insert(m_columnStates.begin() + index, 0u);
}

void CBaseHeaderCtrl::SetColors(COLORREF text, COLORREF background, COLORREF highlight) {
  if (text != CLR_INVALID) m_text = text;
  if (background != CLR_INVALID) m_background = background;
  if (highlight != CLR_INVALID) m_highlight = highlight;
}

CDC* CBaseHeaderCtrl::ArrowDC() {
  if (m_bArrowMade) return &m_arrowDC;
  m_arrowDC.CreateCompatibleDC(nullptr);
  m_arrowBitmap.CreateBitmap(16, 8, 1, 32, nullptr);
  m_pOldBitmap = m_arrowDC.SelectObject(&m_arrowBitmap);
  m_bArrowMade = true;
  CDC& dc = m_arrowDC;
  dc.FillSolidRect(0, 0, 16, 8, m_background);
  // Down triangle.
  Row(dc, 2, 1, 7, kArrowGrey);
  dc.SetPixel(1, 3, kArrowWhite);
  Row(dc, 3, 2, 6, kArrowGrey);
  dc.SetPixel(7, 3, kArrowWhite);
  dc.SetPixel(2, 4, kArrowWhite);
  Row(dc, 4, 3, 5, kArrowGrey);
  dc.SetPixel(6, 4, kArrowWhite);
  dc.SetPixel(3, 5, kArrowWhite);
  dc.SetPixel(4, 5, kArrowGrey);
  dc.SetPixel(5, 5, kArrowWhite);
  dc.SetPixel(4, 6, kArrowWhite);
  // Up triangle.
  dc.SetPixel(12, 2, kArrowGrey);
  Row(dc, 3, 11, 13, kArrowGrey);
  Row(dc, 4, 10, 14, kArrowGrey);
  Row(dc, 5, 9, 15, kArrowGrey);
  Row(dc, 6, 9, 15, kArrowWhite);
  return &m_arrowDC;
}

void CBaseHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  CDC* dc = CDC::FromHandle(dis->hDC);
  if (dc == nullptr) return;
  const int column = static_cast<int>(dis->itemID);
  char buffer[257] = {};
  HDITEM item;
  item.mask = HDI_TEXT | HDI_FORMAT;
  item.pszText = buffer;
  item.cchTextMax = 256;
  GetItem(column, &item);
  dc->SetTextColor(m_text);
  CRect rect = dis->rcItem;
  const bool marked = column < static_cast<int>(m_columnStates.size()) &&
                      (m_columnStates[static_cast<std::size_t>(column)] & 0xF0u) == kColumnHighlight;
  dc->FillSolidRect(&rect, marked ? m_highlight : m_background);
  rect.left += 1;
  const int state = GetSortState(column);
  if (state == kSortAscending || state == kSortDescending) {
    dc->BitBlt(rect.right - 12, (rect.bottom - rect.top - 8) / 2, 8, 8, ArrowDC(), state == kSortAscending ? 8 : 0, 0,
               SRCCOPY);
    rect.left += 10;
  }
  rect.right -= 2;
  dc->SetBkMode(TRANSPARENT);
  const int format = item.fmt & 3;
  const UINT align = format == HDF_RIGHT ? DT_RIGHT : format == HDF_CENTER ? DT_CENTER : DT_LEFT;
  dc->DrawText(buffer, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
}
