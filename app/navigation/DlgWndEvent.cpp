/*
 * Edits the events of one panel in place: what happens in the panel, which action follows, and
 * which window or page it goes to. The caller sets m_pPanel before the dialog opens. A list row
 * and the event at the same index in m_events belong together, so additions and removals are made
 * to both. The combos form a chain: the chosen event decides the actions offered, and the chosen
 * action decides the target windows.
 */
#include "app/navigation/DlgWndEvent.h"

#include <fmt/format.h>

#include <vector>

#include "app/navigation/PageFileChoices.h"
#include "app/pages/view/StockBaseView.h"
#include "panels/base/BlockWnd.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

// This event may only aim at a window in the same page; UpdatePageChoice and ReadChoice hold to
// that.
constexpr int kCurrentChanged = 2;

bool ValidRecord(const CWndEvent& e) {
  return e.eventKey >= 0 && e.eventKey <= 4 && e.actionKind >= 0 && e.actionKind <= 3;
}

// An index without a name gives an empty text instead of reading outside the list.
std::string NameOf(const std::vector<std::string>& names, int i) {
  return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : std::string();
}

}  // namespace

CDlgWndEvent::CDlgWndEvent(CStockBaseView* view, CWnd* parent) : CDialog(IDD, parent), m_pView(view) {
  using L = CDialogLayout;
  constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL;
  Layout()
      .Caption("窗口事件编辑窗")
      .Size(316, 196)
      .Control(L::At(8, 8, 300, 96),
               [this](CDialog& d, const CRect& r) {
                 return m_list.Create(
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, r,
                     &d, kList);
               })
      .Static(0, "窗口事件:", L::At(8, 114, 40, 10))
      .Combo(kEvent, L::At(50, 112, 80, 120), kDropList, &m_events)
      .Static(0, "KV 事件:", L::At(150, 114, 40, 10))
      .Combo(kAction, L::At(192, 112, 80, 120), kDropList, &m_actions)
      .Button(kInPage, "本页面区域", L::At(8, 134, 60, 10), BS_AUTORADIOBUTTON | WS_GROUP)
      .Static(0, "目标窗口:", L::At(72, 134, 40, 10))
      .Combo(kTargetWnd, L::At(114, 132, 60, 120), kDropList | CBS_SORT, &m_targets)
      .Button(kNewPage, "打开新页面", L::At(8, 152, 60, 10), BS_AUTORADIOBUTTON)
      .Combo(kTargetPage, L::At(114, 150, 60, 120), kDropList | CBS_SORT | WS_GROUP, &m_pages)
      .Button(kAdd, "添加(&A)", L::At(196, 132, 50, 14))
      .Button(kModify, "修改(&M)", L::At(256, 132, 50, 14))
      .Button(kDelete, "删除(&D)", L::At(196, 150, 50, 14))
      .Button(IDOK, "确认(&K)", L::At(196, 174, 50, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消(&C)", L::At(256, 174, 50, 14));
  OnControlNotify(CBN_SELCHANGE, kEvent, [this] { OnEventChosen(); });
  OnControlNotify(CBN_SELCHANGE, kAction, [this] { OnActionChosen(); });
  OnCommandId(kAdd, [this] { Add(); });
  OnCommandId(kModify, [this] { Modify(); });
  OnCommandId(kDelete, [this] { Delete(); });
}

BOOL CDlgWndEvent::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  int column = 0;
  for (const char* heading : {"窗口事件", "KV事件", "目标窗口", "窗口ID"})
    m_list.InsertColumn(column++, heading, LVCFMT_RIGHT, 75);
  if (m_pPanel == nullptr) return TRUE;
  CWndEventArray& events = m_pPanel->m_events;
  // Comes before the rows are made, because a row number is used directly as an index into this
  // vector.
  std::erase_if(events, [](const CWndEvent& e) { return !ValidRecord(e); });
  for (std::size_t i = 0; i < events.size(); ++i) {
    m_list.InsertItem(static_cast<int>(i), "");
    SetRowTexts(static_cast<int>(i), events[i]);
  }
  const auto& names = WndEventNames();
  // Only events the panel declares are offered. The event key goes in as item data, since it need
  // not equal the position in the combo.
  for (const CWndEventCap& cap : m_pPanel->m_eventCaps)
    m_events.SetItemData(m_events.AddString(NameOf(names, cap.eventKey)), static_cast<UINT_PTR>(cap.eventKey));
  FillPageChoices(m_pages);
  if (events.empty()) {
    m_events.SetCurSel(0);
    // Setting a combo's selection from code sends no CBN_SELCHANGE, so the dependent combos have
    // to be filled by a direct call.
    OnEventChosen();
  } else {
    SelectRow(0);
    m_list.SetFocus();
    return FALSE;
  }
  return TRUE;
}

BOOL CDlgWndEvent::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (const int row = NewlySelectedItem(lParam, kList); row >= 0) ShowRow(row);
  return CDialog::OnNotify(wParam, lParam, result);
}

