/*
 * Runs the main window. The constructor wires messages and commands to their handlers before a
 * window exists; OnCreate then builds the bars, pop-ups, download dialogs, timers, hot key and
 * tray icon, which is why several handlers test their member for null. Later, size and system
 * commands keep the window inside the work area and place the keyboard box, and
 * PreTranslateMessage filters keys and mouse input before they are dispatched. Requests to outside
 * parts go through m_services, which is never null. The one data socket is lent out as a raw
 * pointer, and the destructor withdraws it from the series requests and the download queue.
 */
#include "app/frame/MainFrame.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/blocks/DlgAddZXG.h"
#include "app/blocks/DlgBlockDef.h"
#include "app/frame/FramePlaces.h"
#include "app/frame/MainMenu.h"
#include "app/frame/commands/DlgWebPage.h"
#include "app/frame/commands/WebPages.h"
#include "app/navigation/PageOpener.h"
#include "app/shell/TaskbarNotifier.h"
#include "app/navigation/StockView.h"
#include "app/pages/frame/PageHistory.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/tree/PageServices.h"
#include "app/pages/view/StockBaseView.h"
#include "app/settings/AppSettings.h"
#include "app/settings/dialogs/DlgSetting.h"
#include "app/shell/StockApp.h"
#include "core/boards/BoardStore.h"
#include "core/goods/ChangedGoods.h"
#include "net/balancer/BalancerThread.h"
#include "net/balancer/ProbeThread.h"
#include "net/dialogs/BoardPickers.h"
#include "net/dialogs/DlgDownload.h"
#include "net/dialogs/DlgSave.h"
#include "net/dialogs/DlgUpdate.h"
#include "net/dialogs/maintenance/SheetData.h"
#include "net/download/ClosingJob.h"
#include "net/download/DownloadQueue.h"
#include "net/download/SaveThread.h"
#include "net/protocol/DataSocket.h"
#include "net/protocol/DataSocketHost.h"
#include "net/series/SeriesRequest.h"
#include "panels/base/BlockWnd.h"
#include "panels/frame/StockPanelShell.h"
#include "panels/popup/DlgPopFrame.h"
#include "panels/status/StatusBarHost.h"
#include "panels/status/StatusNews.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/controls/Dialog.h"
#include "platform/ui/controls/FileDialog.h"
#include "platform/ui/controls/SkinHook.h"
#include "skin/hook/WindowSkinHook.h"
#include "platform/ui/desktop/HotKey.h"
#include "skin/fonts/SharedFonts.h"

