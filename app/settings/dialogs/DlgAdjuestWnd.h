#pragma once

#include <cstdint>

#include "platform/ui/controls/Dialog.h"

// "调整窗口位置": the gaps between a panel and the splitter bars around it.
class CDlgAdjuestWnd : public CDialog {
 public:
  static constexpr UINT IDD = 256;
  enum : UINT { kLeft = 1103, kRight = 1104, kTop = 1101, kBottom = 1024 };

  explicit CDlgAdjuestWnd(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  std::int32_t m_nLeft = 0;
  std::int32_t m_nRight = 0;
  std::int32_t m_nTop = 0;
  std::int32_t m_nBottom = 0;
};
