/*
 * Carries the check-box tree and the read-only details that the import and export dialogs have in
 * common. BuildTree lists what Formulas() supplies, and FormulaOf leads from an item back to an
 * index in that array. Mouse clicks and the space bar end in OnClassChecked or OnFormulaChecked,
 * partly by way of a posted UM_TREE_CHECK, and selection changes end in OnSelected.
 */
#include "formula/dialogs/exchange/FormulaFileDialog.h"

#include <cstdlib>

#include "platform/base/Path.h"
#include "platform/base/VirtualKeys.h"

CFormulaFileDialog::CFormulaFileDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {
  OnMessage(UM_TREE_CHECK, [this](WPARAM, LPARAM l) -> LRESULT {
    OnTreeCheckMessage(reinterpret_cast<HTREEITEM>(l));
    return 0;
  });
}

void CFormulaFileDialog::AddFormulaControls(const CRect& tree, const CRect& describe, const CRect& comment,
                                            const CRect& text) {
  constexpr DWORD kReadOnly = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL;
  Layout()
      .Control(tree,
               [this](CDialog& d, const CRect& r) {
                 return m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                                          TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_CHECKBOXES,
                                      r, &d, kTree);
               })
      .Edit(kDescribe, describe, ES_AUTOHSCROLL | ES_READONLY, &m_describe)
      .Edit(kComment, comment, kReadOnly, &m_comment)
      .Edit(kText, text, kReadOnly, &m_text);
}

void CFormulaFileDialog::BuildTree() {
  m_tree.DeleteAllItems();
  for (int cls = 0; cls < kClasses; ++cls)
    m_hClassNodes[cls] = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, CQRIndBase::Class2Name(cls), 0, 0, 0, 0, 0, TVI_ROOT,
                                           TVI_LAST);
  const CQRIndArray& formulas = Formulas();
  for (int i = 0; i < formulas.GetSize(); ++i) {
    const CStockInd& f = formulas.GetAt(i);
    const int cls = f.m_group.m_nClass;
    // Formulas of other classes are left out; without this test cls would index past
    // m_hClassNodes.
    if (cls < 0 || cls >= kClasses) continue;
    // The item data holds the packed class and the text the key name; FormulaOf needs both to find
    // the formula again.
    m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, f.m_strKeyName, 0, 0, 0, 0, static_cast<LPARAM>(f.Ind2Param()),
                      m_hClassNodes[cls], TVI_SORT);
  }
}

bool CFormulaFileDialog::IsClassNode(HTREEITEM item) const {
  if (item == nullptr) return false;
  // Before BuildTree the handles are all null, which the test above keeps from matching a null
  // item.
  for (HTREEITEM node : m_hClassNodes)
    if (node == item) return true;
  return false;
}

int CFormulaFileDialog::FormulaOf(HTREEITEM item) const {
  if (item == nullptr || IsClassNode(item)) return -1;
  CQRIndBase probe;
  // Item data 30215, for example, leaves 215 after the modulo, and the division makes it class 2.
  probe.m_group.m_nClass = static_cast<int16_t>(m_tree.GetItemData(item) % 10000 / 100);
  probe.m_strName = m_tree.GetItemText(item);
  // Class and name must be set before SetIndName completes the probe for the lookup.
  probe.SetIndName();
  return Formulas().Find(probe);
}

std::vector<HTREEITEM> CFormulaFileDialog::CheckedFormulaItems() const {
  std::vector<HTREEITEM> items;
  // The result runs class by class, in tree order within each class.
  for (HTREEITEM node : m_hClassNodes)
    for (HTREEITEM c = m_tree.GetChildItem(node); c != nullptr; c = m_tree.GetNextSiblingItem(c))
      if (m_tree.GetCheck(c)) items.push_back(c);
  return items;
}

void CFormulaFileDialog::OnSelected(const CStockInd* formula) {
  m_describe.SetWindowText(formula != nullptr ? formula->m_strDescribe : "");
  m_comment.SetWindowText(formula != nullptr ? formula->m_strComment : "");
  // A protected formula shows a notice in place of its text; its description and comment stay
  // visible.
  m_text.SetWindowText(formula == nullptr ? "" : formula->m_strPassword.empty() ? formula->m_strExp : "密码保护!");
}

void CFormulaFileDialog::OnTreeClick() {
  // NM_CLICK carries no position, so it is taken from the message in screen coordinates. The GET_X
  // and GET_Y macros keep the sign, which matters on a monitor left of or above the main one.
  const DWORD pos = GetMessagePos();
  CPoint at(GET_X_LPARAM(static_cast<LPARAM>(pos)), GET_Y_LPARAM(static_cast<LPARAM>(pos)));
  m_tree.ScreenToClient(&at);
  UINT flags = 0;
  const HTREEITEM item = m_tree.HitTest(at, &flags);
  // Only a hit on the check box counts; clicks on a label or an expand button end here.
  if (item == nullptr || (flags & TVHT_ONITEMSTATEICON) == 0) return;
  if (IsClassNode(item))
    PostMessage(UM_TREE_CHECK, 0, reinterpret_cast<LPARAM>(item));
  else
    OnFormulaChecked(item);
}

void CFormulaFileDialog::OnTreeCheckMessage(HTREEITEM item) {
  // The item may have been deleted between posting and arrival, so the handle is checked before
  // use.
  if (item == nullptr || !m_tree.HasItem(item)) return;
  if (IsClassNode(item))
    OnClassChecked(item, m_tree.GetCheck(item) != FALSE);
  else
    OnFormulaChecked(item);
}

BOOL CFormulaFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr->idFrom != kTree) return CDialog::OnNotify(wParam, lParam, result);
  switch (hdr->code) {
    case NM_CLICK:
      OnTreeClick();
      return TRUE;
    case TVN_KEYDOWN:
      // The space bar turns the selected item's box after this notice: look at it then.
      if (reinterpret_cast<const NMTVKEYDOWN*>(lParam)->wVKey == VK_SPACE && m_tree.GetSelectedItem() != nullptr)
        PostMessage(UM_TREE_CHECK, 0, reinterpret_cast<LPARAM>(m_tree.GetSelectedItem()));
      return TRUE;
    case TVN_SELCHANGED: {
      const int at = FormulaOf(reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew.hItem);
      // A class node or no selection gives -1 and thus null, which empties the details. Otherwise
      // the pointer leads straight into the array.
      OnSelected(at >= 0 ? &Formulas().GetAt(at) : nullptr);
      return TRUE;
    }
    default:
      return CDialog::OnNotify(wParam, lParam, result);
  }
}

std::string DefaultFormulaFile() {
  const char* home = std::getenv("HOME");
  // HOME counts only as an absolute path: /home/user gives /home/user/vtc.daf, while an unset or
  // relative HOME gives /tmp/vtc.daf.
  return JoinPath(home != nullptr && home[0] == '/' ? home : "/tmp", "vtc.daf");
}
