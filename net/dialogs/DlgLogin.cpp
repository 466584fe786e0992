#include "net/dialogs/DlgLogin.h"

#include <algorithm>

#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "net/dialogs/DialogSkin.h"
#include "net/dialogs/DlgProxy.h"
#include "net/dialogs/HostChoice.h"
#include "net/hosts/HostList.h"
#include "net/protocol/DataSocketHost.h"
#include "net/protocol/ProxySettings.h"
#include "platform/base/AsciiCase.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Path.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr char kLoopback[] = "127.0.0.1";
constexpr UINT kHidden[] = {CDlgLogin::kUser, CDlgLogin::kPassword, CDlgLogin::kAdd,  CDlgLogin::kEdit,
                            CDlgLogin::kDelete, CDlgLogin::kProxy, CDlgLogin::kLock, CDlgLogin::kRecover};
constexpr UINT kUserLabel = 2001;
constexpr UINT kPasswordLabel = 2002;
constexpr UINT kSecondLine = 2003;

}  // namespace

std::string LoginFileBytes(const std::string& userName) {
  CBuffer buffer;
  buffer.WriteString(userName);
  buffer.WriteShort(0);
  return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

CDlgLogin::CDlgLogin(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("连接主站")
      .Size(198, 90)
      .Static(0xFFFF, "主站地址:", L::At(10, 12, 40, 10))
      .Control(L::At(52, 10, 136, 13),
               [this](CDialog& d, const CRect& r) {
                 return m_hostList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, r, &d, kHostList);
               })
      .Button(kBest, "优选主站", L::At(138, 30, 50, 14))
      .Static(0xFFFF, "", L::At(10, 52, 178, 1), SS_SUNKEN)
      .Static(kUserLabel, "用户名:", L::At(10, 58, 36, 10))
      .Edit(kUser, L::At(52, 56, 80, 12), 0, &m_userEdit)
      .Static(kPasswordLabel, "密  码:", L::At(10, 72, 36, 10))
      .Edit(kPassword, L::At(52, 70, 80, 12), ES_PASSWORD, &m_passwordEdit)
      .Button(kAdd, "增加", L::At(138, 56, 24, 12))
      .Button(kEdit, "编辑", L::At(164, 56, 24, 12))
      .Button(kDelete, "删除", L::At(138, 70, 24, 12))
      .Button(kProxy, "代理", L::At(164, 70, 24, 12))
      .Button(kLock, "锁定", L::At(52, 84, 40, 10), BS_AUTOCHECKBOX)
      .Button(kRecover, "取回密码", L::At(96, 84, 40, 10))
      .Static(kSecondLine, "", L::At(10, 96, 178, 1), SS_SUNKEN);
  AddSkinButton(Layout(), IDOK, "确定", L::At(80, 70, 50, 14), BS_DEFPUSHBUTTON, m_ok);
  AddSkinButton(Layout(), IDCANCEL, "取消", L::At(138, 70, 50, 14), 0, m_cancel);
  OnCommandId(kProxy, [this] { OnProxy(); });
  OnCommandId(kDelete, [this] { OnDeleteServer(); });
  OnCommandId(kBest, [this] { OnBestServer(); });
  OnCommandId(kAdd, [] {});
  OnCommandId(kEdit, [] {});
}

BOOL CDlgLogin::OnInitDialog() {
  CDialog::OnInitDialog();
  SkinOkCancel(m_ok, m_cancel);
  for (const UINT id : kHidden) GetDlgItem(static_cast<int>(id))->ShowWindow(SW_HIDE);
  for (const UINT id : {kUserLabel, kPasswordLabel, kSecondLine}) GetDlgItem(static_cast<int>(id))->ShowWindow(SW_HIDE);
  m_hosts = AppHostList().Copy();
  m_configured = ReadBalancerSetting();
  m_selected = FindServer(OfferedHosts(m_hosts, m_configured), m_configured);
  FillServerList();
  m_userEdit.SetWindowText(m_userName);
  m_passwordEdit.SetWindowText(m_password);
  CenterWindow();
  m_hostList.SetFocus();
  return FALSE;
}

