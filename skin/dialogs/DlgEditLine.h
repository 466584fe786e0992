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
  // Runs the box with the caption, prompt and text; true on OK with the typed text in text.
  static bool Ask(CWnd* parent, const std::string& caption, const std::string& prompt, std::string& text);

  std::string m_prompt;
  std::string m_input;
  std::string m_caption;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};