// Rebuilds the actions from the first capability entry with the chosen event, reading at most four
// whatever actionCount says. If nothing matches, the combo stays empty and ReadChoice refuses.
void CDlgWndEvent::OnEventChosen() {
  m_actions.ResetContent();
  m_targets.ResetContent();
  const int key = SelectedData(m_events);
  if (m_pPanel != nullptr) {
    for (const CWndEventCap& cap : m_pPanel->m_eventCaps) {
      if (cap.eventKey != key) continue;
      for (int i = 0; i < cap.actionCount && i < 4; ++i) {
        const int action = cap.actions[static_cast<std::size_t>(i)];
        m_actions.SetItemData(m_actions.AddString(NameOf(WndActionNames(), action)), static_cast<UINT_PTR>(action));
      }
      break;
    }
  }
  m_actions.SetCurSel(0);
  OnActionChosen();
  UpdatePageChoice();
}

void CDlgWndEvent::UpdatePageChoice() {
  const bool currentChanged = SelectedData(m_events) == kCurrentChanged;
  GetDlgItem(kNewPage)->EnableWindow(!currentChanged);
  m_pages.EnableWindow(!currentChanged);
  // Falls back to this page when a new page is not allowed or when neither button is chosen yet;
  // otherwise the user's choice stands.
  if (currentChanged || GetCheckedRadioButton(kInPage, kNewPage) == 0) CheckRadioButton(kInPage, kNewPage, kInPage);
}

// Lists the windows in the page that follow the chosen action, leaving out the panel itself: ids
// 3, 5 and 8 seen from panel 5 give 3 and 8. Action 0, or no action, leaves the list empty.
void CDlgWndEvent::OnActionChosen() {
  m_targets.ResetContent();
  const int action = SelectedData(m_actions);
  CPageNode* root = m_pView != nullptr ? m_pView->GetPageRoot() : nullptr;
  if (root == nullptr || action <= 0) return;
  std::vector<std::uint32_t> ids;
  root->CollectFollowerIds(action, ids);
  for (std::uint32_t id : ids) {
    if (m_pPanel != nullptr && static_cast<std::uint32_t>(m_pPanel->m_nWndId) == id) continue;
    // The combo sorts its entries as text, so "10" comes before "9"; the item data keeps the id
    // whatever the position.
    m_targets.SetItemData(m_targets.AddString(fmt::format("{}", id)), id);
  }
  m_targets.SetCurSel(0);
}

// One signed field holds both kinds of target: window 7 is stored as 7, page 7 as -7. On a refusal
// out may be half filled, so the callers drop it.
bool CDlgWndEvent::ReadChoice(CWndEvent& out) {
  out.eventKey = SelectedData(m_events);
  if (out.eventKey < 0) return Refuse("请选择窗口事件");
  out.actionKind = SelectedData(m_actions);
  if (out.actionKind < 0) return Refuse("请选择KV事件");
  const bool newPage = IsDlgButtonChecked(kNewPage) == BST_CHECKED;
  // Still needed although UpdatePageChoice disables the button, because ShowRow can tick it for a
  // stored record of this event.
  if (newPage && out.eventKey == kCurrentChanged) return Refuse("请选择本页面区域");
  if (!newPage) {
    out.target = SelectedData(m_targets);
    if (out.target < 0) return Refuse("请选择目标窗口");
    return true;
  }
  const int page = SelectedData(m_pages);
  if (page < 0) return Refuse("请选择目标页面");
  out.target = -page;
  return true;
}

