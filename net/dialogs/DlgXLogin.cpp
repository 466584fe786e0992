#include "net/dialogs/DlgXLogin.h"

#include "net/login/WebLogin.h"
#include "net/protocol/DataSocketHost.h"
#include "platform/sys/Profile.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/controls/MessageBox.h"

std::string RefusedLoginAddressText(const std::string& address, bool accountPage) {
  const char* what = accountPage ? "账户信息地址" : "登录页地址";
  if (address.empty()) return std::string("未设置") + what + "，无法登录。";
  if (IsAllowedLoginAddress(address)) return {};
  return std::string(what) + "不安全，已拒绝打开：\n" + address + "\n只允许以 https:// 开头的地址（本机地址除外）。";
}

CDlgXLogin::CDlgXLogin(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  m_dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  Layout().Caption("登录").Size(302, 230).Control(L::At(0, 0, 302, 230), [this](CDialog& d, const CRect& r) {
    return m_web.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kBrowser);
  });
}

INT_PTR CDlgXLogin::DoModal() {
  m_loginPage = GetProfileString("System", "LoginPage", "");
  m_accountPage = GetProfileString("System", "AccountInfoPage", "");
  for (const bool account : {false, true}) {
    const std::string refused = RefusedLoginAddressText(account ? m_accountPage : m_loginPage, account);
    if (!refused.empty()) {
      ::MessageBox(m_pParentWnd, refused, "登录", MB_OK | MB_ICONWARNING);
      return IDABORT;
    }
  }
  CWnd* main = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
  m_mainWindow = main != nullptr ? main->GetSafeHwnd() : nullptr;
  m_reached = m_loaded = m_reading = m_asking = false;
  return CDialog::DoModal();
}

BOOL CDlgXLogin::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_web.SetContextMenuEnabled(false);
  m_web.onLocationChanged = [this](const std::string& address) { OnLocation(address); };
  m_web.onLoadFinished = [this](bool ok) { OnLoaded(ok); };
  m_web.Navigate(m_loginPage);
  SetWindowText("登录");
  m_web.SetFocus();
  return FALSE;
}

void CDlgXLogin::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  CRect window;
  GetWindowRect(&window);
  if (window.Width() != kWidth || window.Height() != kHeight) {
    // The window cannot be resized: back to its size, at the screen's top-left corner.
    MoveWindow(0, 0, kWidth, kHeight);
    return;
  }
  if (m_web.GetSafeHwnd() != nullptr) m_web.MoveWindow(0, 0, cx, cy);
}

void CDlgXLogin::OnCancel() {
  m_asking = true;
  const int answer = MessageBox("是否要退出该软件？", "登录", MB_OKCANCEL | MB_ICONQUESTION);
  m_asking = false;
  if (answer == IDOK) {
    EndDialog(IDCANCEL);
    return;
  }
  // The page may have reached the account while the question was open.
  if (m_reached && m_loaded) ReadAccount();
}

void CDlgXLogin::OnLocation(const std::string& address) {
  if (m_reading) return;
  m_reached = IsAccountAddress(address, m_accountPage);
  m_loaded = false;
  // The answer holds the password: it is read, not shown (also behind an open quit question).
  if (m_reached) ShowWindow(SW_HIDE);
}

void CDlgXLogin::OnLoaded(bool) {
  if (!m_reached || m_reading) return;
  m_loaded = true;
  if (!m_asking) ReadAccount();
}

void CDlgXLogin::ReadAccount() {
  ShowWindow(SW_HIDE);
  m_reading = true;
  m_web.GetDocumentText([this](const std::string& answer) { TakeAccount(answer); });
}

void CDlgXLogin::TakeAccount(const std::string& answer) {
  WebAccount& account = CurrentWebAccount();
  const int lines = ParseAccountAnswer(answer, [&](const std::string& user, const std::string& password) {
    account.user = user;
    account.password = password;
    if (m_mainWindow != nullptr) ::PostMessage(m_mainWindow, UM_CONNECTION, 1, 1);
  });
  if (lines > 0) {
    EndDialog(IDOK);
    return;
  }
  // An answer without the account: the login did not succeed, so the user logs in again.
  m_reading = m_reached = m_loaded = false;
  ShowWindow(SW_SHOW);
  MessageBox("未能读取账户信息，请重新登录。", "登录", MB_OK | MB_ICONWARNING);
  m_web.Navigate(m_loginPage);
}