namespace {

// Used both for the first window rectangle and for the smallest size the user can drag to.
constexpr int kMinWidth = 960;
constexpr int kMinHeight = 630;
constexpr int kKeyboardBoxWidth = 167;
// The status bar's ticker commands: 54000-54002 the ticker count, the rest the registered ticker's.
constexpr UINT kTickerCountFirst = 54000;
constexpr UINT kTickerCountLast = 54002;
constexpr UINT kTickerCommandLast = 54100;
constexpr int kKeyboardBoxHeight = 24;
constexpr int kKeyboardBoxMinWidth = 90;

// The key range also takes in WM_CHAR and the system keys, the mouse range the buttons and the
// wheel.
bool IsInputMessage(UINT message) {
  return (message >= WM_KEYDOWN && message <= 0x0109) || (message >= WM_MOUSEMOVE && message <= 0x020E);
}

CRect WorkArea() {
  CRect area;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

// The status bar's requests to the frame.
class CFrameStatusHost : public IStatusBarHost {
 public:
  explicit CFrameStatusHost(CMainFrame& frame) : m_frame(frame) {}
  void RunShortcut(int kind, const std::string& text) override { m_frame.RunShortcut(kind, text); }
  // The newly chosen index has to be asked for, or its ticker would wait for quotes.
  void OnTickerIndexChanged() override { m_frame.DataSocket().RequestSnapshots(); }
  void SetTickerCommandTarget(CBlockIndexBar* ticker) override { m_frame.SetTickerCommandTarget(ticker); }
  bool AlarmScanRunning() override { return m_frame.Alarms().Store().scanRunning.load() != 0; }
  void ToggleAlarmList() override { m_frame.AlarmInfo().ToggleAlarmPage(); }
  // The ticker's own stock (54003): one stock of the stock picker.
  bool PickOneStock(CBlockIndexBar*, int* stockId) override {
    IBoardPickers* pickers = GetBoardPickers();
    std::vector<std::uint32_t> ids;
    // On a cancelled or empty choice *stockId keeps its old value. Of several chosen stocks only
    // the first counts.
    if (pickers == nullptr || pickers->PickStocks(&m_frame, false, ids) != IDOK || ids.empty()) return false;
    *stockId = static_cast<int>(ids.front());
    return true;
  }

 private:
  CMainFrame& m_frame;
};

// The back and forward buttons: the page of the history entry they reach opens again as it was
// opened, without a new entry.
void StepPageHistory(bool forward) {
  std::string path;
  int kind = 0, first = 0;
  CBoard board;
  const bool found = forward ? PageHistory().Forward(path, kind, first, board) : PageHistory().Back(path, kind, first, board);
  CPageOpener* opener = AppPageOpener();
  // The step in the history has already been taken here, so the position moves even when there is
  // no opener to show the page.
  if (!found || opener == nullptr) return;
  const std::int32_t stock = first;
  const bool hasBoard = !board.className.empty() || !board.boardName.empty();
  // A first of 0 means no stock, and a board with both names empty means no board; each is then
  // passed as null. The pointers lead to locals and hold only during this call.
  opener->OpenPage(path, kind, first != 0 ? &stock : nullptr, hasBoard ? &board : nullptr, false);
}

}  // namespace

CMainFrame::CMainFrame()
    : m_services(std::make_unique<IFrameServices>()),
      m_socket(std::make_unique<CDataSocket>()),
      m_balancer(std::make_unique<CBalancerThread>()),
      m_statusHost(std::make_unique<CFrameStatusHost>(*this)) {
  SetReplayDialog(&m_replay);
  OnMessage(UM_CONNECTION, [this](WPARAM w, LPARAM l) { return OnConnectionState(w, l); });
  OnMessage(UM_START_PROBES, [this](WPARAM, LPARAM) { return OnStartProbes(); });
  OnMessage(UM_SHOW_LOGIN, [this](WPARAM, LPARAM) { return OnShowLogin(); });
  OnMessage(UM_SOCKET_STATUS, [this](WPARAM w, LPARAM l) { return OnSocketStatus(w, l); });
  OnMessage(UM_STOCKS_CHANGED, [this](WPARAM, LPARAM) { return OnStocksChanged(); });
  OnMessage(UM_TRAY_NOTIFY, [this](WPARAM w, LPARAM l) { return OnTrayNotify(w, l); });
  OnMessage(UM_FIT_WORK_AREA, [this](WPARAM, LPARAM) -> LRESULT {
    FitWorkArea();
    return 0;
  });
  // Other hot key ids are ignored, so a second key needs its own test here.
  OnMessage(WM_HOTKEY, [this](WPARAM w, LPARAM) -> LRESULT {
    if (w == static_cast<WPARAM>(kBossKeyId)) ToggleByHotKey();
    return 0;
  });
  OnCommandId(ID_APP_QUIT, [this] { Shutdown(); });
  OnCommandId(ID_TRAY_SHOW, [this] { RestoreFromTray(); });
  OnCommandId(kCmdLocateChart, [this] { LocateOnActiveChart(); });
  OnCommandId(ID_TITLE_BACK, [] { StepPageHistory(false); });
  OnCommandId(ID_TITLE_FORWARD, [] { StepPageHistory(true); });
  // One range serves two purposes: 54000 to 54002 set the ticker count, 54003 to 54100 go to the
  // registered ticker. OnStatusBarIndexCmd tells them apart.
  OnCommandRange(kTickerCountFirst, kTickerCommandLast, [this](UINT id) { OnStatusBarIndexCmd(id); });
  OnUpdateCommandUIRange(kTickerCountFirst, kTickerCommandLast, [this](CCmdUI* ui) { OnUpdateStatusBarIndexCmd(ui); });
  OnMessage(UM_INFO_PUSH, [this](WPARAM, LPARAM l) { return OnInfoPush(l); });
  OnMessage(UM_REFRESH_SCROLL, [this](WPARAM, LPARAM l) -> LRESULT {
    if (l == 1) m_status.m_news.Refresh();
    return 1;
  });
  m_trayMessage = TrayMessageId();
  OnMessage(m_trayMessage, [this](WPARAM w, LPARAM l) { return OnTrayIconMessage(w, l); });
  OnMessage(UM_CONN_CHANGED, [this](WPARAM, LPARAM) -> LRESULT {
    if (CPageNode* page = ActivePageRoot()) page->ConnectionChanged();
    return 0;
  });
  OnMessage(UM_PROBE_DONE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
  OnMessage(UM_CLOSING_JOB, [this](WPARAM, LPARAM) -> LRESULT {
    // The dialog is made in OnCreate; a message that comes earlier starts nothing.
    if (m_save != nullptr) m_save->StartProcessing(this);
    return 0;
  });
  OnMessage(UM_WIZARD_GO, [this](WPARAM, LPARAM) -> LRESULT {
    OnWizardGo(m_keyboardBox.GetSearch(), *this);
    return 0;
  });
  OnMessage(UM_BOARDS_CHANGED, [](WPARAM, LPARAM) -> LRESULT {
    if (CPageOpener* opener = AppPageOpener()) opener->OnBoardsChanged();
    return 0;
  });
  // The user clicked the notifier's message: the main window comes forward and the information
  // text dialog shows the announcing list with its last message.
  OnMessage(UM_NOTIFIER_CLICKED, [this](WPARAM, LPARAM) -> LRESULT {
    // The minimised state is tested first, because a minimised window still counts as visible and
    // the second test alone would leave it minimised.
    if (IsIconic()) ShowWindow(SW_RESTORE);
    else if (!IsWindowVisible()) ShowWindow(SW_SHOW);
    BringWindowToTop();
    AppStockApp().ShowLastMessageText();
    return 0;
  });
  // A panel asks for a page of a stock: wParam the page number, lParam the security id.
  OnMessage(UM_OPEN_STOCK_PAGE, [](WPARAM w, LPARAM l) -> LRESULT {
    if (CPageOpener* opener = AppPageOpener())
      opener->OpenStockPage(static_cast<int>(w), static_cast<std::uint32_t>(l));
    return 0;
  });
  // Both receivers get a bare pointer while m_socket stays the owner, so the destructor has to set
  // them back to null.
  SetSeriesSocket(m_socket.get());
  Downloads().SetSocket(m_socket.get());
  InstallCommands();
  InstallScreening();
  InstallNotices();
  InstallFormulaCommands();
  InstallAlarms();
}

void CMainFrame::ShowUpgradeHistory(bool fromMenu) {
  if (m_update != nullptr) m_update->ShowHistory(this, fromMenu);
}

CMainFrame::~CMainFrame() {
  SetWebFormPoster(nullptr);
  // What could still use the socket goes first: the probes and the balancer are stopped, the queue
  // is emptied while it still has its socket, then both borrowed pointers are withdrawn. Only
  // after that is the socket disconnected; the members themselves are destroyed after this body.
  for (auto& probe : m_probes) probe->Stop();
  m_balancer->Stop();
  Downloads().ClearQueue();
  Downloads().SetSocket(nullptr);
  SetSeriesSocket(nullptr);
  m_socket->Disconnect();
}

void CMainFrame::SetServices(std::unique_ptr<IFrameServices> services) {
  // Null puts the default services back, whose calls do nothing or give plain defaults, so callers
  // use m_services without a test. The former object is destroyed here.
  m_services = services != nullptr ? std::move(services) : std::make_unique<IFrameServices>();
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE;
  cs.cx = kMinWidth;
  cs.cy = kMinHeight;
  // Centred on the screen: 1920 by 1080 gives x = 480 and y = 225.
  cs.x = (GetSystemMetrics(SM_CXSCREEN) - kMinWidth) / 2;
  cs.y = (GetSystemMetrics(SM_CYSCREEN) - kMinHeight) / 2;
  return CMDIFrameWnd::PreCreateWindow(cs);
}

// Builds the window's parts in the order they depend on each other; a return of -1 makes the
// creation of the window fail. The skin hook comes before the base call so that windows made there
// are covered too.
int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
  // Every dialog and control made from here on wears the skin.
  InstallSkinHook(CurrentThemeFilePath());
  if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;
  if (!m_menuBar.CreateBar(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC,
                           kMenuBarId))
    return -1;
  m_menuBar.AddButtons(MenuBarButtons().data(), static_cast<int>(MenuBarButtons().size()));
  // Both start disabled, as no page has been opened yet to step back or forward to.
  m_menuBar.SetBtnStatus(ID_TITLE_FORWARD, MENUBAR_BTN_DISABLED);
  m_menuBar.SetBtnStatus(ID_TITLE_BACK, MENUBAR_BTN_DISABLED);
  m_titleImages.Load();
  m_menuBar.LoadSkin(m_titleImages.Table().data(), static_cast<int>(m_titleImages.Table().size()));
  // The main menu is the page windows' one.
  m_menuBar.LoadMenu(PageTemplateResource());

  const CAppSettings& settings = GetAppSettings();
  // Tickers, host and socket are set before Create, so the bar has them from its first message on.
  m_status.SetTickers(settings.statusIndexCount, std::to_array(settings.statusIndices));
  m_status.SetHost(m_statusHost.get());
  m_status.SetSocket(m_socket.get());
  if (!m_status.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)) return -1;

