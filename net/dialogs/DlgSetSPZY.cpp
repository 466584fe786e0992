#include "net/dialogs/DlgSetSPZY.h"

#include "net/dialogs/DialogSkin.h"
#include "platform/ui/controls/Button.h"

CDlgSetSPZY::CDlgSetSPZY(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("设置收盘作业")
      .Size(168, 132)
      .Button(kAuto, "自动收盘", L::At(10, 8, 80, 10), BS_AUTOCHECKBOX)
      .Button(1084, "下载分时走势", L::At(10, 26, 100, 10), BS_AUTORADIOBUTTON | WS_GROUP)
      .Button(1085, "下载1分钟线", L::At(10, 39, 100, 10), BS_AUTORADIOBUTTON)
      .Button(1086, "下载5分钟线", L::At(10, 52, 100, 10), BS_AUTORADIOBUTTON)
      .Button(1087, "下载30分钟线", L::At(10, 65, 100, 10), BS_AUTORADIOBUTTON)
      .Button(1088, "只下载日线", L::At(10, 78, 100, 10), BS_AUTORADIOBUTTON)
      .Button(kArcanix, "下载\"Arcanix\"", L::At(10, 94, 100, 10), BS_AUTOCHECKBOX | WS_GROUP);
  AddSkinButton(Layout(), IDOK, "确认", L::At(26, 112, 50, 14), BS_DEFPUSHBUTTON, m_ok);
  AddSkinButton(Layout(), IDCANCEL, "取消", L::At(90, 112, 50, 14), 0, m_cancel);
}

BOOL CDlgSetSPZY::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SkinOkCancel(m_ok, m_cancel);
  return TRUE;
}

void CDlgSetSPZY::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kAuto, m_auto);
  DDX_Radio(dx, kFirstRadio, m_minuteChoice);
  DDX_Check(dx, kArcanix, m_arcanix);
}

void EditClosingJobSettings(CWnd* parent) {
  ClosingJobSettings settings = ClosingJobSettings::Load();
  CDlgSetSPZY dialog(parent);
  dialog.m_auto = settings.autoSave;
  dialog.m_minuteChoice = settings.minuteType;
  dialog.m_arcanix = settings.arcanix;
  if (dialog.DoModal() != IDOK) return;
  settings.autoSave = dialog.m_auto;
  settings.minuteType = dialog.m_minuteChoice;
  settings.arcanix = dialog.m_arcanix;
  settings.Save();
}
