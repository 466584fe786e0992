/*
 * Edits one match method in a list whose row numbers are the indexes of m_method.m_arrItems.
 * Changes go into m_method first and are then shown: FillList rebuilds the rows when their number
 * may have changed, and RefreshRows rewrites the texts of the existing rows and ends in
 * UpdateText. Kind 0 allows editing, while kind 1 shows a fixed view with the first row alone
 * counting. The name box works on the shared MatchPatternList, and saving or deleting there writes
 * the methods at once, independent of how the surrounding dialog is closed.
 */
#include "formula/dialogs/match/DlgMatchMethod.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/util/Period.h"
#include "formula/dialogs/pickers/DlgSelectIndLine.h"
#include "formula/match/MatchPattern.h"
#include "formula/match/MatchPatternList.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

// The items at indexes 0 to 4 cannot be deleted, and kind 1 lists no rows beyond them.
constexpr int kSystemItems = 5;
constexpr int kIconWidth = 18;  // the box before a name takes this much of the first column

void Warn(CWnd* owner, const std::string& text) { MessageBox(owner, text, "", MB_OK | MB_ICONWARNING); }

}  // namespace

CDlgMatchMethod::CDlgMatchMethod(CWnd* parent) : CEmbeddedDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Size(300, 150)
      .Button(0xFFFF, "设计匹配方法", L::At(2, 2, 296, 146), BS_GROUPBOX)
      .Static(0xFFFF, "匹配方法名称", L::At(10, 16, 50, 9))
      .Combo(kName, L::At(62, 14, 120, 100), CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, &m_name)
      .Control(L::At(10, 32, 160, 76),
               [this](CDialog& d, const CRect& r) {
                 return m_items.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
                                           LVS_SHOWSELALWAYS,
                                       r, &d, kItems);
               })
      .Edit(kWeight, L::At(0, 0, 30, 10), ES_AUTOHSCROLL | ES_NUMBER, &m_weight)
      .Button(kAddIndicator, "新增指标匹配", L::At(178, 32, 56, 14), WS_TABSTOP, &m_addIndicator)
      .Button(kDeleteIndicator, "删除指标匹配", L::At(178, 50, 56, 14), WS_TABSTOP, &m_deleteIndicator)
      .Button(kSetDefault, "设为默认", L::At(238, 32, 54, 14), WS_TABSTOP, &m_setDefault)
      .Button(kDeleteMethod, "删除匹配方法", L::At(238, 50, 54, 14), WS_TABSTOP, &m_deleteMethod)
      .Button(kSaveMethod, "保存匹配方法", L::At(188, 13, 60, 14), WS_TABSTOP, &m_saveMethod)
      .Edit(kMethodText, L::At(178, 70, 114, 38), ES_MULTILINE | ES_READONLY | WS_VSCROLL, &m_methodText)
      .Edit(kItemText, L::At(10, 112, 282, 30), ES_MULTILINE | ES_READONLY | WS_VSCROLL, &m_itemText);
  OnCommandId(kAddIndicator, [this] { OnAddIndicator(); });
  OnCommandId(kDeleteIndicator, [this] { OnDeleteIndicator(); });
  OnCommandId(kSetDefault, [this] { OnSetDefault(); });
  OnCommandId(kDeleteMethod, [this] { OnDeleteMethod(); });
  OnCommandId(kSaveMethod, [this] { OnSaveMethod(); });
  OnControlNotify(CBN_SELCHANGE, kName, [this] { OnNameChosen(); });
  OnControlNotify(CBN_EDITCHANGE, kName, [this] { UpdateText(); });
  // Leaving the edit by mouse or Tab discards the typed weight; Enter is what stores it.
  OnControlNotify(EN_KILLFOCUS, kWeight, [this] { EndWeightEdit(false); });
}

BOOL CDlgMatchMethod::OnInitDialog() {
  CEmbeddedDialog::OnInitDialog();
  m_items.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  m_items.InsertColumn(0, "匹配项目", LVCFMT_LEFT, 140);
  m_items.InsertColumn(1, "比例", LVCFMT_LEFT, 50);
  m_items.InsertColumn(2, "权重", LVCFMT_LEFT, 45);
  // The enabled state of this edit doubles as the flag that a weight is being edited;
  // EndWeightEdit and PreTranslateMessage both test it.
  m_weight.EnableWindow(FALSE);
  m_weight.ShowWindow(SW_HIDE);
  for (const CMatchMethod& method : MatchPatternList().m_arrMethods) m_name.AddString(method.m_strName);
  return TRUE;
}

