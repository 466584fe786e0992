#include "skin/dialogs/DlgWait.h"

#include <fmt/format.h>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/controls/Static.h"
#include "skin/controls/DialogButtonBitmaps.h"

namespace {

constexpr UINT kCountdownTimer = 1;

}  // namespace

CDlgWait::CDlgWait(CWnd* parent) : CDialog(IDD, parent) {
  Layout().Caption("等待").Size(186, 82);
  AddSkinButton(Layout(), IDOK, "&Y:是", CDialogLayout::At(32, 56, 54, 16), BS_DEFPUSHBUTTON, m_btnYes);
  AddSkinButton(Layout(), IDCANCEL, "&N:否", CDialogLayout::At(100, 56, 54, 16), 0, m_btnNo);
  Layout().Static(kQuestionId, "", CDialogLayout::At(12, 12, 162, 8), SS_CENTER);
  Layout().Static(kCountdownId, "", CDialogLayout::At(12, 30, 156, 8), SS_CENTER);
}

std::string CDlgWait::FormatCountdown(int remaining) {
  const int minutes = (remaining % 10000) / 100;
  const int seconds = remaining % 100;
  if (minutes > 0) return fmt::format("等待时间: {}分{}秒", minutes, seconds);
  return fmt::format("等待时间: {}秒", seconds);
}

void CDlgWait::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kQuestionId, m_question);
}

BOOL CDlgWait::OnInitDialog() {
  CDialog::OnInitDialog();
  RegisterDialogButtonBitmaps();
  m_btnYes.SetBitmaps(IDB_BUTTON_OK, kDialogButtonKey);
  m_btnNo.SetBitmaps(IDB_BUTTON_CANCEL, kDialogButtonKey);
  (m_defaultChoice == 1 ? m_btnYes : m_btnNo).SetFocus();
  SetDlgItemText(kCountdownId, FormatCountdown(m_remaining));
  SetTimer(kCountdownTimer, 1000);
  return FALSE;
}

BOOL CDlgWait::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    Answer();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void CDlgWait::OnTimer(UINT_PTR id) {
  if (id != kCountdownTimer) return CDialog::OnTimer(id);
  --m_remaining;
  if (m_remaining >= 1) {
    SetDlgItemText(kCountdownId, FormatCountdown(m_remaining));
    return;
  }
  KillTimer(kCountdownTimer);
  Answer();
}

void CDlgWait::Answer() {
  if (CWnd* focus = GetFocus(); focus != nullptr && focus->GetParent() == this) {
    if (focus->GetDlgCtrlID() == IDOK) m_defaultChoice = 1;
    if (focus->GetDlgCtrlID() == IDCANCEL) m_defaultChoice = 0;
  }
  EndDialog(m_defaultChoice == 1 ? IDOK : IDCANCEL);
}

void CDlgWait::OnDestroy() {
  KillTimer(kCountdownTimer);
  CDialog::OnDestroy();
}
