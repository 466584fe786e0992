#pragma once

#include "platform/ui/controls/Dialog.h"

class IWatchListSync;

// The page "常规" of the settings dialog: autostart, what closing the main panel does, the news
// scroll bar, the watch-list synchronisation and the update check. Apply writes its settings.
class CDlgSetGeneral : public CDialog {
 public:
  static constexpr UINT IDD = 283;
  enum : UINT {
    kAutoStart = 1068,
    kCloseToTray = 1133,
    kCloseQuits = 1134,
    kShowScroll = 1131,
    kSyncWatchList = 1132,
    kCheckUpdate = 1149,
  };
  // The program's autostart entry.
  static constexpr const char* kAutostartName = "Quotarium";

  explicit CDlgSetGeneral(CWnd* parent = nullptr, IWatchListSync* sync = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  void Apply();

 private:
  IWatchListSync* m_pSync;
};

// Posts the main frame's check-for-update command to the main window.
void PostCheckForUpdate();