// The stock and period must be copied before SetKind, because it refills the list and so runs
// UpdateText, which prints them.
void CDlgMatchMethod::LoadFromPattern(const CMatchPattern& pattern) {
  m_method = pattern.m_method;
  m_nStock = static_cast<std::int32_t>(pattern.m_nStock);
  m_nPeriod = static_cast<std::int16_t>(pattern.m_nPeriod);
  m_nMultiplier = static_cast<std::int16_t>(pattern.m_nMultiplier);
  SetKind(pattern.m_nKind);
  if (m_nKind == 0 && !m_method.m_strName.empty()) m_name.SelectString(-1, m_method.m_strName);
}

// Kinds other than 0 lock the buttons and hide the name box. The list itself stays enabled, so
// OnListClick has its own check for kind 1.
void CDlgMatchMethod::SetKind(std::uint8_t kind) {
  m_nKind = kind;
  const BOOL real = kind == 0;
  for (CWnd* w : std::initializer_list<CWnd*>{&m_addIndicator, &m_deleteIndicator, &m_setDefault, &m_saveMethod,
                                              &m_deleteMethod, &m_name})
    w->EnableWindow(real);
  m_name.ShowWindow(real ? SW_SHOW : SW_HIDE);
  FillList();
}

std::string CDlgMatchMethod::ItemName(int row) const {
  return m_method.m_arrItems[static_cast<std::size_t>(row)].GetName();
}

// With 7 items, kind 1 shows 5 rows and kind 0 shows all 7. Rows are cut off at the end, never
// skipped, so a row stays a valid item index.
int CDlgMatchMethod::RowCount() const {
  const int items = static_cast<int>(m_method.m_arrItems.size());
  return m_nKind == 1 ? std::min(items, kSystemItems) : items;
}

// The tick is read back from the text of column 0, which works as long as every writer of that
// column puts one of the two box prefixes first.
bool CDlgMatchMethod::RowTicked(int row) const { return m_items.GetItemText(row, 0).rfind(kTicked, 0) == 0; }

void CDlgMatchMethod::FillList() {
  m_items.DeleteAllItems();
  // A method with fewer than 4 items counts as unfilled and is replaced by the default one before
  // any row is made.
  if (m_method.m_arrItems.size() < 4) m_method.SetDefault();
  // The unticked box is provisional; RefreshRows writes the real state into each row straight
  // afterwards.
  for (int row = 0; row < RowCount(); ++row) m_items.InsertItem(row, kUnticked + ItemName(row));
  RefreshRows();
}

void CDlgMatchMethod::RefreshRows() {
  // Must come before the loop, which reads the shares, so that a changed weight or tick shows in
  // the percentages.
  m_method.NormalizeWeights();
  for (int row = 0; row < RowCount(); ++row) {
    const CMatchItem& item = m_method.m_arrItems[static_cast<std::size_t>(row)];
    // Kind 1 ignores the stored ticks and weights: row 0 shows as ticked with 100%, and the other
    // rows stay blank in both number columns.
    const bool ticked = m_nKind == 1 ? row == 0 : item.m_bEnabled != 0;
    m_items.SetItemText(row, 0, (ticked ? kTicked : kUnticked) + ItemName(row));
    std::string share, weight;
    if (m_nKind == 1 && row == 0) {
      share = "100.0%";
      weight = "100";
    } else if (m_nKind == 0 && ticked) {
      // The small addition lifts values just below a rounding step: 12.346 becomes 12.351 and
      // shows as 12.4%, while 12.34 still shows as 12.3%.
      share = fmt::format("{:.1f}%", item.m_dShare + 0.005);
      weight = fmt::format("{}", item.m_nWeight);
    }
    m_items.SetItemText(row, 1, share);
    m_items.SetItemText(row, 2, weight);
  }
  UpdateText();
}

void CDlgMatchMethod::UpdateText() {
  std::string text = m_nKind == 1 || m_method.m_strName.empty() ? "默认匹配方法!!!\r\n\r\n" : m_method.m_strName + "\r\n\r\n";
  if (m_nKind == 1) {
    text += "匹配价格形态拟和曲线";
  } else {
    CGoods* goods = GoodsFind(static_cast<std::uint32_t>(m_nStock));
    // A stock that is not found is shown by its number padded to six digits, so 600 reads 000600.
    const std::string stock = goods != nullptr ? goods->GetName() : fmt::format("{:06d}", m_nStock);
    text += fmt::format("匹配股票: {} {}\r\n\r\n", stock, GetPeriodName(m_nPeriod, m_nMultiplier));
    for (const CMatchItem& item : m_method.m_arrItems)
      if (item.m_bEnabled != 0) text += fmt::format("{}: {:.1f}%\r\n", item.GetName(), item.m_dShare);
  }
  m_methodText.SetWindowText(text);
}

