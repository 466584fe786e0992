/*
 * Draws the top quarter of a skin image at the panel's left edge, after the base drawing.
 */
#include "panels/small/BlockGridGuide.h"

#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"

CBlockGridGuide::CBlockGridGuide(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = 48;
  m_nBkMode = kBkOwnerPaints;
}

BOOL CBlockGridGuide::LoadSkin(BOOL reload) {
  m_pArrow = GetSkinManager()->GetImage("BlockGridGuide", "Arrow", "image");
  return CBlockWnd::LoadSkin(reload);
}

void CBlockGridGuide::OnDraw(CDC* dc) {
  CBlockWnd::OnDraw(dc);
  if (m_pArrow == nullptr || m_pArrow->IsNull()) return;
  const int w = m_pArrow->GetWidth();
  // A 40-pixel image gives a 10-pixel state; one under 4 pixels gives 0, and the empty rectangle
  // ends the drawing below.
  const int quarter = m_pArrow->GetHeight() / 4;
  m_rcArrow = CRect(m_rcDraw.left, 30, m_rcDraw.left + w, 30 + quarter);
  if (m_rcArrow.IsRectEmpty()) return;
  m_pArrow->TransparentBlt(dc, m_rcArrow, CRect(0, 0, w, quarter), GetSkinManager()->GetTransparentColor());
}
