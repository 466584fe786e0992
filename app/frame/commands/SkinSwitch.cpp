#include "app/frame/commands/SkinSwitch.h"

#include "app/frame/MainFrame.h"
#include "app/navigation/PageOpener.h"
#include "app/navigation/StockView.h"
#include "app/settings/AppSettings.h"
#include "core/paint/MenuLook.h"
#include "core/util/ColorScheme.h"
#include "panels/base/BlockWnd.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "skin/core/SkinManager.h"
#include "skin/hook/WindowSkinHook.h"

bool SwitchSkin(const std::string& current, const std::string& chosen, ISkinSwitchSteps& steps) {
  if (chosen.empty() || chosen == current) return false;
  steps.StoreSkinName(chosen);
  if (steps.IsPackMode()) steps.LoadSkinPack(chosen);
  steps.LoadSkinDefinition();
  steps.ApplyTheme();
  steps.TellViews();
  steps.WriteSkinName(chosen);
  steps.ReloadBars();
  steps.ReloadColours();
  steps.RepaintBars();
  return true;
}

bool CFrameSkinSteps::IsPackMode() const { return !GetSkinManager()->IsFolderMode(); }

void CFrameSkinSteps::StoreSkinName(const std::string& name) {
  GetAppSettings().skinTemplate = name;
  GetSkinManager()->SetCurrentSkinName(name);
}

void CFrameSkinSteps::LoadSkinPack(const std::string& name) {
  GetSkinManager()->LoadSkinPack(JoinPath(GetSharedFolder(), "Skin/" + name + ".skn"));
}

void CFrameSkinSteps::LoadSkinDefinition() {
  CSkinManager* skin = GetSkinManager();
  skin->LoadSkinXml(GetSkinFolder() + "ZtSkin.xml");
  SetSharedTransparentColor(skin->GetTransparentColor());
}

void CFrameSkinSteps::ApplyTheme() { ApplySkinTheme(CurrentThemeFilePath()); }

void CFrameSkinSteps::TellViews() {
  if (CPageOpener* opener = AppPageOpener()) opener->PostToAllViews(nullptr, UM_SKIN_CHANGED, 0, 0);
}

void CFrameSkinSteps::WriteSkinName(const std::string& name) { WriteProfileString("System", "SkinTemplate", name); }

void CFrameSkinSteps::ReloadBars() {
  m_frame.ReloadBarSkins();
  if (m_frame.KeyboardBox().GetSafeHwnd() != nullptr) m_frame.KeyboardBox().LoadBackground(TRUE);
}

void CFrameSkinSteps::ReloadColours() {
  LoadColorScheme(GetAppSettings().colorScheme, GetColorScheme());
  ApplyMenuLook(GetColorScheme());
  if (CPageOpener* opener = AppPageOpener()) opener->PostToAllViews(nullptr, UM_PANELS_REFRESH, 0, 0);
}

void CFrameSkinSteps::RepaintBars() {
  m_frame.StatusBar().InvalidateAll();
  CDlgKeyboardNew& box = m_frame.KeyboardBox();
  if (box.GetSafeHwnd() == nullptr) return;
  box.Invalidate();
  box.UpdateWindow();
}
