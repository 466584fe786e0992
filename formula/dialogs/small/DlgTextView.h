#pragma once

#include <string>

#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/RichEditCtrl.h"

// A text in a window of its own: a formula's comments or parameter explanation, or an
// indicator's usage. The caller sets title, text and the read-only flag and reads the text back
// after IDOK ("关闭"); Esc cancels without taking what was typed.
class CDlgTextView : public CDialog {
 public:
  static constexpr UINT IDD = 3009;
  static constexpr UINT kText = 1050;

  explicit CDlgTextView(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  std::string m_strText;
  std::string m_strTitle;
  int m_bReadOnly = 0;

  CRichEditCtrl m_edit;
};
