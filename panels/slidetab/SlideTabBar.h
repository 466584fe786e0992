#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

class CBlockWnd;
class CDC;
class CFont;
class CImage;

// One drawer of a slide tab: its title, its bar in panel coordinates (set at paint) and its page.
struct SlideTabItem {
  std::string title;
  CRect bar;
  CBlockWnd* page = nullptr;
  CRect unused;
};

// The bars of a slide tab: their order, which one is open, and how they are drawn and hit.
class SlideTabBar {
 public:
  enum Image { kBarBk = 0, kOpenBarBk = 1, kClosedArrow = 2, kOpenArrow = 3, kPanelBk = 4 };

  void AddItem(const std::string& title, CBlockWnd* page);
  int HitTest(const CPoint& point) const;
  // 1-based position of the open item; count + 1 when none is open.
  int SelectedPosition() const;
  int PageHeight() const { return m_rcArea.Height() - m_nItemCount * m_nBarHeight; }
  void LoadImages();
  // The bars' rectangles in list order and the page rectangle between the open bar and the next.
  void Place();
  // The final layout: the panel background and the bars above and below the open page.
  void Draw(CDC* dc);
  // A bare bar (background and closed arrow, no title) with its top at y.
  void DrawBareBar(CDC* dc, int y) const;

  int m_nItemCount = 0;
  CRect m_rcArea;
  int m_nBarHeight = 25;
  CRect m_rcPage;
  std::vector<SlideTabItem> m_items;
  int m_nSelected = -1;
  int m_nPrevious = -1;
  bool m_bSlidePending = false;
  CImage* m_images[5] = {};

 private:
  void DrawBar(CDC* dc, const SlideTabItem& item, bool open) const;
};
