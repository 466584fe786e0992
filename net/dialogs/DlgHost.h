#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/MyCombobox.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/Edit.h"
#include "skin/controls/SkinButton.h"

// "主机信息": edits one host entry's name, address, port (one of four known ports, or typed) and
// protocol. OK refuses a port outside 1 to 65535 with a message and stays open.
class CDlgHost : public CDialog {
 public:
  static constexpr UINT IDD = 162;
  enum : UINT { kName = 1007, kAddress = 1008, kPort = 1140, kHttp = 1098, kTcp = 1097 };

  explicit CDlgHost(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  std::string m_name;
  std::string m_address;
  std::uint16_t m_port = 0;
  int m_protocol = 0;  // 1 HTTP, 0 TCP

 private:
  CEdit m_nameEdit;
  CEdit m_addressEdit;
  CMyCombobox m_portList;
  CSkinButton m_ok;
  CSkinButton m_cancel;
};

// The ports the list offers, in list order.
inline constexpr std::uint16_t kHostPorts[] = {16801, 80, 4000, 5188};

// What OK says of a port outside 1 to 65535.
inline constexpr char kHostPortRefused[] = "端口号必须是1到65535之间的整数。";