void CDlgMatchMethod::OnItemSelected(int row) {
  // Cleared first, so that a row outside the items leaves the description empty instead of showing
  // the previous one.
  m_itemText.SetWindowText("");
  if (row < 0 || row >= static_cast<int>(m_method.m_arrItems.size())) return;
  m_itemText.SetWindowText(m_method.m_arrItems[static_cast<std::size_t>(row)].GetText());
}

// A click in column 0 toggles the item and one in column 2 opens the weight edit over the cell.
// Row -1, a click beside the rows, is ignored.
void CDlgMatchMethod::OnListClick(int row, int column, CPoint point) {
  if (m_nKind == 1 || row < 0 || row >= RowCount()) return;
  CMatchItem& item = m_method.m_arrItems[static_cast<std::size_t>(row)];
  if (column == 0) {
    CRect cell;
    // Just the box reacts, not the name: with the cell starting at x = 0, a click at 17 toggles
    // and one at 18 does nothing here.
    if (!m_items.GetSubItemRect(row, 0, LVIR_BOUNDS, cell) || point.x >= cell.left + kIconWidth) return;
    if (!RowTicked(row)) {
      item.m_bEnabled = 1;
    } else if (m_method.CountEnabled() < 2) {
      Warn(this, "必须有一个匹配项目！");
    } else {
      item.m_bEnabled = 0;
    }
    RefreshRows();
    return;
  }
  if (column != 2 || item.m_bEnabled == 0 || (m_items.GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED) == 0) return;
  CRect cell;
  if (!m_items.GetSubItemRect(row, 2, LVIR_BOUNDS, cell)) return;
  // The cell is in the list's coordinates but the edit is a child of the page, so the rectangle
  // goes through screen coordinates into those of the page.
  m_items.ClientToScreen(&cell);
  ScreenToClient(&cell);
  CRect edit;
  m_weight.GetWindowRect(&edit);
  const int height = edit.Height();
  // The edit keeps its own height and is centred in the row: a cell at top 40 with height 20 and
  // an edit of height 14 gives 40 + 3 = 43.
  m_weight.SetWindowPos(nullptr, cell.left, cell.top + (cell.Height() - height) / 2, cell.Width(), height, 0);
  // Enabling must come before SetFocus, since a disabled window cannot take the keyboard focus.
  m_weight.EnableWindow(TRUE);
  m_weight.ShowWindow(SW_SHOW);
  m_weight.SetFocus();
  m_weight.SetWindowText(m_items.GetItemText(row, 2));
  m_weight.SetSel(0, -1);
  m_nWeightRow = row;
}

void CDlgMatchMethod::EndWeightEdit(bool store) {
  // Closing the edit can itself raise EN_KILLFOCUS; the edit is already disabled by then, so that
  // second call ends here.
  if (!m_weight.IsWindowEnabled()) return;
  if (store && m_nWeightRow >= 0 && m_nWeightRow < static_cast<int>(m_method.m_arrItems.size())) {
    m_method.m_arrItems[static_cast<std::size_t>(m_nWeightRow)].m_nWeight =
        static_cast<std::uint32_t>(std::atol(m_weight.GetWindowText().c_str()));
    RefreshRows();
  }
  m_weight.EnableWindow(FALSE);
  m_weight.ShowWindow(SW_HIDE);
  if (store) m_items.SetFocus();
}

// While a weight is being edited, Enter stores it and Escape drops it. Returning TRUE keeps the
// key from the surrounding dialog, where it would press the default button or cancel.
BOOL CDlgMatchMethod::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE)) return FALSE;
  // Without the weight edit the keys go on to the design dialog.
  if (!m_weight.IsWindowEnabled()) return FALSE;
  const bool store = msg->wParam == VK_RETURN;
  if (store && m_nWeightRow >= 0 && m_nWeightRow < static_cast<int>(m_method.m_arrItems.size())) {
    // An empty field gives 0, as atol returns 0 when there is no number to read.
    m_method.m_arrItems[static_cast<std::size_t>(m_nWeightRow)].m_nWeight =
        static_cast<std::uint32_t>(std::atol(m_weight.GetWindowText().c_str()));
    RefreshRows();
  }
  // Disabled before the focus moves to the list, so the EN_KILLFOCUS that follows finds no edit in
  // progress.
  m_weight.EnableWindow(FALSE);
  m_weight.ShowWindow(SW_HIDE);
  m_items.SetFocus();
  return TRUE;
}

