// The main window's notices: messages of workers, dialogs and panels handed to the active page,
// the popups and the windows above the frame, and the quote query of the user's other programs.
#include <atomic>
#include <filesystem>

#include "app/frame/MainFrame.h"
#include "app/frame/notices/BoardGroups.h"
#include "app/navigation/StockView.h"
#include "app/navigation/WatchListSync.h"
#include "app/pages/tree/PageNode.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Folders.h"
#include "core/goods/GlobalClock.h"
#include "net/download/DownloadRequest.h"
#include "panels/base/BlockWnd.h"
#include "platform/base/Path.h"
#include "platform/ui/View.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr UINT UM_SHOW_NOTICE = 0x806D;
constexpr UINT UM_SHOW_ALARM_POPUP = 0x870F;

// Posts a board save to the main window from any thread; a window that is gone drops the post.
class CFrameBoardsPoster final : public CBoardsChangedPoster {
 public:
  void PostBoardsChanged() override {
    if (HWND frame = m_frame.load()) PostMessage(frame, UM_BOARDS_CHANGED, 0, 0);
  }
  std::atomic<HWND> m_frame{nullptr};
};

// One for the process: a worker that took the poster a moment before the window went still finds
// it there.
CFrameBoardsPoster& BoardsPoster() {
  static CFrameBoardsPoster poster;
  return poster;
}

}  // namespace

void CMainFrame::AnnounceBoardSaves(bool on) {
  BoardsPoster().m_frame = on ? m_hWnd : nullptr;
  SetBoardsChangedPoster(on ? &BoardsPoster() : nullptr);
}

void CMainFrame::InstallNotices() {
  OnMessage(UM_INIT_POPUPS, [this](WPARAM, LPARAM) -> LRESULT {
    m_services->InitPopups();
    return 0;
  });
  OnMessage(UM_SHOW_NOTICE, [this](WPARAM w, LPARAM l) { return OnShowNotice(w, l); });
  for (UINT message : {UM_PAGE_MESSAGE1, UM_PAGE_MESSAGE2})
    OnMessage(message, [this, message](WPARAM w, LPARAM l) { return ForwardPageNotice(message, w, l); });
  OnMessage(UM_BOARD_NAMES, [](WPARAM, LPARAM) -> LRESULT {
    AddBoardGoods();
    RebuildBoardGroups();
    return 0;
  });
  OnMessage(UM_STOCK_LIST_LOADED, [this](WPARAM, LPARAM) -> LRESULT {
    m_services->StartStockScores();
    if (IWatchListSync* sync = m_services->WatchListSync()) sync->Request({kSyncDownload, {}});
    return 0;
  });
  OnMessage(WM_SDD_RESULT, [this](WPARAM, LPARAM l) { return OnAnalysisData(l); });
  OnMessage(UM_SHOW_ALARM_POPUP, [this](WPARAM, LPARAM) -> LRESULT {
    CPoint cursor;
    GetCursorPos(&cursor);
    m_services->ShowAlarmPopupAt(cursor);
    return 0;
  });
}

LRESULT CMainFrame::ForwardPageNotice(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CView* view = ActivePageView()) view->PostMessage(message, wParam, lParam);
  return 0;
}

LRESULT CMainFrame::OnAnalysisData(LPARAM lParam) {
  const auto* reply = dynamic_cast<const CAnalysisDataReply*>(reinterpret_cast<const CMessagePayload*>(lParam));
  if (reply == nullptr) return 0;
  if (CPageNode* page = ActivePageRoot()) page->ForEachPanel([reply](CBlockWnd& panel) { panel.OnAnalysisData(reply->data); });
  return 0;
}

LRESULT CMainFrame::OnShowNotice(WPARAM, LPARAM lParam) {
  // Only the tutorial is a notice of its own; the program has no notice texts to show.
  if (lParam != 3) return 1;
  const std::string tutorial = NativePath(ProgramFile("Tutorial\\main.swf"));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(tutorial, ec)) {
    CMessageBox(this, "教程未安装，请下载完整版安装！", "", MB_OK | MB_ICONINFORMATION).DoModal();
    return 1;
  }
  m_services->ShowTutorial(tutorial);
  return 1;
}

void CMainFrame::StartQuoteQuery() {
  const std::string path = CQuoteQueryServer::DefaultPath();
  if (!path.empty()) m_quoteQuery.Start(path);
}

void CMainFrame::ShowReportSeasonNotice(std::int32_t reportDate) {
  ShowTipOncePerMonth(m_arnxTip, this, reportDate, static_cast<std::int32_t>(GlobalClock().date.load()));
}
