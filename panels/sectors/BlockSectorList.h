#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/boards/Board.h"
#include "panels/base/BlockWnd.h"
#include "panels/base/DrawItem.h"
#include "skin/scrollbar/ScrollBarWnd.h"

class CBlockSectorList;

// The 24 statistics of a board as a list reply row carries them (the row of DecodeGridRow).
using CSectorValues = std::array<CompactNumber, 24>;

// One visible row of the sector list: a board and the values of the list's columns.
struct CSectorRow {
  static constexpr int kMaxValues = 50;

  void Draw(CDC* dc, bool selected);

  CBlockSectorList* owner = nullptr;
  CRect rect;
  std::int32_t boardId = 0;
  const CBoard* board = nullptr;
  CompactNumber values[kMaxValues];
  std::int16_t slot = 0;
  std::int16_t number = 0;
};

// The sector boards of one kind (concept, industry, region or all) as a grid with a column per
// board statistic, sorted by any of them; the server streams the statistics of every board of the
// kind (request 25405). The current row announces its board as window event 2, so that a quote
// list beside it shows the board's stocks. The layout lives in a file of its own,
// L2Charts\<page>.<window id>.
class CBlockSectorList : public CBlockWnd {
 public:
  static constexpr std::uint16_t kType = 16;
  static constexpr std::uint16_t kRequestType = 25405;
  static constexpr int kMaxColumns = CSectorRow::kMaxValues;
  static constexpr int kMaxRows = 100;
  static constexpr int kBarWidth = 11;
  static constexpr std::uint16_t kOwnFileVersion = 5;
  // Menu commands.
  static constexpr UINT kCmdGridLines = 42003;
  static constexpr UINT kCmdColumnBase = 45000;
  static constexpr UINT kCmdNameColumn = 45992;
  static constexpr UINT kCmdDeleteColumn = 45998;
  static constexpr UINT kCmdClearColumns = 45999;
  static constexpr UINT kCmdRegionBoards = 47001;
  static constexpr UINT kCmdConceptBoards = 47002;
  static constexpr UINT kCmdIndustryBoards = 47003;

  struct Column {
    std::int16_t fieldId = -1;  // -1 the board name, else a statistic 0..23
    std::uint16_t width = 0;    // characters; 0 the default
    std::int16_t left = 0, right = 0;
    std::int32_t visible = 0;
  };
  // A row of the server's values as last decoded, by board id.
  struct CachedValues {
    std::uint32_t boardId = 0;
    CSectorValues values{};
  };

  explicit CBlockSectorList(IPanelPageNode* node);
  using CBlockWnd::OnKeyDown;
  using CBlockWnd::OnLButtonDblClk;
  using CBlockWnd::OnLButtonDown;
  using CBlockWnd::OnLButtonUp;
  using CBlockWnd::OnMouseMove;
  using CBlockWnd::OnMouseWheel;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;
  BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
  BOOL LoadSkin(BOOL reload) override;
  void ResetContent() override;
  void RecalcLayout() override;
  void OnDraw(CDC* dc) override;
  void OnLButtonDown(UINT flags, int x, int y) override;
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  void OnLButtonDblClk(UINT flags, int x, int y) override;
  BOOL OnKeyDown(UINT vk) override;
  BOOL BuildContextMenu(CMenu* menu, int x, int y) override;
  BOOL OnMenuCommand(UINT id, int arg) override;
  BOOL OnUpdateCmdUI(CCmdUI* cmdUI) override;
  BOOL SetStock(int stockId, const CBoard* board) override;
  void SelectBoardGroup(const std::string& group, const std::string& name) override;
  void RequestData() override;
  BOOL WriteRequest(CBuffer& body) override;
  BOOL OnReply(CBuffer& body) override;
  int FireEvent(int eventKey) override;
  int LoadState(CBuffer& buffer, int key) override;
  void SaveState(CBuffer& buffer, int key) override;

  void RebuildList();
  void FillRows();
  // Where the board now stands in the list; -1 when an equal board is there already.
  int InsertSorted(CBoard* board);
  // Removes the board from the list (when there) and inserts it again by the sort; in the board
  // list's order an updated board keeps its place.
  void PlaceBoard(CBoard* board);
  int IndexOfBoard(int boardId) const;
  void LayoutColumns();
  void UpdateScrollBar();
  int RowFromPoint(int x, int y) const;
  void ResetColumns();
  void AnnounceCurrent();
  // The own file's fields after the panel type (version first); the reader keeps what it read.
  void ReadFields(CBuffer& buffer);
  void WriteFields(CBuffer& buffer) const;
  void SaveOwnFile();
  std::string OwnFilePath() const;
  // The statistics the request names: the columns' without the ones every reply carries, then
  // 12, 10, 22, 23.
  std::vector<std::uint16_t> BuildFieldList() const;
  // The character width of the panel's font.
  int CharWidth() const;
  // The repaint of the list at once, or deferred while a column is dragged.
  void RepaintList();

  std::int8_t m_nKind = 1;
  std::int16_t m_nSortColumn = -1;
  std::uint8_t m_nSortDirection = 0;
  std::int32_t m_bRowNumbers = 1;
  std::vector<Column> m_columns;
  std::int16_t m_nFixedColumns = 1;
  std::vector<std::uint16_t> m_requestFields;
  std::vector<std::uint16_t> m_extraFields;
  std::int16_t m_nFirstRow = 0;
  std::int16_t m_nHScroll = 0;
  std::int32_t m_bGridLines = 0;
  std::vector<CDrawItem> m_handles;
  int m_nDragHandle = -1;
  std::int32_t m_bRepaintAllowed = 1;
  std::int32_t m_bDeferredRepaint = 0;
  std::int16_t m_nRowNumberWidth = 4;
  std::int16_t m_nTotalRows = 0;
  CSectorRow m_rows[kMaxRows];
  std::int16_t m_nFilledRows = 0;
  std::int16_t m_nRowHeight = 20;
  std::int16_t m_nVisibleRows = 30;
  std::int16_t m_nCurrentRow = 0;
  std::vector<CBoard*> m_list;
  CScrollBarWnd m_scrollBar;
  bool m_bBarShown = false;
  CRect m_rcHeader;
  CRect m_rcBody;
  std::int16_t m_nMenuColumn = -1;
  std::vector<CachedValues> m_cache;
  std::int32_t m_nAnnounced = -1;
  int m_nRowNumberRight = 0;

 protected:
  // The board of a row's slot, or null.
  CBoard* BoardAt(int index) const;
  // Decodes one bit-coded row into the cache; the board's id, or -1 on a decoding error.
  std::int32_t DecodeRow(CBuffer& body, CSectorValues& scaled);
  // What a reply row carries after its name (nothing here), read with the row's new values.
  virtual void ReadRowExtras(CBuffer&, const CSectorValues&) {}
  // After the rows of a reply were applied: the page hears that the boards changed.
  virtual void AfterReply();
  // The header's column chooser, remembering the column under x.
  void BuildColumnMenu(CMenu* menu, int x);
  void ApplyColumnChange();

 private:
  void ChangeKind(int kind);

 protected:
  int ColumnAt(int x) const;
};
