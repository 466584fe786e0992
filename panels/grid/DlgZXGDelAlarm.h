#pragma once

#include "platform/ui/controls/Dialog.h"

// Set by ticking "不再提醒" and confirming: removals from the watch list stop asking for the rest
// of the run.
extern bool g_bZXGDelNoAsk;

// "提示": confirms a removal from the watch list "自选股".
class CDlgZXGDelAlarm : public CDialog {
 public:
  static constexpr UINT IDD = 287;
  enum : UINT { kNoAsk = 1068 };

  explicit CDlgZXGDelAlarm(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Enter does not confirm.
  BOOL PreTranslateMessage(MSG* msg) override;
};
