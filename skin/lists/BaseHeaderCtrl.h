#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/Dc.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/controls/HeaderCtrl.h"

// Sort states of a header column (bits 0-3 of its state word).
inline constexpr int kSortNone = 0;
inline constexpr int kSortable = 1;
inline constexpr int kSortAscending = 2;
inline constexpr int kSortDescending = 3;
inline constexpr int kSortStatePastEnd = 15;
// A column mark that paints the column in the highlight colour.
inline constexpr int kColumnHighlight = 0x20;

// The header of a sortable base list: owner-drawn items with sort arrows and a highlight mark.
class CBaseHeaderCtrl : public CHeaderCtrl {
 public:
  CBaseHeaderCtrl();
  ~CBaseHeaderCtrl() override;

  BOOL SetSortState(int column, int state);
  BOOL SetColumnMark(int column, int mark);
  int GetSortState(int column) const;
  void InsertColumnState(int index);
  // Colours that are not -1 replace the text, background and highlight colours.
  virtual void SetColors(COLORREF text, COLORREF background, COLORREF highlight);
  void DrawItem(LPDRAWITEMSTRUCT dis) override;

  // The arrow bitmap: a down triangle at x 0-7 and an up triangle at x 8-15, 8 rows, drawn over
  // the background colour.
  CDC* ArrowDC();

  std::vector<std::uint32_t> m_columnStates;
  COLORREF m_background;
  COLORREF m_highlight;
  COLORREF m_text;

 private:
  CDC m_arrowDC;
  CBitmap m_arrowBitmap;
  CBitmap* m_pOldBitmap = nullptr;
  bool m_bArrowMade = false;
};
