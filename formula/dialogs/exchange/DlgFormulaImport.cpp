/*
 * Shows the formulas read from a file and reduces them to the ticked ones. The tree is built from
 * m_arrInd, which the caller fills before DoModal and reads again after IDOK. A formula the
 * library already has raises a warning when selected and a question about overwriting on OK.
 */
#include "formula/dialogs/exchange/DlgFormulaImport.h"

#include "formula/IndLibrary.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/MessageBox.h"

CDlgFormulaImport::CDlgFormulaImport(CWnd* parent) : CFormulaFileDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout().Caption("引入公式").Size(330, 212);
  AddFormulaControls(L::At(7, 7, 130, 178), L::At(144, 7, 179, 13), L::At(144, 24, 179, 50), L::At(144, 78, 179, 107));
  Layout()
      .Static(kExists, "系统存在同名公式!", L::At(7, 193, 120, 9), 0, &m_exists)
      .Button(IDOK, "确认", L::At(222, 190, 48, 14), BS_DEFPUSHBUTTON | WS_TABSTOP)
      .Button(IDCANCEL, "取消", L::At(275, 190, 48, 14), WS_TABSTOP);
}

BOOL CDlgFormulaImport::OnInitDialog() {
  CFormulaFileDialog::OnInitDialog();
  CenterWindow();
  m_exists.SetTextColor(RGB(255, 0, 0));
  BuildTree();
  return TRUE;
}

void CDlgFormulaImport::OnClassChecked(HTREEITEM node, bool checked) {
  // Every formula below the node takes the node's state directly, with no password question.
  for (HTREEITEM c = m_tree.GetChildItem(node); c != nullptr; c = m_tree.GetNextSiblingItem(c))
    m_tree.SetCheck(c, checked ? TRUE : FALSE);
}

void CDlgFormulaImport::OnSelected(const CStockInd* formula) {
  CFormulaFileDialog::OnSelected(formula);
  // The null test comes first because no formula is passed when a class node or nothing is
  // selected.
  const bool exists = formula != nullptr && IndLibrary().m_arrInd.Find(*formula) >= 0;
  m_exists.ShowWindow(exists ? SW_SHOW : SW_HIDE);
}

void CDlgFormulaImport::OnOK() {
  CQRIndArray chosen;
  bool existing = false;
  for (HTREEITEM item : CheckedFormulaItems()) {
    const int at = FormulaOf(item);
    if (at < 0) continue;
    const CStockInd& formula = m_arrInd.GetAt(at);
    chosen.InsertSorted(formula);
    existing = existing || IndLibrary().m_arrInd.Find(formula) >= 0;
  }
  if (chosen.GetSize() == 0) {
    MessageBox("请选择要引入的公式!", "", MB_OK | MB_ICONWARNING);
    return;
  }
  // With no formula already in the library the question is skipped and the flag stays 1.
  m_bOverwrite = 1;
  if (existing) {
    const int answer = MessageBox("系统存在同名公式,是否覆盖?", "", MB_YESNOCANCEL | MB_ICONQUESTION);
    // Cancel returns to the open dialog with the ticks intact; No continues with the flag at 0.
    if (answer == IDCANCEL) return;
    m_bOverwrite = answer == IDYES ? 1 : 0;
  }
  // Replaced only after the loop, because FormulaOf finds its indices in m_arrInd.
  m_arrInd = chosen;
  EndDialog(IDOK);
}
