/*
 * Asks whether closing should hide the program or end it, and stores the answer both in the
 * running settings and in the profile. The choice is written only on OK; the picture beside the
 * question comes from the skin and may be absent.
 */
#include "app/settings/dialogs/DlgOptClose.h"

#include "app/settings/AppSettings.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "platform/ui/controls/Button.h"
#include "skin/core/SkinManager.h"

CDlgOptClose::CDlgOptClose(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("TavrinPilotrade")
      .Size(220, 110)
      .Static(0xFFFF, "您点击了关闭按钮，您是想：", L::At(60, 12, 150, 10))
      .Button(kToTray, "最小化到系统托盘区，不退出程序", L::At(66, 30, 150, 10), BS_AUTORADIOBUTTON | WS_GROUP)
      .Button(kQuit, "退出程序", L::At(66, 46, 150, 10), BS_AUTORADIOBUTTON)
      .Button(kDontAsk, "不再提示", L::At(66, 66, 80, 10), BS_AUTOCHECKBOX | WS_GROUP)
      .Button(IDOK, "确定", L::At(100, 88, 50, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(158, 88, 50, 14));
}

BOOL CDlgOptClose::OnInitDialog() {
  CDialog::OnInitDialog();
  // The tray choice is preselected each time, whatever was stored before.
  CheckDlgButton(kToTray, BST_CHECKED);
  m_pPicture = GetSkinManager()->GetImage("ViewDemo", "QuitPic", "image");
  return TRUE;
}

void CDlgOptClose::OnPaint() {
  // Must be constructed before the early return: it validates the window's update region, and
  // without that Windows would keep sending paint messages.
  CPaintDC dc(this);
  if (m_pPicture == nullptr || m_pPicture->IsNull()) return;
  const CRect whole(0, 0, m_pPicture->GetWidth(), m_pPicture->GetHeight());
  m_pPicture->TransparentBlt(&dc, whole, whole, GetSkinManager()->GetItemTransparentColor("ViewDemo", "QuitPic"));
}

void CDlgOptClose::OnOK() {
  WriteProfileInt("System", "chkOnece", IsDlgButtonChecked(kDontAsk) == BST_CHECKED ? 1 : 0);
  CAppSettings& settings = GetAppSettings();
  // 1 means quit and 0 means hide to the tray. The member is changed as well as the profile, so
  // the choice holds in this run.
  settings.closeType = IsDlgButtonChecked(kQuit) == BST_CHECKED ? 1 : 0;
  WriteProfileInt("System", "CloseType", settings.closeType);
  EndDialog(IDOK);
}
