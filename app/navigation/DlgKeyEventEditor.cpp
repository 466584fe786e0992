/*
 * Edits function-key bindings held in two live lists: the program-wide one from KeyBindings() and
 * the events of m_pPageRoot, which the caller sets before the dialog opens. m_rows runs parallel
 * to the visible list and says, for a row, which list holds its record and at what index.
 * Selecting a row copies its record into the controls through ShowRow; the buttons read the
 * controls back through ReadChoice, check for a clash with Taken, and then change the record,
 * m_rows and the visible list together.
 */
#include "app/navigation/DlgKeyEventEditor.h"

#include <fmt/format.h>

#include "app/navigation/PageFileChoices.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/view/KeyBindings.h"
#include "net/dialogs/BoardPickers.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

// The eventKey of the records this dialog handles. Records with other values share the same two
// lists and are neither shown nor changed.
constexpr int kKeyPressed = 3;
// Windows virtual-key codes. F1 to F12 are consecutive, so code minus 111 gives the number on the
// key: 112 is F1, 123 is F12.
constexpr int kF1 = 112;
constexpr int kF12 = 123;
constexpr char kSystemText[] = "系统键";
constexpr char kPageText[] = "本页面响应键";

struct TargetStock {
  const char* name;
  int id;
};
// The id travels as the combo's item data. ShowRow reads a stockId of 0 as no stock, so an entry
// here must not use 0.
constexpr TargetStock kTargetStocks[] = {
    {"上证指数", 1},       {"上证 180", 10},      {"Ａ股指数", 2},       {"Ｂ股指数", 3},       {"上证基金", 11},
    {"深证成指", 1399001}, {"深证综指", 1399106}, {"成份Ａ指", 1399002}, {"成份Ｂ指", 1399003}, {"深证基金", 1399305},
};

// reserved1 holds the key code, reserved2 three modifier bits (0 to 7), and target a page number
// stored negated, hence below zero.
bool UsableBinding(const CWndEvent& e) {
  return e.reserved1 >= kF1 && e.reserved1 <= kF12 && e.reserved2 >= 0 && e.reserved2 < 8 && e.target < 0;
}

}  // namespace

// Each prefix goes in front of what is already there, so the last one tested ends up first: key
// 116 with modifiers 5 (1 + 4) grows from "F5" to "Ctrl+F5" to "Shift+Ctrl+F5".
std::string KeyBindingName(int keyCode, int modifiers) {
  if (keyCode < kF1 || keyCode > kF12) return {};
  std::string name = fmt::format("F{}", keyCode - 111);
  if ((modifiers & 1) != 0) name = "Ctrl+" + name;
  if ((modifiers & 2) != 0) name = "Alt+" + name;
  if ((modifiers & 4) != 0) name = "Shift+" + name;
  return name;
}

