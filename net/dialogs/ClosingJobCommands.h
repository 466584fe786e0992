#pragma once

class CDlgDownload;
class CWnd;

// The main window's closing-job entry points.

// "收盘作业": asks first when the job was done for the market's date; then the history batch of
// every market in the download dialog. False when the user declined.
bool RunClosingJob(CWnd* parent, CDlgDownload& downloads);
// The automatic step (timer 5 recorded the day's AutoSaveDate, or a keep-alive moved a closing-data
// date): only what the server has and is missing; the dialog shows when anything was queued.
int RunAutomaticClosingJob(CDlgDownload& downloads);
