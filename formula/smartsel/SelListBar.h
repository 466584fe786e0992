#pragma once

#include "platform/base/Geometry.h"
#include "skin/scrollbar/ScrollBarWnd.h"

// The vertical bar of the page's row lists (the saved sets, the tab editor's items): its position
// is the first row shown, its page the rows that fit, and it shows only when more rows are there.
class CSelListBar {
 public:
  static constexpr int kWidth = 12;

  BOOL Create(CWnd* parent);
  // Lays the bar along the right of area for rows of rowHeight: the list's rectangle, the first
  // row back at 0. True when whether the bar shows changed (the owner lays out once more).
  bool Layout(const CRect& area, int rows, int rowHeight, CRect& list);
  // A WM_VSCROLL code; true when the first row moved.
  bool Scroll(UINT code, UINT pos, CWnd* bar);

  CScrollBarWnd m_bar;
  int m_nFirst = 0;
  int m_nMax = 0;
  int m_nVisible = 0;
  bool m_bShown = false;
};
