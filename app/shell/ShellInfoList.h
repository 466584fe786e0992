#pragma once

#include "info/list/DlgInfoText.h"
#include "info/list/InfoListHost.h"

class CStockApp;

// The information lists' way to the application: announcements to its notifier, partner
// requests to its news client, and the information text dialog of the main window.
class CShellInfoListHost : public IInfoListHost {
 public:
  explicit CShellInfoListHost(CStockApp& app) : m_app(app) {}
  void ShowNewMessage(const CInfoItem& item) override;
  void QueuePartnerRequest(const CBuffer& request) override;
  CDlgInfoText* InfoTextDialog() override { return &m_dialog; }

 private:
  CStockApp& m_app;
  // The information text pop-up comes with its own window; until then it shows nothing.
  CDlgInfoText m_dialog;
};
