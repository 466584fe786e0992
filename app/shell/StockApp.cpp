#include "app/shell/StockApp.h"

#include "net/download/LockedWorker.h"
#include "net/download/SaveThread.h"
#include "app/folders/ProgramFolders.h"
#include "app/frame/FrameServices.h"
#include "app/frame/MainFrame.h"
#include "app/shell/TaskbarNotifier.h"
#include "net/dialogs/BoardPickers.h"
#include "app/settings/AppSettings.h"
#include "app/stores/BoardStats.h"
#include "app/stores/GoodsFile.h"
#include "app/stores/IndexGoods.h"
#include "calc/model/QRExp.h"
#include "charts/dialogs/DlgCurPic.h"
#include "charts/star/StarChartSettings.h"
#include "charts/tools/ToolCatalogue.h"
#include "core/boards/BoardStore.h"
#include "core/goods/Folders.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/ShareCapital.h"
#include "core/info/InfoMenu.h"
#include "core/paint/MenuLook.h"
#include "core/util/ColorScheme.h"
#include "core/util/DiagnosisGrades.h"
#include "formula/IndLibrary.h"
#include "formula/smartsel/SelMessages.h"
#include "formula/xg/ShippedDefinitions.h"
#include "formula/xg/XGConfig.h"
#include "app/pages/tree/PageNode.h"
#include "app/pages/view/StockBaseView.h"
#include "app/settings/dialogs/DlgSetUpdate.h"
#include "info/list/BlockInfoBase.h"
#include "formula/match/MatchPatternList.h"
#include "net/hosts/HostList.h"
#include "net/protocol/ServerKey.h"
#include "net/protocol/WorkerThread.h"
#include "level2/base/Level2SubPanels.h"
#include "panels/sectors/SectorSubPanels.h"
#include "charts/sub/SubCharts.h"
#include "app/pages/tree/PanelFactory.h"
#include "panels/popup/DlgPopFrame.h"
#include "net/series/SeriesKinds.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "panels/base/BlockWnd.h"
#include "panels/colors/DefaultColors.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/MessageBox.h"
#include "skin/core/SkinManager.h"
#include "skin/hook/WindowSkinHook.h"
#include "skin/lists/TestListCtrl.h"
#include "systest/trade/SysTestFees.h"

namespace {
CStockApp* g_app = nullptr;
}  // namespace

CStockApp& AppStockApp() { return *g_app; }
CStatusTextQueue& AppStatusTexts() { return g_app->StatusTexts(); }

CStockApp::CStockApp() : CWinApp("quotarium") {
  g_app = this;
  CreateIndexGoods();
  SetAnalysisRequests(&m_analysisRequests);
}

CStockApp::~CStockApp() {
  SetAnalysisRequests(nullptr);
  m_dotScores.Stop();
  m_analysisRequests.Worker().Stop();
  m_dotScores.SetCache(nullptr);
  m_analysisRequests.SetCache(nullptr);
  m_pAnalysisCache.reset();
  m_pNotifier = nullptr;
  m_pTaskbarOutlet.reset();
  m_pTaskbar.reset();
  RemoveHosts();
  SetQuoteCaches(nullptr);
  ClearBoardList();
  ClearGoodsTable();
  FreeSkinManager();
  if (g_app == this) g_app = nullptr;
}

CMainFrame* CStockApp::MainFrame() const { return static_cast<CMainFrame*>(m_pMainWnd); }
HWND CStockApp::MainWindowHandle() const { return m_pMainWnd != nullptr ? m_pMainWnd->GetSafeHwnd() : nullptr; }

