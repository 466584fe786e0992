#include "net/dialogs/DlgHost.h"

#include <fmt/format.h>

#include <optional>

#include "net/dialogs/DialogSkin.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr int kTextChars = 20;

// The port a box's text gives: a whole number from 1 to 65535, blanks around it allowed.
std::optional<std::uint16_t> ParseHostPort(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = text.find_last_not_of(' ');
  long value = 0;
  for (std::size_t i = first; i <= last; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 65535) return std::nullopt;
  }
  if (value < 1) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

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
  // A port the list does not offer stands in the edit part.
  if (selected < 0 && m_port != 0) m_portList.SetWindowText(fmt::format("{}", m_port));
  CheckRadioButton(kTcp, kHttp, m_protocol != 0 ? kHttp : kTcp);
  return TRUE;
}

void CDlgHost::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, kName, m_name);
  DDX_Text(dx, kAddress, m_address);
}

void CDlgHost::OnOK() {
  // The port is what the box shows, picked from the list or typed.
  const std::optional<std::uint16_t> port = ParseHostPort(m_portList.GetWindowText());
  if (!port) {
    MessageBox(kHostPortRefused, "", MB_OK | MB_ICONWARNING);
    m_portList.SetFocus();
    return;
  }
  m_port = *port;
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
