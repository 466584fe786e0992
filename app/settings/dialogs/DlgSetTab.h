#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/controls/Dialog.h"

// "添加tab按钮": one button of a tab panel, its kind, caption, linked window or page, the gap to its
// left and its selected state. With the gap only, every other field is read-only.
class CDlgSetTab : public CDialog {
 public:
  static constexpr UINT IDD = 257;
  enum : UINT {
    kLevel = 1106,
    kTitle = 1107,
    kWndId = 1108,
    kPageId = 1114,
    kLeftSpacing = 1112,
    kShownId = 1142,
    kState = 1115,
  };
  // The button flag the state combo shows.
  static constexpr std::int32_t kSelectedFlag = 2;

  explicit CDlgSetTab(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  std::int32_t m_nLevel = -1;
  std::string m_strTitle;
  std::int32_t m_nWndId = -1;
  std::int32_t m_nPageId = -1;
  std::int32_t m_nLeftSpacing = 0;
  std::int32_t m_nShownId = 0;
  std::int32_t m_nState = -1;
  bool m_bSpacingOnly = false;
};