void CStockApp::InstallHosts() {
  SetConnectionHost(&m_connectionHost);
  SetDataSocketHost(&m_dataSocketHost);
  SetInfoStatusList(&m_statusList);
  SetStocksChangedPoster(&m_poster);
  SetChartHost(&m_chartHost);
  SetFormulaTreeDialogs(&m_formulaWindows);
  SetStarChartSettingsEditor(&m_starMapEditor);
  SetPanelLayoutDialog(&m_panelDialogs);
  SetTabDialog(&m_panelDialogs);
  SetXTitleDialog(&m_panelDialogs);
  SetPanelHistoryExport(&m_historyExport);
  SetStatusNewsSource(&m_newsSource);
  SetInfoListHost(&m_infoListHost);
  RegisterChartDrawTools();
  SetBoardPickers(&m_boardPickers);
  SetTestListBoardPicker([](CWnd* parent, std::string& className, std::string& boardName) {
    return PickOneBoard(parent, className, boardName);
  });
  // Saved condition sets imported in the settings join the shared folder's, and the screening
  // panels of the active page take the new ones.
  CDlgSetUpdate::SetScreeningImport([this](const std::string& source, const std::string& target) {
    if (!MergeXGSelfConfig(source, SharedFile(target))) {
      AfxMessageBox("选股条件未能导入：" + target + " 无法写入。", MB_OK | MB_ICONERROR);
      return;
    }
    auto* view = MainFrame() != nullptr ? dynamic_cast<CStockBaseView*>(MainFrame()->ActiveView()) : nullptr;
    if (view != nullptr && view->GetPageRoot() != nullptr) view->GetPageRoot()->Broadcast(UM_SEL_IMPORTED, 0, 0);
  });
  m_hostsInstalled = true;
}

void CStockApp::RemoveHosts() {
  if (!m_hostsInstalled) return;
  CDlgSetUpdate::SetScreeningImport(nullptr);
  SetTestListBoardPicker(nullptr);
  SetBoardPickers(nullptr);
  FreeHistoryTrendPopup();
  SetPanelLayoutDialog(nullptr);
  SetTabDialog(nullptr);
  SetXTitleDialog(nullptr);
  SetPanelHistoryExport(nullptr);
  m_pAnnounceList.reset();
  SetInfoListHost(nullptr);
  SetStatusNewsSource(nullptr);
  SetStarChartSettingsEditor(nullptr);
  SetFormulaTreeDialogs(nullptr);
  SetChartHost(nullptr);
  SetStocksChangedPoster(nullptr);
  SetInfoStatusList(nullptr);
  SetDataSocketHost(nullptr);
  SetConnectionHost(nullptr);
  m_hostsInstalled = false;
}

