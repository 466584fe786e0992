#pragma once

#include <string>

#include "core/boards/Board.h"
#include "platform/ui/controls/PropertySheet.h"
#include "platform/ui/controls/RangeCtrls.h"

// "数据导出": a board's local day or five-minute bars of a code and date range into a .DAC file.
class CPageExportData : public CPropertyPage {
 public:
  static constexpr UINT IDD = 3170;
  enum : UINT {
    kRange = 1126,
    kBoardName = 1127,
    kCodeFrom = 1128,
    kCodeTo = 1129,
    kDateFrom = 1134,
    kDateTo = 1135,
    kDay = 1141,
    kFiveMinute = 1142,
    kBrowse = 1143,
    kPath = 1045,
    kRun = 1144,
    kProgress = 1146,
  };

  CPageExportData();
  BOOL OnInitDialog() override;

  void OnRange();
  void OnBrowse();
  // "执行...": the number of blocks written, or −1 when refused or the file could not be made.
  int OnRun();

  const CBoard& Board() const { return m_board; }

 private:
  // The export board from class and name, loaded; the code edits follow it.
  void SetBoard(const std::string& className, const std::string& boardName);

  CBoard m_board;
  std::string m_path;
  CProgressCtrl m_progress;
};
