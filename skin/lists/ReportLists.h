#pragma once

#include "platform/ui/controls/ListCtrl.h"
#include "skin/lists/BaseListCtrl.h"

// A right click on a report list's header: wParam is the column.
inline constexpr UINT MsgHeaderRightClick = 0x8190;

// A base list in the dark quote-screen colours.
class CReportHeaderList : public CBaseListCtrl {
 protected:
  void PaintCell(CDC& dc, const CRect& cell, const std::string& text, bool selected) override;
};

// A plain report list that only sets the list's colours: a tint on alternate rows, a coloured
// column and text colours coded in the item data; it tells its parent of right clicks on its
// header.
class CReportListCtrl : public CListCtrl {
 public:
  BOOL m_bAlternateRows = FALSE;
  BOOL m_bColorByData = FALSE;
  int m_nColorColumn = -1;

  // The colours of a cell at custom draw: the answer to give.
  LRESULT CustomDraw(NMLVCUSTOMDRAW& draw) const;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
