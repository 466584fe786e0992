#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Messages.h"

class CBoard;
class CDocTemplate;
class CDocument;
class CMDIFrameWnd;
class CStockBaseView;
class CView;
class IWatchListSync;

// Profile place of the partner's stock-wizard page (command 32949) and its built-in address.
inline constexpr char kPartnerSection[] = "Partner";
inline constexpr char kPartnerWizardKey[] = "StockWizardUrl";
inline constexpr char kPartnerWizardDefault[] = "https://www.orvane.com.cn/wizard/";

// Opens an http or https address with the desktop's URL opener; anything else (paths, file
// addresses, other schemes) is refused. True when the opener took it.
bool OpenWebAddress(const std::string& address);

// Page opening and the application's own commands: one page window per page family, the
// chart mode of the stock pages, the index pages, the partner page and the watch-list edits.
class CPageOpener {
 public:
  // pages: the page template; frame: the main window whose child frames show the pages.
  CPageOpener(CDocTemplate* pages, CMDIFrameWnd* frame, IWatchListSync* sync);

  // The page file with the stock (kind 1) or as the page follows (kind 3): 0 when an open page
  // took the stock, the page load's result when a window loaded it, -1 when no window was made.
  int OpenPage(const std::string& path, int kind, const std::int32_t* stockId, const CBoard* board, bool addHistory);
  // A new page document in its own frame with that page number, or null.
  CDocument* OpenDocument(CDocTemplate* docTemplate, const std::string& title, int page);
  // The view of the template's document, its frame brought to the front; without a document a
  // new one, and the active view then. Null when there is none.
  CView* OpenView(CDocTemplate* docTemplate, const std::string& title);
  // The application's template of that resource, or null when none is registered.
  static CDocTemplate* FindTemplate(UINT resourceId);
  // Posts the message to every view of the template's documents; without a template, of every
  // template of the application.
  void PostToAllViews(CDocTemplate* docTemplate, UINT message, WPARAM wParam, LPARAM lParam);

  // The main window's answer to UM_BOARDS_CHANGED: every page view is told, and tells its panels.
  void OnBoardsChanged();
  // The main window's answer to a panel's request for a page of a stock: the page with the stock
  // inside the system board it belongs to (boards, indices or all A shares).
  int OpenStockPage(int page, std::uint32_t stockId);
  // The board that goes with a stock's page, loaded.
  static CBoard StockPageBoard(int page, std::uint32_t stockId);

  static constexpr UINT kAboutCommand = 57664;
  static constexpr UINT kFileOpenCommand = 57601;
  static constexpr UINT kPartnerWizardCommand = 32949;
  // The ids of the application's commands.
  static std::vector<UINT> CommandIds();
  // An application command; false when the id is not one of them.
  bool OnCommand(UINT id);
  // Whether the command can do its work: a page command's page file is there, a holdings view's
  // template is registered. The others always can.
  bool CanRun(UINT id) const;
  // Page n of the program folder's L2Charts.
  static std::string PagePath(int page);

  // The user's watch list only (自定义板块 / 自选股): 1 when it changed.
  int WatchListAddRemove(CBoard* board, std::uint32_t id, bool remove);
  int WatchListAddMany(CBoard* board, const std::vector<std::uint32_t>& ids, bool remove);

  // The main window's shortcut handler, for the commands that run a code.
  void SetShortcutRunner(std::function<void(int kind, const std::string& text)> run) { m_runShortcut = std::move(run); }

 private:
  CStockBaseView* ActiveView() const;
  CView* ActiveAnyView() const;
  // The file-open command: a page file picked in the open dialog, in a window of its own.
  void OpenPageFile();
  // A holdings view: nothing when the active view already is one of its template.
  void OpenHoldingsView(UINT resourceId, const char* title);
  bool IsWatchList(const CBoard* board) const;
  int ChangeOne(CBoard* board, std::uint32_t id, bool remove);

  CDocTemplate* m_pPages;
  CMDIFrameWnd* m_pFrame;
  IWatchListSync* m_pSync;
  std::function<void(int, const std::string&)> m_runShortcut;
};
