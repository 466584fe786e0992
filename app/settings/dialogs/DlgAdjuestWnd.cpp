/*
 * Lays out a small dialog with four number fields and exchanges them with four public members,
 * which the caller sets before showing it and reads after OK.
 */
#include "app/settings/dialogs/DlgAdjuestWnd.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"

CDlgAdjuestWnd::CDlgAdjuestWnd(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  // ES_NUMBER lets only digits be typed, so a minus sign cannot be entered from the keyboard.
  Layout()
      .Caption("调整窗口位置")
      .Size(200, 112)
      .Static(0, "窗口左边距分割条的距离", L::At(12, 12, 120, 10))
      .Edit(kLeft, L::At(138, 10, 50, 12), ES_NUMBER | WS_GROUP)
      .Static(0, "窗口右边距分割条的距离", L::At(12, 30, 120, 10))
      .Edit(kRight, L::At(138, 28, 50, 12), ES_NUMBER)
      .Static(0, "窗口上边距分割条的距离", L::At(12, 48, 120, 10))
      .Edit(kTop, L::At(138, 46, 50, 12), ES_NUMBER)
      .Static(0, "窗口下边距分割条的距离", L::At(12, 66, 120, 10))
      .Edit(kBottom, L::At(138, 64, 50, 12), ES_NUMBER)
      .Button(IDOK, "确定", L::At(40, 88, 50, 14), BS_DEFPUSHBUTTON | WS_GROUP)
      .Button(IDCANCEL, "取消", L::At(110, 88, 50, 14));
}

BOOL CDlgAdjuestWnd::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}

void CDlgAdjuestWnd::DoDataExchange(CDataExchange* dx) {
  // The same calls serve both directions: the exchange object decides whether members fill the
  // edits or edits fill the members.
  DDX_Text(dx, kLeft, m_nLeft);
  DDX_Text(dx, kRight, m_nRight);
  DDX_Text(dx, kTop, m_nTop);
  DDX_Text(dx, kBottom, m_nBottom);
}