BOOL CStockApp::InitInstance() {
  Step("instance");
  if (!m_instance.Acquire(SingleInstancePath())) return FALSE;

  Step("clock");
  const CLocalTime now = LocalTimeNow();
  const auto date = static_cast<std::uint32_t>(now.date);
  const auto time = static_cast<std::uint32_t>(now.time);
  GlobalClock().date = date;
  GlobalClock().time = time;
  GlobalClock().seconds = static_cast<std::uint32_t>(now.seconds);
  CMarketClock& market = GetMarketClock();
  market.marketDate = date;
  market.marketTime = time;

  Step("settings");
  CAppSettings& settings = GetAppSettings();
  settings.ReadStartup(date);
  GetSysTestFees() = SysTestFees{settings.sysBuyFei, settings.sysSellFei};
  // Only a keep-alive that reports another trading date than the stored one starts a new day.
  market.valueDate = static_cast<std::uint32_t>(settings.valueDate);
  market.tradingDate = static_cast<std::uint32_t>(settings.valueDate);
  g_bLayoutEdit = settings.showMyStyle != 0 ? TRUE : FALSE;

  Step("folders");
  CreateFolders();

  Step("skin");
  GetSkinManager()->SetFolderMode(settings.skinFolderMode != 0);
  GetSkinManager()->SetCurrentSkinName(settings.skinTemplate);
  if (!LoadStartupSkin()) return FALSE;

  Step("colors");
  InstallDefaultColorTables();
  LoadColorScheme(settings.colorScheme, GetColorScheme());
  ApplyMenuLook(GetColorScheme());
  CQRExp::m_pColor = GetColorScheme();

  Step("boards");
  CreateDefaultBoards();

  Step("information menu");
  InstallDefaultInfoMenu();
  LoadInfoMenuConfig();

  Step("chart defaults");
  settings.LoadChartDefaults();

  Step("character lists");
  m_characterLists.LoadHanziList();
  m_characterLists.LoadPinyinList();
  MigrateUserFiles();

  Step("quote caches");
  m_caches.SetFolder();
  m_caches.OpenAll();
  SetQuoteCaches(&m_caches);
  RegisterSeriesKinds();
  RegisterLevel2SubPanels();
  RegisterSectorSubPanels();
  RegisterSubCharts();
  CDlgPopFrame::SetPanelMaker(&CreateBlock);

  Step("goods");
  LoadGoodsFile();
  LoadBoardStats();
  Step("share capital");
  GuBenTable().Load();

  Step("bulletins");
  m_bulletins.LoadBulletins();
  m_customIndices.LoadCustomIndices();

  Step("hosts");
  AppHostList().LoadHosts(GetSharedFolder());

  Step("grid layouts");
  CleanGridLayoutFolder();

  Step("watch stores");
  m_experts.LoadStockExperts();
  m_alarms.LoadZXGAlarmSettings();
  m_notes.LoadWatchNotes(CWatchNotes::FilePath());

  Step("formulas");
  BuildGradeTable();
  InstallScreeningDefinitions();
  LoadIndLibrary(IndLibrary());
  MatchPatternList().LoadMatchPatterns();
  MatchPatternList().LoadMatchMethods();

  Step("server key");
  const bool keyRefused = !ReadServerPublicKey();
  InstallHosts();

  Step("main frame");
  auto* frame = new CMainFrame;
  if (!frame->CreateFrame("Quotarium", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1280, 800))) {
    delete frame;
    return FALSE;
  }
  m_pMainWnd = frame;
  m_analysisReplies.SetWindow(frame->GetSafeHwnd());
  frame->SetServices(std::make_unique<CShellFrameServices>(*frame));
  m_pages.Install(*this, frame);
  CreateTaskbarNotifier();
  m_pages.SetStockMarks(&m_alarms, &m_notes);
  m_news.SetHost(GetProfileString("System", "NewsApiHost", ""));
  m_news.SetReplyWindow(frame->GetSafeHwnd());
  AddWorker(&m_news);
  AddWorker(&BarImportWorker());
  m_infoListHost.newestDate = settings.infoDate;
  m_infoListHost.newestTime = settings.infoTime;
  m_pAnnounceList = std::make_unique<CBlockInfoBase>(nullptr);
  m_pAnnounceList->SetCategory(300);
  m_pAnnounceList->m_nRowsPerPage = 20;
  m_pAnnounceList->m_bAnnounceNew = 1;
  AddWorker(&SaveThread());
  // The frame is made maximised; it opens so.
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  if (keyRefused) {
    m_statusTexts.PushStatusText(kServerKeyRefusedText, 1);
    frame->PostMessage(UM_SOCKET_STATUS, 0, 0);
  }

  // An empty command line opens the start page.
  m_pages.OpenStartPage();
  Step("analysis cache");
  m_pAnalysisCache = std::make_unique<SddCache>(SharedFile("qshost.ini"));
  m_analysisRequests.SetCache(m_pAnalysisCache.get());
  m_dotScores.SetCache(m_pAnalysisCache.get());
  AddWorker(&m_analysisRequests.Worker());
  AddWorker(&m_dotScores);
  Step("post popups");
  frame->PostMessage(UM_INIT_POPUPS);
  Step("post probes");
  frame->PostMessage(UM_START_PROBES);
  if (settings.showUpdate != 0) {
    frame->ShowUpgradeHistory(false);
    WriteProfileInt("System", "ShowUpdate", 0);
  }
  return TRUE;
}

void CStockApp::SetClosing() {
  m_closing = true;
  m_news.Stop();
  if (m_pAnnounceList != nullptr) m_pAnnounceList->CancelRequest();
}

void CStockApp::ShowLastMessageText() {
  CDlgInfoText* dialog = m_infoListHost.InfoTextDialog();
  if (m_pAnnounceList == nullptr) return;
  dialog->SetOwner(m_pAnnounceList.get());
  dialog->SetItemList(m_pAnnounceList->GetItems());
  dialog->SetItem(m_lastMessage);
  dialog->Show();
}

int CStockApp::ExitInstance() {
  m_closing = true;
  m_instance.Release();
  for (CWorkerThread* worker : m_workers) worker->Stop();
  RemoveSkinHook();
  SaveOnExit();
  m_statusTexts.TakeAll();
  RemoveHosts();
  m_pNotifier = nullptr;
  m_pTaskbarOutlet.reset();
  m_pTaskbar.reset();
  m_pages.Uninstall();
  return CWinApp::ExitInstance();
}

