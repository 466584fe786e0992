#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Types.h"

class CBlockWnd;
class CBoard;
class CGoods;
class CDlgPopFrame;
class CMenu;
class CTipPopup;
class CTipSmall;
class CWnd;
struct CWndEvent;

// Where a panel's page cell lies in its split, for the fix-window item of the layout menu.
struct CSplitPlacement {
  bool inSplit = false;   // the node is the first or second child cell of a split
  bool firstCell = true;  // this panel is in the first cell
  int splitKind = 0;      // 0 top/bottom, 1 left/right
  int otherFixed = 0;     // fixed extent of the other cell (> 0: fixed)
  int selfFixed = 0;      // fixed extent of this cell
};

// The trade highlight range of a stock view: the trades numbered low < n <= high are shaded.
struct CTradeHighlight {
  std::int32_t enabled = 1;
  std::int32_t followLatest = 1;
  std::int32_t low = 1;
  std::int32_t high = 0;
};

// Page notification: the trade highlight range changed (wParam 2 after a click, 1 when following
// the newest snapshot).
inline constexpr UINT UM_TRADE_HIGHLIGHT = 33969;

// The bars of a page's chart panel as panels that compute over them read them.
struct CChartBarsView {
  std::int32_t stockId = 0;
  std::int16_t dataKind = 0;   // 4 day bars (with sub-period 1), 3 minute bars, 2 intraday, ...
  std::int16_t subPeriod = 0;
  const void* bars = nullptr;  // 180-byte K-line bars for kinds 3 and 4
  std::int32_t barCount = 0;
  std::int32_t allocated = 0;
  std::int32_t firstBar = 0;
  std::int32_t length = 0;
  std::int32_t cursorBar = -1;  // -1: no cursor
};

// What a chart panel tells of its bars; the page view asks its chart panel through it.
class IChartBarsSource {
 public:
  virtual ~IChartBarsSource() = default;
  virtual bool GetChartBars(CChartBarsView& out) const = 0;
  // The y of a price on the main pane's axis and the price at a y, in the chart window's client
  // coordinates; the chart's window.
  virtual int PriceToY(double /*price*/) const { return 0; }
  virtual double YToPrice(int /*y*/) const { return 0; }
  virtual const CWnd* ChartWindow() const { return nullptr; }
};

// Page notification of the chart panel: wParam 0 new data, 1 up or down key, 2 cursor moved, 3 the
// mouse y in lParam.
inline constexpr UINT UM_CHART_CHANGED = 33970;

// WM_COMMAND to the main window: the chart of the active page goes to the main window's locate
// record (a stock and a date, or a range of two).
inline constexpr UINT kCmdLocateChart = 37817;

// Posted to the main window: open page wParam for the security lParam.
inline constexpr UINT UM_OPEN_STOCK_PAGE = 0x8642;

// What a panel needs of the view whose page shows it. The page view implements it; every
// operation does nothing by default.
class IPanelOwnerView {
 public:
  virtual ~IPanelOwnerView() = default;
  // The view's window: background requests, focus and coordinate mapping go to it.
  virtual CWnd* GetViewWnd() { return nullptr; }
  virtual bool IsPageActive() const { return true; }
  // The number of the page the view shows (it names the files panels keep beside the page file).
  virtual int GetPageNumber() const { return 0; }
  virtual bool ShowsWindowIds() const { return false; }
  virtual void SetActivePanel(CBlockWnd*) {}
  // Clears the view's current-panel pointer when it names the panel.
  virtual void ForgetPanel(CBlockWnd*) {}
  virtual void QueueWndEvent(const CWndEvent&, int /*stockId*/, const CBoard&) {}
  // One item per page of the view's page tree, commands 44500 and up; loads one of them.
  virtual void BuildPageMenu(CMenu*) {}
  virtual void LoadPageFile(int /*index*/) {}
  // Whether a panel of the page shows a Level-2 ladder; telling every panel of the page so.
  virtual bool PageHasLevel2Strip() const { return false; }
  virtual void BroadcastLevel2Strip(bool /*present*/, int /*value*/) {}
  // The view's trade highlight range; null when it keeps none.
  virtual CTradeHighlight* GetTradeHighlight() { return nullptr; }
  // The bars of the page's chart panel; false when the page has none.
  virtual bool GetChartBars(CChartBarsView& /*out*/) { return false; }
  // The page's main chart, or null.
  virtual IChartBarsSource* GetMainChart() { return nullptr; }
  // Hands a notification to OnNotify of every panel of the page.
  virtual void BroadcastToPage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}
  // The panel of the page with the window id, or null; the stock the page shows.
  virtual CBlockWnd* FindPagePanel(int /*wndId*/) { return nullptr; }
  virtual int GetPageStockId() const { return 0; }
  // When the page follows stocks, shows the stock and board on every panel of the page that
  // follows them and answers true; false otherwise.
  virtual bool ShowGoodsOnPage(int /*stockId*/, const CBoard& /*board*/) { return false; }
  // When the page follows boards, shows the board on every panel of the page that follows boards
  // and answers true; false otherwise.
  virtual bool ShowBoardOnPage(const CBoard& /*board*/) { return false; }
  // A panel's settings changed: the page is saved when it is closed.
  virtual void SetModified() {}
};

