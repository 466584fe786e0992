#pragma once

#include <array>

#include "platform/ui/Gdi.h"
#include "platform/ui/controls/Button.h"

// A push button with a rounded black border and a light vertical gradient whose edges light up
// orange under the cursor and blue with the keyboard focus; pressed, its text moves one pixel right
// and down. It is always owner-drawn (layouts give it BS_OWNERDRAW).
class CPenButton : public CButton {
 public:
  CPenButton();

  using CButton::Create;
  BOOL Create(const std::string& caption, DWORD style, const CRect& rect, CWnd* parent, UINT id);

  virtual void DrawGradient(CDC* dc, const CRect& inner);
  virtual void DrawHotFrame(CDC* dc, const CRect& inner);
  void DrawItem(LPDRAWITEMSTRUCT dis) override;

  void OnMouseMove(UINT flags, CPoint point) override;
  void OnMouseHover(UINT flags, CPoint point) override;
  void OnMouseLeave() override;

  BOOL IsHot() const { return m_bHot; }

 private:
  enum Pen { kBorder, kHotLeft, kHotRight, kHotTop, kHotBottom, kFocusLeft, kFocusRight, kFocusTop, kFocusBottom };
  std::array<CPen, 9> m_pens;
  BOOL m_bHot = FALSE;
  BOOL m_bTracking = FALSE;
  BOOL m_bFocused = FALSE;
  BOOL m_bAccent = FALSE;
};