void CDlgLogin::FillServerList() {
  m_lines = OfferedHosts(m_hosts, m_configured);
  ::FillServerList(m_hostList, m_lines, m_selected);
}

void CDlgLogin::OnOK() {
  m_selected = m_hostList.GetCurSel();
  CBalancerSetting setting{kLoopback, kDefaultHostPort, 1};
  if (m_selected >= 0 && m_selected < static_cast<int>(m_lines.size())) {
    const CHostEntry& h = m_lines[static_cast<std::size_t>(m_selected)];
    setting = {h.address, h.port, h.protocol};
  }
  m_userName = m_userEdit.GetWindowText();
  std::transform(m_userName.begin(), m_userName.end(), m_userName.begin(), LowerAscii);
  m_password = m_passwordEdit.GetWindowText();
  WriteBalancerSetting(setting);
  SaveLogin();
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(UM_CONNECTION, 1, 0);
  CDialog::OnOK();
}

void CDlgLogin::SaveLogin() const {
  const std::string folder = JoinPath(GetProgramFolder(), "Temp");
  if (!FolderExists(folder)) return;
  SaveFileAtomically(NativePath(JoinPath(folder, "L2Login.dat")), LoginFileBytes(m_userName));
}

BOOL CDlgLogin::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN) return CDialog::PreTranslateMessage(msg);
  const HWND focus = msg->hwnd;
  const CWnd* focusWnd = CWnd::FromHandle(focus);
  const bool onList = focus == m_hostList.m_hWnd || (focusWnd != nullptr && m_hostList.IsChild(focusWnd));
  UINT field = 0;
  if (onList) field = m_enterField != 0 ? m_enterField : kHostList;
  if (focus == m_userEdit.m_hWnd) field = kUser;
  if (focus == m_passwordEdit.m_hWnd) field = kPassword;
  switch (field) {
    case kHostList:
      m_enterField = kUser;
      m_userEdit.SetFocus();
      m_userEdit.SetSel(0, -1);
      break;
    case kUser:
      m_enterField = kPassword;
      m_passwordEdit.SetFocus();
      m_passwordEdit.SetSel(0, -1);
      break;
    case kPassword:
      m_enterField = 0;
      OnOK();
      break;
    default:
      m_enterField = 0;
      break;
  }
  return TRUE;
}

void CDlgLogin::OnDeleteServer() {
  const int selected = m_hostList.GetCurSel();
  if (selected < 0 || selected >= static_cast<int>(m_hosts.size())) return;
  m_selected = selected;
  if (m_hosts[static_cast<std::size_t>(selected)].system == 1) {
    MessageBox("不能删除系统主站!", "", MB_OK);
    return;
  }
  m_hosts.erase(m_hosts.begin() + selected);
  FillServerList();
  m_userListChanged = 1;
}

void CDlgLogin::OnBestServer() {
  const int chosen = RunSpeedTest(this, m_lines);
  if (chosen < 0) return;
  m_selected = chosen;
  m_hostList.SetCurSel(chosen);
}

void CDlgLogin::OnProxy() {
  const CProxyProfile stored = ReadProxyProfile();
  CDlgProxy dlg(this);
  dlg.m_useProxy = stored.useProxy;
  dlg.m_address = stored.address;
  dlg.m_port = stored.port;
  dlg.m_name = stored.name;
  dlg.m_password = stored.password;
  dlg.m_type = stored.type;
  if (dlg.DoModal() != IDOK) return;
  WriteProxyProfile({dlg.m_useProxy, dlg.m_address, dlg.m_port, dlg.m_name, dlg.m_password, dlg.m_type});
  // One record serves the data socket and the worker connections.
  ReadProxySettings();
}

void CDlgLogin::OnDestroy() {
  CDialog::OnDestroy();
  if (m_userListChanged == 0) return;
  CHostList& list = AppHostList();
  list.Lock().LockExclusive();
  list.Entries() = m_hosts;
  list.SaveUserHosts(GetSharedFolder());
  list.Lock().UnlockExclusive();
}
