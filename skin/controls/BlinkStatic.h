#pragma once

#include "platform/base/Color.h"
#include "platform/ui/Gdi.h"
#include "platform/ui/controls/Static.h"

// A static text with its own text and background colours, answered to its colour question.
class CBlinkStatic : public CStatic {
 public:
  CBlinkStatic();

  // -1 gives the system's button-text colour; repaints.
  void SetTextColor(COLORREF color);
  // -1 gives the system's button-face colour; the brush follows; repaints.
  void SetBkColor(COLORREF color);
  COLORREF GetTextColor() const { return m_textColor; }
  COLORREF GetBkColor() const { return m_bkColor; }

  CBrush* CtlColor(CDC* dc, UINT ctlColor) override;

 private:
  COLORREF m_textColor;
  COLORREF m_bkColor;
  CBrush m_bkBrush;
};
