#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Gdi.h"
#include "platform/ui/controls/ListCtrl.h"
#include "skin/lists/TestHeaderCtrl.h"

// The statistics list lays its header out again (posted after columns or fonts change).
inline constexpr UINT UM_TESTLIST_RELAYOUT = WM_USER + 1;
// "加入板块..." of the statistics list's menu.
inline constexpr UINT ID_TESTLIST_ADD_TO_BOARD = 42998;

// One of the list's top records: a stock code and its value, kept in descending order of value.
struct CTestTopRecord {
  std::int32_t code = 0;
  double value = 0;
};
// The orders of the views' inserts into the top records.
bool TopRecordGreater(const CTestTopRecord& a, const CTestTopRecord& b);
bool TopRecordLess(const CTestTopRecord& a, const CTestTopRecord& b);
bool TopRecordEqual(const CTestTopRecord& a, const CTestTopRecord& b);

// A row mark (key1 = row, key2 = 0) or a value mark (key1 = -2, key2 = the value); flag bit 0 draws
// the marked text in the flat colour.
struct CTestMark {
  int key1 = 0;
  int key2 = 0;
  int flags = 0;
};

// The stock ids the holdings tables hold; "加入板块..." looks a row's code up here. Empty until the
// holdings tables install theirs.
class IHoldingsCodeTable {
 public:
  virtual ~IHoldingsCodeTable() = default;
  virtual bool HasStock(std::int32_t id) const = 0;
};
void SetHoldingsCodeTable(const IHoldingsCodeTable* table);
const IHoldingsCodeTable* GetHoldingsCodeTable();

// The board picker that "加入板块..." opens: true when one board was chosen, with its class and
// name. The application installs its picker dialog; without one the command does nothing.
using TestListBoardPicker = std::function<bool(CWnd* parent, std::string& className, std::string& boardName)>;
void SetTestListBoardPicker(TestListBoardPicker picker);

// The report list of the holdings statistics: cells coloured after the column's data kind as in
// the quote screens, grid lines, sorting by several columns with Shift-click, a row-number
// column, pixel thumb scrolling and "加入板块..." on the selected rows.
class CTestListCtrl : public CListCtrl {
 public:
  CTestListCtrl();
  ~CTestListCtrl() override;

  BOOL m_bBoardMenu = FALSE;
  int m_nCodeColumn = -1;
  std::vector<CTestTopRecord> m_topRecords;
  int m_nNumberColumn = -1;

  using CWnd::Create;
  virtual BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  virtual CTestHeaderCtrl& GetHeader() { return m_header; }
  virtual void Sort(int column, BOOL ascending, BOOL append);
  virtual int CompareItems(LPARAM a, LPARAM b);
  virtual COLORREF GetCellTextColor(int row, int column);
  virtual COLORREF GetCellBkColor(int row, int column);
  virtual CFont* GetCellFont(int row, int column);
  virtual void SubclassHeader();

  // Column set-up, forwarded to the header.
  void SetHeaderColumnFormat(int column, int sortType, int sortable);
  void SetHeaderColumnAttr(int column, std::uint16_t attribute);
  void ResetHeaderColumns();
  BOOL SetHeaderColumn(int first, int last, const std::string& caption, int level);
  void SetColumnFormat(int column, BOOL ascending, BOOL append);
  void AllowMultiKeySort(BOOL allow) { m_header.AllowMultiKeySort(allow); }

  void HighlightSortedColumn(BOOL highlight, BOOL redraw);
  void SetNumberColumn(BOOL highlight) { HighlightSortedColumn(highlight, TRUE); }
  void MarkRow(int row, int flags);
  void MarkValue(int value, int flags);
  void ClearMarks() { m_marks.clear(); }
  void PostRefresh();
  void OnSkinChanged();

  // Sorts by the current keys; -1 without a key, else the first selected row's visibility (0
  // without a selection).
  BOOL SortItems();
  int GetSortedColumn() const { return m_nSortedColumn; }
  COLORREF GetSortedColumnColor() const { return m_crSortedColumn; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  static int CompareCallback(LPARAM a, LPARAM b, LPARAM list);
  LRESULT CustomDraw(NMLVCUSTOMDRAW& draw);
  void DrawGrid(CDC* dc);
  void OnColumnClick(int column);
  void SortAndRenumber();
  void Renumber();
  void ReadSortKeys();
  void Relayout();
  void AddSelectedToBoard();
  void ShowBoardMenu();
  bool ThumbScroll(UINT message, WPARAM wParam);
  void ComputeSortedColor();
  const CTestMark* FindMark(int key1, int key2) const;
  void SetMark(int key1, int key2, int flags);

  // The key columns read out before a sort: per key, each row's text and number.
  struct SortColumnCache {
    int column = -1;
    int type = 0;
    int direction = 1;
    std::vector<std::string> texts;
    std::vector<double> numbers;
    std::vector<std::int64_t> integers;
  };
  std::vector<SortColumnCache> m_sortCache;

  CTestHeaderCtrl m_header;
  int m_nSortedColumn = -1;
  int m_nSortedAscending = 1;
  BOOL m_bHighlightSorted = FALSE;
  COLORREF m_crSortedColumn = 0;
  std::vector<CTestMark> m_marks;
  CFont m_headerSizingFont;
  bool m_bHeaderSubclassed = false;
};
