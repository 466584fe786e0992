#pragma once

#include <string>

#include "platform/ui/controls/Dialog.h"

// A modal one-line input box: the caller sets caption, prompt and text, and reads the text
// after IDOK.
class CDlgEditLine : public CDialog {
 public:
  static constexpr UINT IDD = 155;
  static constexpr UINT kPromptId = 1014;
  static constexpr UINT kInputId = 1013;

  explicit CDlgEditLine(CWnd* parent = nullptr);

  std::string m_prompt;
  std::string m_input;
  std::string m_caption;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};