CDlgKeyEventEditor::CDlgKeyEventEditor(CStockBaseView* view, CWnd* parent) : CDialog(IDD, parent), m_pView(view) {
  using L = CDialogLayout;
  constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL;
  Layout()
      .Caption("键盘事件编辑窗")
      .Size(262, 215)
      .Control(L::At(8, 8, 246, 84),
               [this](CDialog& d, const CRect& r) {
                 return m_list.Create(
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, r,
                     &d, kList);
               })
      .Static(0, "键值：", L::At(8, 102, 26, 10))
      .Combo(kKey, L::At(36, 100, 50, 150), kDropList, &m_keys)
      .Button(kCtrl, "Ctrl", L::At(96, 102, 30, 10), BS_AUTOCHECKBOX)
      .Button(kAlt, "Alt", L::At(130, 102, 30, 10), BS_AUTOCHECKBOX)
      .Button(kShift, "Shift", L::At(164, 102, 34, 10), BS_AUTOCHECKBOX)
      .Static(0, "键的作用范围", L::At(8, 118, 60, 10))
      .Button(kPageKey, kPageText, L::At(70, 118, 70, 10), BS_AUTORADIOBUTTON | WS_GROUP)
      .Button(kSystemKey, kSystemText, L::At(150, 118, 50, 10), BS_AUTORADIOBUTTON)
      .Static(0, "菜单名称：", L::At(8, 136, 44, 10), WS_GROUP)
      .Edit(kMenuName, L::At(54, 134, 80, 12))
      .Static(0, "目标页面：", L::At(140, 136, 44, 10))
      .Combo(kTargetPage, L::At(186, 134, 68, 150), kDropList | CBS_SORT, &m_pages)
      .Button(kStockCheck, " 目标股票", L::At(8, 154, 50, 10), BS_AUTOCHECKBOX)
      .Combo(kStock, L::At(60, 152, 74, 150), kDropList, &m_stocks)
      .Button(kBoardCheck, "", L::At(140, 154, 10, 10), BS_AUTOCHECKBOX)
      .Button(kBoardButton, "目标板块", L::At(152, 152, 44, 14))
      .Edit(kBoardName, L::At(198, 153, 56, 12), ES_READONLY)
      .Button(kAdd, "添加(&A)", L::At(8, 194, 46, 14))
      .Button(kModify, "修改(&M)", L::At(58, 194, 46, 14))
      .Button(kDelete, "删除(&D)", L::At(108, 194, 46, 14))
      .Button(IDOK, "确认(&K)", L::At(160, 194, 44, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消(&C)", L::At(210, 194, 44, 14));
  // These four controls decide which target controls are usable, so a click on one of them works
  // the enabling out again.
  for (UINT id : {kPageKey, kSystemKey, kStockCheck, kBoardCheck})
    OnControlNotify(BN_CLICKED, id, [this] { EnableTargets(); });
  OnCommandId(kBoardButton, [this] { ChooseBoard(); });
  OnCommandId(kAdd, [this] { Add(); });
  OnCommandId(kModify, [this] { Modify(); });
  OnCommandId(kDelete, [this] { Delete(); });
}

BOOL CDlgKeyEventEditor::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, "键盘事件类型", LVCFMT_RIGHT, 100);
  m_list.InsertColumn(1, "键值", LVCFMT_RIGHT, 100);
  m_list.InsertColumn(2, "目标页面", LVCFMT_RIGHT, 75);
  if (m_pView == nullptr || m_pPageRoot == nullptr) return TRUE;
  CWndEventArray& page = m_pPageRoot->m_pageEvents;
  // Unusable key records go before any row is built, because rows store indexes into these lists
  // and a later erase would shift them. The removal acts on the live lists, so it happens on
  // opening, whichever button closes the dialog.
  std::erase_if(page, [](const CWndEvent& e) { return e.eventKey == kKeyPressed && !UsableBinding(e); });
  std::vector<CKeyboardItem>& system = KeyBindings();
  std::erase_if(system,
                [](const CKeyboardItem& k) { return k.event.eventKey == kKeyPressed && !UsableBinding(k.event); });
  // System rows come first and page rows after them; AddRecord relies on this order. The index
  // counts the whole list, skipped records included: if only the second and third of three page
  // events are key records, their rows hold 1 and 2.
  for (std::size_t i = 0; i < system.size(); ++i)
    if (system[i].event.eventKey == kKeyPressed) InsertRow(m_list.GetItemCount(), {true, i});
  for (std::size_t i = 0; i < page.size(); ++i)
    if (page[i].eventKey == kKeyPressed) InsertRow(m_list.GetItemCount(), {false, i});
  for (int vk = kF1; vk <= kF12; ++vk)
    m_keys.SetItemData(m_keys.AddString(fmt::format("F{}", vk - 111)), static_cast<UINT_PTR>(vk));
  m_keys.SetCurSel(0);
  // The scope must be chosen before EnableTargets, which reads it.
  CheckRadioButton(kPageKey, kSystemKey, kPageKey);
  EnableTargets();
  // The combos are filled before the first row is selected, since ShowRow looks up that row's page
  // and stock in them.
  FillPageChoices(m_pages);
  for (const TargetStock& s : kTargetStocks)
    m_stocks.SetItemData(m_stocks.AddString(s.name), static_cast<UINT_PTR>(s.id));
  m_stocks.SetCurSel(0);
  if (m_list.GetItemCount() > 0) {
    m_list.SetFocus();
    SelectRow(0);
    // The focus was set on the list here, and FALSE keeps the dialog code from moving it.
    return FALSE;
  }
  return TRUE;
}

