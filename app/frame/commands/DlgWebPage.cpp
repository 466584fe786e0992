#include "app/frame/commands/DlgWebPage.h"

CDlgWebPage::CDlgWebPage(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  m_dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  Layout().Size(520, 380).Control(L::At(0, 0, 520, 380), [this](CDialog& d, const CRect& r) {
    return m_web.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kBrowser);
  });
}

bool CDlgWebPage::Post(const std::string& caption, const std::string& address, const std::string& formBody) {
  if (GetSafeHwnd() == nullptr) {
    if (!Create(IDD, m_pParentWnd)) return false;
    CenterWindow();
  }
  SetWindowText(caption);
  m_web.Navigate(address, formBody, "Content-Type: application/x-www-form-urlencoded");
  ShowWindow(SW_SHOW);
  m_web.SetFocus();
  return true;
}

void CDlgWebPage::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_web.GetSafeHwnd() != nullptr) m_web.MoveWindow(0, 0, cx, cy);
}
