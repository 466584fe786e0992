#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/controls/HeaderCtrl.h"

class CDC;

// One caption over several columns of a statistics header, on one header level.
struct HeaderGroupCell {
  int first = -1;
  int last = -1;
  int level = 0;
  std::string caption;
};

// How one column of a statistics header sorts and colours its cells.
struct CTestHeaderColumn {
  int sortable = 0;
  int lastDirection = 0;  // +1, -1, 0 before the first sort
  int sortType = 0;       // 1 integer, 2 number with markers, else text
  std::uint16_t attribute = 0;
  int grouped = 0;
};

// One sort key: a column and its direction (+1 ascending, -1 descending).
struct CTestSortKey {
  int column = 0;
  int direction = 1;
};

// The header of the statistics list: the column table, the sort keys and the group captions; it
// paints its own cells (wrapped captions, a row of group captions, a sort arrow per key that
// shrinks with the key's rank).
class CTestHeaderCtrl : public CHeaderCtrl {
 public:
  static constexpr int kColumns = 60;
  static constexpr int kMaxGroups = 60;

  CTestHeaderCtrl();

  // Column table; columns outside 0-59 are ignored and read as 0.
  void ResetColumns();
  void SetColumnFormat(int column, int sortType, int sortable);
  int GetColumnSortType(int column) const;
  void SetColumnAttr(int column, std::uint16_t attribute);
  std::uint16_t GetColumnAttr(int column) const;
  const CTestHeaderColumn* Column(int column) const;

  // Groups.
  BOOL AddGroup(int first, int last, int level, const std::string& caption);
  int FindGroup(int column, int level) const;
  int GroupCount() const { return m_nGroups; }
  const HeaderGroupCell& Group(int index) const { return m_groups[static_cast<std::size_t>(index)]; }
  int HeaderRows() const { return m_nHeaderRows; }

  // Sort keys.
  void AddSortKey(int column, BOOL ascending, BOOL append);
  BOOL ToggleColumnSort(int column, BOOL append);
  int GetPrimarySortColumn() const;
  int GetSortDirection(int column, int* keyIndex = nullptr) const;
  const std::vector<CTestSortKey>& SortKeys() const { return m_sortKeys; }
  void AllowMultiKeySort(BOOL allow) { m_bMultiKeySort = allow; }
  BOOL IsMultiKeySortAllowed() const { return m_bMultiKeySort; }

  // Measuring: the tallest caption height in the shared list font, remembering each column's.
  int MeasureCaptions();
  // The tallest caption height measured in the header's own font.
  int MaxCaptionHeight();
  int GetRowHeight() const { return m_nRowHeight; }
  const std::vector<std::uint16_t>& CaptionHeights() const { return m_captionHeights; }
  // The height the list lays the header out at (what the sizing font gives); 0 for the standard.
  void SetLayoutFontHeight(int height);

  // Where the sort arrow of the key of rank keyIndex sits in a cell, after the squaring.
  CRect SortArrowBox(const CRect& cell, int keyIndex, bool pressed) const;
  int HotColumn() const { return m_nHotColumn; }

  virtual void DrawHeaderItem(CDC* dc, int column, const CRect& rect, bool pressed);
  virtual void EraseHeader(CDC* dc, const CRect& client);
  virtual void DrawSortArrow(CDC* dc, const CRect& box, bool ascending);
  void DrawGroups(CDC* dc);

  BOOL PaintHeader(CDC* dc, const CRect& client) override;
  int LayoutHeight(int standard) const override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;

 private:
  CTestHeaderColumn* MutableColumn(int column);
  std::string Caption(int column) const;
  int ColumnAt(CPoint point) const;
  void SetHotColumn(int column);

  std::vector<CTestSortKey> m_sortKeys;
  std::array<CTestHeaderColumn, kColumns> m_columns{};
  std::array<HeaderGroupCell, kMaxGroups> m_groups{};
  int m_nGroups = 0;
  std::vector<std::uint16_t> m_captionHeights;
  BOOL m_bButtonDown = FALSE;
  BOOL m_bMultiKeySort = FALSE;
  int m_nHotColumn = -1;
  BOOL m_bTracking = FALSE;
  int m_nRowHeight = 0;
  int m_nHeaderRows = 1;
  int m_nLayoutFontHeight = 0;
};
