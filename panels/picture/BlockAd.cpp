/*
 * Draws a skin picture over the panel's base painting, centred along each axis where it fits and
 * starting at the edge where it does not.
 */
#include "panels/picture/BlockAd.h"

#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"

CBlockAd::CBlockAd(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = kType;
  m_nBkMode = kBkOwnerPaints;
}

CPoint CBlockAd::PicturePlace(CSize panel, CSize picture) {
  // A panel of 300 by 200 and a picture of 100 by 300 give (100, 0).
  return {panel.cx > picture.cx ? (panel.cx - picture.cx) / 2 : 0,
          panel.cy > picture.cy ? (panel.cy - picture.cy) / 2 : 0};
}

BOOL CBlockAd::LoadSkin(BOOL reload) {
  m_pPicture = GetSkinManager()->GetImage("BlockAd", "AdPic", "image");
  return CBlockWnd::LoadSkin(reload);
}

void CBlockAd::OnDraw(CDC* dc) {
  CBlockWnd::OnDraw(dc);
  if (m_pPicture == nullptr || m_pPicture->IsNull()) return;
  const CPoint at =
      PicturePlace(CSize(m_rcDraw.Width(), m_rcDraw.Height()), CSize(m_pPicture->GetWidth(), m_pPicture->GetHeight()));
  m_pPicture->BitBlt(dc, m_rcDraw.left + at.x, m_rcDraw.top + at.y);
}
