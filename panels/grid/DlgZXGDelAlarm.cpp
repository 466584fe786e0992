/*
 * Builds a small confirmation box from code and, when it is accepted, keeps the state of its tick
 * box in a global flag that outlives the dialog.
 */
#include "panels/grid/DlgZXGDelAlarm.h"

#include "platform/base/VirtualKeys.h"
#include "platform/ui/controls/Button.h"

bool g_bZXGDelNoAsk = false;

CDlgZXGDelAlarm::CDlgZXGDelAlarm(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("提示")
      .Size(170, 62)
      .Static(65535, "确认从自选股中删除该股票吗？", L::At(14, 12, 150, 10))
      .Button(kNoAsk, "不再提醒", L::At(14, 42, 50, 10), BS_AUTOCHECKBOX)
      .Button(IDOK, "确定", L::At(72, 40, 42, 14))
      .Button(IDCANCEL, "取消", L::At(120, 40, 42, 14));
}

BOOL CDlgZXGDelAlarm::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}

void CDlgZXGDelAlarm::OnOK() {
  // Cancelling leaves the flag as it was, even with the box ticked.
  g_bZXGDelNoAsk = IsDlgButtonChecked(kNoAsk) != 0;
  EndDialog(IDOK);
}

BOOL CDlgZXGDelAlarm::PreTranslateMessage(MSG* msg) {
  // Swallowed before the base class could turn it into a press of the default button.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}
