#pragma once

#include <string>
#include <vector>

#include "net/dialogs/HostChoice.h"
#include "net/hosts/HostEntry.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"

// The page "网络设置" of the settings dialog: the load-balancer host, adding and editing hosts,
// and the proxy. It has no OK or Cancel of its own: the settings dialog's OK writes it back
// (Apply), and closing it otherwise writes nothing.
class CDlgSetLogin : public CDialog {
 public:
  static constexpr UINT IDD = 285;
  enum : UINT {
    kHostList = 1143,
    kBest = 1139,
    kEditServer = 1140,
    kAddServer = 1149,
    kType = 1138,
    kAddress = 1142,
    kPort = 1009,
    kName = 1141,
    kPassword = 1083,
  };

  explicit CDlgSetLogin(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // The proxy settings, the chosen host as the balancer, and the host list with its changed files.
  void Apply();
  void OnCancel() override {}
  void OnOK() override {}
  void OnTypeChange();
  void OnEditServer();
  void OnAddServer();

  int m_useProxy = 0;
  int m_type = 0;
  std::string m_address;
  std::string m_name;
  std::string m_password;
  short m_port = 1080;
  std::vector<CHostEntry> m_hosts;
  // An index of the list's lines: the hosts, then the configured server when it is none of them.
  int m_selected = -1;
  int m_systemListChanged = 0;
  int m_userListChanged = 0;

 private:
  void ApplyType(int position);
  void FillServerList();

  CBalancerSetting m_configured;
  std::vector<CHostEntry> m_lines;
  CMyCombobox m_hostList;
  CMyCombobox m_typeList;
};
