#include "net/dialogs/ClosingJobCommands.h"

#include "core/goods/GlobalClock.h"
#include "net/dialogs/DlgDownload.h"
#include "net/download/ClosingJob.h"
#include "platform/ui/controls/MessageBox.h"

bool RunClosingJob(CWnd* parent, CDlgDownload& downloads) {
  const CMarketClock& clock = GetMarketClock();
  if (GetClosingJobDoneDate() == clock.marketDate.load() &&
      CMessageBox(parent, "今天已经做过收盘作业, 还要继续吗?", "", MB_YESNO | MB_ICONQUESTION).DoModal() != IDYES)
    return false;
  QueueClosingJob(ClosingJobSettings::Load(), clock.tradingDate.load());
  downloads.ShowAndStart();
  return true;
}

int RunAutomaticClosingJob(CDlgDownload& downloads) {
  const int queued = QueueAutomaticClosingJob(ClosingJobSettings::Load(), GetMarketClock().tradingDate.load());
  if (queued > 0) downloads.ShowAndStart();
  return queued;
}
