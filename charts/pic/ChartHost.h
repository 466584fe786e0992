#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/BarRecords.h"
#include "core/util/SmallRecords.h"
#include "platform/base/Geometry.h"
#include "platform/ui/Messages.h"

class CBlockPic;
class CChartPane;
class CIndSignalTest;
class CMatchPattern;
class IChartInfoStrip;
class CStockInd;

// What the chart needs of the main window and its page: the value bar, the drawing-tool bar,
// the page broadcasts and the dialogs its commands open. The shell installs it; every operation
// does nothing by default, so a command whose window is absent does nothing.
class IChartHost {
 public:
  virtual ~IChartHost() = default;
  virtual bool IsMainWindowMinimised() const { return false; }

  // The value bar: the floating window with the crosshair bar's values.
  virtual bool IsValueBarVisible() const { return false; }
  // Shows the bar (floated at the screen point when it was hidden) and makes chart its feeder.
  virtual void ShowValueBar(CBlockPic* /*chart*/, CPoint /*screen*/) {}
  virtual void HideValueBar() {}
  virtual void FeedValueBar(CBlockPic* /*chart*/) {}

  // The drawing-tool bar, owned by the chart last activated.
  virtual void ShowToolBar(CBlockPic* /*owner*/, bool /*show*/) {}

  // Sends the message to every panel of the chart's page; false without a page. By default
  // through the chart's owner view.
  virtual bool Broadcast(CBlockPic* chart, UINT message, WPARAM wParam, LPARAM lParam);
  // The data socket asks for the quote snapshots again (a new overlay's quotes).
  virtual void RequestSnapshots() {}
  // Toggles the page-layout flag and lays the page out again (the right-side view).
  virtual void ToggleRightView(CBlockPic* /*chart*/) {}
  virtual bool IsRightViewHidden() const { return false; }

  // Dialogs; each returns true on OK.
  virtual void RunRangeStat(CBlockPic* /*chart*/, int /*first*/, int /*last*/, int /*mode*/) {}
  // The price forecast over a copy of the chart's loaded day bars, whose first is bar offset of
  // the chart; start and end index the copy.
  virtual void RunPriceForecast(CBlockPic* /*chart*/, std::vector<CKLineBar> /*bars*/, int /*offset*/, int /*start*/,
                                int /*end*/) {}
  // The pattern design dialog on a pattern of the chart's bars; true on OK with the design in it.
  virtual bool DesignPattern(CBlockPic* /*chart*/, CMatchPattern& /*pattern*/) { return false; }
  virtual bool AskTemplateName(CBlockPic* /*chart*/, const std::vector<std::string>& /*names*/, std::string& /*name*/) {
    return false;
  }
  virtual bool PickStocks(CBlockPic* /*chart*/, std::vector<int>& /*ids*/) { return false; }
  // Asks the password of a formula whose digest is given; the typed text on OK.
  virtual bool AskFormulaPassword(const std::string& /*digest*/, std::string& /*typed*/) { return false; }
  // Edits a copy of the formula; on OK library is 1 (system) or 2 (user).
  virtual bool EditFormula(CStockInd& /*formula*/, const std::string& /*password*/, int& /*library*/) { return false; }
  // The text of a new text tool, asked in a floating edit box at the client point.
  virtual bool AskToolText(CBlockPic* /*chart*/, CPoint /*at*/, std::string& /*text*/) { return false; }
  // The board picker: one board chosen by its class and name.
  virtual bool PickBoard(std::string& /*className*/, std::string& /*boardName*/) { return false; }
  virtual bool PickIndicator(const std::string& /*current*/, std::string& /*chosen*/) { return false; }
  virtual void ShowText(const std::string& /*title*/, const std::string& /*text*/) {}

  // The chart's information strip; null: the chart marks nothing of its own.
  virtual std::unique_ptr<IChartInfoStrip> CreateInfoStrip(CBlockPic* /*chart*/);

  // The main window's information list: it holds items.
  virtual bool HasInfoItems() const { return false; }
  // The information text dialog shows the list's selected item, the chart its owner; false
  // without items or a selection.
  virtual bool ShowInfoText(CBlockPic* /*chart*/) { return false; }
  // While the list's window is shown with items: its selection moves by delta (not past the
  // ends) and the text dialog this chart owns follows; false otherwise.
  virtual bool MoveInfoSelection(CBlockPic* /*chart*/, int /*delta*/) { return false; }

  // The main window's id-value record: a time, or with its flag a range of two, to go to.
  virtual bool GetIdValue(CIdValueRecord& /*record*/) const { return false; }
  // The formula the formula editor changed last; null when none was.
  virtual const CStockInd* LastEditedFormula() const { return nullptr; }
  // The indicator's parameters (of a pane, or of a system with its pane); true on OK.
  virtual bool EditIndicatorParams(CBlockPic* /*chart*/, CStockInd& /*formula*/) { return false; }
  // The colours and widths of the indicator's lines; true when something changed.
  virtual bool EditLineStyles(CBlockPic* /*chart*/, CStockInd& /*formula*/) { return false; }
  // Whether the main window's window of a chart command is built (39844 the trading-system
  // ranking, 39845 the value stock-swap); the command is greyed while it is not.
  virtual bool HasWindowOf(UINT /*command*/) const { return false; }
  // The value stock-swap window shows the stock (made when it has no window yet).
  virtual void ShowValueSwap(CBlockPic* /*chart*/, int /*stockId*/) {}
  // The trading-system ranking window ranks on the stock from the date (yyyymmdd).
  virtual void ShowSystemRanking(CBlockPic* /*chart*/, int /*stockId*/, int /*kind*/, int /*sub*/,
                                 std::uint32_t /*date*/) {}

  // System indicators. The condition editor with the title; system holds the condition in and
  // out.
  virtual bool EditSystemCondition(CBlockPic* /*chart*/, const std::string& /*title*/, CIndSignalTest& /*system*/) {
    return false;
  }
  virtual bool EditSystemParams(CBlockPic* /*chart*/, CIndSignalTest& /*system*/, CChartPane* /*pane*/) {
    return false;
  }
  // The trade details of the trading systems under the caption.
  virtual void ShowSystemTrades(CBlockPic* /*chart*/, const std::string& /*caption*/,
                                const std::vector<CIndSignalTest*>& /*systems*/) {}
  // The success-rate standard: long (1) or short (0), target period in bars, target profit in %.
  virtual bool AskSignalStandard(CBlockPic* /*chart*/, int& /*longShort*/, int& /*period*/, int& /*profit*/) {
    return false;
  }

  // The board picker over the boards that hold the stock.
  virtual bool PickBoardOfStock(int /*stockId*/, std::string& /*className*/, std::string& /*boardName*/) {
    return false;
  }
  // Opens the page of the program's page folder and gives its stock view the board.
  virtual void ShowBoardPage(int /*page*/, const std::string& /*className*/, const std::string& /*boardName*/) {}
};

// Installed by the shell; null restores the do-nothing host.
void SetChartHost(IChartHost* host);
IChartHost& ChartHost();
