#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/floating/DrawToolBar.h"
#include "app/frame/floating/MiniDockFrame.h"
#include "app/frame/FrameServices.h"
#include "app/frame/commands/ToolDialogTable.h"
#include "app/frame/notices/QuoteQueryServer.h"
#include "app/frame/TitleBar.h"
#include "app/frame/TrayIcon.h"
#include "app/pages/replay/DlgReplay.h"
#include "charts/valuebar/PriceSearchBar.h"
#include "formula/dialogs/screening/DlgCondSelect.h"
#include "formula/dialogs/screening/DlgCondSelectResult.h"
#include "formula/dialogs/screening/DlgHGQ.h"
#include "formula/screen/SignalTestInput.h"
#include "app/navigation/KeyboardBox.h"
#include "app/navigation/Shortcuts.h"
#include "app/navigation/StockView.h"
#include "core/util/SmallRecords.h"
#include "panels/interval/DlgStageStat.h"
#include "panels/popup/MainPopups.h"
#include "panels/status/BarStatus.h"
#include "skin/dialogs/DlgArnxTip.h"
#include "watch/alarms/dialogs/DlgAlarm.h"
#include "watch/alarms/dialogs/DlgInfo.h"
#include "platform/ui/Frame.h"
#include "platform/ui/NewMenuBar.h"

class CBalancerThread;
class CDlgDownload;
class CDlgSave;
class CDlgUpdate;
class CDlgWebPage;
class CDataSocket;
class CPageNode;
class CProbeThread;
class IAlarmHost;

inline constexpr UINT UM_INIT_POPUPS = 0x8066;
// lParam 1: the status bar's news strip asks for its titles again and repaints; answers 1.
inline constexpr UINT UM_REFRESH_SCROLL = 0x8067;
inline constexpr UINT UM_FIT_WORK_AREA = 0x8071;
inline constexpr UINT UM_TRAY_NOTIFY = 0x844D;
inline constexpr UINT UM_START_PROBES = 0x870B;
inline constexpr UINT UM_SHOW_LOGIN = 0x870D;
inline constexpr UINT UM_CONN_CHANGED = 0x8711;

// The frame's timers and their periods.
inline constexpr UINT_PTR kTimerClock = 1;
inline constexpr UINT_PTR kTimerKeepAlive = 5;
inline constexpr UINT_PTR kTimerCustomIndices = 30;
inline constexpr UINT_PTR kTimerTradeInNotice = 60;
inline constexpr UINT_PTR kTimerAnalysisCache = 70;
inline constexpr UINT_PTR kTimerStockScores = 80;

inline constexpr int kBossKeyId = 0xA001;
inline constexpr UINT kMenuBarId = 0xE81A;
inline constexpr UINT kDrawToolBarId = 0x8024;
inline constexpr UINT kValueBarId = 0x82DF;
inline constexpr UINT kFrameTrayId = 128;
inline constexpr UINT ID_APP_QUIT = 33024;
inline constexpr UINT ID_TRAY_SHOW = 33051;

// The main window: a multiple-document frame with the title bar of page tabs across the top, the
// status area at the bottom and the two floating bars. It is the connection controller over the
// data socket, the balancer and the host probes, owns the six timers, the tray icons and the hot
// key, and routes typed text to the keyboard wizard.
class CMainFrame : public CMDIFrameWnd, public IShortcutHost {
 public:
  CMainFrame();
  ~CMainFrame() override;

  // Services of the windows above the frame, and the clock of its timers.
  void SetServices(std::unique_ptr<IFrameServices> services);
  IFrameServices& Services() { return *m_services; }

