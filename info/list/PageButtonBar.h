#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

class CDC;
class CFont;

// A numbered page button of an information list's page strip.
struct CPageButton {
  CRect rect;
  int page = 1;   // from 1
  int state = 0;  // 0 the normal palette, 1 the compact one
  COLORREF textColour = 0;
  CFont* font = nullptr;
};

// A row of at most six 20 × 20 page buttons, centred in the strip; the current page's button
// and the one under the mouse are drawn in the highlight colour.
class CPageButtonBar {
 public:
  static constexpr int kMaxButtons = 6;
  static constexpr int kSize = 20;

  // count buttons (at most six) laid out in the strip, in the palette of the state.
  void Build(int count, const CRect& strip, int state, CFont* font);
  void RemoveAll() { m_buttons.clear(); }
  bool IsEmpty() const { return m_buttons.empty(); }
  int GetCount() const { return static_cast<int>(m_buttons.size()); }
  const CPageButton& Button(int i) const { return m_buttons[static_cast<std::size_t>(i)]; }
  // The page (from 1) of the button at the point; 0 when none is there.
  int PageAt(CPoint point) const;
  void SetCurrent(int page) { m_nCurrent = page; }
  // True when the button under the mouse changed.
  bool SetHover(CPoint point);
  void Draw(CDC* dc) const;

 private:
  std::vector<CPageButton> m_buttons;
  int m_nCurrent = 1;
  int m_nHover = 0;
};
