#pragma once

class CDlgDownload;
class CWnd;

// The main window's closing-job entry points.

// "收盘作业": asks first when the job was done for the market's date; then, with a session, the
// history batch of every market in the download dialog. Without a session nothing is queued: the
// caller processes the data at hand.
enum class ClosingJobStart { kDeclined, kOffline, kQueued };
ClosingJobStart RunClosingJob(CWnd* parent, CDlgDownload& downloads, bool sessionUp);
// The automatic step (timer 5 recorded the day's AutoSaveDate, or a keep-alive moved a closing-data
// date): only what the server has and is missing; the dialog shows when anything was queued.
int RunAutomaticClosingJob(CDlgDownload& downloads);
