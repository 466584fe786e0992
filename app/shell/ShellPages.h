#pragma once

#include <memory>
#include <string>

#include "app/frame/FrameServices.h"
#include "app/pages/tree/PageServices.h"
#include "panels/frame/StockPanelShell.h"

class CDocTemplate;
class CMainFrame;
class CPageOpener;
class CWinApp;
class CWatchNotes;
class CZXGAlarms;

// The shell's pages: the page template, page opening, and what the pages ask of the main window
// (the pop-ups a page switch hides, the price query bar, the page tab); for the stock panels the
// watch list, their pages and messages to the main window.
class CShellPages : public IPageServices, public IStockPanelShell {
 public:
  CShellPages();
  ~CShellPages() override;

  // Installs the shipped pages, the page template (the application owns it) and the page opener
  // for the main window.
  void Install(CWinApp& app, CMainFrame* frame);
  void Uninstall();
  // Runs the new-file command: the start page opens.
  void OpenStartPage();
  CPageOpener* Opener() { return m_pOpener.get(); }

  int OpenPage(const std::string& path, int kind, const std::int32_t* stockId, const CBoard* board,
               bool addHistory) override;
  void HidePagePopups() override;
  void HidePriceQueryBar() override;
  void SetActiveBarItem(int page) override;
  // Asks with the close question.
  bool ConfirmClose(CWnd* parent) override;

  int WatchListAddRemove(std::uint32_t id, bool remove) override;
  // The alarm settings and notes the stock panels mark stocks by.
  void SetStockMarks(CZXGAlarms* alarms, CWatchNotes* notes);
  bool HasAlarmSetting(std::uint32_t id) override;
  bool HasNote(std::uint32_t id) override;
  int OpenPage(const std::string& path, std::int32_t stockId, const CBoard* board, bool addHistory) override;
  int OpenBoardPage(const std::string& path, std::int32_t stockId, const CBoard* board, bool addHistory) override;
  void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) override;
  void LocateChart(const CIdValueRecord& record) override;
  bool ChooseIndicatorLine(CWnd* parent, CIndLineDesc& line) override;

 private:
  CMainFrame* m_pFrame = nullptr;
  CDocTemplate* m_pPages = nullptr;
  std::unique_ptr<CPageOpener> m_pOpener;
  CZXGAlarms* m_pAlarms = nullptr;
  CWatchNotes* m_pNotes = nullptr;
};

// What the main window asks of the shell: typed text goes to its keyboard box, codes run as
// shortcuts.
class CShellFrameServices : public IFrameServices {
 public:
  explicit CShellFrameServices(CMainFrame& frame) : m_frame(frame) {}
  void KeyboardWizardChar(UINT ch) override;
  void RunShortcut(int kind, const std::string& text) override;
  // The partner account's user name once the web login read it.
  std::string UserName() override;
  // The information pop-up docked at the main window's lower right corner.
  void InitPopups() override;
  void FlushAnalysisCache() override;
  void RestartStockScores() override;
  void StartStockScores() override;

 private:
  CMainFrame& m_frame;
};
