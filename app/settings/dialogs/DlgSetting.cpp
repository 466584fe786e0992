#include "app/settings/dialogs/DlgSetting.h"

#include <algorithm>

#include "platform/ui/controls/Button.h"

CDlgSetting::CDlgSetting(CWnd* parent, IWatchListSync* sync, CWatchNotes* notes)
    : CDialog(IDD, parent), m_general(nullptr, sync), m_update(nullptr, notes) {
  using L = CDialogLayout;
  Layout()
      .Caption("设置")
      .Size(350, 196)
      .Control(L::At(4, 4, 342, 160),
               [this](CDialog& d, const CRect& r) { return m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, &d, kTabs); })
      .Button(IDOK, "确定", L::At(228, 174, 54, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(290, 174, 54, 14));
}

CDialog* CDlgSetting::Page(int index) {
  switch (index) {
    case 0: return &m_general;
    case 1: return &m_login;
    case 2: return &m_skin;
    case 3: return &m_update;
    default: return nullptr;
  }
}

BOOL CDlgSetting::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const char* caption : {"常规", "网络设置", "皮肤设置", "数据备份"}) m_tabs.InsertItem(m_tabs.GetItemCount(), caption);
  CRect area;
  GetClientRect(&area);
  area.left += 3;
  area.right -= 3;
  area.top += 25;
  area.bottom -= 55;
  // The pages start under the tab strip, which the dialog's font may make taller than 25 pixels.
  CRect tab;
  if (m_tabs.GetItemRect(0, &tab)) {
    m_tabs.ClientToScreen(&tab);
    ScreenToClient(&tab);
    area.top = std::max(area.top, tab.bottom);
  }
  for (int index : {2, 0, 3, 1}) {
    CDialog* page = Page(index);
    if (!page->Create(page->GetTemplateId(), this)) continue;
    page->MoveWindow(area.left, area.top, area.Width(), area.Height(), FALSE);
    page->ShowWindow(index == 0 ? SW_SHOW : SW_HIDE);
  }
  m_tabs.SetCurSel(0);
  return TRUE;
}

void CDlgSetting::ShowPage(int index) {
  for (int i = 0; i < 4; ++i)
    if (CDialog* page = Page(i); page->GetSafeHwnd() != nullptr) page->ShowWindow(i == index ? SW_SHOW : SW_HIDE);
}

BOOL CDlgSetting::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr != nullptr && hdr->idFrom == kTabs && hdr->code == TCN_SELCHANGE) {
    ShowPage(m_tabs.GetCurSel());
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgSetting::OnOK() {
  m_strSkin = m_skin.m_strChosen;
  m_general.Apply();
  m_update.Apply();
  m_login.Apply();
  EndDialog(IDOK);
}
