#pragma once

#include <cstdint>

#include "platform/ui/controls/Dialog.h"

// The page's background: one level or two, and the second level's four distances from the border.
class CDlgSetBkStyle : public CDialog {
 public:
  static constexpr UINT IDD = 272;
  enum : UINT { kLevel2 = 1115, kLevel1 = 1116, kLeft = 1143, kRight = 1147, kTop = 1148, kBottom = 1113 };

  explicit CDlgSetBkStyle(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  std::int32_t m_nStyle = 0;  // 0 one level, 1 two levels
  std::int32_t m_nLeft = 0;
  std::int32_t m_nRight = 0;
  std::int32_t m_nTop = 0;
  std::int32_t m_nBottom = 0;
};
