#pragma once

#include <string>

#include "skin/hook/SubclassWnd.h"

// Draws an edit box's border in the theme's colours after the box painted itself: an outer frame
// in WindowBorder (disabled: ButtonDisableText) for a bordered box, inside it one or two frames in
// Window (disabled or read-only: 3DFace) for the edge styles.
class CSubclassEdit : public CSubclassWnd {
 public:
  CSubclassEdit() : CSubclassWnd(kSkinEdit) {}
  BOOL LoadTheme(const std::string& themePath);

 protected:
  BOOL WindowProc(QEvent* event) override;

 private:
  bool m_loaded = false;
  COLORREF m_disabledText = 0;
  COLORREF m_border = 0;
  COLORREF m_face = 0;
  COLORREF m_window = 0;
};
