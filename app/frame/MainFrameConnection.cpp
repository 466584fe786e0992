// The main window as the connection controller: connection states, probes, status reports and
// the reconnect watchdog.
#include <algorithm>

#include "app/frame/MainFrame.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/view/StockBaseView.h"
#include "app/frame/ProbeChoice.h"
#include "app/frame/ReconnectWatchdog.h"
#include "app/settings/AppSettings.h"
#include "app/shell/StockApp.h"
#include "charts/dialogs/DlgCurPic.h"
#include "core/goods/ChangedGoods.h"
#include "core/goods/Goods.h"
#include "info/list/BlockInfoBase.h"
#include "net/balancer/BalancerThread.h"
#include "net/balancer/ProbeThread.h"
#include "net/dialogs/DlgLogin.h"
#include "net/dialogs/DlgXLogin.h"
#include "net/hosts/HostList.h"
#include "net/dialogs/ClosingJobCommands.h"
#include "net/dialogs/DlgDownload.h"
#include "net/download/ClosingJob.h"
#include "core/goods/GlobalClock.h"
#include "net/protocol/DataSocket.h"
#include "net/protocol/InfoStatusList.h"
#include "net/protocol/ProxySettings.h"
#include "platform/sys/Profile.h"
#include "platform/sys/Thread.h"
#include "platform/ui/View.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

constexpr int kDefaultPort = 16801;

const char* StateText(int state) {
  switch (state) {
    case 1: return "正在连接行情服务器...";
    case 3: return "已连接行情服务器";
    case 4: return "已连接行情服务器, 行情接收中";
    default: return "未连接";
  }
}

}  // namespace

void CMainFrame::StopBalancer() { m_balancer->Stop(); }

void CMainFrame::DropDataSocket() {
  m_reconnect = false;
  m_socket->Disconnect();
}

void CMainFrame::ReadProxies() {
  ReadProxySettings();
  if (IInfoStatusList* list = InfoStatusList()) list->Clear();
}

void CMainFrame::ChooseHostForBalancer() {
  std::vector<CHostEntry> hosts = AppHostList().Copy();
  if (hosts.empty()) return;
  std::vector<CProbeResult> results;
  for (auto& probe : m_probes) {
    probe->Stop();
    results.push_back({probe->answered.load() != 0, static_cast<unsigned>(probe->elapsedMs.load())});
  }
  // A probe stands for the host at its own index.
  std::size_t chosen = ChooseProbeHost(results);
  const CHostEntry host = chosen < m_probes.size() ? m_probes[chosen]->Host() : hosts.front();
  m_probes.clear();
  WriteProfileString("L2LB", "Address", host.address);
  WriteProfileInt("L2LB", "Port", host.port);
  WriteProfileInt("L2LB", "Protocol", host.protocol);
  CBalancerConnection& balancer = m_balancer->Balancer();
  balancer.host = host.address;
  balancer.port = host.port;
  balancer.protocol = host.protocol;
}

void CMainFrame::AskBalancer() {
  StopBalancer();
  DropDataSocket();
  ReadProxies();
  CBalancerConnection& balancer = m_balancer->Balancer();
  balancer.host = GetProfileString("L2LB", "Address", "");
  balancer.port = static_cast<std::uint16_t>(GetProfileInt("L2LB", "Port", kDefaultPort));
  balancer.protocol = static_cast<std::uint8_t>(GetProfileInt("L2LB", "Protocol", 1));
  if (balancer.host.empty()) ChooseHostForBalancer();
  m_balancerAnswered = false;
  m_balancer->Start(THREAD_PRIORITY_BELOW_NORMAL);
}

