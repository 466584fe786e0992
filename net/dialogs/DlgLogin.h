#pragma once

#include <string>
#include <vector>

#include "net/dialogs/HostChoice.h"
#include "net/hosts/HostEntry.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "skin/controls/SkinButton.h"

// "连接主站": the user picks the quote host the program connects through. OK writes it to
// profile section "L2LB", writes the login file and posts UM_CONNECTION (1, 0) to the main
// window. The user-name and password fields and most buttons are part of the dialog but hidden.
class CDlgLogin : public CDialog {
 public:
  static constexpr UINT IDD = 165;
  enum : UINT {
    kHostList = 1001,
    kAdd = 1002,
    kEdit = 1003,
    kDelete = 1004,
    kBest = 1005,
    kProxy = 1000,
    kUser = 1007,
    kPassword = 1010,
    kLock = 1044,
    kRecover = 1006,
  };

  explicit CDlgLogin(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnDestroy() override;

  void OnProxy();
  void OnDeleteServer();
  void OnBestServer();
  // The login file Temp\L2Login.dat: the user name, and a password block of length 0 (the
  // password is not stored).
  void SaveLogin() const;

  std::string m_userName;
  std::string m_password;
  std::vector<CHostEntry> m_hosts;
  int m_userListChanged = 0;
  // An index of the list's lines: the hosts, then the configured server when it is none of them.
  int m_selected = -1;

 private:
  void FillServerList();

  CBalancerSetting m_configured;
  std::vector<CHostEntry> m_lines;
  CMyCombobox m_hostList;
  CEdit m_userEdit;
  CEdit m_passwordEdit;
  CSkinButton m_ok;
  CSkinButton m_cancel;
  // Enter walks list → user name → password; the hidden fields cannot take the focus, so the
  // walk remembers where it stands while the focus stays on the list.
  UINT m_enterField = 0;
};

// The login file's bytes: the user name (u16 length and GBK bytes) and a u16 password-block
// length of 0.
std::string LoginFileBytes(const std::string& userName);
