#pragma once

#include <string>

#include "platform/ui/controls/PropertySheet.h"
#include "platform/ui/controls/RangeCtrls.h"

// "数据导入": merges the bars of a .DAC file into the stocks' local history by time.
class CPageImportData : public CPropertyPage {
 public:
  static constexpr UINT IDD = 3171;
  enum : UINT { kBrowse = 1143, kPath = 1045, kRun = 1144, kProgress = 1146 };

  CPageImportData();
  BOOL OnInitDialog() override;

  void OnBrowse();
  // "执行...": the number of blocks merged into known stocks, −1 for another tag or a file that
  // could not be read.
  int OnRun();

 private:
  std::string m_path;
  CProgressCtrl m_progress;
};
