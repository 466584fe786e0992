#include "net/dialogs/DlgSave.h"

#include "core/goods/GlobalClock.h"
#include "net/download/ClosingJob.h"
#include "net/download/DownloadRequest.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Messages.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

class SaveUpdatePayload : public CMessagePayload {
 public:
  explicit SaveUpdatePayload(SaveProgress progress) : m_progress(std::move(progress)) {}
  const SaveProgress& Progress() const { return m_progress; }

 private:
  SaveProgress m_progress;
};

}  // namespace

CDlgSave::CDlgSave(CSaveThread& thread, CWnd* parent) : CDialog(IDD, parent), m_thread(thread) {
  using L = CDialogLayout;
  Layout()
      .Caption("正在处理收盘数据...")
      .Size(220, 50)
      .Control(L::At(7, 8, 206, 10),
               [this](CDialog& d, const CRect& r) {
                 return m_progress.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, r, &d, kProgress);
               })
      .Button(kHide, "隐藏(&H)", L::At(96, 28, 55, 14))
      .Button(IDCANCEL, "取消(&C)", L::At(158, 28, 55, 14));
  OnCommandId(kHide, [this] { ShowWindow(SW_HIDE); });
  OnCommandId(IDCANCEL, [this] { OnCancelButton(); });
  OnMessage(UM_DOWNLOAD_REFRESH, [this](WPARAM, LPARAM lParam) -> LRESULT {
    if (lParam != 0) OnUpdate(reinterpret_cast<const SaveUpdatePayload*>(lParam)->Progress());
    return 0;
  });
  m_thread.SetSink(this);
}

CDlgSave::~CDlgSave() {
  m_thread.SetSink(nullptr);
  m_thread.Stop();
}

void CDlgSave::CreateOnce(CWnd* main) {
  m_main = main;
  if (m_hWnd == nullptr) Create(IDD, main);
}

void CDlgSave::StartProcessing(CWnd* main) {
  CreateOnce(main);
  if (m_thread.IsIdle()) {
    m_thread.SetTradingDate(GetMarketClock().tradingDate.load());
    m_thread.Start(-1);
  }
}

BOOL CDlgSave::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  return TRUE;
}

void CDlgSave::PostUpdate(const SaveProgress& update) {
  if (m_hWnd == nullptr) return;
  PostMessageOwned(m_hWnd, UM_DOWNLOAD_REFRESH, static_cast<WPARAM>(update.code),
                   std::make_unique<SaveUpdatePayload>(update));
}

void CDlgSave::OnUpdate(const SaveProgress& update) {
  if (m_hWnd == nullptr) return;
  switch (update.code) {
    case kSaveRefresh:
      if (update.caption != m_captionShown && !update.caption.empty()) {
        m_captionShown = update.caption;
        SetWindowText(m_captionShown);
      }
      if (update.range != m_rangeShown) {
        m_rangeShown = update.range;
        m_progress.SetRange32(0, m_rangeShown);
      }
      if (update.position != m_positionShown) {
        m_positionShown = update.position;
        m_progress.SetPos(m_positionShown);
      }
      break;
    case kSaveShow: ShowWindow(SW_SHOW); break;
    case kSaveHide: ShowWindow(SW_HIDE); break;
    case kSaveDone: {
      ShowWindow(SW_HIDE);
      const std::uint32_t tradingDate = GetMarketClock().tradingDate.load();
      if (ClosingJobComplete(ClosingJobSettings::Load(), tradingDate)) {
        // The job is done for the market's date: a second start that day asks first.
        SetClosingJobDoneDate(GetMarketClock().marketDate.load());
        ++m_reports;
        MessageBox("收盘作业结束！", "", MB_OK);
      }
      if (m_main != nullptr) m_main->SetFocus();
      break;
    }
    default: break;
  }
}

void CDlgSave::OnCancelButton() { m_thread.Signal(); }

BOOL CDlgSave::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}
