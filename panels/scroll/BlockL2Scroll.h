#pragma once

#include <cstdint>

#include "panels/base/BlockWnd.h"
#include "skin/scrollbar/ScrollBarWnd.h"

// The first of the ten commands a click on a caption button sends to the list itself.
inline constexpr UINT kCaptionButtonCommand = 56001;

// The base of the row lists: a title strip on top, rows of equal height below it and a skinned
// vertical scroll bar at the right edge, placed only while there are more rows than fit. A
// subclass supplies the row count and draws rows m_nFirstRow .. m_nFirstRow + m_nVisibleRows - 1
// into m_rcClient and its title into m_rcExtraCopy; it calls UpdateScrollBar(TRUE) whenever its
// row count may have changed. An override of RecalcLayout calls this class's first.
class CBlockL2Scroll : public CBlockWnd {
 public:
  explicit CBlockL2Scroll(IPanelPageNode* node);
  using CBlockWnd::OnKeyDown;
  using CBlockWnd::OnLButtonUp;
  using CBlockWnd::OnMouseWheel;

  void RecalcLayout() override;
  void OnLButtonUp(UINT flags, int x, int y) override;
  BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
  BOOL OnKeyDown(UINT vk) override;

  virtual int GetRowHeight() { return m_nTitleHeight; }
  virtual int GetRowCount() { return 0; }
  virtual void CalcVisibleRows();
  // Called after the first row was changed by the bar, the wheel or a key.
  virtual void OnScrolled() {}

  // Fits the bar and the largest first row to the row count, laying out again first when the bar
  // has to come or go and relayout is set; the bar's SetScrollInfo result.
  BOOL UpdateScrollBar(BOOL relayout);

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnVScroll(UINT code, UINT pos, CWnd* bar) override;

  std::int16_t m_nTitleHeight = 18;
  std::int16_t m_nRowHeight = 18;
  CScrollBarWnd m_scrollBar;
  std::int32_t m_bBarShown = 0;
  std::int32_t m_nMaxFirstRow = 0;
  std::int32_t m_nBarWidth = 11;
  std::int32_t m_nVisibleRows = 1;
  std::int32_t m_nFirstRow = 0;
  // Set by the subclass when it draws button i in the title strip (client coordinates).
  CRect m_rcCaptionButtons[10];

 private:
  // Makes row the first one shown when it differs, then repaints at once.
  void ScrollTo(int row);
};