void CStockApp::SaveOnExit() {
  const CAppSettings& settings = GetAppSettings();
  WriteProfileInt("SystemL2", "ValueDate", settings.valueDate);
  WriteProfileInt("SystemL2", "ValueTime", settings.valueTime);
  WriteProfileInt("SystemL2", "DownLoadDate", settings.downLoadDate);
  SaveGoodsRecords();
  SaveBoardStats();
  m_bulletins.SaveBulletins();
  m_customIndices.SaveCustomIndices();
  settings.SaveChartDefaults();
  m_alarms.SaveZXGAlarmSettings();
  m_notes.SaveWatchNotes();
}

void CStockApp::BuildGradeTable() { DiagnosisGradeMap().Build(); }

void CStockApp::ClearPreviousDay(std::int32_t date) {
  CAppSettings& settings = GetAppSettings();
  settings.initDate = date;
  settings.valueDate = date;
  settings.valueTime = 92500;
  GetMarketClock().valueDate = static_cast<std::uint32_t>(date);
  GetMarketClock().tradingDate = static_cast<std::uint32_t>(date);
  {
    CGoodsTable& table = GoodsTable();
    table.Lock().LockShared();
    if (table.GetCount() != 0) {
      m_caches.ClearIntraday();
      for (std::size_t i = 0; i < table.GetCount(); ++i) {
        CGoods* goods = table.GetAt(i);
        goods->quoteDate = static_cast<std::uint32_t>(date);
        goods->quoteTime = 0;
        goods->ResetForNewDay();
        goods->ReloadFundamentals();
      }
    }
    table.Lock().UnlockShared();
  }
  m_bulletins.Shanghai().Clear();
  m_bulletins.Shenzhen().Clear();
  m_bulletins.SaveBulletins();
  WriteProfileInt("SystemL2", "InitDate", date);
  WriteProfileInt("SystemL2", "ValueDate", date);
  WriteProfileInt("SystemL2", "ValueTime", 92500);
  SaveGoodsRecords();
  if (HWND main = MainWindowHandle()) ::PostMessage(main, UM_CONNECTION, 2, 0);
}

std::vector<std::uint32_t> CStockApp::AlarmSecurityIds() {
  CZXGAlarmSettingSet& set = m_alarms.Settings();
  set.Lock().LockShared();
  const std::vector<CZXGAlarmSetting> copy = set.Items();
  set.Lock().UnlockShared();
  std::vector<std::uint32_t> ids;
  for (const CZXGAlarmSetting& s : copy) ids.push_back(static_cast<std::uint32_t>(s.stockId));
  return ids;
}

void CStockApp::CreateTaskbarNotifier() {
  const CAppSettings& settings = GetAppSettings();
  m_pTaskbar = std::make_unique<CTaskbarNotifier>();
  if (!m_pTaskbar->Create(nullptr)) {
    m_pTaskbar.reset();
    return;
  }
  m_pTaskbar->SetTimes(static_cast<std::uint32_t>(settings.taskbarTimeToShow),
                       static_cast<std::uint32_t>(settings.taskbarTimeToLive),
                       static_cast<std::uint32_t>(settings.taskbarTimeToHide), settings.taskbarIncrement);
  const auto rect = [](const std::int32_t (&r)[4]) { return CRect(r[0], r[1], r[2], r[3]); };
  // A program folder that holds no notifier skin of its own takes the one the program carries.
  const std::string skin = ProgramFile(settings.taskbarSkin);
  m_pTaskbar->SetSkin(FileExists(skin) ? skin : ":/res/program/BengBeng.bmp", 1, 2, 3);
  m_pTaskbar->SetTextFont("宋体", 90, 0, CTaskbarNotifier::kBold | CTaskbarNotifier::kUnderline);
  m_pTaskbar->SetTextColors(RGB(0, 0, 0), RGB(192, 0, 0));
  m_pTaskbar->SetTextRect(rect(settings.taskbarText));
  m_pTaskbar->SetCloseRect(rect(settings.taskbarClose));
  m_pTaskbar->SetNotifyWindow(m_pMainWnd);
  m_pTaskbarOutlet = std::make_unique<CTaskbarMessageNotifier>(*m_pTaskbar);
  m_pNotifier = m_pTaskbarOutlet.get();
}

void CStockApp::ShowNewMessage(const CInfoItem& item) {
  m_lastMessage = item;
  if (m_pNotifier == nullptr) return;
  m_pNotifier->Show(item.title);
  if (GetAppSettings().bengBeng2 != 0) m_pNotifier->PlaySoundFile(ProgramFile("NewMsg.wav"));
}
