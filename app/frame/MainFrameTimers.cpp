// The main window's six timers.
#include <filesystem>

#include "app/frame/FramePlaces.h"
#include "app/frame/MainFrame.h"
#include "app/settings/AppSettings.h"
#include "app/shell/StockApp.h"
#include "core/goods/GlobalClock.h"
#include "net/dialogs/ClosingJobCommands.h"
#include "net/protocol/DataSocket.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "platform/sys/Profile.h"
#include "platform/ui/View.h"

namespace {

constexpr std::uint32_t kRunSecondsCap = 10000;

}  // namespace

void CMainFrame::OnTimer(UINT_PTR id) {
  switch (id) {
    case kTimerClock:
      OnClockTimer();
      break;
    case kTimerKeepAlive:
      OnKeepAliveTimer();
      break;
    case kTimerCustomIndices:
      AppStockApp().CustomIndices().AttachCustomIndexGoods();
      break;
    case kTimerTradeInNotice:
      if (!m_socket->loggedIn) break;
      KillTimer(kTimerTradeInNotice);
      if (CheckTradeInNotice() == 1) SetTimer(kTimerTradeInNotice, 10000);
      break;
    case kTimerAnalysisCache:
      m_services->FlushAnalysisCache();
      break;
    case kTimerStockScores:
      m_services->RestartStockScores();
      break;
    default:
      CMDIFrameWnd::OnTimer(id);
      break;
  }
}

void CMainFrame::OnClockTimer() {
  const CLocalTime now = m_services->Now();
  CGlobalClock& clock = GlobalClock();
  clock.date = static_cast<std::uint32_t>(now.date);
  clock.time = static_cast<std::uint32_t>(now.time);
  clock.seconds = static_cast<std::uint32_t>(now.seconds);
  if (!m_socket->loggedIn) {
    CMarketClock& market = GetMarketClock();
    market.marketDate = static_cast<std::uint32_t>(now.date);
    market.marketTime = static_cast<std::uint32_t>(now.time);
  }
  if (m_runSeconds < kRunSecondsCap) ++m_runSeconds;
  if (CView* view = ActivePageView()) view->PostMessage(UM_CLOCK_TICK, 1, 0);
  ReconnectWatchdog();
}

void CMainFrame::OnKeepAliveTimer() {
  CAppSettings& settings = GetAppSettings();
  CAutoSaveInput in;
  in.sysAutoSave = settings.sysAutoSave != 0;
  in.sysSave = settings.sysSave;
  in.marketDate = static_cast<std::int32_t>(GetMarketClock().marketDate.load());
  in.autoSaveDate = settings.autoSaveDate;
  in.saveDate = settings.saveDate;
  in.runSeconds = m_runSeconds;
  in.localSeconds = m_services->Now().seconds;
  if (AutoSaveDue(in)) {
    settings.WriteAutoSaveDate(in.marketDate);
    if (m_downloads != nullptr) RunAutomaticClosingJob(*m_downloads);
  }
  if (m_socket->connected) m_socket->QueueServerTime();
}

int CMainFrame::CheckTradeInNotice() {
  const int showAgree = GetProfileInt("System", "ShowAgree", 3);
  if (showAgree == 0 || showAgree > 3) return 0;
  const std::string page = JoinPath(GetProgramFolder(), "wvrtn/index.html");
  std::error_code error;
  if (!std::filesystem::exists(page, error)) return 0;
  const std::int32_t firstDay = TradeInNoticeFirstDay(m_services->UserName());
  if (static_cast<std::int32_t>(GetMarketClock().marketDate.load()) < firstDay) return 1;
  const auto t = static_cast<std::int32_t>(GetMarketClock().marketTime.load());
  auto show = [this, showAgree](int flag) {
    if ((showAgree & flag) == 0) return;
    WriteProfileInt("System", "ShowAgree", showAgree - flag);
    EnableWindow(FALSE);
    m_services->RunTradeInNotice();
    EnableWindow(TRUE);
  };
  if (t >= 113001 && t <= 122999) show(2);
  else if (t < 125001) return 1;
  else show(1);
  if (GetProfileInt("System", "ShowAgree", 3) == 0) {
    std::filesystem::remove(page, error);
    return 0;
  }
  return 1;
}