LRESULT CMainFrame::OnConnectionState(WPARAM wParam, LPARAM) {
  PostMessage(UM_SOCKET_STATUS, 1, 2);
  if (wParam == 102) {
    DropDataSocket();
    AfxMessageBox("您已经在另一台计算机或标准版上登录了Pilotrade，请重新登录！", MB_OK | MB_ICONINFORMATION);
    wParam = 0;
  }
  if (wParam == 101) wParam = 0;
  switch (wParam) {
    case 0:
      m_regaining = false;
      StopBalancer();
      DropDataSocket();
      break;
    case 1: AskBalancer(); break;
    case 2:
      StopBalancer();
      m_balancerAnswered = true;
      m_reconnect = true;
      m_socket->Disconnect();
      ReadProxies();
      m_socket->serverAddress = GetProfileString("L2DS", "Address", "127.0.0.1");
      m_socket->serverPort = static_cast<std::uint16_t>(GetProfileInt("L2DS", "Port", kDefaultPort));
      m_socket->protocol = static_cast<std::uint8_t>(GetProfileInt("L2DS", "Protocol", 1));
      m_socket->Connect();
      break;
    default:
      break;
  }
  RefreshConnectionIndicator();
  return 0;
}

LRESULT CMainFrame::OnStartProbes() {
  std::vector<CHostEntry> hosts = AppHostList().Copy();
  if (GetProfileString("L2LB", "Address", "").empty() && !hosts.empty()) {
    for (auto& probe : m_probes) probe->Stop();
    m_probes.clear();
    for (const CHostEntry& host : hosts) {
      auto probe = std::make_unique<CProbeThread>(host);
      probe->ResetResult();
      probe->Start();
      m_probes.push_back(std::move(probe));
    }
  }
  // Without a web login page the login's success follows at once.
  if (GetProfileString("System", "LoginPage", "").empty()) {
    PostMessage(UM_CONNECTION, 1, 0);
    return 0;
  }
  // The login window posts UM_CONNECTION itself once the page gave the account.
  const HWND self = m_hWnd;
  CDlgXLogin login(this);
  const INT_PTR result = login.DoModal();
  if (IsWindow(self) && result == IDCANCEL) Shutdown();
  return 0;
}

LRESULT CMainFrame::OnShowLogin() {
  // One login dialog at a time: a failure reported while it is open is for the dialog to answer.
  if (m_showingLogin) return 0;
  const bool wanted = m_reconnect || m_regaining || !m_balancer->IsIdle();
  m_regaining = false;
  StopBalancer();
  DropDataSocket();
  RefreshConnectionIndicator();
  m_showingLogin = true;
  const HWND self = m_hWnd;
  CDlgLogin login(this);
  const INT_PTR result = login.DoModal();
  if (!IsWindow(self)) return 0;
  m_showingLogin = false;
  // Cancel keeps the server; a connection the program had or was making is got back.
  if (result != IDOK && wanted) {
    m_regaining = true;
    m_socket->idleSeconds = 0;
  }
  return 0;
}

LRESULT CMainFrame::OnSocketStatus(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case 0: {
      std::vector<CStatusText> texts = AppStatusTexts().TakeAll();
      IInfoStatusList* list = InfoStatusList();
      int lastKind = 0;
      for (const CStatusText& t : texts) {
        m_lastStatus = t.text;
        if (list != nullptr) list->AddLine(t.text, t.kind);
        if (t.kind != 0) lastKind = t.kind;
      }
      if (list != nullptr && lastKind == 1) list->ShowList(true);
      if (list != nullptr && lastKind == 255) list->ShowList(false);
      break;
    }
    case 1:
      m_status.OnSocketNotice(static_cast<int>(lParam));
      PostMessage(UM_CONN_CHANGED);
      break;
    case 11:
      // While the watchdog gets a lost connection back, a failed attempt is its to repeat.
      if (!m_regaining) PostMessage(UM_SHOW_LOGIN);
      break;
    case 20:
      if (m_downloads != nullptr && GetAppSettings().autoSaveDate == static_cast<std::int32_t>(GetMarketClock().marketDate.load()))
        RunAutomaticClosingJob(*m_downloads);
      break;
    default:
      break;
  }
  RefreshConnectionIndicator();
  return 0;
}

