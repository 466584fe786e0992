#pragma once

#include "platform/ui/Gdi.h"
#include "platform/ui/controls/HeaderCtrl.h"

// A list header twice the standard height with a flat face: a light fill, black captions in
// 宋体 9 points (the first column centred) and two lines along the bottom. A list takes it with
// SubclassHeader.
class CPaintHeaderCtrl : public CHeaderCtrl {
 public:
  CPaintHeaderCtrl();

  int LayoutHeight(int standard) const override { return standard * 2; }
  BOOL PaintHeader(CDC* dc, const CRect& client) override;

 private:
  CFont m_font;
};