BOOL CDlgKeyEventEditor::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (const int row = NewlySelectedItem(lParam, kList); row >= 0) ShowRow(row);
  return CDialog::OnNotify(wParam, lParam, result);
}

// The stock and board boxes count only for a system key and are independent of each other, so both
// may be ticked. Switching to a page key disables the boxes but leaves their ticks, which return
// to use when the scope is switched back.
void CDlgKeyEventEditor::EnableTargets() {
  const bool system = IsDlgButtonChecked(kSystemKey) == BST_CHECKED;
  GetDlgItem(kStockCheck)->EnableWindow(system);
  GetDlgItem(kBoardCheck)->EnableWindow(system);
  const bool stock = system && IsDlgButtonChecked(kStockCheck) == BST_CHECKED;
  const bool board = system && IsDlgButtonChecked(kBoardCheck) == BST_CHECKED;
  m_stocks.EnableWindow(stock);
  GetDlgItem(kBoardButton)->EnableWindow(board);
  GetDlgItem(kBoardName)->EnableWindow(board);
}

// Reads key, modifiers, scope and page, stopping with a message at the first one missing. With
// withTargets false the stock and board are left for a later ReadTargets call, so that Add and
// Modify can report a taken key before asking for a stock.
bool CDlgKeyEventEditor::ReadChoice(Choice& out, bool withTargets) {
  out.key = SelectedData(m_keys);
  if (out.key < 0) return Refuse("请选择键值");
  // The same bits KeyBindingName and ShowRow test: Ctrl with Shift gives 1 | 4 = 5.
  out.modifiers = (IsDlgButtonChecked(kCtrl) == BST_CHECKED ? 1 : 0) |
                  (IsDlgButtonChecked(kAlt) == BST_CHECKED ? 2 : 0) |
                  (IsDlgButtonChecked(kShift) == BST_CHECKED ? 4 : 0);
  const int scope = GetCheckedRadioButton(kPageKey, kSystemKey);
  if (scope == 0) return Refuse("请选择键的作用范围");
  out.system = scope == kSystemKey;
  const int page = SelectedData(m_pages);
  if (page < 0) return Refuse("请选择目标页面");
  // Page 12 is stored as -12. SetRowTexts and ShowRow negate it again to show it.
  out.target = -page;
  return !withTargets || ReadTargets(out);
}

bool CDlgKeyEventEditor::ReadTargets(Choice& out) {
  // Page events carry no stock or board, so the choice keeps its defaults (0 and empty strings),
  // whatever is ticked in the disabled boxes.
  if (!out.system) return true;
  if (IsDlgButtonChecked(kStockCheck) == BST_CHECKED) {
    out.stockId = SelectedData(m_stocks);
    if (out.stockId < 0) return Refuse("请选择目标股票");
  }
  if (IsDlgButtonChecked(kBoardCheck) == BST_CHECKED) {
    out.boardClass = m_boardClass;
    out.boardName = m_boardName;
  }
  return true;
}

// The reference points into a vector, so it must not be held across AddRecord or RemoveRow on that
// list. A page row needs m_pPageRoot to be set.
CWndEvent& CDlgKeyEventEditor::Record(const Row& row) const {
  return row.system ? KeyBindings()[row.index].event : m_pPageRoot->m_pageEvents[row.index];
}

// Both lists are searched whatever the scope, so a combination bound for the whole program cannot
// also be bound for this page, nor the reverse. Modify passes its own row as skip, which lets a
// record keep its key while its page changes. m_pPageRoot must be set.
bool CDlgKeyEventEditor::Taken(int key, int modifiers, const Row* skip) const {
  const auto same = [&](const CWndEvent& e) {
    return e.eventKey == kKeyPressed && e.reserved1 == key && e.reserved2 == modifiers;
  };
  const std::vector<CKeyboardItem>& system = KeyBindings();
  for (std::size_t i = 0; i < system.size(); ++i)
    if (same(system[i].event) && !(skip != nullptr && skip->system && skip->index == i)) return true;
  const CWndEventArray& page = m_pPageRoot->m_pageEvents;
  for (std::size_t i = 0; i < page.size(); ++i)
    if (same(page[i]) && !(skip != nullptr && !skip->system && skip->index == i)) return true;
  return false;
}

