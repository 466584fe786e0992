#pragma once

#include <string>

#include "platform/ui/controls/Dialog.h"

// The password box of every formula and formula-file password: OK closes with IDOK only when
// the typed password gives the expected digest (or no digest is expected); a wrong one says
// "密码错误!" and the box stays open with the entry kept. After IDOK m_strInput is what was typed.
class CDlgFormulaPassword : public CDialog {
 public:
  static constexpr UINT IDD = 3012;
  enum : UINT { kPrompt = 1014, kInput = 1010 };

  explicit CDlgFormulaPassword(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;

  std::string m_strTitle;
  std::string m_strPrompt;
  std::string m_strInput;
  std::string m_strDigest;
};

class CQRIndBase;

// The box with title, prompt and digest; true when the right password was given, typed then
// holding it.
bool AskFormulaPassword(CWnd* parent, const std::string& title, const std::string& prompt, const std::string& digest,
                        std::string* typed = nullptr);
// The same for a formula of the library, with its digest. When the right password was given, an
// older digest of the library's formula is renewed, so that the formula's file gets the new form
// when the library is next saved.
bool AskLibraryFormulaPassword(CWnd* parent, const std::string& title, const std::string& prompt,
                               const CQRIndBase& formula, std::string* typed = nullptr);
