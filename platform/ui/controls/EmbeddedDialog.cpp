/*
 * Puts a dialog in the place of a placeholder control: the placeholder is measured and hidden, and
 * the page is shown over the same rectangle.
 */
#include "platform/ui/controls/EmbeddedDialog.h"

CEmbeddedDialog::CEmbeddedDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {
  m_dialogStyle = WS_CHILD | DS_CONTROL;
}

BOOL CEmbeddedDialog::AttachToControl(CWnd* parent, UINT placeholderId) {
  CWnd* placeholder = parent != nullptr ? parent->GetDlgItem(static_cast<int>(placeholderId)) : nullptr;
  if (placeholder == nullptr) return FALSE;
  CRect rect;
  placeholder->GetWindowRect(&rect);
  parent->ScreenToClient(&rect);
  placeholder->ShowWindow(SW_HIDE);
  // A page that already has a window is not created again, only placed.
  if (GetSafeHwnd() == nullptr && !Create(GetTemplateId(), parent)) return FALSE;
  SetWindowPos(placeholder, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
  ShowWindow(SW_SHOW);
  return TRUE;
}
