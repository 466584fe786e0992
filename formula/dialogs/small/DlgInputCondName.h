#pragma once

#include <string>

#include "platform/ui/controls/Dialog.h"

// "保存条件": the name under which a screening condition is saved. Typing stops at 60 bytes of
// the stored text (30 Chinese characters); the caller checks for an empty or overlong name.
class CDlgInputCondName : public CDialog {
 public:
  static constexpr UINT IDD = 275;
  static constexpr UINT kName = 1126;
  static constexpr std::size_t kMaxBytes = 60;

  explicit CDlgInputCondName(CWnd* parent = nullptr);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  std::string m_strName;
};
