#include "net/dialogs/DlgProxy.h"

#include "net/dialogs/DialogSkin.h"

CDlgProxy::CDlgProxy(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("设置代理")
      .Size(172, 145)
      .Button(kUse, "使用代理", L::At(10, 8, 60, 10), BS_AUTOCHECKBOX)
      .Control(L::At(76, 6, 86, 13),
               [this](CDialog& d, const CRect& r) {
                 return m_typeList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, r, &d, kType);
               })
      .Static(65535, "代理服务器地址：", L::At(10, 28, 70, 10))
      .Edit(kAddress, L::At(80, 26, 82, 12))
      .Static(65535, "代理服务器端口：", L::At(10, 46, 70, 10))
      .Edit(kPort, L::At(80, 44, 82, 12))
      .Static(65535, "用户名称：", L::At(10, 64, 70, 10))
      .Edit(kName, L::At(80, 62, 82, 12))
      .Static(65535, "用户密码：", L::At(10, 82, 70, 10))
      .Edit(kPassword, L::At(80, 80, 82, 12), ES_PASSWORD);
  AddSkinButton(Layout(), IDOK, "确认", L::At(30, 120, 50, 14), BS_DEFPUSHBUTTON, m_ok);
  AddSkinButton(Layout(), IDCANCEL, "取消", L::At(92, 120, 50, 14), 0, m_cancel);
  OnCommandId(kUse, [this] { ApplyEnableRule(); });
  OnControlNotify(CBN_SELCHANGE, kType, [this] { ApplyEnableRule(); });
}

BOOL CDlgProxy::OnInitDialog() {
  CDialog::OnInitDialog();
  SkinOkCancel(m_ok, m_cancel);
  for (const char* text : kProxyTypeTexts) m_typeList.AddString(text);
  m_typeList.SetCurSel(m_type);
  ApplyEnableRule();
  return TRUE;
}

void CDlgProxy::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kUse, m_useProxy);
  DDX_CBIndex(dx, kType, m_type);
  DDX_Text(dx, kAddress, m_address);
  int port = m_port;
  DDX_Text(dx, kPort, port);
  DDV_MinMaxInt(dx, port, -32768, 32767);
  m_port = static_cast<short>(port);
  DDX_Text(dx, kName, m_name);
  DDX_Text(dx, kPassword, m_password);
}

void CDlgProxy::ApplyEnableRule() {
  const bool use = IsDlgButtonChecked(kUse) != 0;
  const bool credentials = use && ProxyTypeTakesCredentials(m_typeList.GetCurSel());
  for (const UINT id : {kType, kAddress, kPort}) GetDlgItem(static_cast<int>(id))->EnableWindow(use);
  for (const UINT id : {kName, kPassword}) GetDlgItem(static_cast<int>(id))->EnableWindow(credentials);
}
