#pragma once

#include "panels/base/BlockWnd.h"

// The decorative guide arrow (type 48): the first of the four stacked states of the skin's arrow
// image, 30 pixels below the top, over the owner's background.
class CBlockGridGuide : public CBlockWnd {
 public:
  explicit CBlockGridGuide(IPanelPageNode* node);
  BOOL LoadSkin(BOOL reload) override;
  void OnDraw(CDC* dc) override;

  CImage* m_pArrow = nullptr;
  CRect m_rcArrow;
};
