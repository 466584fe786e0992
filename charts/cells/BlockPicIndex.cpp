// The index cell's header band over its chart.
#include "charts/cells/BlockPicIndex.h"

#include <algorithm>

#include "charts/paint/ChartPaintUtil.h"
#include "charts/strips/QuoteSummary.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Image.h"
#include "skin/core/SkinManager.h"

namespace {}  // namespace

BOOL CBlockPicIndex::LoadSkin(BOOL reload) {
  CBlockPicCell::LoadSkin(reload);
  CSkinManager* skin = GetSkinManager();
  m_imgHeader = skin->GetImage("BlockPic", "IndexHeader", "image");
  m_imgUp = skin->GetImage("BlockPic", "IndexUp", "image");
  m_imgDown = skin->GetImage("BlockPic", "IndexDown", "image");
  // A new header height takes effect at the next layout.
  m_rcLastClient = CRect();
  return TRUE;
}

void CBlockPicIndex::RecalcLayout() {
  if (m_rcClient != m_rcLastClient) {
    const int h = ImageLoaded(m_imgHeader) ? m_imgHeader->GetHeight() : kBandWithoutImage;
    m_rcHeader = CRect(m_rcClient.left, m_rcClient.top, m_rcClient.right, m_rcClient.top + h);
    m_rcClient.top += h;
    m_rcLastClient = m_rcClient;
    m_rcDraw = m_rcClient;
    m_rcDraw.top -= h;
    // The painting copies the band above the client to the screen as well.
    m_rcExtraCopy = m_rcHeader;
  }
  CBlockPicCell::RecalcLayout();
}

void CBlockPicIndex::DrawHeader(CDC* dc) {
  if (dc == nullptr) return;
  dc->FillSolidRect(&m_rcHeader, chartpaint::Scheme(0));
  if (!ImageLoaded(m_imgHeader)) return;
  CRect band = m_rcHeader;
  band.bottom = std::min(band.bottom, band.top + m_imgHeader->GetHeight());
  m_imgHeader->Draw(dc, band, CRect(0, 0, m_imgHeader->GetWidth(), band.Height()));
  DrawQuoteSummary(dc, m_rcHeader, m_nStockId, m_imgUp, m_imgDown);
}

void CBlockPicIndex::OnDraw(CDC* dc) {
  if (dc == nullptr || m_bHidden) return;
  DrawHeader(dc);
  CBlockPic::OnDraw(dc);
  DrawEdge(dc);
}
