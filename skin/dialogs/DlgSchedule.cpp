#include "skin/dialogs/DlgSchedule.h"

CDlgSchedule::CDlgSchedule(CWnd* parent) : CDialog(IDD, parent) {
  m_dialogStyle = WS_POPUP | WS_CAPTION;
  Layout().Size(178, 41);
  Layout().Static(kStatusId, "", CDialogLayout::At(6, 6, 168, 8), 0, &m_status);
  Layout().Control(CDialogLayout::At(6, 24, 168, 6), [this](CDialog& dialog, const CRect& pixels) {
    return m_progress.Create(WS_CHILD | WS_VISIBLE, pixels, &dialog, kProgressId);
  });
}

BOOL CDlgSchedule::OnInitDialog() {
  CDialog::OnInitDialog();
  ModifyStyleEx(0, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  SetWindowText(m_caption);
  CenterWindow();
  return TRUE;
}
