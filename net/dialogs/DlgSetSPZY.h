#pragma once

#include "net/download/ClosingJob.h"
#include "platform/ui/controls/Dialog.h"
#include "skin/controls/SkinButton.h"

// "设置收盘作业": automatic closing job, which minute data, and the Arcanix installer.
class CDlgSetSPZY : public CDialog {
 public:
  static constexpr UINT IDD = 3019;
  enum : UINT { kAuto = 1094, kFirstRadio = 1084, kLastRadio = 1088, kArcanix = 1332 };

  explicit CDlgSetSPZY(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  int m_auto = 0;
  int m_minuteChoice = 3;
  int m_arcanix = 0;

 private:
  CSkinButton m_ok;
  CSkinButton m_cancel;
};

// The main window's "设置收盘作业..." command: the dialog over the three settings, written back on OK.
void EditClosingJobSettings(CWnd* parent);