  // UM_CONNECTION: 0 drop (101 alike, 102 after its notice), 1 ask the balancer, 2 connect to
  // the data server of L2DS.
  LRESULT OnConnectionState(WPARAM wParam, LPARAM lParam);
  LRESULT OnStartProbes();
  LRESULT OnShowLogin();
  LRESULT OnSocketStatus(WPARAM wParam, LPARAM lParam);
  LRESULT OnStocksChanged();
  // UM_INFO_PUSH: the partner news answer goes to the active page's panels and the status bar.
  LRESULT OnInfoPush(LPARAM lParam);
  // 54000-54002 set two to four index tickers; the rest of 54003-54100 goes to the ticker whose
  // context menu registered itself.
  void OnStatusBarIndexCmd(UINT id);
  void OnUpdateStatusBarIndexCmd(CCmdUI* cmdUI);
  void SetTickerCommandTarget(CBlockIndexBar* ticker) { m_pTickerTarget = ticker; }
  // After a skin change: the frame's own bars and pop-ups take the new images, the frame is laid
  // out again for the status bar's new height, and every part of the status bar repaints.
  void ReloadBarSkins();
  // The fixed keys first (1, 300, 1399001), then the status-bar indices and the alarm list.
  void CollectSnapshotKeys(std::vector<std::uint32_t>& keys);
  void OnSessionStarted();
  // Timer 1's watchdog step.
  void ReconnectWatchdog();
  void RunShortcut(int kind, const std::string& text);
  // Docks the information pop-up at the client area's lower right corner.
  void PlacePopup();
  // The keyboard box in the title bar, left of the caption buttons.
  void PlaceKeyboardBox();
  // Hides every shared pop-up shown for owner and forgets it.
  void HidePopupsOf(const void* owner);
  CMainPopups* Popups() { return m_popups.get(); }
  // The keyboard box at the title bar's right, which typed navigation text goes to.
  CDlgKeyboardNew& KeyboardBox() { return m_keyboardBox; }

  void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OpenPage(const std::string& path, int kind, const std::int32_t* stockId, const CBoard* board,
               bool addHistory) override;
  CView* ActiveView() override { return ActivePageView(); }

  // The commands of the menus, the tray, the tabs and the shortcut codes (MainFrameCommands.cpp).
  // The tool dialogs of later windows register themselves here; an unregistered one is greyed.
  CToolDialogTable& ToolDialogs() { return m_toolDialogs; }
  // Condition screening (39824), its result list (39900) and what the signal success-rate test
  // is given to test (MainFrameScreening.cpp).
  CDlgCondSelect& Screening() { return m_condSelect; }
  CDlgCondSelectResult& ScreeningResults() { return m_condSelectResult; }
  CSignalTestInput& SignalTestInput() { return m_signalTestInput; }
  // The value stock-swap screener (39845), made on first use.
  CDlgHGQ& ValueSwap() { return m_valueSwap; }
  // A data session is up (connected and logged in).
  bool SessionUp() const { return ConnectionState() == 4; }
  // 58000-58006: the tab's page, with a history entry.
  void OnPageCommand(UINT id);
  // 50000-50999: the menu page, then the command to its current panel.
  void OnMenuPageRange(UINT id);
  // 33043: the settings dialog, and a skin switch when another skin was chosen.
  void OnSkinChange();
  // 39771: the appearance dialog; its colours and font size applied on OK.
  void OnAppearance();
  // 39857: the system parameters.
  void OnSystemParameters();
  // 39847: the closing job; offline only the processing of the data at hand.
  void OnClosingJob();
  // 39858: the start-of-day clearing, asked first.
  void OnClearQuotes();
  // 39852: asks the data server for the newest version.
  void OnUpgradeCheck();
  // UM_NEW_VERSION: 0 the newest version, 1 and 2 a verified package was saved, 3 a package that
  // failed its checks was dropped.
  LRESULT OnVersionNotice(WPARAM wParam, LPARAM lParam);
  // Posts the message to every view of every page window.
  void PostToAllViews(UINT message, WPARAM wParam, LPARAM lParam);

  // The locate record: a stock and a time, or with its flag a range of two, that command 37817
  // hands to the chart of the active page (which reads it through its host).
  CIdValueRecord& IdValue() { return m_idValue; }
  // Command 37817: the chart panel of the active page goes to the locate record.
  void LocateOnActiveChart();