// Two events are the same when event, action and target all match. Modify's own row is compared as
// well, so pressing it with nothing changed reports a duplicate.
bool CDlgWndEvent::Exists(const CWndEvent& e) const {
  for (const CWndEvent& r : m_pPanel->m_events)
    if (r.eventKey == e.eventKey && r.actionKind == e.actionKind && r.target == e.target) return true;
  return false;
}

void CDlgWndEvent::Add() {
  if (m_pPanel == nullptr) return;
  CWndEvent e;
  if (!ReadChoice(e)) return;
  if (Exists(e)) {
    Refuse("事件已经存在");
    return;
  }
  // Both the vector and the list grow at the end, which keeps row and index equal.
  m_pPanel->m_events.push_back(e);
  const int row = m_list.InsertItem(m_list.GetItemCount(), "");
  SetRowTexts(row, e);
  SelectRow(row);
}

void CDlgWndEvent::Modify() {
  const int row = SelectedRow();
  if (m_pPanel == nullptr || row < 0) {
    Refuse("请选择需要修改的列表项");
    return;
  }
  CWndEvent e;
  if (!ReadChoice(e)) return;
  if (Exists(e)) {
    Refuse("事件已经存在");
    return;
  }
  CWndEvent& r = m_pPanel->m_events[static_cast<std::size_t>(row)];
  // Copies just the three fields the dialog edits; the record's other fields keep their values.
  r.eventKey = e.eventKey;
  r.actionKind = e.actionKind;
  r.target = e.target;
  SetRowTexts(row, r);
}

void CDlgWndEvent::Delete() {
  const int row = SelectedRow();
  if (m_pPanel == nullptr || row < 0) {
    Refuse("请选择需要删除的列表项");
    return;
  }
  m_pPanel->m_events.erase(m_pPanel->m_events.begin() + row);
  m_list.DeleteItem(row);
  const int count = m_list.GetItemCount();
  if (count > 0) SelectRow(row < count ? row : count - 1);
}

void CDlgWndEvent::ShowRow(int row) {
  if (m_pPanel == nullptr || row < 0 || row >= static_cast<int>(m_pPanel->m_events.size())) return;
  // The event, action and target must be set in this order: OnEventChosen empties the actions and
  // targets, and OnActionChosen empties the targets, so a target selected earlier would be lost.
  const CWndEvent e = m_pPanel->m_events[static_cast<std::size_t>(row)];
  SelectData(m_events, e.eventKey);
  OnEventChosen();
  SelectData(m_actions, e.actionKind);
  OnActionChosen();
  if (e.target < 0) {
    // Comes after OnEventChosen, which may have switched the radio buttons to this page.
    CheckRadioButton(kInPage, kNewPage, kNewPage);
    SelectData(m_pages, -e.target);
  } else {
    CheckRadioButton(kInPage, kNewPage, kInPage);
    SelectData(m_targets, e.target);
  }
}

void CDlgWndEvent::SetRowTexts(int row, const CWndEvent& e) {
  m_list.SetItemText(row, 0, NameOf(WndEventNames(), e.eventKey));
  m_list.SetItemText(row, 1, NameOf(WndActionNames(), e.actionKind));
  m_list.SetItemText(row, 2, e.target < 0 ? "新页面" : "本页面区域");
  // Shows the number without its sign; the column before it tells a page from a window.
  m_list.SetItemText(row, 3, fmt::format("{}", e.target < 0 ? -e.target : e.target));
}

int CDlgWndEvent::SelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

void CDlgWndEvent::SelectRow(int row) {
  m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Called directly so that the controls are filled even when the selection did not change.
  ShowRow(row);
}

bool CDlgWndEvent::Refuse(const std::string& text) {
  MessageBox(text, "", MB_OK);
  return false;
}