LRESULT CMainFrame::OnStocksChanged() {
  if (CView* view = ActivePageView()) view->SendMessage(UM_STOCKS_CHANGED);
  m_status.OnQuotesChanged();
  NotifyHistoryTrend();
  for (CGoods* goods : TakeChangedGoods()) goods->NotifySeries();
  return 0;
}

void CMainFrame::CollectSnapshotKeys(std::vector<std::uint32_t>& keys) {
  auto add = [&keys](std::uint32_t key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  };
  for (std::uint32_t key : {1u, 300u, 1399001u}) add(key);
  if (m_status.GetSafeHwnd() != nullptr) {
    for (int id : m_status.ShownIndexIds()) add(static_cast<std::uint32_t>(id));
  } else {
    const CAppSettings& settings = GetAppSettings();
    for (int i = 0; i < std::min<int>(settings.statusIndexCount, 4); ++i)
      add(static_cast<std::uint32_t>(settings.statusIndices[i]));
  }
  for (std::uint32_t id : AppStockApp().AlarmSecurityIds()) add(id);
  // The stocks the enabled formula alarms watch: the scan reads their live prices.
  for (const CAlarmCondition& c : m_alarms.Store().conditions)
    if (c.enabled != 0)
      for (const AlarmStockEntry& s : c.stocks) add(static_cast<std::uint32_t>(s.id));
  // The stocks the panels of the active page show.
  if (auto* view = dynamic_cast<CStockBaseView*>(ActivePageView())) {
    std::vector<int> ids;
    view->CollectStocks(ids);
    for (int id : ids)
      if (id > 0) add(static_cast<std::uint32_t>(id));
  }
}

void CMainFrame::OnSessionStarted() {
  if (!m_socket->loggedIn) return;
  m_regaining = false;
  m_socket->RequestSnapshots();
  m_socket->QueueKeyListRequest();
  if (CPageNode* page = ActivePageRoot()) page->ActivatePage();
  if (CBlockInfoBase* list = AppStockApp().AnnounceList()) list->RequestData();
  if (QueueDailyDownloads(GetMarketClock().marketDate.load()) > 0 && m_downloads != nullptr)
    m_downloads->ShowAndStart();
  RefreshConnectionIndicator();
}

void CMainFrame::ReconnectWatchdog() {
  CWatchdogInput in;
  in.socketConnected = m_socket->connected;
  in.socketConnecting = m_socket->connecting;
  in.reconnect = m_reconnect;
  in.regaining = m_regaining;
  in.balancerConnected = in.balancerConnecting = !m_balancer->IsIdle();
  in.balancerAnswered = m_balancerAnswered;
  switch (ReconnectWatchdogTick(in, m_socket->idleSeconds)) {
    case WatchdogAction::kRetry:
      m_reconnect = true;
      m_socket->Connect();
      break;
    case WatchdogAction::kAskBalancer:
      // Asked here rather than through UM_CONNECTION: the state has not changed, the connection
      // is still lost, and the status bar goes on saying so.
      m_regaining = true;
      AskBalancer();
      break;
    case WatchdogAction::kDrop:
      PostMessage(UM_CONNECTION, 0, 0);
      break;
    case WatchdogAction::kNone:
      break;
  }
  if ((m_reconnect || m_regaining) && !m_socket->connected) m_status.m_socket.NoteReconnecting();
  RefreshConnectionIndicator();
}

int CMainFrame::ConnectionState() const {
  if (m_socket->connected) return m_socket->loggedIn ? 4 : 3;
  return m_socket->connecting ? 1 : 0;
}

std::string CMainFrame::StatusPaneText() const { return StateText(ConnectionState()); }

void CMainFrame::RefreshConnectionIndicator() { m_status.m_socket.SetState(0); }
