#pragma once

#include <string>

#include "app/settings/dialogs/DlgSetGeneral.h"
#include "app/settings/dialogs/DlgSetSkin.h"
#include "app/settings/dialogs/DlgSetUpdate.h"
#include "net/dialogs/DlgSetLogin.h"
#include "platform/ui/controls/TabCtrl.h"

class CWatchNotes;
class IWatchListSync;

// The settings dialog "设置": four pages on tabs. OK takes the chosen skin's name and applies the
// general, backup and network pages; Cancel writes none of them.
class CDlgSetting : public CDialog {
 public:
  static constexpr UINT IDD = 254;
  static constexpr UINT kTabs = 1100;

  explicit CDlgSetting(CWnd* parent = nullptr, IWatchListSync* sync = nullptr, CWatchNotes* notes = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void ShowPage(int index);

  // The chosen skin, read after IDOK.
  std::string m_strSkin;

  CTabCtrl m_tabs;
  CDlgSetGeneral m_general;
  CDlgSetLogin m_login;
  CDlgSetSkin m_skin;
  CDlgSetUpdate m_update;

 private:
  CDialog* Page(int index);
};
