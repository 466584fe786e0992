#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/boards/Board.h"
#include "net/protocol/GridQuoteRecord.h"
#include "panels/base/BlockWnd.h"
#include "panels/base/DrawItem.h"
#include "panels/grid/GridEntry.h"
#include "panels/grid/IndicatorWorker.h"
#include "platform/ui/HoverButton.h"
#include "skin/scrollbar/ScrollBarWnd.h"

class CFont;

// Commands of the quote grid.
inline constexpr UINT ID_GRID_CREATE_WATCHLIST = 58011;
inline constexpr UINT ID_GRID_OPEN = 43000;
inline constexpr UINT ID_GRID_DELETE_STOCKS = 43001;
inline constexpr UINT ID_GRID_ADD_TO_WATCHLIST = 43002;
inline constexpr UINT ID_GRID_ADD_TO_BOARD = 43003;
inline constexpr UINT ID_GRID_PAGE_UP = 43004;
inline constexpr UINT ID_GRID_PAGE_DOWN = 43005;
inline constexpr UINT ID_GRID_MULTI_STOCK = 33019;
inline constexpr UINT ID_GRID_SELECT_BOARD = 42004;
// Posted by a key page to itself: its rows are drawn unless the quote records that follow drew them.
inline constexpr UINT kMsgRepaintCells = 0x80C9;
// The page roll of the quote grids, broadcast to a page's panels.
inline constexpr UINT kMsgPageRoll = 33476;
inline constexpr UINT ID_GRID_LINES = 42003;
inline constexpr UINT ID_GRID_SETTINGS = 42005;
inline constexpr UINT ID_GRID_EXPORT_TEXT = 44055;
inline constexpr UINT ID_GRID_EXPORT_HISTORY = 44056;
inline constexpr UINT ID_GRID_SET_STOCK_AT_START = 44057;
// Column commands beside the field groups' 45000-45608.
inline constexpr UINT ID_GRID_GROUP_TITLE = 45989;
inline constexpr UINT ID_GRID_PREFIX_COLUMN = 45990;
inline constexpr UINT ID_GRID_CODE_COLUMN = 45991;
inline constexpr UINT ID_GRID_NAME_COLUMN = 45992;
inline constexpr UINT ID_GRID_INDICATOR_COLUMN = 45993;
inline constexpr UINT ID_GRID_INTERVAL_COLUMN = 45994;
inline constexpr UINT ID_GRID_DISPLAY_NAME = 45995;
inline constexpr UINT ID_GRID_REFRESH_INDICATORS = 45996;
inline constexpr UINT ID_GRID_INSERT_COLUMN = 45997;
inline constexpr UINT ID_GRID_DELETE_COLUMN_CMD = 45998;
inline constexpr UINT ID_GRID_CLEAR_COLUMNS = 45999;
inline constexpr UINT ID_GRID_ALARM_COLUMN = 47004;
inline constexpr UINT ID_GRID_NOTE_COLUMN = 47005;
inline constexpr UINT ID_GRID_DELETE_COLUMN = 47006;
inline constexpr UINT ID_GRID_ADD_COLUMN = 47007;

// The field a column command places; false for the other commands.
bool GridCommandField(UINT id, std::int16_t& field);

// The largest page: rows per half (at most 100) doubled in the two-half layout.
inline constexpr int kGridMaxPageRows = 200;

// The stock quote grid: one page of live rows of a board, sorted and paged by the server, with
// its columns, scroll bar and settings record.
class CBlockStockList : public CBlockWnd {
 public:
  explicit CBlockStockList(IPanelPageNode* node);
  ~CBlockStockList() override;

  // Panel operations.
  void OnDraw(CDC* dc) override;
  void RecalcLayout() override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
  void ResetContent() override;
  BOOL OnKeyDown(UINT vk) override;
  BOOL OnWizardCommand(int kind, const std::string& text) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  int GetTipText(int x, int y, std::vector<std::string>& lines) override;
  BOOL OnMenuCommand(UINT id, int arg) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  BOOL SetBoard(const CBoard* board) override;
  void SelectBoardGroup(const std::string& className, const std::string& boardName) override;
  void Refresh() override;
  void RequestData() override;
  BOOL WriteRequest(CBuffer& body) override;
  BOOL OnReply(CBuffer& body) override;
  void CollectStocks(std::vector<int>&) override {}
  // New data in the stocks: computed columns start again when bars fetched for a stock of the
  // list reached the cache since their run began.
  void OnQuotesChanged() override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;
  void OnPageActivate() override;
  void OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL LoadSkin(BOOL reload) override;

  // Own operations.
  virtual void FillRows();
  void FillServerRows();
  virtual void LoadListBoard();
  virtual std::int16_t CalcPageRows(const CRect& listArea);

