#include "skin/lists/BaseListCtrl.h"

#include <QAbstractScrollArea>

#include <fmt/format.h>
#include <cstdlib>
#include <cstring>

#include "platform/ui/Image.h"
#include "platform/ui/SystemMetrics.h"
#include "skin/core/SkinManager.h"

namespace {

constexpr COLORREF kCellColor = RGB(230, 231, 231);
constexpr COLORREF kTextColor = RGB(28, 86, 107);

std::string TrimRight(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  return s;
}

bool IsWholeNumber(const std::string& s) {
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return *end == '\0';
}

bool IsDate(const std::string& s) {
  if (s.size() != 10 || s[2] != '/' || s[5] != '/') return false;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (s[static_cast<std::size_t>(i)] < '0' || s[static_cast<std::size_t>(i)] > '9') return false;
  return true;
}

int Sign(long a, long b) { return a < b ? -1 : a > b ? 1 : 0; }

CBaseListItem* RecordOf(UINT_PTR data) { return reinterpret_cast<CBaseListItem*>(data); }

}  // namespace

CBaseListCtrl::CBaseListCtrl() {
  if (CSkinManager* skin = GetSkinManager()) m_pSelectedImage = skin->GetImage("AddZXGDLG", "SelectBK", "image");
  // The teal text is for a light selection image; a dark skin's selected rows get white text.
  if (m_pSelectedImage != nullptr && !m_pSelectedImage->IsNull()) {
    const COLORREF c = m_pSelectedImage->GetPixel(0, m_pSelectedImage->GetHeight() / 2);
    if (GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114 < 128000) m_crSelectedText = RGB(255, 255, 255);
  }
}

CBaseListCtrl::~CBaseListCtrl() { FreeItemRecords(); }

BOOL CBaseListCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
  if (!CListCtrl::Create(style, rect, parent, id)) return FALSE;
  if (m_bHeaderSort) SubclassHeader(m_header);
  SetExtendedStyle(LVS_EX_INFOTIP | LVS_EX_FULLROWSELECT);
  ApplyHScroll();
  return TRUE;
}

void CBaseListCtrl::SetAllowHScroll(BOOL allow) {
  m_bAllowHScroll = allow;
  ApplyHScroll();
}

void CBaseListCtrl::ApplyHScroll() {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget()))
    area->setHorizontalScrollBarPolicy(m_bAllowHScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

int CBaseListCtrl::InsertColumn(int index, const std::string& heading, int format, int width, int subItem) {
  if (GetSafeHwnd() == nullptr) return -1;
  const int at = CListCtrl::InsertColumn(index, heading, format, width, subItem);
  if (at < 0 || !m_bHeaderSort) return at;
  CHeaderCtrl* header = GetHeaderCtrl();
  for (int i = 0; header != nullptr && i < header->GetItemCount(); ++i) {
    HDITEM item;
    item.mask = HDI_FORMAT;
    header->GetItem(i, &item);
    item.fmt |= HDF_OWNERDRAW;
    header->SetItem(i, &item);
  }
  m_header.InsertColumnState(at);
  return at;
}

BOOL CBaseListCtrl::SetItemData(int item, UINT_PTR data) { return CListCtrl::SetItemData(item, data); }

void CBaseListCtrl::FreeItemRecords() {
  if (GetSafeHwnd() == nullptr) return;
  const bool ownerData = (GetStyle() & LVS_OWNERDATA) != 0;
  for (int i = 0; i < GetItemCount(); ++i) {
    delete RecordOf(GetItemData(i));
    if (!ownerData) CListCtrl::SetItemData(i, 0);
  }
}

void CBaseListCtrl::DeleteAllItemsWithData() {
  FreeItemRecords();
  DeleteAllItems();
}

BOOL CBaseListCtrl::DestroyWindow() {
  DeleteAllItemsWithData();
  return CListCtrl::DestroyWindow();
}

void CBaseListCtrl::OnDestroy() {
  DeleteAllItemsWithData();
  CListCtrl::OnDestroy();
}

void CBaseListCtrl::OnKillFocus(CWnd* newWnd) {
  CListCtrl::OnKillFocus(newWnd);
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_LIST_KILLFOCUS, 0, 0);
}

