#include "net/dialogs/DlgHost.h"

#include <fmt/format.h>

#include "net/dialogs/DialogSkin.h"
#include "platform/base/VirtualKeys.h"

namespace {

constexpr int kTextChars = 20;

}  // namespace

CDlgHost::CDlgHost(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("主机信息")
      .Size(220, 156)
      .Static(0xFFFF, "主机名称:", L::At(14, 16, 40, 10))
      .Edit(kName, L::At(60, 14, 140, 13), 0, &m_nameEdit)
      .Static(0xFFFF, "主机地址:", L::At(14, 38, 40, 10))
      .Edit(kAddress, L::At(60, 36, 140, 13), 0, &m_addressEdit)
      .Static(0xFFFF, "端 口 号:", L::At(14, 60, 40, 10))
      .Control(L::At(60, 58, 70, 13),
               [this](CDialog& d, const CRect& r) {
                 return m_portList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, r, &d, kPort);
               })
      .Static(0xFFFF, "通信协议:", L::At(14, 84, 40, 10))
      .Button(kTcp, "TCP", L::At(60, 83, 40, 10), BS_AUTORADIOBUTTON | WS_GROUP)
      .Button(kHttp, "HTTP", L::At(110, 83, 40, 10), BS_AUTORADIOBUTTON);
  AddSkinButton(Layout(), IDOK, "确定", L::At(54, 130, 50, 14), BS_DEFPUSHBUTTON, m_ok);
  AddSkinButton(Layout(), IDCANCEL, "取消", L::At(116, 130, 50, 14), 0, m_cancel);
  OnCommandId(kHttp, [this] { m_protocol = 1; });
  OnCommandId(kTcp, [this] { m_protocol = 0; });
  // Typing into the edit part leaves no list choice.
  OnControlNotify(CBN_EDITCHANGE, kPort, [this] { m_portTyped = true; });
  OnControlNotify(CBN_SELCHANGE, kPort, [this] { m_portTyped = false; });
}

BOOL CDlgHost::OnInitDialog() {
  CDialog::OnInitDialog();
  SkinOkCancel(m_ok, m_cancel);
  m_nameEdit.LimitText(kTextChars);
  m_addressEdit.LimitText(kTextChars);
  m_portList.LoadBitmap(SkinImage("DlgSet", "Combo"));
  int selected = -1;
  for (std::size_t i = 0; i < std::size(kHostPorts); ++i) {
    m_portList.AddString(fmt::format("{}", kHostPorts[i]));
    if (kHostPorts[i] == m_port) selected = static_cast<int>(i);
  }
  m_portList.SetCurSel(selected);
  CheckRadioButton(kTcp, kHttp, m_protocol != 0 ? kHttp : kTcp);
  return TRUE;
}

void CDlgHost::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, kName, m_name);
  DDX_Text(dx, kAddress, m_address);
}

void CDlgHost::OnOK() {
  // Only a port picked from the list counts; typed text is not taken.
  const int selected = m_portList.GetCurSel();
  if (selected >= 0 && selected < static_cast<int>(std::size(kHostPorts)) &&
      !m_portTyped)
    m_port = kHostPorts[selected];
  CDialog::OnOK();
}

BOOL CDlgHost::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    const HWND focus = msg->hwnd;
    if (focus == m_nameEdit.m_hWnd) {
      m_addressEdit.SetFocus();
      m_addressEdit.SetSel(0, -1);
    } else if (focus == m_addressEdit.m_hWnd) {
      OnOK();
    }
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}
