// The main window's data commands: the closing job, the start-of-day clearing and the upgrade.
#include <fmt/format.h>

#include "app/frame/MainFrame.h"
#include "app/settings/AppSettings.h"
#include "app/shell/StockApp.h"
#include "core/goods/GlobalClock.h"
#include "core/util/Date.h"
#include "net/dialogs/ClosingJobCommands.h"
#include "net/dialogs/DlgDownload.h"
#include "net/download/DataDownloadRequest.h"
#include "net/download/DownloadQueue.h"
#include "net/download/UpdatePackageRequest.h"
#include "net/protocol/DataSocket.h"
#include "net/protocol/DataSocketHost.h"
#include "platform/base/Path.h"
#include "platform/ui/controls/MessageBox.h"
#include "skin/dialogs/DlgWait.h"

namespace {

int Ask(CWnd* parent, const std::string& text, UINT type) { return static_cast<int>(CMessageBox(parent, text, "", type).DoModal()); }

}  // namespace

void CMainFrame::OnClosingJob() {
  if (m_downloads == nullptr) return;
  // Without a session the processing runs on the data already here.
  if (RunClosingJob(this, *m_downloads, SessionUp()) == ClosingJobStart::kOffline) PostMessage(UM_CLOSING_JOB, 1, 0);
}

void CMainFrame::OnClearQuotes() {
  const int weekday = DayOfWeek(static_cast<std::uint32_t>(m_services->Now().date));
  const bool weekend = weekday >= 5;
  if (weekend && Ask(this, "周末!应该没有交易,还是要继续吗?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CDlgWait wait(this);
  wait.m_question = "是否真的要清除前一天行情?";
  wait.m_remaining = 30;
  // On a weekday the question answers itself with Yes when its time runs out.
  wait.m_defaultChoice = weekend ? 0 : 1;
  if (wait.DoModal() != IDOK) return;
  const CMarketClock& clock = GetMarketClock();
  // The clearing asks the data server to connect again.
  AppStockApp().ClearPreviousDay(static_cast<std::int32_t>(clock.marketDate.load()));
  GetAppSettings().valueTime = static_cast<std::int32_t>(clock.marketTime.load());
  if (!SessionUp()) Invalidate();
}

void CMainFrame::OnUpgradeCheck() {
  if (!SessionUp()) {
    Ask(this, "请先登录, 再进行操作!", MB_OK | MB_ICONINFORMATION);
    PostMessage(UM_CONNECTION, 0, 0);
    return;
  }
  m_socket->QueueRequest(new CVersionNoticeRequest);
}

LRESULT CMainFrame::OnVersionNotice(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case 0: {
      const auto newest = static_cast<std::int32_t>(lParam);
      if (GetAppSettings().programVersion >= newest) {
        Ask(this, "网上没有更新的版本!", MB_OK | MB_ICONINFORMATION);
        break;
      }
      if (Ask(this, "网上的有新版本, 需要更新吗?", MB_YESNO | MB_ICONQUESTION) != IDYES || m_downloads == nullptr) break;
      Downloads().SetCompletion(0, 0);
      Downloads().Append(std::make_unique<CUpdatePackageRequest>(kPackageUpdate));
      m_downloads->ShowAndStart();
      break;
    }
    // A downloaded package is started by nobody: the user finds it where it was kept, whole and
    // with its publisher's signature checked.
    case 1:
      Ask(this,
          fmt::format("新版本的升级包已下载并通过校验, 保存在:\n{}\n请退出本程序后再运行它进行升级。",
                      NativePath(UpdatePackagePath(kPackageUpdate))),
          MB_OK | MB_ICONINFORMATION);
      break;
    case 2:
      Ask(this,
          fmt::format("Arcanix数据安装包已下载并通过校验, 保存在:\n{}", NativePath(UpdatePackagePath(kPackageArcanix))),
          MB_OK | MB_ICONINFORMATION);
      break;
    // Incomplete, not as the server announced it, or without a valid signature of its publisher.
    case kPackageRejected:
      Ask(this,
          lParam == kPackageArcanix ? "下载的Arcanix数据安装包未通过校验, 没有保存。"
                                    : "下载的升级包未通过校验, 没有保存。",
          MB_OK | MB_ICONWARNING);
      break;
    default: break;
  }
  SetFocus();
  return 0;
}
