/*
 * Takes a name from the user and limits it by its length in GBK bytes, not in characters. DDX_Text
 * moves the name between m_strName and the edit.
 */
#include "formula/dialogs/small/DlgInputCondName.h"

#include "platform/base/Encoding.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"

CDlgInputCondName::CDlgInputCondName(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("保存条件")
      .Size(196, 74)
      .Static(0xFFFF, "请输入保存条件名称", L::At(8, 8, 180, 9))
      .Edit(kName, L::At(8, 20, 180, 13), ES_AUTOHSCROLL | WS_TABSTOP)
      .Static(0xFFFF, "最多可输入60个字符（30个汉字）", L::At(8, 37, 180, 9))
      .Button(IDOK, "确定", L::At(82, 53, 50, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(138, 53, 50, 14));
}

void CDlgInputCondName::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kName, m_strName);
}

BOOL CDlgInputCondName::PreTranslateMessage(MSG* msg) {
  // Backspace passes even at the limit, or a full name could not be shortened with it. Thirty
  // Chinese characters of two bytes each make 60, so the next one typed is swallowed.
  if (msg->message == WM_CHAR && msg->wParam != VK_BACK) {
    CWnd* edit = GetDlgItem(kName);
    if (edit != nullptr && msg->hwnd == edit->m_hWnd && GbkLength(edit->GetWindowText()) >= kMaxBytes) return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}
