/*
 * Shows a text in a multi-line edit, read-only or editable as the caller asks. DDX_Text fills the
 * edit from m_strText and takes the text back on OK.
 */
#include "formula/dialogs/small/DlgTextView.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"

CDlgTextView::CDlgTextView(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Size(310, 206)
      .Control(L::At(6, 6, 298, 172),
               [this](CDialog& d, const CRect& r) {
                 return m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE |
                                          ES_WANTRETURN | ES_AUTOVSCROLL,
                                      r, &d, kText);
               })
      .Button(IDOK, "关闭", L::At(254, 186, 50, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(198, 186, 50, 14));
}

BOOL CDlgTextView::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SetWindowText(m_strTitle);
  // The button is hidden rather than left out of the layout, so the dialog still has a control for
  // IDCANCEL.
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(SW_HIDE);
  m_edit.SetReadOnly(m_bReadOnly != 0);
  m_edit.SetFocus();
  m_edit.SetSel(0, 0);
  // FALSE tells the dialog manager that the focus is already set; TRUE would let it choose the
  // control itself.
  return FALSE;
}

void CDlgTextView::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kText, m_strText);
}
