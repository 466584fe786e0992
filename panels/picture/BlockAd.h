#pragma once

#include "panels/base/BlockWnd.h"

// A picture of the current skin, centred in the panel; larger pictures start at the top left and
// are cut at the right and bottom edges.
class CBlockAd : public CBlockWnd {
 public:
  static constexpr std::uint16_t kType = 52;

  explicit CBlockAd(IPanelPageNode* node);
  // Where a picture of the given size stands in a panel of the given size.
  static CPoint PicturePlace(CSize panel, CSize picture);
  BOOL LoadSkin(BOOL reload) override;
  void OnDraw(CDC* dc) override;

  CImage* m_pPicture = nullptr;
};