  // Timer 60's check: 1 asks for another check in 10 seconds, 0 stops the checks.
  int CheckTradeInNotice();

  // Closing: WM_CLOSE follows the close type; Shutdown is the real close.
  void Shutdown();
  LRESULT OnTrayIconMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
  // The hot key: hides a visible frame to the tray, shows a hidden one.
  void ToggleByHotKey();

  CDataSocket& DataSocket() { return *m_socket; }
  CQuoteQueryServer& QuoteQuery() { return m_quoteQuery; }
  // The report-season notice of data of the report period ending on reportDate, once a month.
  void ShowReportSeasonNotice(std::int32_t reportDate);
  CDlgArnxTip& ReportSeasonNotice() { return m_arnxTip; }
  // The download dialog over the one download queue.
  CDlgDownload* DownloadDialog() { return m_downloads.get(); }
  // The upgrade history: from the menu a missing Update.txt says so, at start-up it is passed over.
  void ShowUpgradeHistory(bool fromMenu);
  CDlgUpdate* UpgradeHistory() { return m_update.get(); }
  CDlgReplay& ReplayControl() { return m_replay; }
  // The formula alarms "预警" (39827) and the information pop-up of connection messages and
  // alarm hits, both made hidden with the frame (MainFrameAlarms.cpp).
  CDlgAlarm& Alarms() { return m_alarms; }
  CDlgInfo& AlarmInfo() { return m_alarmInfo; }
  CBalancerThread& Balancer() { return *m_balancer; }
  CNewMenuBar& MenuBar() { return m_menuBar; }
  CBarStatus& StatusBar() { return m_status; }
  CDrawToolBar& DrawToolBar() { return m_drawToolBar; }
  CMyMiniDockFrameWnd& DrawToolFrame() { return m_drawToolFrame; }
  // A chart shows or hides the drawing-tools bar and becomes the panel it serves.
  void ShowDrawToolBar(CBlockWnd* owner, bool show);
  // A floating bar was shown or hidden: the drawing bar's chart is told of its hiding, every panel
  // of the active page of the value bar's showing and hiding.
  void OnFloatingBarShown(UINT barId, bool shown);
  CPriceSearchBar& ValueBar() { return m_valueBar; }
  CMyMiniDockFrameWnd& ValueBarFrame() { return m_valueFrame; }
  bool Reconnecting() const { return m_reconnect; }
  bool FrameTrayIconShown() const { return m_frameTrayShown; }
  bool TrayIconShown() const { return m_trayIcon != nullptr; }
  UINT TrayMessage() const { return m_trayMessage; }
  std::uint32_t RunSeconds() const { return m_runSeconds; }
  // The connection state: 0 offline, 1 connecting, 3 connected, 4 session up.
  int ConnectionState() const;
  // The state as a text (未连接 …).
  std::string StatusPaneText() const;
  // A status text other than the state (shown beside it).
  std::string LastStatusText() const { return m_lastStatus; }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnTimer(UINT_PTR id) override;
  void OnClose() override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  // The keyboard box's drop-down stays where the box was: it goes when the window moves.
  void OnMove(int x, int y) override;
  void OnSysCommand(UINT id, LPARAM lParam) override;
  void OnGetMinMaxInfo(MINMAXINFO* info) override;
  void OnActivateApp(BOOL active, DWORD threadId) override;