// Appends the record to its list, so the indexes already in m_rows stay right. The row goes below
// the last system row or at the very end: with two system and three page rows, a new system key
// lands at row 2 and a new page key at row 5.
void CDlgKeyEventEditor::AddRecord(const Choice& c) {
  int at = 0;
  Row row{c.system, 0};
  if (c.system) {
    CKeyboardItem item;
    item.event = {kKeyPressed, 0, c.target, c.key, c.modifiers, ""};
    item.stockId = c.stockId;
    item.boardClass = c.boardClass;
    item.boardName = c.boardName;
    KeyBindings().push_back(std::move(item));
    row.index = KeyBindings().size() - 1;
    while (at < static_cast<int>(m_rows.size()) && m_rows[static_cast<std::size_t>(at)].system) ++at;
  } else {
    m_pPageRoot->m_pageEvents.push_back({kKeyPressed, 0, c.target, c.key, c.modifiers, GetDlgItemText(kMenuName)});
    row.index = m_pPageRoot->m_pageEvents.size() - 1;
    at = m_list.GetItemCount();
  }
  InsertRow(at, row);
  m_list.SetFocus();
  SelectRow(at);
}

// The record must already be in its list, and m_rows must gain its entry before SetRowTexts runs,
// because the texts are read through m_rows[at].
void CDlgKeyEventEditor::InsertRow(int at, const Row& row) {
  m_rows.insert(m_rows.begin() + at, row);
  m_list.InsertItem(at, "");
  SetRowTexts(at);
}

// Takes the record out of its list, then closes the gap in the stored indexes. Removing system
// index 1 of 0, 1, 2 turns the 2 into 1, while page rows keep theirs because they index the other
// list. Without that step later rows would show and edit the wrong record.
void CDlgKeyEventEditor::RemoveRow(int row) {
  // A copy, because the renumbering loop still needs these values after the entry has left m_rows.
  const Row gone = m_rows[static_cast<std::size_t>(row)];
  if (gone.system)
    KeyBindings().erase(KeyBindings().begin() + static_cast<std::ptrdiff_t>(gone.index));
  else
    m_pPageRoot->m_pageEvents.erase(m_pPageRoot->m_pageEvents.begin() + static_cast<std::ptrdiff_t>(gone.index));
  m_rows.erase(m_rows.begin() + row);
  for (Row& r : m_rows)
    if (r.system == gone.system && r.index > gone.index) --r.index;
  m_list.DeleteItem(row);
}

void CDlgKeyEventEditor::SetRowTexts(int row) {
  const Row& r = m_rows[static_cast<std::size_t>(row)];
  const CWndEvent& e = Record(r);
  m_list.SetItemText(row, 0, r.system ? kSystemText : kPageText);
  m_list.SetItemText(row, 1, KeyBindingName(e.reserved1, e.reserved2));
  m_list.SetItemText(row, 2, fmt::format("{}", -e.target));
}

void CDlgKeyEventEditor::Add() {
  if (m_pPageRoot == nullptr) return;
  Choice c;
  if (!ReadChoice(c, false)) return;
  if (Taken(c.key, c.modifiers, nullptr)) {
    Refuse("键盘事件已经存在");
    return;
  }
  if (!ReadTargets(c)) return;
  AddRecord(c);
}

void CDlgKeyEventEditor::Modify() {
  const int row = SelectedRow();
  if (m_pPageRoot == nullptr || row < 0) {
    Refuse("请选择需要修改的列表项");
    return;
  }
  const Row r = m_rows[static_cast<std::size_t>(row)];
  Choice c;
  if (!ReadChoice(c, false)) return;
  if (Taken(c.key, c.modifiers, &r)) {
    Refuse("键盘事件已经存在");
    return;
  }
  // A changed scope moves the record to the other list, so it is removed and added anew, landing
  // at that list's end. The targets are read before the removal: a refusal there leaves the old
  // record untouched.
  if (c.system != r.system) {
    if (!ReadTargets(c)) return;
    RemoveRow(row);
    AddRecord(c);
    return;
  }
  if (!ReadTargets(c)) return;
  // With the scope unchanged the record is overwritten in place, so its index and its row stay
  // valid.
  CWndEvent& e = Record(r);
  e.reserved1 = c.key;
  e.reserved2 = c.modifiers;
  e.target = c.target;
  e.text = GetDlgItemText(kMenuName);
  if (r.system) {
    CKeyboardItem& item = KeyBindings()[r.index];
    // An unticked stock or board arrives here as 0 or empty strings, which clears what the record
    // named before.
    item.stockId = c.stockId;
    item.boardClass = c.boardClass;
    item.boardName = c.boardName;
  }
  SetRowTexts(row);
}

