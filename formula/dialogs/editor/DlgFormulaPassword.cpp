#include "formula/dialogs/editor/DlgFormulaPassword.h"

#include "core/streams/PasswordDigest.h"
#include "formula/IndLibrary.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MessageBox.h"

CDlgFormulaPassword::CDlgFormulaPassword(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("Password")
      .Size(180, 66)
      .Static(kPrompt, "", L::At(8, 8, 164, 9))
      .Edit(kInput, L::At(8, 21, 164, 13), ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP)
      .Button(IDOK, "确认", L::At(66, 44, 50, 14), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "取消", L::At(122, 44, 50, 14));
}

BOOL CDlgFormulaPassword::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  SetWindowText(m_strTitle);
  SetDlgItemText(kPrompt, m_strPrompt);
  SetDlgItemText(kInput, "");
  if (CWnd* input = GetDlgItem(kInput)) input->SetFocus();
  return FALSE;
}

void CDlgFormulaPassword::OnOK() {
  if (m_strDigest.empty()) {
    EndDialog(IDOK);
    return;
  }
  m_strInput = GetDlgItemText(kInput);
  if (CheckPasswordDigest(m_strInput, m_strDigest)) {
    EndDialog(IDOK);
    return;
  }
  MessageBox("密码错误!", "", MB_OK | MB_ICONWARNING);
  if (CWnd* input = GetDlgItem(kInput)) input->SetFocus();
}

bool AskFormulaPassword(CWnd* parent, const std::string& title, const std::string& prompt, const std::string& digest,
                        std::string* typed) {
  CDlgFormulaPassword box(parent);
  box.m_strTitle = title;
  box.m_strPrompt = prompt;
  box.m_strDigest = digest;
  if (box.DoModal() != IDOK) return false;
  if (typed != nullptr) *typed = box.m_strInput;
  return true;
}

bool AskLibraryFormulaPassword(CWnd* parent, const std::string& title, const std::string& prompt,
                               const CQRIndBase& formula, std::string* typed) {
  std::string password;
  if (!AskFormulaPassword(parent, title, prompt, formula.m_strPassword, &password)) return false;
  if (typed != nullptr) *typed = password;
  if (!IsLegacyPasswordDigest(formula.m_strPassword)) return true;
  CIndLibrary& library = IndLibrary();
  const int at = library.m_arrInd.Find(formula);
  if (at < 0) return true;
  CStockInd& stored = library.m_arrInd.GetAt(at);
  if (stored.m_strPassword != formula.m_strPassword) return true;
  const std::string renewed = RenewPasswordDigest(password, stored.m_strPassword);
  std::lock_guard lock(library.Lock());
  stored.m_strPassword = renewed;
  return true;
}
