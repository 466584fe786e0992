#pragma once

#include <string>

#include "platform/ui/controls/Dialog.h"

// A caption-less edit that pops up with its bottom-left corner at a screen point; IDOK gives the
// edited text.
class CDlgFloatEdit : public CDialog {
 public:
  static constexpr UINT IDD = 183;
  static constexpr UINT kEditId = 1184;

  explicit CDlgFloatEdit(CWnd* owner = nullptr);

  std::string m_text;
  int m_x = 0;
  int m_y = 0;

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};
