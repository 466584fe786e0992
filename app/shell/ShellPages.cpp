/*
 * Ties page opening to the application: Install builds the page template and the opener, then
 * registers this object and the opener where pages, panels and commands look for them, and
 * Uninstall takes those registrations back. Between the two, each way of opening a page ends in
 * the opener; outside them the calls return a neutral value or do nothing. Stock marks are
 * answered from stores that are lent by pointer. A second, smaller class serves the main window's
 * own requests and keeps only a reference to the frame.
 */
#include "app/shell/ShellPages.h"

#include <algorithm>

#include "app/frame/MainFrame.h"
#include "app/frame/MainMenu.h"
#include "app/navigation/KeyboardBox.h"
#include "app/navigation/PageOpener.h"
#include "app/navigation/Shortcuts.h"
#include "app/navigation/StockView.h"
#include "app/pages/frame/ChildFrame.h"
#include "app/pages/frame/PageHistory.h"
#include "app/pages/install/ShippedPages.h"
#include "app/settings/dialogs/DlgOptClose.h"
#include "app/shell/StockApp.h"
#include "app/stores/WatchNotes.h"
#include "app/stores/ZXGAlarmSettings.h"
#include "core/boards/Board.h"
#include "formula/dialogs/small/DlgIndSelect.h"
#include "net/login/WebLogin.h"
#include "platform/ui/WinApp.h"

namespace {

// 57600 is 0xE100, the value MFC gives this command.
constexpr UINT ID_FILE_NEW = 57600;

}  // namespace

CShellPages::CShellPages() = default;

CShellPages::~CShellPages() { Uninstall(); }

// The frame must not be null, since its menu bar is taken at the end, and it must outlive the
// opener, whose shortcut runner keeps the pointer.
void CShellPages::Install(CWinApp& app, CMainFrame* frame) {
  m_pFrame = frame;
  InstallShippedPages();
  m_pPages = MakeDocTemplate<CStockDoc, CChildFrame, CStockView>(PageTemplateResource());
  app.AddDocTemplate(m_pPages);
  m_pOpener = std::make_unique<CPageOpener>(m_pPages, frame, nullptr);
  m_pOpener->SetShortcutRunner([frame](int kind, const std::string& text) { ::RunShortcut(kind, text, *frame); });
  // Registers a plain pointer while m_pOpener keeps the ownership, which is why Uninstall clears
  // it before the opener goes.
  SetAppPageOpener(m_pOpener.get());
  // The application's own commands, reached when no window on the way took them.
  for (UINT id : CPageOpener::CommandIds()) {
    // The handlers look at m_pOpener on each call, so after Uninstall the commands do nothing and
    // their menu items are disabled.
    app.OnCommandId(id, [this, id] {
      if (m_pOpener != nullptr) m_pOpener->OnCommand(id);
    });
    app.OnUpdateCommandUI(id, [this, id](CCmdUI* ui) { ui->Enable(m_pOpener != nullptr && m_pOpener->CanRun(id)); });
  }
  SetPageServices(this);
  SetStockPanelShell(this);
  PageHistory().SetMenuBar(&frame->MenuBar());
}

// m_pPages doubles as the mark of being installed: a second call, such as the destructor's after
// an explicit one, returns at once. The global registrations are cleared first, so nobody can
// reach the opener through them while it is destroyed.
void CShellPages::Uninstall() {
  if (m_pPages == nullptr) return;
  SetStockPanelShell(nullptr);
  SetPageServices(nullptr);
  SetAppPageOpener(nullptr);
  m_pOpener.reset();
  m_pPages = nullptr;
  m_pFrame = nullptr;
}

void CShellPages::OpenStartPage() {
  if (m_pOpener != nullptr) m_pOpener->OnCommand(ID_FILE_NEW);
}

int CShellPages::OpenPage(const std::string& path, int kind, const std::int32_t* stockId, const CBoard* board,
                          bool addHistory) {
  // -1 stands for no opener, before Install or after Uninstall.
  return m_pOpener != nullptr ? m_pOpener->OpenPage(path, kind, stockId, board, addHistory) : -1;
}

int CShellPages::WatchListAddRemove(std::uint32_t id, bool remove) {
  if (m_pOpener == nullptr) return 0;
  CBoard watchList;
  watchList.className = "自定义板块";
  watchList.boardName = "自选股";
  return m_pOpener->WatchListAddRemove(&watchList, id, remove);
}

// Both stores stay the caller's and must live as long as they are set here. Either may be null;
// the matching question is then answered with false.
void CShellPages::SetStockMarks(CZXGAlarms* alarms, CWatchNotes* notes) {
  m_pAlarms = alarms;
  m_pNotes = notes;
}