  CreateFloatingBars();
  m_popups = std::make_unique<CMainPopups>();
  m_popups->Create(this);
  m_popups->Install();
  CreateAlarmWindows();
  GetClosingJobDates().Load();
  m_downloads = std::make_unique<CDlgDownload>(this);
  m_downloads->CreateOn(this);
  m_save = std::make_unique<CDlgSave>(SaveThread(), this);
  m_update = std::make_unique<CDlgUpdate>(this);
  // The box is optional: if it cannot be created the frame still starts, and PlaceKeyboardBox
  // returns early for want of a handle.
  if (m_keyboardBox.CreateOn(this)) {
    PlaceKeyboardBox();
    m_keyboardBox.ShowWindow(SW_SHOW);
  }

  // Periods are in milliseconds, from one second for the clock to one hour for the analysis cache.
  // Each timer fires first after a full period, not at once.
  SetTimer(kTimerClock, 1000);
  SetTimer(kTimerKeepAlive, 5000);
  SetTimer(kTimerCustomIndices, 30000);
  SetTimer(kTimerTradeInNotice, 10000);
  SetTimer(kTimerAnalysisCache, 3600000);
  SetTimer(kTimerStockScores, 300000);

  // Registration fails when another program holds Ctrl+Shift+X; start-up goes on without the key.
  RegisterHotKey(m_hWnd, kBossKeyId, MOD_CONTROL | MOD_SHIFT, 'X');
  // Only fills in the data of this icon; the icon added below is the separate m_trayIcon.
  m_frameTray.hWnd = m_hWnd;
  m_frameTray.uID = kFrameTrayId;
  m_frameTray.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  m_frameTray.uCallbackMessage = UM_TRAY_NOTIFY;
  m_frameTray.iconId = 129;
  m_frameTray.szTip = "TavrinPilotrade";

