#include "skin/dialogs/DlgEditLine.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"

CDlgEditLine::CDlgEditLine(CWnd* parent) : CDialog(IDD, parent) {
  Layout().Size(183, 75);
  Layout().Static(kPromptId, "", CDialogLayout::At(10, 10, 160, 8));
  Layout().Edit(kInputId, CDialogLayout::At(6, 24, 168, 14), ES_AUTOHSCROLL);
  Layout().Button(IDOK, "确认", CDialogLayout::At(34, 50, 50, 14), BS_DEFPUSHBUTTON);
  Layout().Button(IDCANCEL, "取消", CDialogLayout::At(98, 50, 50, 14));
}

bool CDlgEditLine::Ask(CWnd* parent, const std::string& caption, const std::string& prompt, std::string& text) {
  CDlgEditLine dialog(parent);
  dialog.m_caption = caption;
  dialog.m_prompt = prompt;
  dialog.m_input = text;
  if (dialog.DoModal() != IDOK) return false;
  text = dialog.m_input;
  return true;
}

BOOL CDlgEditLine::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_caption);
  return TRUE;
}

void CDlgEditLine::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kPromptId, m_prompt);
  DDX_Text(dx, kInputId, m_input);
}
