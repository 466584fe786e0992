#include "net/dialogs/DlgSetLogin.h"

#include <fmt/format.h>

#include <cstdlib>

#include "net/dialogs/DialogSkin.h"
#include "net/dialogs/DlgHost.h"
#include "net/dialogs/DlgProxy.h"
#include "net/dialogs/HostChoice.h"
#include "net/hosts/HostList.h"
#include "platform/sys/Folders.h"

CDlgSetLogin::CDlgSetLogin(CWnd* parent) : CDialog(IDD, parent) {
  m_dialogStyle = WS_CHILD | DS_CONTROL;
  using L = CDialogLayout;
  Layout()
      .Size(336, 150)
      .Static(1131, "登录服务器", L::At(10, 8, 60, 10))
      .Static(1132, "地址：", L::At(20, 26, 30, 10))
      .Control(L::At(50, 24, 160, 13),
               [this](CDialog& d, const CRect& r) {
                 return m_hostList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, r, &d, kHostList);
               })
      .Button(kBest, "优选主站", L::At(216, 23, 50, 14))
      .Button(kEditServer, "设置服务器", L::At(50, 44, 56, 14))
      .Button(kAddServer, "添加服务器", L::At(112, 44, 56, 14))
      .Static(1133, "代理服务器", L::At(10, 70, 60, 10))
      .Static(1134, "类型：", L::At(20, 88, 30, 10))
      .Control(L::At(50, 86, 90, 13),
               [this](CDialog& d, const CRect& r) {
                 return m_typeList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, r, &d, kType);
               })
      .Static(1135, "地址：", L::At(150, 88, 30, 10))
      .Edit(kAddress, L::At(180, 86, 90, 12))
      .Static(0xFFFF, "端口：", L::At(276, 88, 24, 10))
      .Edit(kPort, L::At(300, 86, 30, 12))
      .Static(1136, "用户名：", L::At(20, 108, 30, 10))
      .Edit(kName, L::At(50, 106, 90, 12))
      .Static(1137, "密码：", L::At(150, 108, 30, 10))
      .Edit(kPassword, L::At(180, 106, 90, 12), ES_PASSWORD);
  OnControlNotify(CBN_SELCHANGE, kType, [this] { OnTypeChange(); });
  OnControlNotify(CBN_SELCHANGE, kHostList, [this] {
    if (const int sel = m_hostList.GetCurSel(); sel != -1) m_selected = sel;
  });
  OnControlNotify(EN_CHANGE, kAddress, [this] { m_address = GetDlgItemText(kAddress); });
  OnControlNotify(EN_CHANGE, kName, [this] { m_name = GetDlgItemText(kName); });
  OnControlNotify(EN_CHANGE, kPassword, [this] { m_password = GetDlgItemText(kPassword); });
  OnControlNotify(EN_CHANGE, kPort, [this] { m_port = static_cast<short>(std::atoi(GetDlgItemText(kPort).c_str())); });
  OnCommandId(kBest, [this] {
    const int chosen = RunSpeedTest(this, m_lines);
    if (chosen < 0) return;
    m_selected = chosen;
    m_hostList.SetCurSel(chosen);
  });
  OnCommandId(kEditServer, [this] { OnEditServer(); });
  OnCommandId(kAddServer, [this] { OnAddServer(); });
}

BOOL CDlgSetLogin::OnInitDialog() {
  CDialog::OnInitDialog();
  m_typeList.AddString("不使用代理");
  for (const char* text : kProxyTypeTexts) m_typeList.AddString(text);
  const CProxyProfile p = ReadProxyProfile();
  m_useProxy = p.useProxy;
  m_type = p.type;
  m_address = p.address;
  m_port = p.port;
  m_name = p.name;
  m_password = p.password;
  SetDlgItemText(kAddress, m_address);
  SetDlgItemText(kPort, fmt::format("{}", m_port));
  SetDlgItemText(kName, m_name);
  SetDlgItemText(kPassword, m_password);
  const int position = m_useProxy == 0 ? 0 : m_type + 1;
  m_typeList.SetCurSel(position);
  ApplyType(position);
  m_hosts = AppHostList().Copy();
  m_configured = ReadBalancerSetting();
  m_selected = FindServer(OfferedHosts(m_hosts, m_configured), m_configured);
  FillServerList();
  m_hostList.LoadBitmap(SkinImage("DlgSet", "Combo"));
  m_typeList.LoadBitmap(SkinImage("DlgSet", "Combo"));
  return TRUE;
}

void CDlgSetLogin::FillServerList() {
  m_lines = OfferedHosts(m_hosts, m_configured);
  ::FillServerList(m_hostList, m_lines, m_selected);
}

void CDlgSetLogin::OnTypeChange() { ApplyType(m_typeList.GetCurSel()); }

void CDlgSetLogin::ApplyType(int position) {
  if (position < 0) return;
  if (position == 0) {
    m_useProxy = 0;
  } else {
    m_useProxy = 1;
    m_type = position - 1;
  }
  const bool use = position != 0;
  const bool credentials = use && ProxyTypeTakesCredentials(position - 1);
  for (const UINT id : {kAddress, kPort}) GetDlgItem(static_cast<int>(id))->EnableWindow(use);
  for (const UINT id : {kName, kPassword}) GetDlgItem(static_cast<int>(id))->EnableWindow(credentials);
}

void CDlgSetLogin::OnEditServer() {
  if (m_selected < 0 || m_selected >= static_cast<int>(m_hosts.size())) return;
  CHostEntry& entry = m_hosts[static_cast<std::size_t>(m_selected)];
  CDlgHost dlg(this);
  dlg.m_port = entry.port;
  dlg.m_name = entry.name;
  dlg.m_address = entry.address;
  dlg.m_protocol = entry.protocol != 0 ? 1 : 0;
  if (dlg.DoModal() != IDOK) return;
  entry.port = dlg.m_port;
  entry.name = dlg.m_name;
  entry.address = dlg.m_address;
  entry.protocol = dlg.m_protocol;
  (entry.system == 1 ? m_systemListChanged : m_userListChanged) = 1;
  FillServerList();
}

void CDlgSetLogin::OnAddServer() {
  CDlgHost dlg(this);
  if (dlg.DoModal() != IDOK) return;
  m_hosts.push_back({dlg.m_name, dlg.m_address, dlg.m_port, dlg.m_protocol, 0});
  m_selected = static_cast<int>(m_hosts.size()) - 1;
  FillServerList();
  m_userListChanged = 1;
}

void CDlgSetLogin::Apply() {
  WriteProxyProfile({m_useProxy, m_address, m_port, m_name, m_password, m_type});
  if (m_selected >= 0 && m_selected < static_cast<int>(m_lines.size())) {
    const CHostEntry& h = m_lines[static_cast<std::size_t>(m_selected)];
    WriteBalancerSetting({h.address, h.port, h.protocol});
  }
  CHostList& list = AppHostList();
  list.Lock().LockExclusive();
  list.Entries() = m_hosts;
  if (m_userListChanged != 0) list.SaveUserHosts(GetSharedFolder());
  if (m_systemListChanged != 0) list.SaveSystemHosts(GetSharedFolder());
  list.Lock().UnlockExclusive();
}