  m_trayIcon = std::make_unique<CTrayIcon>();
  m_trayIcon->Add(m_hWnd, 1);
  m_trayIcon->SetIcon(129, "TavrinPilotrade");
  StartQuoteQuery();
  AnnounceBoardSaves(true);
  // Comes last, when all the bars exist, so that one layout takes account of them all.
  RecalcLayout();
  return 0;
}

void CMainFrame::OnSize(UINT type, int cx, int cy) {
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const CRect work = WorkArea();
  CRect window;
  GetWindowRect(&window);
  // FitWorkArea resizes the window and so leads back into this method. The second pass ends it: on
  // a 1080 screen without a taskbar the height becomes 1079, which no longer equals the screen
  // height, and with a work area of 1040 it becomes 1040, which is not greater.
  if (type != SIZE_MINIMIZED &&
      (window.Height() > work.Height() || (work.Height() == screenHeight && window.Height() == screenHeight)))
    FitWorkArea();
  CRect client;
  GetClientRect(&client);
  // The child windows are told to refresh only when BuildSharedFonts reports true, not on every
  // step of a resize.
  if (BuildSharedFonts(client, GetProfileInt("System", "FontType", 0))) SendMessageToDescendants(UM_PANELS_REFRESH, 1, 0);
  PlacePopup();
  CMDIFrameWnd::OnSize(type, cx, cy);
  // Must follow the base call, which lays out the menu bar whose button rectangles are read for
  // the place.
  PlaceKeyboardBox();
}

