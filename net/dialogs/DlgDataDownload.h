#pragma once

#include <cstdint>
#include <string>

#include "core/boards/Board.h"
#include "platform/ui/controls/Dialog.h"
#include "skin/controls/SkinButton.h"

// "数据下载": a board, a code and a date range, and the kinds of data to fetch; OK turns the choice
// into download requests on the queue.
class CDlgDataDownload : public CDialog {
 public:
  static constexpr UINT IDD = 175;
  enum : UINT {
    kRange = 1126,
    kBoardName = 1127,
    kCodeFrom = 1128,
    kCodeTo = 1129,
    kTrend = 1130,
    kDay = 1132,
    kMinute5 = 1133,
    kDateFrom = 1134,
    kDateTo = 1135,
    kMinute1 = 1136,
    kMinute30 = 1137,
    kF10 = 1138,
    kArcanix = 1332,
  };

  explicit CDlgDataDownload(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnSelectRange();
  void UpdateCodeRange();
  void UpdateDateEnabling();
  // Takes the board (class and name): mask, stocks and the name shown.
  void SetBoard(const std::string& className, const std::string& boardName);
  // Queues one request per checked kind; the number queued.
  int QueueRequests();

  std::string m_codeFrom;
  std::string m_codeTo;
  int m_dateFrom = 0;
  int m_dateTo = 0;
  CBoard m_board;

 private:
  CSkinButton m_ok;
  CSkinButton m_cancel;
};

class CDlgDownload;

// The main window's "数据下载..." command: while a download runs, the download dialog; otherwise the
// dialog, then on OK the batch with completion 39838 in the download dialog, and XZDate keeps the
// date-to value. True when a batch was started.
bool RunDataDownload(CWnd* parent, CDlgDownload& downloads);
