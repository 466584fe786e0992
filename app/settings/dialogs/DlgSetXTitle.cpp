#include "app/settings/dialogs/DlgSetXTitle.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"

CDlgSetXTitle::CDlgSetXTitle(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("设置X版标题")
      .Size(196, 112)
      .Static(0, "名称1：", L::At(12, 12, 50, 10))
      .Edit(kName1, L::At(66, 10, 118, 12), WS_GROUP)
      .Static(0, "名称2", L::At(12, 30, 50, 10))
      .Edit(kName2, L::At(66, 28, 118, 12))
      .Static(0, "关联版面", L::At(12, 48, 50, 10))
      .Edit(kLinkedPage, L::At(66, 46, 118, 12))
      .Static(0, "命令ID", L::At(12, 66, 50, 10))
      .Edit(kCommandId, L::At(66, 64, 118, 12))
      .Button(IDOK, "确定", L::At(36, 88, 50, 14), BS_DEFPUSHBUTTON | WS_GROUP)
      .Button(IDCANCEL, "取消", L::At(110, 88, 50, 14));
}

BOOL CDlgSetXTitle::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}

void CDlgSetXTitle::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, kName1, m_strName1);
  DDX_Text(dx, kName2, m_strName2);
  DDX_Text(dx, kLinkedPage, m_nLinkedPage);
  DDX_Text(dx, kCommandId, m_nCommandId);
}
