// The colours the report list gives its rows and cells.
#include <gtest/gtest.h>

#include "platform/ui/SystemMetrics.h"
#include "skin/lists/ReportLists.h"

namespace {

// Feeds hand-made custom-draw records to the report list, then checks its return code and the two
// colours it wrote into the record. Draw presets the text colour to 1 and the background to 2, so
// a 2 that survives means the list left the background alone. No window is created: the result
// depends on the record, the list's flags and the system colours.
NMLVCUSTOMDRAW Draw(DWORD stage, int row, LPARAM data, int subItem = 0, bool selected = false) {
  NMLVCUSTOMDRAW d;
  d.nmcd.dwDrawStage = stage;
  d.nmcd.dwItemSpec = static_cast<UINT_PTR>(row);
  d.nmcd.lItemlParam = data;
  d.nmcd.uItemState = selected ? CDIS_SELECTED : 0;
  d.iSubItem = subItem;
  d.clrText = 1;
  d.clrTextBk = 2;
  return d;
}

TEST(ReportList, RowColoursWithoutAColourColumn) {
  CReportListCtrl list;
  list.m_bAlternateRows = TRUE;
  list.m_bColorByData = TRUE;
  NMLVCUSTOMDRAW d = Draw(CDDS_PREPAINT, 0, 0);
  EXPECT_EQ(list.CustomDraw(d), CDRF_NOTIFYITEMDRAW);
  d = Draw(CDDS_POSTPAINT, 0, 0);
  EXPECT_EQ(list.CustomDraw(d), 0);
  // Odd rows get the pale stripe and even rows keep the preset 2. Selection beats the stripe, as
  // the last case shows for row 1.
  const struct {
    int row;
    LPARAM data;
    bool selected;
    COLORREF text, back;
  } cases[] = {
      {1, 11, false, RGB(255, 0, 0), RGB(255, 255, 238)},
      {2, 2, false, RGB(0, 128, 0), 2},
      {3, 3, false, RGB(128, 128, 128), RGB(255, 255, 238)},
      {4, 4, false, RGB(0, 0, 255), 2},
      {5, 7, false, GetSysColor(COLOR_WINDOWTEXT), RGB(255, 255, 238)},
      {1, 0, true, GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_HIGHLIGHT)},
  };
  for (const auto& c : cases) {
    d = Draw(CDDS_ITEMPREPAINT, c.row, c.data, 0, c.selected);
    EXPECT_EQ(list.CustomDraw(d), CDRF_NEWFONT);
    EXPECT_EQ(d.clrText, c.text) << c.row;
    EXPECT_EQ(d.clrTextBk, c.back) << c.row;
  }
}

TEST(ReportList, CellColoursWithAColourColumnHaveNoBlue) {
  CReportListCtrl list;
  list.m_nColorColumn = 1;
  list.m_bColorByData = TRUE;
  NMLVCUSTOMDRAW d = Draw(CDDS_ITEMPREPAINT, 0, 0);
  // With a colour column set, the item stage asks for a notification per cell, where the row-wise
  // list answered CDRF_NEWFONT.
  EXPECT_EQ(list.CustomDraw(d), CDRF_NOTIFYSUBITEMDRAW);
  d = Draw(CDDS_ITEMPREPAINT | CDDS_SUBITEM, 3, 1, 1);
  list.CustomDraw(d);
  EXPECT_EQ(d.clrText, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(d.clrTextBk, GetSysColor(COLOR_HIGHLIGHTTEXT));
  // Item data 4, blue in the row-wise test, falls back to the window text colour here, while 2
  // stays green.
  d = Draw(CDDS_ITEMPREPAINT | CDDS_SUBITEM, 3, 4, 0);
  list.CustomDraw(d);
  EXPECT_EQ(d.clrText, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(d.clrTextBk, GetSysColor(COLOR_WINDOW));
  d = Draw(CDDS_ITEMPREPAINT | CDDS_SUBITEM, 3, 2, 0);
  list.CustomDraw(d);
  EXPECT_EQ(d.clrText, RGB(0, 128, 0));
}

}  // namespace