 private:
  void StopBalancer();
  void DropDataSocket();
  void ReadProxies();
  void ChooseHostForBalancer();
  // UM_CONNECTION 1: the balancer is asked for a data server.
  void AskBalancer();
  void RefreshConnectionIndicator();
  void CreateFloatingBars();
  void FitWorkArea();
  void OnClockTimer();
  void OnKeepAliveTimer();
  void ShowFrameTrayIcon(bool show);
  void RestoreFromTray();
  void ShowTrayMenu();
  void InstallCommands();
  void InstallScreening();
  // The notices of workers, dialogs, panels and other programs (MainFrameNotices.cpp).
  void InstallNotices();
  // While the window exists every board file written, by any thread, is announced to it with
  // UM_BOARDS_CHANGED (MainFrameNotices.cpp).
  void AnnounceBoardSaves(bool on);
  // The formula windows of the menus: the formula manager (39786) and the favourite indicators
  // (40009) (MainFrameFormulas.cpp).
  void InstallFormulaCommands();
  void InstallAlarms();
  // The two alarm windows, hidden; the pop-up takes the communication list's lines over.
  void CreateAlarmWindows();
  // At the end: the alarm dialog stops its scan and writes its files, the pop-up gives the
  // communication list back.
  void DestroyAlarmWindows();
  LRESULT ForwardPageNotice(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnAnalysisData(LPARAM lParam);
  LRESULT OnShowNotice(WPARAM wParam, LPARAM lParam);
  // The quote query of the user's other programs, in the runtime folder.
  void StartQuoteQuery();
  // The title bar's settings button: menu 295 below the button.
  void ShowSettingsMenu();
  // The settings dialog; the skin chosen there, or empty after Cancel.
  std::string RunSettings();
  void SaveBarPlace(CWnd& bar, const char* section, int inset);
  // The view of the active page frame, or null.
  CView* ActivePageView();
  // The page tree of the active page view, or null.
  CPageNode* ActivePageRoot();

  std::unique_ptr<IFrameServices> m_services;
  CToolDialogTable m_toolDialogs;
  CQuoteQueryServer m_quoteQuery;
  CDlgArnxTip m_arnxTip{this};
  std::unique_ptr<CDataSocket> m_socket;
  std::unique_ptr<CBalancerThread> m_balancer;
  std::vector<std::unique_ptr<CProbeThread>> m_probes;
  std::unique_ptr<IStatusBarHost> m_statusHost;
  CBarStatus m_status;
  CDlgStageStat m_stageStat{this};  // "阶段行情统计", created on first use
  std::unique_ptr<IScreeningHost> m_screeningHost;
  CDlgCondSelectResult m_condSelectResult{this};
  CDlgCondSelect m_condSelect{m_condSelectResult, this};
  CDlgHGQ m_valueSwap{this};
  CSignalTestInput m_signalTestInput;
  CDlgReplay m_replay{this};        // "回放" of the page view that asks for it
  std::unique_ptr<IAlarmHost> m_alarmHost;
  CAlarmStore m_alarmStore;
  CDlgInfo m_alarmInfo{m_alarmStore, this};
  CDlgAlarm m_alarms{this, m_alarmStore};
  IInfoStatusList* m_pStandInStatusList = nullptr;
  CBlockIndexBar* m_pTickerTarget = nullptr;
  CNewMenuBar m_menuBar;
  CTitleBarImages m_titleImages;
  CDrawToolBar m_drawToolBar;
  CMyMiniDockFrameWnd m_drawToolFrame;
  CPriceSearchBar m_valueBar;
  CMyMiniDockFrameWnd m_valueFrame;
  std::unique_ptr<CMainPopups> m_popups;
  CDlgKeyboardNew m_keyboardBox;
  std::unique_ptr<CDlgDownload> m_downloads;
  std::unique_ptr<CDlgSave> m_save;
  std::unique_ptr<CDlgUpdate> m_update;
  std::unique_ptr<CDlgWebPage> m_webPage;  // the posted forms' pages, made on first use
  std::unique_ptr<CTrayIcon> m_trayIcon;
  NOTIFYICONDATA m_frameTray;
  UINT m_trayMessage = 0;
  bool m_frameTrayShown = false;
  bool m_reconnect = false;
  bool m_balancerAnswered = false;
  // Set when the watchdog asks the balancer again (or the login dialog is cancelled while the
  // program was connected or connecting); cleared by a session or a drop.
  bool m_regaining = false;
  bool m_showingLogin = false;
  bool m_appActive = false;
  std::uint32_t m_runSeconds = 0;
  std::string m_lastStatus;
  CIdValueRecord m_idValue;
};
