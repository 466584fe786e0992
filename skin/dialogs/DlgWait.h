#pragma once

#include <string>

#include "platform/ui/controls/Dialog.h"
#include "skin/controls/SkinButton.h"

// A yes/no question that answers itself with the default choice when its countdown runs out.
// DoModal gives IDOK for Yes and IDCANCEL for No.
class CDlgWait : public CDialog {
 public:
  static constexpr UINT IDD = 169;
  static constexpr UINT kQuestionId = 1014;
  static constexpr UINT kCountdownId = 1169;

  explicit CDlgWait(CWnd* parent = nullptr);

  // The countdown text of a remaining time read as minutes × 100 + seconds.
  static std::string FormatCountdown(int remaining);

  std::string m_question;
  int m_defaultChoice = 0;  // 1 Yes, 0 No
  int m_remaining = 30;
  CSkinFocusButton m_btnYes;
  CSkinFocusButton m_btnNo;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;

 private:
  // Ends with the button that has the focus, else with the default choice.
  void Answer();
};
