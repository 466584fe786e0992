#pragma once

#include <string>
#include <vector>

#include "net/hosts/HostEntry.h"
#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "skin/controls/SkinButton.h"

// The proxy types in list order (type 0 to 3).
inline constexpr const char* kProxyTypeTexts[] = {"HTTP1.1代理", "SOCKS5代理", "SOCKS4代理", "SOCKS4A代理"};

// Whether a proxy type asks for user name and password (HTTP and SOCKS5 do).
constexpr bool ProxyTypeTakesCredentials(int type) { return type == 0 || type == 1; }

// "设置代理": the proxy settings, filled and taken back by the caller.
class CDlgProxy : public CDialog {
 public:
  static constexpr UINT IDD = 164;
  enum : UINT { kUse = 1041, kType = 1168, kAddress = 1008, kPort = 1009, kName = 1007, kPassword = 1010 };

  explicit CDlgProxy(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // Unchecked: type, address, port, user name and password disabled; checked: type, address and
  // port enabled, user name and password only for HTTP and SOCKS5.
  void ApplyEnableRule();

  int m_useProxy = 0;
  int m_type = 0;
  std::string m_address;
  short m_port = 1080;
  std::string m_name;
  std::string m_password;

 private:
  CMyCombobox m_typeList;
  CSkinButton m_ok;
  CSkinButton m_cancel;
};
