/*
 * Lets the user pick one library formula from a tree whose content follows the selected tab.
 * OnInitDialog hands the caller's filters to the tree and fills it, OnNotify refills it on a tab
 * change, and a double click on a formula takes the same path as the OK button. The selection is
 * read only in OnOK, which stores the formula in m_formula.
 */
#include "formula/dialogs/pickers/DlgSelectInd.h"

#include "formula/IndLibrary.h"
#include "formula/dialogs/tree/FormulaTreeTabs.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/MessageBox.h"

CDlgSelectInd::CDlgSelectInd(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("选择指标")
      .Size(170, 230)
      .Control(L::At(7, 7, 156, 14),
               [this](CDialog& d, const CRect& r) { return m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kTabs); })
      .Control(L::At(7, 21, 156, 182),
               [this](CDialog& d, const CRect& r) {
                 return m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                                          TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                      r, &d, kTree);
               })
      .Button(IDOK, "确定", L::At(57, 210, 50, 14), BS_DEFPUSHBUTTON | WS_TABSTOP)
      .Button(IDCANCEL, "取消", L::At(113, 210, 50, 14), WS_TABSTOP);
}

BOOL CDlgSelectInd::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  AddFormulaTreeTabs(m_tabs);
  m_tree.m_pOwner = this;
  m_tree.m_strGroupFilter = m_strGroupFilter;
  m_tree.m_nClassMask = m_nClassMask;
  m_tree.m_bListedOnly = m_bListedOnly;
  m_tree.m_indCurrent = m_formula;
  // The filters and the current formula are set before Fill, so the first listing is already built
  // with them.
  m_tree.Fill(0);
  m_tree.SetFocus();
  // FALSE tells the dialog manager to leave the focus on the tree, where SetFocus has just put it.
  return FALSE;
}

BOOL CDlgSelectInd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr->idFrom == kTabs && hdr->code == TCN_SELCHANGE) {
    m_tree.Fill(m_tabs.GetCurSel());
    return TRUE;
  }
  if (hdr->idFrom == kTree && hdr->code == NM_DBLCLK) {
    const HTREEITEM item = m_tree.GetSelectedItem();
    // A double click on a class or group node must not reach OnOK, which would answer it with a
    // question.
    if (item != nullptr && IsFormulaItem(m_tree.GetItemData(item))) OnOK();
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgSelectInd::OnOK() {
  const HTREEITEM item = m_tree.GetSelectedItem();
  if (item != nullptr && IsFormulaItem(m_tree.GetItemData(item))) {
    const int index = m_tree.GetItemFormula(item);
    if (index < 0) return;
    m_formula = IndLibrary().m_arrInd.GetAt(index);
    EndDialog(IDOK);
    return;
  }
  // Without a formula selected, Yes returns to the open dialog and No closes it as cancelled.
  if (MessageBox("请选择指标?", "", MB_YESNO | MB_ICONQUESTION) == IDNO) EndDialog(IDCANCEL);
}
