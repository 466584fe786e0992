#pragma once

#include "platform/ui/controls/Dialog.h"

// "分割选择": where the old content of a split pane goes. The caller sets the mode (1 side by
// side, 0 stacked) and reads the result (1 left or top) unless the dialog was cancelled.
class CDlgSplit : public CDialog {
 public:
  static constexpr UINT IDD = 182;
  enum : UINT { kQuestion = 1300, kFirst = 1094, kSecond = 1095 };

  explicit CDlgSplit(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;

  std::int32_t m_nMode = 1;
  std::int32_t m_nResult = 1;
};