BOOL CBaseListCtrl::SortByColumn(int column, int newState) {
  if (GetSafeHwnd() == nullptr) return FALSE;
  if (m_nSortColumn != -1 && m_nSortColumn != column) m_header.SetSortState(m_nSortColumn, kSortable);
  const int count = GetItemCount();
  m_sortTexts.assign(static_cast<std::size_t>(count), {});
  for (int i = 0; i < count; ++i) {
    CBaseListItem* record = RecordOf(GetItemData(i));
    if (record != nullptr) {
      record->row = i;
    } else {
      CListCtrl::SetItemData(i, reinterpret_cast<UINT_PTR>(new CBaseListItem{GetSysColor(COLOR_WINDOWTEXT), i, 0}));
    }
    m_sortTexts[static_cast<std::size_t>(i)] = TrimRight(GetItemText(i, column));
  }
  m_nSortColumn = column;
  const BOOL set = m_header.SetSortState(column, newState);
  if (count == 0) return set;
  SortItems(&CBaseListCtrl::CompareItems, reinterpret_cast<LPARAM>(this));
  m_sortTexts.clear();
  for (int i = 0; i < count; ++i) SetItemText(i, 0, fmt::format("{}", i + 1));
  return TRUE;
}

int CBaseListCtrl::CompareTexts(std::string a, std::string b, bool ascending) {
  if (!ascending) std::swap(a, b);
  if (IsWholeNumber(a)) {
    const double x = std::strtod(a.c_str(), nullptr);
    const double y = std::strtod(b.c_str(), nullptr);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  if (IsDate(a)) {
    auto part = [](const std::string& s, std::size_t at, std::size_t n) { return std::atol(s.substr(at, n).c_str()); };
    if (int c = Sign(part(a, 6, 4), part(b, 6, 4)); c != 0) return c;
    if (int c = Sign(part(a, 3, 2), part(b, 3, 2)); c != 0) return c;
    return Sign(part(a, 0, 2), part(b, 0, 2));
  }
  const int c = std::strcmp(a.c_str(), b.c_str());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CBaseListCtrl::CompareItems(LPARAM a, LPARAM b, LPARAM list) {
  auto* self = reinterpret_cast<CBaseListCtrl*>(list);
  const auto* ra = reinterpret_cast<const CBaseListItem*>(a);
  const auto* rb = reinterpret_cast<const CBaseListItem*>(b);
  const auto text = [self](const CBaseListItem* r) {
    const auto row = static_cast<std::size_t>(r->row);
    return row < self->m_sortTexts.size() ? self->m_sortTexts[row] : std::string();
  };
  const bool ascending = self->m_header.GetSortState(self->m_nSortColumn) == kSortAscending;
  return CompareTexts(text(ra), text(rb), ascending);
}

void CBaseListCtrl::PaintCell(CDC& dc, const CRect& cell, const std::string& text, bool selected) {
  if (selected && m_pSelectedImage != nullptr && !m_pSelectedImage->IsNull()) {
    m_pSelectedImage->Draw(&dc, cell, CRect(0, 0, 1, m_pSelectedImage->GetHeight()));
  } else {
    dc.FillSolidRect(&cell, kCellColor);
  }
  dc.SetTextColor(selected ? m_crSelectedText : kTextColor);
  dc.SetBkMode(TRANSPARENT);
  CRect textRect = cell;
  textRect.left += 1 + m_nTextIndent;
  dc.DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

BOOL CBaseListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_NOTIFY) return CListCtrl::OnChildNotify(message, wParam, lParam, result);
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr->code == NM_CUSTOMDRAW) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
    const DWORD stage = cd->nmcd.dwDrawStage;
    if (stage == CDDS_PREPAINT || stage == CDDS_ITEMPREPAINT) {
      *result = CDRF_NOTIFYSUBITEMDRAW;
      return TRUE;
    }
    if (stage == (CDDS_SUBITEM | CDDS_ITEMPREPAINT)) {
      const int row = static_cast<int>(cd->nmcd.dwItemSpec);
      const CRect cell = cd->nmcd.rc;
      if (CDC* dc = CDC::FromHandle(cd->nmcd.hdc))
        PaintCell(*dc, cell, GetItemText(row, cd->iSubItem), (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0);
      *result = CDRF_SKIPDEFAULT;
      return TRUE;
    }
    *result = CDRF_DODEFAULT;
    return TRUE;
  }
  if (hdr->code == LVN_COLUMNCLICK) {
    const int column = reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem;
    const int state = m_bHeaderSort ? m_header.GetSortState(column) : 0;
    if (state == kSortable || state == kSortAscending)
      SortByColumn(column, kSortDescending);
    else if (state == kSortDescending)
      SortByColumn(column, kSortAscending);
  }
  return CListCtrl::OnChildNotify(message, wParam, lParam, result);
}
