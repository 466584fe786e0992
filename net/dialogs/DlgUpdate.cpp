#include "net/dialogs/DlgUpdate.h"

#include <cstring>

#include "core/goods/Folders.h"
#include "platform/base/Encoding.h"
#include "platform/base/Path.h"
#include "platform/ui/controls/Edit.h"

CDlgUpdate::CDlgUpdate(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  m_dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  Layout()
      .Caption("Dravon升级历程")
      .Size(322, 200)
      .Control(L::At(7, 7, 308, 186), [this](CDialog& d, const CRect& r) {
        return m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_BORDER | ES_MULTILINE | ES_READONLY,
                             r, &d, kText);
      });
}

int CDlgUpdate::LoadHistory() {
  std::string bytes;
  if (!ReadWholeFile(ProgramFile("Update.txt"), &bytes)) return 0;
  if (bytes.empty()) return 0;
  // The text ends at its first zero byte.
  bytes.resize(std::strlen(bytes.c_str()));
  m_text = GbkToUtf8(bytes);
  return 1;
}

BOOL CDlgUpdate::CreateOn(CWnd* parent) { return Create(IDD, parent); }

void CDlgUpdate::ShowText() {
  if (m_edit.GetSafeHwnd() == nullptr) return;
  m_edit.SetWindowText(m_text);
  m_edit.SetSel(0, 0);
}

int CDlgUpdate::ShowHistory(CWnd* parent, bool fromMenu) {
  if (LoadHistory() == 0) {
    if (fromMenu) MessageBox("找不到升级历程文件！");
    return 0;
  }
  if (GetSafeHwnd() == nullptr && !CreateOn(parent)) return 0;
  ShowText();
  ShowWindow(SW_SHOW);
  return 1;
}

BOOL CDlgUpdate::OnInitDialog() {
  CDialog::OnInitDialog();
  m_edit.SetReadOnly(TRUE);
  GetClientRect(&m_client);
  m_edit.GetWindowRect(&m_editRect);
  ScreenToClient(&m_editRect);
  CenterWindow();
  return TRUE;
}

void CDlgUpdate::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (m_client.IsRectEmpty() || m_edit.GetSafeHwnd() == nullptr) return;
  // Left and top stay; right and bottom keep their distance to the client area's edges.
  const int width = m_editRect.right + (cx - m_client.right) - m_editRect.left;
  const int height = m_editRect.bottom + (cy - m_client.bottom) - m_editRect.top;
  m_edit.MoveWindow(m_editRect.left, m_editRect.top, width, height);
}
