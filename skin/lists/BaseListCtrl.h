#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/controls/ListCtrl.h"
#include "skin/lists/BaseHeaderCtrl.h"

class CImage;

// A list that lost the focus tells its parent.
inline constexpr UINT UM_LIST_KILLFOCUS = 0x7E9;

// The record a base list keeps as an item's data.
struct CBaseListItem {
  COLORREF textColor = 0;
  std::int32_t row = 0;  // the item's place when the last sort began
  std::int32_t reserved = 0;
};

// A report list that paints its own cells (light grey rows, dark teal text, the skin's image
// behind selected rows) and, with header sorting on, sorts by a header click: numbers, dates
// dd/mm/yyyy or text, after the first record's text.
class CBaseListCtrl : public CListCtrl {
 public:
  CBaseListCtrl();
  ~CBaseListCtrl() override;

  // Before the window is made: the header is this list's own sorting header.
  BOOL m_bHeaderSort = FALSE;

  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  int InsertColumn(int index, const std::string& heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL SetItemData(int item, UINT_PTR data);
  void DeleteAllItemsWithData();
  BOOL SortByColumn(int column, int newState);
  void SetTextIndent(int indent) { m_nTextIndent = indent; }
  void SetAllowHScroll(BOOL allow);
  CBaseHeaderCtrl& GetBaseHeader() { return m_header; }
  int GetSortColumn() const { return m_nSortColumn; }

  // The comparison of the sort callback: the first record's text decides numbers, dates or text.
  static int CompareTexts(std::string a, std::string b, bool ascending);

  BOOL DestroyWindow() override;
  void OnDestroy() override;
  void OnKillFocus(CWnd* newWnd) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  // The cell painting; the dark report list paints in its own colours.
  virtual void PaintCell(CDC& dc, const CRect& cell, const std::string& text, bool selected);

 private:
  static int CompareItems(LPARAM a, LPARAM b, LPARAM list);
  void FreeItemRecords();
  void ApplyHScroll();

  std::vector<std::string> m_sortTexts;  // the sort column's texts by row while a sort runs

  std::int32_t m_nSortColumn = -1;
  CBaseHeaderCtrl m_header;
  BOOL m_bAllowHScroll = FALSE;
  CImage* m_pSelectedImage = nullptr;
  std::int32_t m_nTextIndent = 0;
  COLORREF m_crSelectedText = RGB(28, 86, 107);
};
