#pragma once

#include <string>

#include "platform/ui/browser/WebBrowser.h"
#include "platform/ui/controls/Dialog.h"

// "登录": the partner's login page in a web browser, run modally at the end of start-up when a
// login page is set (System/LoginPage). Once the page reaches the account-information address
// (System/AccountInfoPage, compared exactly, letter case included) the window hides, the account
// answer that address gave is read from the browser (so through its own session and cookies),
// each "result" line stores the user name and password (CurrentWebAccount) and posts
// UM_CONNECTION (1, 1) to the main window, and the dialog ends with IDOK. Both addresses must be
// https (http only on the loopback host); a refused one is named in a message and the dialog
// ends with IDABORT without showing a page. Closing the window asks "是否要退出该软件？"; OK ends
// it with IDCANCEL, after which nothing of the page reaches the main window.
class CDlgXLogin : public CDialog {
 public:
  static constexpr UINT IDD = 282;
  enum : UINT { kBrowser = 1067 };
  // The window is kept at this size, in pixels.
  static constexpr int kWidth = 385;
  static constexpr int kHeight = 331;

  explicit CDlgXLogin(CWnd* parent = nullptr);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  // Enter belongs to the page's form; the dialog has no button of its own.
  void OnOK() override {}
  void OnCancel() override;
  void OnSize(UINT type, int cx, int cy) override;

  CWebBrowser& Browser() { return m_web; }

 private:
  void OnLocation(const std::string& address);
  void OnLoaded(bool ok);
  void ReadAccount();
  void TakeAccount(const std::string& answer);

  CWebBrowser m_web;
  std::string m_loginPage;
  std::string m_accountPage;
  HWND m_mainWindow = nullptr;  // where UM_CONNECTION goes (a message to a window gone is dropped)
  bool m_reached = false;  // the browser is at the account-information address
  bool m_loaded = false;   // ... and its answer has arrived
  bool m_reading = false;
  bool m_asking = false;   // the quit question is open
};

// Why an address cannot serve the login, for the user; empty when it can.
std::string RefusedLoginAddressText(const std::string& address, bool accountPage);
