#pragma once

#include "platform/base/Color.h"
#include "platform/ui/controls/Button.h"

// A colour swatch: an owner-drawn button (BS_OWNERDRAW) filled with its colour inside a black
// frame; with the sample flag it shows the letter "Ａ" in the complement of the colour (black on
// mid grey). The owner sets the fields and invalidates the button.
class CColorSwatchButton : public CButton {
 public:
  COLORREF m_color = RGB(0, 0, 0);
  BOOL m_bSample = FALSE;

  // The sample letter's colour on a swatch of color.
  static COLORREF SampleColor(COLORREF color);
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
};
