#pragma once

#include <string>

#include "platform/ui/browser/WebBrowser.h"
#include "platform/ui/controls/Dialog.h"

// The program's own web window for the pages the main window opens with a posted form (the
// change-password page, 32776): the form goes in the body of the request, never in the address,
// and the page is shown here rather than handed to another program.
class CDlgWebPage : public CDialog {
 public:
  static constexpr UINT IDD = 3180;  // no resource of its own: a number no other dialog takes
  enum : UINT { kBrowser = 1068 };

  explicit CDlgWebPage(CWnd* parent = nullptr);

  // Shows the window (made on first use) and posts the form to the address in it.
  bool Post(const std::string& caption, const std::string& address, const std::string& formBody);

  void OnOK() override {}
  void OnCancel() override { ShowWindow(SW_HIDE); }
  void OnSize(UINT type, int cx, int cy) override;

  CWebBrowser& Browser() { return m_web; }

 private:
  CWebBrowser m_web;
};