void CMainFrame::OnMove(int x, int y) {
  CMDIFrameWnd::OnMove(x, y);
  // The box is placed in client coordinates and moves with the frame; only its open list has to be
  // closed.
  m_keyboardBox.HideDropDown();
}

void CMainFrame::PlaceKeyboardBox() {
  if (m_keyboardBox.GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // Fallback for when the back button has no rectangle yet: a client width of 1000 puts the box
  // from 743 to 910.
  int right = client.Width() - 90, top = 30, width = kKeyboardBoxWidth;
  // In the title bar between its last page tab and its leftmost caption button, narrower when
  // the window is.
  CRect back = m_menuBar.GetSafeHwnd() != nullptr ? m_menuBar.GetButtonRect(ID_TITLE_BACK) : CRect();
  if (!back.IsRectEmpty()) {
    // The rectangle is in menu bar coordinates, but the box is a child of the frame, so it is
    // converted by way of the screen.
    m_menuBar.ClientToScreen(&back);
    ScreenToClient(&back);
    right = back.left - 8;
    top = back.top + (back.Height() - kKeyboardBoxHeight) / 2;
    int tabsRight = 0;
    for (const NewMenuBarButton& b : MenuBarButtons())
      if (b.kind == 0) tabsRight = std::max<int>(tabsRight, m_menuBar.GetButtonRect(b.command).right);
    CPoint tabsEnd(tabsRight, 0);
    m_menuBar.ClientToScreen(&tabsEnd);
    ScreenToClient(&tabsEnd);
    // With the back button at 900, right is 892. Tabs ending at 700 leave 184, cut to 167; tabs
    // ending at 800 leave 84, below the minimum of 90, and the box goes under the bar.
    width = std::min(right - tabsEnd.x - 8, kKeyboardBoxWidth);
    if (width < kKeyboardBoxMinWidth) {
      // No room between them: under the bar at the right.
      CRect bar;
      m_menuBar.GetWindowRect(&bar);
      ScreenToClient(&bar);
      width = kKeyboardBoxWidth;
      right = client.right - 8;
      top = bar.bottom + 2;
    }
  }
  const CRect place(right - width, top, right, top + kKeyboardBoxHeight);
  CRect now;
  m_keyboardBox.GetWindowRect(&now);
  ScreenToClient(&now);
  // An unchanged place returns before HideDropDown, so a layout pass that moves nothing leaves an
  // open list open.
  if (now == place) return;
  m_keyboardBox.HideDropDown();
  m_keyboardBox.MoveWindow(place);
}

void CMainFrame::OnStatusBarIndexCmd(UINT id) {
  if (id > kTickerCountLast) {
    // Without a registered ticker these commands do nothing. OnUpdateStatusBarIndexCmd splits the
    // range at the same id.
    if (m_pTickerTarget != nullptr) m_pTickerTarget->OnMenuCommand(id, 0);
    return;
  }
  // 54000 stands for two tickers, 54002 for four. Choosing the count already shown changes and
  // requests nothing.
  const int count = static_cast<int>(id - kTickerCountFirst) + 2;
  if (count == m_status.TickerCount()) return;
  // The count lives in three places, the settings, the bar and the profile, and all are changed
  // together so that the next start shows the same number.
  GetAppSettings().statusIndexCount = static_cast<std::uint16_t>(count);
  m_status.SetTickerCount(count);
  WriteProfileInt("IndexInStatus", "Num", count);
  // Asked after the change, so the tickers shown now get their quotes.
  m_socket->RequestSnapshots();
}

void CMainFrame::OnUpdateStatusBarIndexCmd(CCmdUI* cmdUI) {
  const UINT id = cmdUI->m_nID;
  if (id <= kTickerCountLast) {
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(static_cast<int>(id - kTickerCountFirst) + 2 == m_status.TickerCount() ? 1 : 0);
  } else if (m_pTickerTarget != nullptr) {
    m_pTickerTarget->OnUpdateCmdUI(cmdUI);
  }
}

LRESULT CMainFrame::OnInfoPush(LPARAM lParam) {
  // The reinterpret_cast checks nothing, so lParam must be null or a CMessagePayload pointer. Null
  // and payloads other than a news reply end at the test below. The reply is only read here, not
  // deleted.
  const auto* reply = dynamic_cast<const CNewsReply*>(reinterpret_cast<const CMessagePayload*>(lParam));
  if (reply == nullptr) return 0;
  if (CPageNode* page = ActivePageRoot())
    page->ForEachPanel([reply](CBlockWnd& panel) { panel.OnInfoPush(reply->text, reply->id, reply->category); });
  m_status.OnInfoPush(reply->text, reply->id, reply->category);
  return 0;
}

void CMainFrame::ReloadBarSkins() {
  // The images are loaded before their table is handed to the menu bar, as in OnCreate. The layout
  // follows once every bar has its new skin, and the status bar is redrawn last.
  m_titleImages.Load();
  m_menuBar.LoadSkin(m_titleImages.Table().data(), static_cast<int>(m_titleImages.Table().size()));
  if (m_popups != nullptr && m_popups->GetPopFrame() != nullptr) m_popups->GetPopFrame()->LoadSkin(TRUE);
  m_status.LoadSkin(TRUE);
  RecalcLayout();
  m_status.InvalidateAll();
}

// Posts instead of sending: the caller goes on before the message is handled, so anything lParam
// points to must live until then.
void CMainFrame::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) { PostMessage(message, wParam, lParam); }