void CDlgKeyEventEditor::Delete() {
  const int row = SelectedRow();
  if (m_pPageRoot == nullptr || row < 0) {
    Refuse("请选择需要删除的列表项");
    return;
  }
  RemoveRow(row);
  const int count = m_list.GetItemCount();
  // Selects the row that moved up into the gap, or the new last one: deleting row 1 of 4 selects
  // row 1, deleting row 3 selects row 2.
  if (count > 0) SelectRow(row < count ? row : count - 1);
}

// Fills the controls from the row's record. The range check covers a selection reported for a row
// that m_rows does not hold.
void CDlgKeyEventEditor::ShowRow(int row) {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
  const Row r = m_rows[static_cast<std::size_t>(row)];
  const CWndEvent& e = Record(r);
  SelectData(m_keys, e.reserved1);
  CheckDlgButton(kCtrl, (e.reserved2 & 1) != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kAlt, (e.reserved2 & 2) != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kShift, (e.reserved2 & 4) != 0 ? BST_CHECKED : BST_UNCHECKED);
  // Cleared first, since the code below only ticks boxes; otherwise the previous row's ticks would
  // carry over.
  CheckDlgButton(kStockCheck, BST_UNCHECKED);
  CheckDlgButton(kBoardCheck, BST_UNCHECKED);
  CheckRadioButton(kPageKey, kSystemKey, r.system ? kSystemKey : kPageKey);
  SetDlgItemText(kBoardName, "");
  if (r.system) {
    const CKeyboardItem& item = KeyBindings()[r.index];
    if (item.stockId != 0) {
      CheckDlgButton(kStockCheck, BST_CHECKED);
      SelectData(m_stocks, item.stockId);
    }
    // A board needs both its class and its name; with either one empty the record counts as having
    // no board.
    if (!item.boardClass.empty() && !item.boardName.empty()) {
      CheckDlgButton(kBoardCheck, BST_CHECKED);
      SetDlgItemText(kBoardName, item.boardName);
      m_boardClass = item.boardClass;
      m_boardName = item.boardName;
    }
  }
  // Runs after the scope and the two boxes are set, because it derives the enabling from them.
  EnableTargets();
  const std::string page = fmt::format("{}", -e.target);
  int found = -1;
  for (int i = 0; i < m_pages.GetCount() && found < 0; ++i)
    if (m_pages.GetLBText(i).starts_with(page)) found = i;
  // A page that is not among the choices leaves -1, which clears the selection, and ReadChoice
  // then asks for a page.
  m_pages.SetCurSel(found);
  SetDlgItemText(kMenuName, e.text);
}

void CDlgKeyEventEditor::ChooseBoard() {
  // The picker works on copies, so cancelling it leaves the chosen board as it was.
  std::string className = m_boardClass, boardName = m_boardName;
  if (!PickOneBoard(this, className, boardName)) return;
  m_boardClass = className;
  m_boardName = boardName;
  SetDlgItemText(kBoardName, m_boardName);
}

// The list is single-selection, so the first selected item is the only one; -1 means none.
int CDlgKeyEventEditor::SelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

// Calls ShowRow itself, so the controls follow even if the row was already selected and no new
// selection is reported. A second call through OnNotify just sets the same values again.
void CDlgKeyEventEditor::SelectRow(int row) {
  m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ShowRow(row);
}

bool CDlgKeyEventEditor::Refuse(const std::string& text) {
  MessageBox(text, "", MB_OK);
  return false;
}