// What a panel needs of its page-tree cell.
class IPanelPageNode {
 public:
  virtual ~IPanelPageNode() = default;
  virtual CSplitPlacement GetSplitPlacement() const { return {}; }
  // Fixes this cell at its current extent, or frees it when it is fixed.
  virtual void ToggleFixed() {}
};

// What the quote-window settings dialog edits of a quote grid.
struct CQuoteWindowSettings {
  int twoHalves = 0;
  int fontSize = 0;
  int paging = 0;
  int header = 0;
  int pageRoll = 0;
  int fixedColumns = 1;
  int title = 0;
  int rowNumbers = 0;
  std::string titleText;
};

// The panels' layout dialogs. Window spacing edits the four margins (left, right, top, bottom);
// the quote-window settings edit a grid's nine values. True on OK.
class IPanelLayoutDialog {
 public:
  virtual ~IPanelLayoutDialog() = default;
  virtual bool EditMargins(CWnd* /*parent*/, int* /*margins*/) { return false; }
  virtual bool EditQuoteSettings(CWnd* /*parent*/, CQuoteWindowSettings& /*values*/) { return false; }
};

// The history export of a quote list: its stocks in display order and its comma-terminated column
// titles and names.
class IPanelHistoryExport {
 public:
  virtual ~IPanelHistoryExport() = default;
  virtual void Run(CWnd* /*parent*/, const std::vector<CGoods*>& /*stocks*/, const std::string& /*titles*/,
                   const std::string& /*names*/) {}
};

// The main frame's multi-line tip.
class IPanelTip {
 public:
  virtual ~IPanelTip() = default;
  // A count of 0 hides the tip.
  virtual void Show(const std::vector<std::string>& /*lines*/, int /*count*/, CBlockWnd* /*owner*/) {}
  virtual void Hide() {}
  virtual CBlockWnd* GetOwner() const { return nullptr; }
};

// The main window's shared pop-ups: the information pop-up, the value tips and the title list.
class IPanelPopups {
 public:
  virtual ~IPanelPopups() = default;
  // Docks the information pop-up at the main window's lower right corner (after a toggle).
  virtual void PlacePopup() {}
  // Hides every shared pop-up last shown for owner and forgets the owner; panels call it when
  // they are destroyed or lose their stock.
  virtual void HidePopupsOf(const void* /*owner*/) {}
  virtual CDlgPopFrame* GetPopFrame() { return nullptr; }
  // The two value tips, index 0 and 1.
  virtual CTipSmall* GetTipSmall(int /*index*/) { return nullptr; }
  virtual CTipPopup* GetTipPopup() { return nullptr; }
};

// Installed by the shell; null restores the do-nothing defaults.
void SetPanelLayoutDialog(IPanelLayoutDialog* dialog);
IPanelLayoutDialog& PanelLayoutDialog();
void SetPanelHistoryExport(IPanelHistoryExport* exporter);
IPanelHistoryExport& PanelHistoryExport();
void SetPanelTip(IPanelTip* tip);
IPanelTip& PanelTip();
void SetPanelPopups(IPanelPopups* popups);
IPanelPopups& PanelPopups();
