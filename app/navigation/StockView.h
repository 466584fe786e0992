#pragma once

#include <cstdint>
#include <string>

#include "app/pages/view/StockBaseView.h"
#include "platform/ui/Document.h"

class CPageOpener;

inline constexpr UINT UM_CLOCK_TICK = 0x82C2;
inline constexpr UINT UM_PAGE_MESSAGE1 = 0x8385;
inline constexpr UINT UM_PAGE_MESSAGE2 = 0x8386;

// The program-wide chart period of the stock pages (2 intraday, 4 daily) and whether the K-line
// page is the stock's page.
struct CChartPeriodState {
  int period = 4;
  bool kLine = true;
};
CChartPeriodState& ProgramChartPeriod();
// Settles the program-wide period for opening a stock's chart page: intraday stays intraday, any
// other period becomes daily on the K-line page.
void SettleChartPeriod();

// The page file of that number under the stock's chart folder.
std::string StockPagePath(std::int32_t stockId, int page);
// A page's group: its number / 100 (4 the stock analysis pages).
int PageFamily(int page);
// The page file a window event or key binding opens: pages 400 to 499 under the stock's chart
// folder, every other page in L2Charts itself.
std::string PageTargetPath(std::int32_t stockId, int page);

// The application's page opener that the views use for the watch list; set by the application.
void SetAppPageOpener(CPageOpener* opener);
CPageOpener* AppPageOpener();

// The document of every page window; the page lives entirely in its view.
class CStockDoc : public CDocument {};

// The view of every page window: the keys of a page (panels in turn, stepping through the
// board, page keys, function keys as wizard codes, the watch list, automatic stepping), the
// stock or code typed into the keyboard wizard, the layout commands and the page-wide messages.
class CStockView : public CStockBaseView {
 public:
  CStockView();
  bool IsPageView() const override { return true; }

  // The layout command of that id; false when the id is not one.
  bool SetPanelType(UINT id);
  void OnWizardCommand(int kind, const std::string& text) override;
  void ActivatePage() override;
  void CollectStocks(std::vector<int>& ids) override;

  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags) override;

 private:
  void RegisterLayoutCommands();
  // New, open, save, save as, split, delete, the splitter lock and the follow flags.
  void RegisterPageCommands();
  void RelayoutPage();
  void OpenPageFile();
  void SavePageAs();
  // Every panel shows its window id while a page editor is open.
  void ShowPanelIds(bool on);
  void EditBackground();
  void EditWindowEvents();
  void EditKeyBindings();
  void SplitCurrent(bool sideBySide);
  void DeleteCurrent();
  // The key of a binding or page event: true when one matched and its page opened.
  bool RunKeyBinding(UINT vk, int modifiers);
  void OpenBoundPage(const CWndEvent& event, std::int32_t stockId, const std::string& boardClass,
                     const std::string& boardName, bool fromBindings);
  void AddToWatchList();
  void StepStock(bool next);
  LRESULT OnClockTick(WPARAM wParam);
  // Runs the queued window events in order and empties the queue.
  LRESULT OnWndEvent();
  void ShowStock(std::int32_t stockId, const CBoard* board);
};
