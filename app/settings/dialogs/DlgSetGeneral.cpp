#include "app/settings/dialogs/DlgSetGeneral.h"

#include <QCoreApplication>

#include "app/navigation/WatchListSync.h"
#include "app/settings/AppSettings.h"
#include "platform/sys/Profile.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/desktop/Autostart.h"

namespace {
constexpr UINT kCheckForUpdateCommand = 39852;
}  // namespace

void PostCheckForUpdate() {
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, kCheckForUpdateCommand, 0);
}

CDlgSetGeneral::CDlgSetGeneral(CWnd* parent, IWatchListSync* sync) : CDialog(IDD, parent), m_pSync(sync) {
  m_dialogStyle = WS_CHILD | DS_CONTROL;
  using L = CDialogLayout;
  Layout()
      .Size(336, 150)
      .Button(kAutoStart, "开机自动启动", L::At(20, 12, 120, 10), BS_AUTOCHECKBOX)
      .Static(0xFFFF, "关闭主面板时", L::At(20, 32, 120, 10))
      .Button(kCloseToTray, "隐藏到任务栏通知区域，不退出程序", L::At(30, 46, 200, 10), BS_AUTORADIOBUTTON | WS_GROUP)
      .Button(kCloseQuits, "退出程序", L::At(30, 60, 200, 10), BS_AUTORADIOBUTTON)
      .Button(kShowScroll, "显示实时播报滚动条", L::At(20, 80, 120, 10), BS_AUTOCHECKBOX | WS_GROUP)
      .Static(0xFFFF, "导入自选股列表", L::At(20, 102, 70, 10))
      .Button(kSyncWatchList, "同步自选股", L::At(96, 99, 60, 14))
      .Static(0xFFFF, "手动更新", L::At(20, 124, 70, 10))
      .Button(kCheckUpdate, "检查是否有可用更新", L::At(96, 121, 90, 14));
  OnCommandId(kSyncWatchList, [this] {
    if (m_pSync == nullptr) return;
    CWatchListSyncRequest request;
    request.kind = kSyncDownload;
    m_pSync->Request(std::move(request));
  });
  OnCommandId(kCheckUpdate, [] { PostCheckForUpdate(); });
}

BOOL CDlgSetGeneral::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(kAutoStart, GetProfileInt("System", "AutoStart", 0) != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kShowScroll, GetProfileInt("System", "ShowScroll", 0) != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(GetAppSettings().closeType == 1 ? kCloseQuits : kCloseToTray, BST_CHECKED);
  return TRUE;
}

void CDlgSetGeneral::Apply() {
  const bool autoStart = IsDlgButtonChecked(kAutoStart) == BST_CHECKED;
  const bool showScroll = IsDlgButtonChecked(kShowScroll) == BST_CHECKED;
  CAppSettings& settings = GetAppSettings();
  if (IsDlgButtonChecked(kCloseToTray) == BST_CHECKED) settings.closeType = 0;
  else if (IsDlgButtonChecked(kCloseQuits) == BST_CHECKED) settings.closeType = 1;
  // The entry starts the program for this user only.
  if (autoStart) {
    if (!SetAutostartEntry(kAutostartName, QCoreApplication::applicationFilePath().toStdString()))
      MessageBox("添加开机启动失败！");
  } else {
    RemoveAutostartEntry(kAutostartName);
  }
  WriteProfileInt("System", "AutoStart", autoStart ? 1 : 0);
  WriteProfileInt("System", "ShowScroll", showScroll ? 1 : 0);
  WriteProfileInt("System", "CloseType", settings.closeType);
}
