#pragma once

#include "net/dialogs/DownloadAnimation.h"
#include "net/download/DownloadQueue.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/RangeCtrls.h"

// "正在下载...": the face of the download queue. It shows the running request's title, an
// animation, a progress bar and the byte or stock count; "隐藏" hides it while the downloads go on,
// "取消" drops the batch.
class CDlgDownload : public CDialog, public IDownloadView {
 public:
  static constexpr UINT IDD = 170;
  enum : UINT { kAnimation = 1105, kProgress = 1016, kStatus = 1014, kHide = 1002 };

  explicit CDlgDownload(CWnd* parent = nullptr);
  ~CDlgDownload() override;

  // The main window makes the dialog, hidden, when its frame is made.
  BOOL CreateOn(CWnd* frame);
  // Shows the dialog, animates and starts the queue when nothing runs (the callers of a batch).
  void ShowAndStart();

  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnOK() override {}
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;
  void OnHide();
  // The timer's step: the progress and the status line when they changed.
  void RefreshProgress();

  void OnCaptionChanged() override;
  void OnQueueDone() override;

  CProgressCtrl& Progress() { return m_progress; }
  CDownloadAnimation& Animation() { return m_animation; }

 private:
  CDownloadAnimation m_animation;
  CProgressCtrl m_progress;
};
