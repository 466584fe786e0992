#include "formula/dialogs/screening/DlgCondSelectResult.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/dialogs/screening/ScreeningHost.h"
#include "formula/screen/ScreeningHits.h"

CDlgCondSelectResult::CDlgCondSelectResult(CWnd* parent) : CDialog(IDD, parent), m_strFile(ScreeningHitsPath()) {
  using L = CDialogLayout;
  m_dialogStyle |= WS_THICKFRAME;
  Layout().Caption("条件选股结果").Size(150, 220).Control(L::At(0, 0, 150, 220), [this](CDialog& d, const CRect& r) {
    return m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDATA, r, &d,
                         kList);
  });
}

void CDlgCondSelectResult::ShowList() {
  if (GetSafeHwnd() == nullptr && !Create(IDD, m_pParentWnd)) return;
  ShowWindow(SW_RESTORE);
}

bool CDlgCondSelectResult::HideRemember() {
  if (GetSafeHwnd() == nullptr) return false;
  const bool visible = IsWindowVisible() != FALSE;
  ShowWindow(SW_HIDE);
  return visible;
}

void CDlgCondSelectResult::TakeHits(const CIdValueArray& hits, bool restore) {
  m_records = hits;
  m_bLoadFromFile = 0;
  SaveFile();
  FillList();
  if (restore && GetSafeHwnd() != nullptr) ShowWindow(SW_RESTORE);
}

void CDlgCondSelectResult::LoadFile() { LoadScreeningHits(m_strFile, m_records); }

void CDlgCondSelectResult::SaveFile() const { SaveScreeningHits(m_strFile, m_records); }

BOOL CDlgCondSelectResult::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  if (m_bLoadFromFile != 0) LoadFile();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  m_list.InsertColumn(kStockColumn, "股票", LVCFMT_LEFT, 80);
  m_list.InsertColumn(kTimeColumn, "时间", LVCFMT_LEFT, 80);
  m_list.InsertColumn(kValueColumn, "配", LVCFMT_LEFT, 30);
  FillList();
  return TRUE;
}

void CDlgCondSelectResult::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_list.GetSafeHwnd() != nullptr) m_list.MoveWindow(0, 0, cx, cy, TRUE);
}

void CDlgCondSelectResult::FillList() {
  if (GetSafeHwnd() == nullptr) return;
  m_rows.resize(static_cast<std::size_t>(m_records.GetSize()));
  std::iota(m_rows.begin(), m_rows.end(), 0);
  m_list.SetItemCount(0);
  m_list.SetItemCount(m_records.GetSize());
}

const CIdValueRecord* CDlgCondSelectResult::RowRecord(int row) const {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return nullptr;
  const int i = m_rows[static_cast<std::size_t>(row)];
  return i >= 0 && i < m_records.GetSize() ? &m_records[i] : nullptr;
}

std::string CDlgCondSelectResult::StockText(const CIdValueRecord& record) const {
  if (const CGoods* goods = GoodsFind(record.id)) return goods->GetName();
  return fmt::format("{:06}", record.id);
}

std::string CDlgCondSelectResult::TimeText(const CIdValueRecord& record) {
  const std::uint32_t from = record.key;
  return fmt::format("{:02}/{:02}/{:02}", from / 10000 % 100, from % 10000 / 100, from % 100);
}

std::string CDlgCondSelectResult::ValueText(const CIdValueRecord& record) {
  if (record.flag == 0) return {};
  return fmt::format("{}", static_cast<long>(record.value + 0.5));
}

void CDlgCondSelectResult::OpenRecord(int row) {
  const CIdValueRecord* record = RowRecord(row);
  if (record == nullptr) return;
  m_current = *record;
  if (m_pHost != nullptr) m_pHost->ShowHit(m_current);
}

void CDlgCondSelectResult::SortByColumn(int column) {
  if (column == m_nSortColumn)
    m_nSortDirection = static_cast<std::int16_t>(4 - m_nSortDirection);
  else
    m_nSortColumn = static_cast<std::int16_t>(column);
  // Direction 1 puts the larger records first, 3 the smaller; the value column orders pattern
  // hits by their values, ties and the other columns by stock and time.
  const bool largerFirst = m_nSortDirection == 1;
  const bool byValue = m_nSortColumn == kValueColumn;
  std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
    const CIdValueRecord& x = m_records[a];
    const CIdValueRecord& y = m_records[b];
    if (byValue && x.value != y.value) return largerFirst ? x.value > y.value : x.value < y.value;
    return largerFirst ? CompareIdValueGreater(x, y) : CompareIdValueLess(x, y);
  });
  if (m_list.GetSafeHwnd() != nullptr) m_list.RedrawItems(0, m_list.GetItemCount() - 1);
}

BOOL CDlgCondSelectResult::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr == nullptr || hdr->idFrom != kList) return CDialog::OnNotify(wParam, lParam, result);
  switch (hdr->code) {
    case LVN_GETDISPINFO: {
      auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
      const CIdValueRecord* record = RowRecord(info->item.iItem);
      if (record == nullptr || !(info->item.mask & LVIF_TEXT) || info->item.pszText == nullptr) return TRUE;
      const int column = info->item.iSubItem;
      const std::string text = column == kStockColumn  ? StockText(*record)
                               : column == kTimeColumn ? TimeText(*record)
                                                       : ValueText(*record);
      const std::size_t n = std::min(text.size(), static_cast<std::size_t>(std::max(info->item.cchTextMax - 1, 0)));
      std::memcpy(info->item.pszText, text.data(), n);
      info->item.pszText[n] = '\0';
      return TRUE;
    }
    case LVN_COLUMNCLICK: SortByColumn(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem); return TRUE;
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if (change->uChanged != 0 && change->uNewState != 0) OpenRecord(change->iItem);
      return TRUE;
    }
    case NM_CLICK: {
      POSITION pos = m_list.GetFirstSelectedItemPosition();
      while (pos != nullptr) OpenRecord(m_list.GetNextSelectedItem(pos));
      return TRUE;
    }
    default: return CDialog::OnNotify(wParam, lParam, result);
  }
}
