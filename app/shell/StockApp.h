#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/export/HistoryExportHost.h"
#include "app/folders/ProgramFolders.h"
#include "app/pickers/BoardPickerDialogs.h"
#include "app/settings/dialogs/ShellPanelDialogs.h"
#include "app/shell/ShellChartHost.h"
#include "app/shell/ShellHosts.h"
#include "app/shell/ShellInfoList.h"
#include "app/shell/ShellNewsSource.h"
#include "app/shell/NewMessageNotifier.h"
#include "app/shell/ShellAnalysis.h"
#include "app/shell/ShellPages.h"
#include "app/shell/SingleInstance.h"
#include "app/stores/BulletinStore.h"
#include "app/stores/CustomIndexList.h"
#include "app/stores/SmallStores.h"
#include "app/stores/WatchNotes.h"
#include "app/stores/ZXGAlarmSettings.h"
#include "charts/dialogs/DlgStarMapSet.h"
#include "formula/dialogs/editor/FormulaEditorWindows.h"
#include "info/news/NewsApiThread.h"
#include "net/analysis/DataRequestThread.h"
#include "net/analysis/SddCache.h"
#include "net/analysis/StockDotScores.h"
#include "net/cache/QuoteCaches.h"
#include "core/info/InfoItem.h"
#include "platform/ui/WinApp.h"

class CBlockInfoBase;
class CMainFrame;
class CTaskbarNotifier;
class CWorkerThread;

// The application object: brings the program up in its fixed order, owns the program-wide
// stores, and takes everything down again in order.
class CStockApp : public CWinApp {
 public:
  CStockApp();
  ~CStockApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // The start of a new trading day: yesterday's intraday data goes, the dates move on, and the
  // data server is connected again.
  void ClearPreviousDay(std::int32_t date);
  void SaveOnExit();
  // The rating grades by text, which the screening page and the diagnosis pages read.
  static void BuildGradeTable();

  CMainFrame* MainFrame() const;
  HWND MainWindowHandle() const;
  bool IsClosing() const { return m_closing; }
  // Set once by the main window's shut-down, before the window goes: the sockets stop reporting
  // to it and the partner news client stops.
  void SetClosing();
  // A worker the exit stops (in the order added, each waited for) before anything is saved.
  void AddWorker(CWorkerThread* worker) { m_workers.push_back(worker); }
  std::vector<std::uint32_t> AlarmSecurityIds();

  // A new information message: kept as the last one, its title shown in the notifier, and the
  // message sound played when sounds are on.
  void ShowNewMessage(const CInfoItem& item);
  const CInfoItem& LastMessage() const { return m_lastMessage; }
  // The hidden list of the maker's first column that announces its new items, asked at each
  // connection to the data server (null before start-up and after exit).
  CBlockInfoBase* AnnounceList() const { return m_pAnnounceList.get(); }
  // The notifier was clicked: the information text dialog shows that list with the last message.
  void ShowLastMessageText();
  // The notifier the messages go to (not owned; null: none).
  void SetNewMessageNotifier(INewMessageNotifier* notifier) { m_pNotifier = notifier; }
  CTaskbarNotifier* TaskbarNotifier() const { return m_pTaskbar.get(); }

  // The panels' analysis-data requests with their worker, and the dot-score job; both read the
  // analysis cache made at start-up.
  CDataRequestThread& AnalysisRequests() { return m_analysisRequests; }
  CMyThreadGetStockDotScores& DotScores() { return m_dotScores; }
  CStatusTextQueue& StatusTexts() { return m_statusTexts; }
  CWatchNotes& WatchNotes() { return m_notes; }
  CNewsApiThread& NewsApi() { return m_news; }
  CBulletins& Bulletins() { return m_bulletins; }
  CQuoteCaches& QuoteCaches() { return m_caches; }
  CCustomIndexList& CustomIndices() { return m_customIndices; }
  CCharacterLists& CharacterLists() { return m_characterLists; }
  CShellStatusList& StatusList() { return m_statusList; }
  // The start-up steps as they ran, by name.
  const std::vector<std::string>& StartupSteps() const { return m_steps; }

 private:
  void Step(const char* name) { m_steps.emplace_back(name); }
  void InstallHosts();
  // The notifier window, configured from the profile; the main window hears of its clicks.
  void CreateTaskbarNotifier();
  void RemoveHosts();

  CSingleInstance m_instance;
  CBulletins m_bulletins;
  CCustomIndexList m_customIndices;
  CCharacterLists m_characterLists;
  CZXGAlarms m_alarms;
  CWatchNotes m_notes;
  CStockExperts m_experts;
  CStatusTextQueue m_statusTexts;
  CQuoteCaches m_caches;
  CShellConnectionHost m_connectionHost{*this};
  CShellDataSocketHost m_dataSocketHost{*this};
  CShellStatusList m_statusList;
  CShellStocksPoster m_poster{*this};
  CShellChartHost m_chartHost{*this};
  CBoardPickerDialogs m_boardPickers;
  CFormulaEditorWindows m_formulaWindows;
  CStarMapSettingsEditor m_starMapEditor;
  CShellPanelDialogs m_panelDialogs;
  CShellHistoryExport m_historyExport;
  CShellPages m_pages;
  CNewsApiThread m_news;
  CShellNewsSource m_newsSource{m_news};
  CShellInfoListHost m_infoListHost{*this};
  std::unique_ptr<CBlockInfoBase> m_pAnnounceList;
  // The workers go before the cache they read.
  CShellAnalysisReplies m_analysisReplies;
  std::unique_ptr<SddCache> m_pAnalysisCache;
  CDataRequestThread m_analysisRequests{m_analysisReplies};
  CMyThreadGetStockDotScores m_dotScores;
  std::vector<CWorkerThread*> m_workers;
  CInfoItem m_lastMessage;
  INewMessageNotifier* m_pNotifier = nullptr;
  std::unique_ptr<CTaskbarNotifier> m_pTaskbar;
  std::unique_ptr<CTaskbarMessageNotifier> m_pTaskbarOutlet;
  std::vector<std::string> m_steps;
  bool m_closing = false;
  bool m_hostsInstalled = false;
};

// The running application object.
CStockApp& AppStockApp();
// Its status-text queue.
CStatusTextQueue& AppStatusTexts();
