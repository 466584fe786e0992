// The main window's settings commands: the settings dialog with the skin switch, the appearance
// dialog and the system parameters.
#include "app/frame/MainFrame.h"
#include "app/frame/MainMenu.h"
#include "app/frame/commands/SkinSwitch.h"
#include "app/frame/commands/SystemParams.h"
#include "app/settings/AppSettings.h"
#include "app/settings/dialogs/DlgSysParam.h"
#include "core/paint/MenuLook.h"
#include "core/util/ColorScheme.h"
#include "net/protocol/DataSocketHost.h"
#include "panels/base/BlockWnd.h"
#include "platform/sys/Profile.h"
#include "skin/core/SkinManager.h"
#include "skin/dialogs/DlgColorScheme.h"
#include "skin/fonts/SharedFonts.h"

void CMainFrame::OnSkinChange() {
  const std::string chosen = RunSettings();
  CFrameSkinSteps steps(*this);
  SwitchSkin(GetSkinManager()->GetCurrentSkinName(), chosen, steps);
}

void CMainFrame::OnAppearance() {
  CAppSettings& settings = GetAppSettings();
  CDlgColorScheme dialog(this);
  dialog.m_strScheme = settings.colorScheme;
  dialog.m_nFontType = settings.fontType;
  if (dialog.DoModal() != IDOK) return;
  settings.colorScheme = dialog.m_strScheme;
  LoadColorScheme(settings.colorScheme, GetColorScheme());
  ApplyMenuLook(GetColorScheme());
  if (dialog.m_nFontType == settings.fontType) {
    PostToAllViews(UM_PANELS_REFRESH, 0, 0);
  } else {
    settings.fontType = dialog.m_nFontType;
    CRect client;
    GetClientRect(&client);
    if (BuildSharedFonts(client, settings.fontType)) PostToAllViews(UM_PANELS_REFRESH, 1, 0);
    RecalcLayout(TRUE);
  }
  m_status.InvalidateAll();
  WriteProfileString("User", "ColorZL", settings.colorScheme);
  WriteProfileInt("System", "FontType", settings.fontType);
}

void CMainFrame::OnSystemParameters() {
  CAppSettings& settings = GetAppSettings();
  CDlgSysParam dialog(this);
  FillSystemParams(settings, dialog);
  if (dialog.DoModal() != IDOK) return;
  const CSystemParamChanges changes = StoreSystemParams(dialog, settings);
  // The period menu names the user's own minutes and days.
  m_menuBar.LoadMenu(PageTemplateResource());
  if (changes.popups) PostMessage(UM_INIT_POPUPS, 0, 0);
  if (changes.riseSpeed) PostMessage(UM_CONNECTION, 2, 0);
  if (!changes.popups) Invalidate();
}