// A binary search, which relies on the settings being sorted by ascending stockId. With ids 1, 300
// and 1399001, a search for 16 stops at 300, which is not equal, so the answer is false.
bool CShellPages::HasAlarmSetting(std::uint32_t id) {
  if (m_pAlarms == nullptr) return false;
  CZXGAlarmSettingSet& set = m_pAlarms->Settings();
  set.Lock().LockShared();
  const auto& items = set.Items();
  const auto it = std::lower_bound(items.begin(), items.end(), static_cast<std::int32_t>(id),
                                   [](const CZXGAlarmSetting& s, std::int32_t v) { return s.stockId < v; });
  // Evaluated before the unlock, because the iterator points into the items the lock guards.
  const bool found = it != items.end() && it->stockId == static_cast<std::int32_t>(id);
  set.Lock().UnlockShared();
  return found;
}

// The same search as in HasAlarmSetting, so the notes too must be sorted by stockId, compared as
// signed numbers.
bool CShellPages::HasNote(std::uint32_t id) {
  if (m_pNotes == nullptr) return false;
  const auto& notes = m_pNotes->Notes().Items();
  const auto it = std::lower_bound(notes.begin(), notes.end(), static_cast<std::int32_t>(id),
                                   [](const CStockNote& n, std::int32_t v) { return n.stockId < v; });
  return it != notes.end() && it->stockId == static_cast<std::int32_t>(id);
}

int CShellPages::OpenPage(const std::string& path, std::int32_t stockId, const CBoard* board, bool addHistory) {
  // Kind 1 here and kind 2 in OpenBoardPage are all that sets the two apart. The address is that
  // of the parameter and ends with this call.
  return OpenPage(path, 1, &stockId, board, addHistory);
}

int CShellPages::OpenBoardPage(const std::string& path, std::int32_t stockId, const CBoard* board, bool addHistory) {
  return OpenPage(path, 2, &stockId, board, addHistory);
}

void CShellPages::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr) m_pFrame->PostMessage(message, wParam, lParam);
}

void CShellPages::LocateChart(const CIdValueRecord& record) {
  if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr) return;
  // The record is stored before the command is posted, so the handler finds the new one.
  // CShellChartHost::GetIdValue reads this same record.
  m_pFrame->IdValue() = record;
  m_pFrame->PostMessage(WM_COMMAND, kCmdLocateChart, 0);
}

void CShellPages::HidePagePopups() {
  if (m_pFrame == nullptr) return;
  // The pop-ups may not exist yet; the price query bar is hidden either way.
  if (CMainPopups* popups = m_pFrame->Popups()) popups->HideTips();
  HidePriceQueryBar();
}

void CShellPages::HidePriceQueryBar() {
  if (m_pFrame != nullptr) m_pFrame->ValueBar().HideBar();
}

bool CShellPages::ConfirmClose(CWnd* parent) {
  CDlgOptClose question(parent);
  return question.DoModal() == IDOK;
}

void CShellPages::SetActiveBarItem(int page) {
  if (m_pFrame != nullptr) m_pFrame->MenuBar().SetActiveBarItem(page);
}

void CShellFrameServices::KeyboardWizardChar(UINT ch) { m_frame.KeyboardBox().HandleChar(ch); }

// The leading :: is needed, since the plain name would find this member, which takes no frame.
void CShellFrameServices::RunShortcut(int kind, const std::string& text) { ::RunShortcut(kind, text, m_frame); }

std::string CShellFrameServices::UserName() { return CurrentWebAccount().user; }

void CShellFrameServices::InitPopups() { m_frame.AlarmInfo().DockToParentCorner(); }

void CShellFrameServices::FlushAnalysisCache() { AppStockApp().AnalysisRequests().OnAnalysisCacheTimer(); }

void CShellFrameServices::RestartStockScores() {
  CMyThreadGetStockDotScores& scores = AppStockApp().DotScores();
  // The running worker is stopped before the new start, which uses the same below-normal priority
  // as StartStockScores.
  scores.Stop();
  scores.Start(THREAD_PRIORITY_BELOW_NORMAL);
}

void CShellFrameServices::StartStockScores() { AppStockApp().DotScores().Start(THREAD_PRIORITY_BELOW_NORMAL); }

bool CShellPages::ChooseIndicatorLine(CWnd* parent, CIndLineDesc& line) {
  CDlgIndSelect dialog(parent);
  // The dialog works on a copy, so a cancel leaves the caller's line unchanged.
  dialog.m_desc = line;
  if (dialog.DoModal() != IDOK) return false;
  line = dialog.m_desc;
  return true;
}
