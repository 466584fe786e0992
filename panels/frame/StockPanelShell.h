#pragma once

#include <cstdint>
#include <string>

#include "panels/base/PanelHost.h"
#include "platform/base/Geometry.h"
#include "platform/ui/Wnd.h"

class CBoard;
class CHoverButton;
class CIndLineDesc;
struct CIdValueRecord;

// Posted by the watch-list tip to the panel that opened it when the user takes its removal offer.
inline constexpr UINT UM_WATCHLIST_REMOVE = 0x876D;

// What the panel frame and the stock title bar need of the shell above them: the watch list,
// opening pages, the main window's watch-list tip and the one-line edit dialog. The application
// installs its implementation; without one the watch list and the pages do nothing and the edit
// dialog is the skin's own.
class IStockPanelShell {
 public:
  virtual ~IStockPanelShell() = default;
  // Adds the stock to or removes it from the user's watch list (自定义板块 / 自选股): 1 when it
  // changed.
  virtual int WatchListAddRemove(std::uint32_t /*id*/, bool /*remove*/) { return 0; }
  // The stock has a watch-list alarm setting; a note.
  virtual bool HasAlarmSetting(std::uint32_t /*id*/) { return false; }
  virtual bool HasNote(std::uint32_t /*id*/) { return false; }
  // The modal alarm-setting and note dialogs of the watch list for the stock.
  virtual void ShowAlarmSetting(CWnd* /*parent*/, std::uint32_t /*id*/) {}
  virtual void ShowNoteSetting(CWnd* /*parent*/, std::uint32_t /*id*/) {}
  // Opens a page file of the program folder for the stock and board; 0 when the page opened.
  virtual int OpenPage(const std::string& /*path*/, std::int32_t /*stockId*/, const CBoard* /*board*/,
                       bool /*addHistory*/) {
    return -1;
  }
  // The same for a page whose panels take the board (kind 2): the stock goes along unused.
  virtual int OpenBoardPage(const std::string& path, std::int32_t stockId, const CBoard* board, bool addHistory) {
    return OpenPage(path, stockId, board, addHistory);
  }
  virtual void PostToMainWindow(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}
  // Fills the main window's locate record (a stock and a date, or a range of two, to go to) and
  // posts command 37817 to the main window, which hands it to the chart of the active page.
  virtual void LocateChart(const CIdValueRecord& /*record*/) {}
  // The watch-list tip at topLeft (screen coordinates) with the stock's name: closing by itself,
  // or staying and offering removal to owner, which then gets UM_WATCHLIST_REMOVE.
  virtual void ShowWatchListTip(const CPoint& /*topLeft*/, const std::string& /*name*/, bool /*autoClose*/,
                                CWnd* /*owner*/) {}
  // The modal one-line edit dialog; true on OK, with text then holding the entry.
  virtual bool EditLine(CWnd* parent, const std::string& caption, const std::string& prompt, std::string& text);
  // The indicator dialog on one line of an indicator in a period (a quote list's indicator
  // column); true on OK with the choice in line.
  virtual bool ChooseIndicatorLine(CWnd* /*parent*/, CIndLineDesc& /*line*/) { return false; }
};

// Installed by the shell; null restores the defaults.
void SetStockPanelShell(IStockPanelShell* shell);
IStockPanelShell& StockPanelShell();

// The user's watch list holds the stock.
bool InWatchList(std::uint32_t id);
// The "+自选" button of a stock panel pressed: the watch-list tip under the button; a stock in the
// list gets the tip that offers its removal to owner, another is added. True when it was added.
bool OfferWatchList(std::uint32_t id, CWnd& button, CWnd* owner);
// The watch-list button of a stock panel reads "-自选" for a stock in the list, "+自选" otherwise,
// in the panel's text and hover colours; repainted.
void SetWatchButtonText(CHoverButton& button, bool inList, COLORREF text, COLORREF hover);
// A page notice after which a watch-list button reads the list again: a board file was saved
// (UM_BOARDS_CHANGED), maybe the watch list by another panel.
bool BoardsChangedNotice(UINT message, WPARAM wParam);