  // Window messages.
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;
  void OnHScroll(UINT code, UINT pos, CWnd* bar) override;

  void UpdateScrollBar();
  void SetTotalRows(int n);
  void LayoutRows();
  void LayoutColumns();
  void PaintRow(CDC* dc, const CGridRow& row, BOOL selected);
  // What lies under the rows: the list's colour with the skin's background image over it, as a
  // whole paint lays it; in area only, where a repaint of changed cells clears it, or the
  // highlight's colour on the selected row.
  void PaintListBackground(CDC* dc);
  void PaintRowBackground(CDC* dc, const CRect& area, bool highlighted);
  // The list's background over area, as a whole paint paints it there.
  void PaintBackgroundPart(CDC* dc, const CRect& area);
  void PaintCell(CDC* dc, const CGridRow& row, int column, const CRect& cell, const CGoods* goods, bool watchListBoard);
  // After a reply: draws again only the cells whose value, or whose row's state, changed since they
  // were painted; the retained image keeps the rest.
  void RepaintChangedCells();
  std::uint64_t RowKey(const CGridRow& row, const CGoods* goods, bool selected) const;
  std::int64_t CellValue(const CGridRow& row, int column, const CGoods* goods) const;
  void RefreshRowValues(CGridRow& row);
  std::int16_t HitTestRow(int x, int y) const;
  int HitTestHeader(int x, int y) const;
  void SyncCurrentStock(int stockId);
  // After a page activation the current stock comes back when the selected row is painted; for the
  // keys that come first, or while that row is paged off the screen, it is taken from the key
  // buffer at once (else the first row's, as painting takes it).
  void RecallCurrentStock();
  // The paging, column and row keys.
  BOOL PageKey(UINT vk);
  BOOL ColumnKey(bool right);
  BOOL RowKey(bool down);
  // A click on row k (on screen) with the mouse flags: picks it, or extends the multi-selection.
  void ClickRow(UINT flags, int k);
  // Ends a row drag at (x, y): the dragged stock moves to the row there and the board is saved.
  void EndRowDrag(int x, int y);
  void ClickIconCell(int x, std::int32_t stockId);
  // Reads the watch list whose names are drawn in colour entry 2.
  void LoadWatchIds();
  void PlaceCreateButton();
  bool ShowsCreateButton() const;
  void AddDefaultColumns();
  // The header sort click on column c; true when the sort changed.
  bool SortByColumn(int c);
  // The board takes a computed column's values as its order and the list is asked for anew.
  void OrderByColumnValues(const CGridEntry& column);
  // A column's title: its header text, or its field's name.
  std::string ColumnTitle(std::size_t m) const;
  // The column chooser of the header at (x, y), and its commands and checks.
  int ContextColumnAt(int x, int y) const;
  void BuildColumnMenu(CMenu* menu, int x, int y);
  bool OnColumnCommand(UINT id);
  bool ChangeColumns(UINT id);
  bool UpdateColumnCommand(CCmdUI* cmdUI) const;
  // The column a column command fills: a copy of the context column in its place, else a fresh one
  // appended (appended then true); null when 100 columns exist.
  CGridEntry* PlaceColumn(bool& appended);
  void PlaceFieldColumn(std::int16_t field);
  void PlaceComputedColumn(std::uint16_t kind, const CIndLineDesc& line, const CIntervalStat& interval);
  void ChooseIndicatorColumn();
  void ChooseIntervalColumn();
  // Computed values are made again from scratch: the columns' values and the rows' cells are emptied.
  void RestartComputedColumns();
  // The computed columns' worker: started over a copy of the board when a column is of kind 1 or
  // 2; stopped and joined before the columns, the board or the grid change.
  void StartIndicatorThread();
  void StopIndicatorThread();
  bool IsIndicatorThreadRunning() const;
  // A completed run: a list sorted by a computed column is ordered again and asked for anew.
  void OnIndicatorDone();
  // Starts the worker again, when no run is in progress, if bars fetched for a stock of the board
  // were stored after the last run began.
  void RestartForFetchedBars();
  void AfterColumnsChanged(bool request);
  void EditGroupTitle();
  // The list menu outside the header and its commands; the chosen stocks are the multi-selection,
  // else the selected row's stock.
  void BuildListMenu(CMenu* menu);
  bool OnListCommand(UINT id);
  std::vector<std::int32_t> ChosenStocks() const;
  void DeleteChosenStocks();
  void AddChosenStocksTo(const std::string& className, const std::string& boardName);
  void AddChosenStocksToBoard();
  void SelectBoardWithPicker();
  void OpenMultiStockPage();
  void ReadSettings(CBuffer& buffer, int version);
  void WriteSettings(CBuffer& buffer, int version) const;
  std::string GetOwnFilePath() const;
  void SaveOwnFile() const;
  // The own file's bytes: its tag, version and the list's settings.
  void WriteOwnFile(CBuffer& image) const;
  // The text export of the shown columns of every stock of the list; false when not written.
  bool ExportText(const std::string& path) const;
  // The visible columns' titles and base names for the history export, each followed by ",".
  void HistoryExportLists(std::string& titles, std::string& names) const;
  bool IsSorted() const;
  bool IsServerPaged() const;
  bool HasLadderColumn() const;
  CFont* ListFont() const;
  // The width of a character of the list's columns: the widest of the number font's average and
  // digit width and half a Chinese character of the text font, so that a column of n characters
  // holds n digits.
  int CharWidth() const;
  // The space between a cell's edges and its text, on either side.
  static constexpr int kCellInset = 3;
  CRect ListArea() const;
  int KeyAt(int absoluteRow) const;