int CMainFrame::OpenPage(const std::string& path, int kind, const std::int32_t* stockId, const CBoard* board,
                         bool addHistory) {
  return PageServices().OpenPage(path, kind, stockId, board, addHistory);
}

void CMainFrame::PlacePopup() {
  if (m_popups != nullptr) m_popups->PlacePopup(this);
}

// Takes the floating tools away from a panel. The owner is only compared as an address, never
// followed. A null owner reaches the pop-ups alone and leaves both bars as they are.
void CMainFrame::HidePopupsOf(const void* owner) {
  if (m_popups != nullptr) m_popups->HidePopupsOf(owner);
  if (owner == nullptr) return;
  if (m_drawToolBar.GetOwnerPanel() == owner) {
    if (m_drawToolFrame.GetSafeHwnd() != nullptr && m_drawToolFrame.IsWindowVisible()) m_drawToolFrame.ShowBar(false);
    // The link is cleared even when the bar was hidden already, so that it keeps no pointer to the
    // panel.
    m_drawToolBar.SetOwnerPanel(nullptr);
  }
  // The value bar knows its chart by window handle, so the handle is turned into a CBlockWnd
  // first. The caller must therefore pass the panel's CBlockWnd address for the comparison to
  // match.
  const auto* valueOwner = dynamic_cast<const CBlockWnd*>(CWnd::FromHandle(m_valueBar.GetOwnerChart()));
  if (m_valueBar.GetSafeHwnd() != nullptr && valueOwner != nullptr && valueOwner == owner) {
    m_valueBar.HideBar();
    m_valueBar.SetOwnerChart(nullptr);
  }
}

void CMainFrame::FitWorkArea() {
  const CRect work = WorkArea();
  // One pixel is left free when the work area is as high as the screen. This keeps the height from
  // equalling the screen's, the condition on which OnSize calls this method again.
  const int height = work.Height() == GetSystemMetrics(SM_CYSCREEN) ? work.Height() - 1 : work.Height();
  MoveWindow(0, 0, work.Width(), height);
}

void CMainFrame::OnSysCommand(UINT id, LPARAM lParam) {
  // Read before the base call, which changes the state.
  const bool zoomed = IsZoomed();
  CMDIFrameWnd::OnSysCommand(id, lParam);
  // Windows uses the low four bits of the command internally, so they are masked off before
  // comparing. Restoring a maximised window fits it to the work area as well.
  const UINT command = id & 0xFFF0;
  if (command == SC_MAXIMIZE || (command == SC_RESTORE && zoomed)) FitWorkArea();
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info) {
  CMDIFrameWnd::OnGetMinMaxInfo(info);
  info->ptMinTrackSize = CPoint(kMinWidth, kMinHeight);
}

void CMainFrame::OnActivateApp(BOOL active, DWORD threadId) {
  CMDIFrameWnd::OnActivateApp(active, threadId);
  // Set before the menu bar is invalidated, so the repaint already finds the new state.
  m_appActive = active != FALSE;
  if (m_menuBar.GetSafeHwnd()) m_menuBar.Invalidate();
}

