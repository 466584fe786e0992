#pragma once

#include <string>

#include "panels/base/PanelHost.h"
#include "panels/tabbar/BlockTab.h"
#include "panels/title/BlockXTitle.h"

// The dialogs the panels open from their layout-edit menus: a panel's gaps and a quote grid's
// settings, a tab panel's buttons and an X-page title's texts. The shell installs it at start-up.
class CShellPanelDialogs : public IPanelLayoutDialog, public ITabDialog, public IXTitleDialog {
 public:
  bool EditMargins(CWnd* parent, int* margins) override;
  bool EditQuoteSettings(CWnd* parent, CQuoteWindowSettings& values) override;
  bool EditTab(CWnd* parent, CTabDialogData& data, bool spacingOnly) override;
  bool Edit(CWnd* parent, std::string& title1, std::string& title2, int& page, int& command) override;
};