BOOL CDlgMatchMethod::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr != nullptr && hdr->idFrom == kItems) {
    if (hdr->code == LVN_ITEMCHANGED) {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      // The list also reports focus changes and deselection through this code; only a row that has
      // just become selected updates the description.
      if ((change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0) OnItemSelected(change->iItem);
      return TRUE;
    }
    if (hdr->code == NM_CLICK) {
      const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
      LVHITTESTINFO hit{};
      hit.pt = click->ptAction;
      // Fills in the row and column under the pointer, with row -1 where there is no item.
      m_items.SubItemHitTest(&hit);
      OnListClick(hit.iItem, hit.iSubItem, click->ptAction);
      return TRUE;
    }
  }
  return CEmbeddedDialog::OnNotify(wParam, lParam, result);
}

void CDlgMatchMethod::OnAddIndicator() {
  CDlgSelectIndLine picker(this);
  picker.m_ind.m_nPeriod = 4;
  picker.m_ind.m_nSubPeriod = 1;
  if (picker.DoModal() != IDOK) return;
  // Appended at the end, so existing items keep their indexes. The item starts enabled, and
  // FillList then recomputes the shares of all items.
  CMatchItem& item = m_method.m_arrItems.emplace_back();
  item.m_bEnabled = 1;
  item.m_nWeight = 100;
  item.m_nKind = kMatchIndicator;
  item.m_indicator = picker.m_ind;
  FillList();
}

void CDlgMatchMethod::OnDeleteIndicator() {
  m_itemText.SetWindowText("");
  const int row = m_items.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  // Row 4 is still refused; row 5 is the first that can be deleted.
  if (row < kSystemItems) {
    Warn(this, "不能删除系统匹配项！");
    return;
  }
  if (row >= static_cast<int>(m_method.m_arrItems.size())) return;
  m_method.m_arrItems.erase(m_method.m_arrItems.begin() + row);
  FillList();
}

void CDlgMatchMethod::OnNameChosen() {
  const int chosen = m_name.GetCurSel();
  if (chosen < 0) return;
  // Fetched into a local first, so a name that is not in the list leaves the current method as it
  // is.
  CMatchMethod method;
  if (!MatchPatternList().GetMethod(m_name.GetLBText(chosen), &method)) return;
  m_method = method;
  FillList();
}

// Text that differs from the chosen entry makes a new method, and the same text overwrites the
// chosen one. With A chosen and B typed, B is added and A stays in the list. Returns false when
// the name is empty or a new name is already taken.
bool CDlgMatchMethod::OnSaveMethod() {
  const std::string name = m_name.GetWindowText();
  if (name.empty()) {
    Warn(this, "匹配名称不能为空！");
    return false;
  }
  // Kept because the next line overwrites the name, and SetMethod finds the entry to replace by
  // the old one.
  const std::string previous = m_method.m_strName;
  m_method.m_strName = name;
  CMatchPatternList& list = MatchPatternList();
  const int chosen = m_name.GetCurSel();
  if (chosen < 0 || m_name.GetLBText(chosen) != name) {
    if (list.GetMethod(name, nullptr)) {
      Warn(this, fmt::format("已经有一个名为'{}'的匹配方法存在！", name));
      m_name.SetFocus();
      return false;
    }
    list.m_arrMethods.push_back(m_method);
    list.SaveMatchMethods();
    m_name.SetCurSel(m_name.AddString(name));
    UpdateText();
    return true;
  }
  if (list.SetMethod(previous, &m_method)) list.SaveMatchMethods();
  UpdateText();
  return true;
}

void CDlgMatchMethod::OnSetDefault() {
  // The default is recorded by name, before OnSaveMethod, so it is already set when that writes
  // the methods.
  MatchPatternList().m_strDefaultMethod = m_name.GetWindowText();
  OnSaveMethod();
}

// With no entry chosen nothing is removed from the list, but the page is still reset to the
// default method.
void CDlgMatchMethod::OnDeleteMethod() {
  const int chosen = m_name.GetCurSel();
  if (chosen >= 0) {
    if (MatchPatternList().RemoveMethod(m_name.GetLBText(chosen))) MatchPatternList().SaveMatchMethods();
    m_name.DeleteString(chosen);
  }
  m_name.SetCurSel(-1);
  m_name.SetWindowText("");
  m_method.SetDefault();
  // An empty name makes UpdateText show the heading of the default method.
  m_method.m_strName.clear();
  FillList();
}