CPageNode* CMainFrame::ActivePageRoot() {
  // Null when no view is active or the active one is not a stock view; callers must test for it.
  auto* view = dynamic_cast<CStockBaseView*>(ActivePageView());
  return view != nullptr ? view->GetPageRoot() : nullptr;
}

CView* CMainFrame::ActivePageView() {
  CFrameWnd* active = GetActiveFrame();
  return active != nullptr ? active->GetActiveView() : nullptr;
}

void CMainFrame::RunShortcut(int kind, const std::string& text) { m_services->RunShortcut(kind, text); }

// Sees messages before they are dispatched; TRUE drops one, the base call lets it go on. The order
// of the tests matters: shortcuts first, then a mouse drag, then typed characters, then function
// and control keys.
BOOL CMainFrame::PreTranslateMessage(MSG* msg) {
  // Stands before the capture test, so both keys also work during a drag. The message is not
  // finished here: without Ctrl and outside a drag it is dropped further down.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_F3 || msg->wParam == VK_F4))
    RunShortcut(4, msg->wParam == VK_F3 ? "000001" : "1399001");
  // While a panel drags with the mouse captured only the drag's own input goes on; other input
  // is dropped. Posted messages and timers never come this way, so a drag cannot lose them.
  if (g_bMouseCapture && IsInputMessage(msg->message)) {
    switch (msg->message) {
      case WM_MOUSEMOVE:
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_KEYDOWN:
        return CMDIFrameWnd::PreTranslateMessage(msg);
      default:
        return TRUE;
    }
  }
  // Other messages during a drag go straight to the base class and skip the key handling below.
  if (g_bMouseCapture) return CMDIFrameWnd::PreTranslateMessage(msg);
  if (msg->message == WM_CHAR) {
    // Typing into a web page belongs to the page, not to the keyboard wizard.
    if (GetWindowClassName(msg->hwnd) == "Internet Explorer_Server") return CMDIFrameWnd::PreTranslateMessage(msg);
    // Typing into a dialog (its edits, its lists, a file chooser's name) stays with the dialog.
    const CWnd* target = CWnd::FromHandle(msg->hwnd);
    const CWnd* top = target != nullptr ? target->GetTopLevelParent() : nullptr;
    // Windows under the frame itself do not count as dialogs here, so characters typed there go to
    // the wizard.
    if (top != nullptr && top != this &&
        (dynamic_cast<const CDialog*>(top) != nullptr || dynamic_cast<const CCommonDialog*>(top) != nullptr))
      return CMDIFrameWnd::PreTranslateMessage(msg);
    const UINT ch = static_cast<UINT>(msg->wParam);
    // The test for ch < 0x80 comes first because isalnum is undefined for values beyond the range
    // of unsigned char. It also leaves non-ASCII text to the focused window. An 'a' reaches the
    // wizard as 'A' and is then dropped.
    if (ch < 0x80 && (std::isalnum(static_cast<int>(ch)) || ch == '.' || ch == '/')) {
      m_services->KeyboardWizardChar(static_cast<UINT>(std::toupper(static_cast<int>(ch))));
      return TRUE;
    }
  }
  if (msg->message == WM_KEYDOWN) {
    const UINT key = static_cast<UINT>(msg->wParam);
    // The high bit says that the key is down; the low bit is a toggle state and is masked out.
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (!ctrl && (key == VK_F3 || key == VK_F4 || key == VK_F6)) return TRUE;
    // Ctrl+C stays with the focused window, so text can always be copied.
    if (ctrl && ((key >= 'A' && key <= 'G' && key != 'C') || key == 'J' || key == 'R' || key == 'W')) return TRUE;
    if (key == VK_F11) {
      // Posted, so the command runs after this key message is finished. Ctrl selects between two
      // commands, whereas F12 below has one for both cases.
      PostMessage(WM_COMMAND, ctrl ? 39877 : 39843);
      return TRUE;
    }
    if (key == VK_F12) {
      PostMessage(WM_COMMAND, 39834);
      return TRUE;
    }
  }
  return CMDIFrameWnd::PreTranslateMessage(msg);
}
