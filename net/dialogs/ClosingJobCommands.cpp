/*
 * Queues the closing job's downloads, on command or automatically, and opens the download dialog
 * to run them.
 */
#include "net/dialogs/ClosingJobCommands.h"

#include "core/goods/GlobalClock.h"
#include "net/dialogs/DlgDownload.h"
#include "net/download/ClosingJob.h"
#include "platform/ui/controls/MessageBox.h"

ClosingJobStart RunClosingJob(CWnd* parent, CDlgDownload& downloads, bool sessionUp) {
  const CMarketClock& clock = GetMarketClock();
  // The question comes before the session check, so a user who says no gets kDeclined even when
  // offline.
  if (GetClosingJobDoneDate() == clock.marketDate.load() &&
      CMessageBox(parent, "今天已经做过收盘作业, 还要继续吗?", "", MB_YESNO | MB_ICONQUESTION).DoModal() != IDYES)
    return ClosingJobStart::kDeclined;
  if (!sessionUp) return ClosingJobStart::kOffline;
  QueueClosingJob(ClosingJobSettings::Load(), clock.tradingDate.load());
  downloads.ShowAndStart();
  return ClosingJobStart::kQueued;
}

int RunAutomaticClosingJob(CDlgDownload& downloads) {
  const int queued = QueueAutomaticClosingJob(ClosingJobSettings::Load(), GetMarketClock().tradingDate.load());
  // With nothing queued the dialog is left alone.
  if (queued > 0) downloads.ShowAndStart();
  return queued;
}