  std::int32_t m_bUserPicked = 0;
  std::unique_ptr<CHoverButton> m_pCreateButton;
  std::uint8_t m_nCreateButtonOption = 0;
  CImage* m_pButtonImage = nullptr;
  std::int16_t m_nLastFirstRow = 0;
  std::int32_t m_bSetStockAtStart = 0;
  std::int32_t m_bTwoHalves = 0;
  std::int32_t m_nFontSize = 0;
  std::int32_t m_bRowNumbers = 1;
  std::int32_t m_bHeader = 1;
  std::int32_t m_bServerBoard = 0;
  std::int32_t m_bGridLines = 0;
  std::vector<std::unique_ptr<CGridEntry>> m_columns;
  std::int16_t m_nFixedColumns = 1;
  std::int16_t m_nHorzPos = 0;
  std::int16_t m_nFirstRow = 0;
  std::int32_t m_bGroupTitles = 0;
  std::string m_strTitle;
  std::int32_t m_bTitle = 0;
  std::int32_t m_bPaging = 1;
  std::int32_t m_bPageRoll = 0;
  std::vector<std::int32_t> m_multiSelection;
  std::vector<CDrawItem> m_dividers;
  std::int32_t m_nPressedDivider = -1;
  std::int32_t m_bPaintEnabled = 1;
  std::int32_t m_bRepaintPending = 0;
  std::int16_t m_nRowNumberWidth = 4;
  std::int16_t m_nSortColumn = -1;
  std::int16_t m_nTotalRows = -1;
  std::vector<CGridRow> m_rows;
  std::int16_t m_nRowsInUse = 0;
  std::vector<std::int32_t> m_keys;
  std::int16_t m_nHeaderHeight = 30;
  std::int16_t m_nRowHeight = 20;
  std::int16_t m_nRowsPerHalf = 30;
  std::int16_t m_nPageRows = 30;
  std::int16_t m_nSelectedRow = 0;
  std::int16_t m_nContextColumn = -1;
  CScrollBarWnd m_scrollBar;
  std::int32_t m_bScrollBarShown = 0;
  CBoard m_pageBoard;
  std::int16_t m_nPageBoardFirst = -1;  // the first row of the server's last page, -1 before one
  std::vector<CQuoteBase> m_quoteBases;
  std::int32_t m_bRefresh = 1;
  std::int32_t m_nDragMode = 0;
  std::int32_t m_nDragSource = -1;
  CRect m_rcHeader;
  CRect m_rcHeaderDrawn;                  // where the header was last drawn whole; a changed layout draws it again
  mutable int m_nCharWidth = 0;           // of the list font, measured on first use
  std::vector<std::uint32_t> m_watchIds;  // the watch list "自选股", sorted, read with the board
  int m_nRowsTop = 0;
  int m_nLayoutGeneration = 0;  // counts the layouts of rows and columns
  bool m_bCellRepaint = false;  // OnDraw draws only the changed cells of m_changedRows
  bool m_bCellRepaintPosted = false;
  bool m_bCellRepaintDue = false;  // a key page's rows wait for a repaint of changed cells
  std::vector<int> m_changedRows;
  std::unique_ptr<CIndicatorWorker> m_pWorker;
  std::uint64_t m_nBarsSeen = 0;  // the store of fetched bars the last run began after

 private:
  // The two replies, after their kind byte.
  void ApplyKeyPage(CBuffer& body);
  void ApplyQuoteRecords(CBuffer& body);
  // Invalidates the list area; now: paints it at once.
  void RepaintList(bool now = true);
  // Whether the header shown was drawn for another place than the rows' layout now has.
  bool HeaderStale() const { return m_bHeader && m_rcHeaderDrawn != m_rcHeader; }
  void SetFirstRow(int row);
  void DrawHeader(CDC* dc);
  void DrawHeaderCells(CDC* dc, int shift);
};
