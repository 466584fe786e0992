// The page view's two-level background: drawn once per size into a memory bitmap, copied under
// the panels and the splitter bars.
#include "app/pages/view/StockBaseView.h"

#include <algorithm>

#include "core/paint/DrawHelpers.h"
#include "platform/ui/Image.h"

namespace {
constexpr int kCornerEllipse = 5;
}  // namespace

// The argument is not used. Callers set m_nBkStyle beforehand, since style 1 picks the image of
// the second level.
void CStockBaseView::LoadBackgroundImages(int) {
  CSkinManager* skin = GetSkinManager();
  m_pBkImage = skin->GetImage("view", m_nBkStyle == 1 ? "bk_ground_level2" : "bk_ground_level1", "image");
  skin->GetColorItem("view", "bk_ground_level1", m_level1);
  skin->GetColorItem("view", "bk_ground_level2", m_level2);
  DrawBackground();
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void CStockBaseView::OnSize(UINT type, int cx, int cy) {
  CSplitView::OnSize(type, cx, cy);
  // The base class lays out m_pRoot; the page tree in m_pPage is a separate one and needs its own
  // layout.
  LayoutPage();
  // A minimised window reports a zero size; the last bitmap is then kept.
  if (cx <= 0 || cy <= 0) return;
  if (!m_bHasMemDC) {
    CClientDC dc(this);
    m_bHasMemDC = m_memDC.CreateCompatibleDC(&dc) != FALSE;
  }
  const CSize size = m_bkBitmap.GetBitmapDimension();
  if (size.cx != cx || size.cy != cy) {
    // GDI does not delete a bitmap that is still selected into a DC, so it is taken out first.
    // DrawBackground selects the new one.
    m_memDC.SelectObject(static_cast<CBitmap*>(nullptr));
    m_bkBitmap.DeleteObject();
    CClientDC dc(this);
    m_bkBitmap.CreateCompatibleBitmap(&dc, cx, cy);
  }
  DrawBackground();
}

void CStockBaseView::DrawBackground() {
  if (!m_bHasMemDC || m_bkBitmap.GetImage() == nullptr) return;
  const CSize size = m_bkBitmap.GetBitmapDimension();
  const CRect client(0, 0, size.cx, size.cy);
  m_memDC.SelectObject(&m_bkBitmap);
  DrawGradientLines(m_memDC, client, m_level1.color_begin, m_level1.color_end, true);
  // The image is repeated along the top only, in a strip of its own height.
  if (m_pBkImage != nullptr && !m_pBkImage->IsNull())
    TileBitmap(&m_memDC, *m_pBkImage, CRect(0, 0, client.right, m_pBkImage->GetHeight()));
  if (m_nBkStyle != 1) return;
  // The margins come from the page file: the inner level stays inside the view whatever they say.
  const auto margin = [&](int i, int extent) { return std::clamp(m_bkMargins[i], 0, extent); };
  // The default margins in a view of 800 by 600 give an inner level from (10, 10) to (790, 600).
  const CRect inner(margin(0, client.right), margin(2, client.bottom), client.right - margin(1, client.right),
                    client.bottom - margin(3, client.bottom));
  // Clamped margins can still cross: 500 left and 500 right in a width of 800 give -200.
  if (inner.Width() <= 0 || inner.Height() <= 0) return;
  const COLORREF key = GetSharedTransparentColor();
  CBitmap level2;
  level2.CreateCompatibleBitmap(&m_memDC, inner.Width(), inner.Height());
  CDC dc;
  dc.CreateCompatibleDC(&m_memDC);
  dc.SelectObject(&level2);
  const CRect local(0, 0, inner.Width(), inner.Height());
  // Pixels outside the rounded region keep this key colour, and TransparentBlt skips them, so the
  // first level shows at the corners.
  dc.FillSolidRect(&local, key);
  CRgn round;
  // A region leaves out its right and bottom edges, hence the extra pixel.
  round.CreateRoundRectRgn(0, 0, local.right + 1, local.bottom + 1, kCornerEllipse, kCornerEllipse);
  dc.SelectClipRgn(&round);
  DrawGradientLines(dc, local, m_level2.color_begin, m_level2.color_end, true);
  dc.SelectClipRgn(nullptr);
  m_memDC.TransparentBlt(inner.left, inner.top, inner.Width(), inner.Height(), &dc, 0, 0, inner.Width(), inner.Height(),
                         key);
}

void CStockBaseView::OnDraw(CDC* dc) {
  if (!m_bHasMemDC || m_bkBitmap.GetImage() == nullptr) return;
  const CSize size = m_bkBitmap.GetBitmapDimension();
  dc->BitBlt(0, 0, size.cx, size.cy, &m_memDC, 0, 0, SRCCOPY);
}

LRESULT CStockBaseView::OnPaintParentBk(WPARAM wParam, LPARAM lParam) {
  auto* dc = reinterpret_cast<CDC*>(wParam);
  const auto* rect = reinterpret_cast<const CRect*>(lParam);
  if (!m_bHasMemDC || m_bkBitmap.GetImage() == nullptr || dc == nullptr || rect == nullptr ||
      dc->GetSafeHdc() == nullptr)
    return 0;
  // The rectangle is in view coordinates: a panel at (100, 50) gets the background from that point
  // at its own origin.
  dc->BitBlt(0, 0, rect->Width(), rect->Height(), &m_memDC, rect->left, rect->top, SRCCOPY);
  return 0;
}
