#include "net/dialogs/DlgDownload.h"

#include "platform/ui/Messages.h"

namespace {
constexpr UINT_PTR kRefreshTimer = 1;
}

CDlgDownload::CDlgDownload(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout()
      .Caption("正在下载...")
      .Size(230, 96)
      .Control(L::At(7, 6, 216, 34),
               [this](CDialog& d, const CRect& r) { return m_animation.Create(r, &d, kAnimation); })
      .Static(kStatus, "正在等待下载...", L::At(7, 44, 216, 10))
      .Control(L::At(7, 57, 216, 10),
               [this](CDialog& d, const CRect& r) {
                 return m_progress.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, r, &d, kProgress);
               })
      .Button(kHide, "隐藏(&H)", L::At(106, 75, 55, 14))
      .Button(IDCANCEL, "取消(&C)", L::At(168, 75, 55, 14));
  OnCommandId(kHide, [this] { OnHide(); });
  OnMessage(UM_DOWNLOAD_REFRESH, [this](WPARAM, LPARAM) -> LRESULT {
    SetWindowText(Downloads().Caption());
    return 0;
  });
}

// The queue outlives the dialog and deletes what is still queued when the program ends.
CDlgDownload::~CDlgDownload() { Downloads().SetView(nullptr); }

BOOL CDlgDownload::CreateOn(CWnd* frame) {
  if (!Create(IDD, frame)) return FALSE;
  Downloads().SetView(this);
  return TRUE;
}

BOOL CDlgDownload::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  m_progress.SetRange32(0, 0);
  SetTimer(kRefreshTimer, 500);
  return TRUE;
}

void CDlgDownload::ShowAndStart() {
  ShowWindow(SW_RESTORE);
  ShowWindow(SW_SHOW);
  m_animation.Play();
  Downloads().StartIfIdle();
}

void CDlgDownload::OnTimer(UINT_PTR id) {
  if (id == kRefreshTimer) RefreshProgress();
}

void CDlgDownload::RefreshProgress() {
  CDownloadQueue& queue = Downloads();
  if (!queue.TakeDirty()) return;
  m_progress.SetRange32(0, queue.Total() > 0 ? queue.Total() : 0);
  m_progress.SetPos(queue.Done());
  SetDlgItemText(kStatus, DownloadStatusText(queue.Mode(), queue.Total(), queue.Done()));
}

void CDlgDownload::OnHide() {
  m_animation.Stop();
  ShowWindow(SW_HIDE);
}

void CDlgDownload::OnCancel() {
  Downloads().Cancel();
  m_animation.Stop();
  ShowWindow(SW_HIDE);
}

void CDlgDownload::OnDestroy() {
  KillTimer(kRefreshTimer);
  CDialog::OnDestroy();
}

void CDlgDownload::OnCaptionChanged() {
  if (m_hWnd != nullptr) PostMessage(UM_DOWNLOAD_REFRESH, 0, 0);
}

void CDlgDownload::OnQueueDone() {
  m_animation.Stop();
  if (m_hWnd != nullptr) ShowWindow(SW_HIDE);
}
