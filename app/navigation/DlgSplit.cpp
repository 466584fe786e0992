/*
 * Asks which side of a split keeps the old content, and closes with IDOK on either button after
 * storing the answer. The texts start blank because the caller sets m_nMode after construction;
 * OnInitDialog then words them for left and right or for top and bottom.
 */
#include "app/navigation/DlgSplit.h"

#include "platform/ui/controls/Button.h"

CDlgSplit::CDlgSplit(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("分割选择")
      .Size(186, 62)
      .Static(kQuestion, "", L::At(10, 10, 166, 20))
      .Button(kFirst, "", L::At(28, 38, 56, 14), BS_DEFPUSHBUTTON)
      .Button(kSecond, "", L::At(102, 38, 56, 14));
  OnCommandId(kFirst, [this] {
    m_nResult = 1;
    EndDialog(IDOK);
  });
  OnCommandId(kSecond, [this] {
    m_nResult = 0;
    EndDialog(IDOK);
  });
}

BOOL CDlgSplit::OnInitDialog() {
  CDialog::OnInitDialog();
  const bool sideBySide = m_nMode != 0;
  SetDlgItemText(kQuestion,
                 sideBySide ? "原窗口内容放在分割后的左边还是右边？" : "原窗口内容放在分割后的上面还是下面？");
  SetDlgItemText(kFirst, sideBySide ? "左边(&L)" : "上面(&U)");
  SetDlgItemText(kSecond, sideBySide ? "右边(&R)" : "下面(&B)");
  CenterWindow();
  return TRUE;
}
