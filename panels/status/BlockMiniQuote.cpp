/*
 * Draws a gauge whose upper half is a framed bar, rising count to the left of the middle and
 * falling count to the right, with up to eight arrow marks for the latest values below it.
 * OnQuotesChanged compares an update counter with the last one shown to decide whether OnDraw has
 * to run.
 */
#include "panels/status/BlockMiniQuote.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/paint/DrawHelpers.h"
#include "core/util/ColorScheme.h"
#include "platform/ui/Dc.h"

// Each side can fill at most half the width. With m 100, w 180 and 1200 rising and 600 falling of
// 2000, the ends are 100 - 54 = 46 and 100 + 27 = 127. The total must not be 0, which OnDraw
// checks first.
void CBlockMiniQuote::BarEnds(int m, int w, int rising, int falling, int total, int* riseLeft, int* fallRight) {
  *riseLeft = m - static_cast<int>(w * rising * 0.5 / total);
  *fallRight = m + static_cast<int>(w * falling * 0.5 / total);
}

void CBlockMiniQuote::OnQuotesChanged() {
  if (GetSafeHwnd() == nullptr || !IsWindowVisible()) return;
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  if (goods == nullptr || static_cast<std::int32_t>(goods->updateCounters[1]) == m_nShownUpdate) return;
  m_nShownUpdate = static_cast<std::int32_t>(goods->updateCounters[1]);
  Invalidate(FALSE);
  UpdateWindow();
}

void CBlockMiniQuote::OnDraw(CDC* dc) {
  // At zero size, as the status bar keeps its gauges, drawing ends here.
  if (!IsWindowVisible() || m_rcClient.IsRectEmpty()) return;
  CBlockWnd::OnDraw(dc);
  const COLORREF* scheme = GetColorScheme();
  CRect r = m_rcClient;
  r.DeflateRect(4, 1);
  r.bottom = (r.top + r.bottom) / 2;
  const int m = (r.left + r.right) / 2;
  const int w = r.Width();
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  const CGoodsL2Detail* detail = goods != nullptr ? goods->detail.get() : nullptr;
  // A missing index or missing detail also gives 0, and then only the frame and its division lines
  // appear.
  const int total = detail != nullptr ? detail->breadth[0] + detail->breadth[1] + detail->breadth[2] : 0;
  if (total != 0) {
    int riseLeft = 0;
    int fallRight = 0;
    BarEnds(m, w, detail->breadth[0], detail->breadth[1], total, &riseLeft, &fallRight);
    CRect inner = r;
    inner.DeflateRect(1, 1);
    const CRect rise(riseLeft, inner.top, m, inner.bottom);
    const CRect fall(m, inner.top, fallRight, inner.bottom);
    dc->FillSolidRect(&rise, scheme[11]);
    dc->FillSolidRect(&fall, scheme[13]);
    const int k = detail->valueCount;
    for (int i = 0; i < std::min(k, 8); ++i) {
      const int position = k - i;  // 1-based, the newest at the right
      const auto v = static_cast<std::int32_t>(detail->values[position - 1]);
      // Direction compares with the value before, colour follows the sign: 5 after 8 points down
      // in the colour for positive values. The first value has no predecessor and stays at 0.
      int direction = 0;
      if (position > 1) {
        const auto before = static_cast<std::int32_t>(detail->values[position - 2]);
        direction = v > before ? 1 : v < before ? -1 : 0;
      }
      const COLORREF color = v > 0 ? scheme[11] : v < 0 ? scheme[13] : scheme[12];
      // For a width of 170 the newest mark sits 15 pixels from the right edge and each older one
      // 20 further left.
      const int x = r.right - static_cast<int>((2 * i + 1.5) * w / 17);
      const int y = r.bottom + 2;
      DrawArrowMark(dc, x, y, direction, color, static_cast<int>(w / 17 * 0.5 - 1), (m_rcClient.bottom - y) / 2 - 1);
    }
  }
  CBrush frame(scheme[4]);
  dc->FrameRect(&r, &frame);
  CPen pen(PS_SOLID, 1, scheme[4]);
  CPen* old = dc->SelectObject(&pen);
  // Lines at the middle and the two quarter points: edges 4 and 204 give 104, 54 and 154.
  for (int x : {m, r.right / 4 + 3 * r.left / 4, r.left / 4 + 3 * r.right / 4}) {
    dc->MoveTo(x, r.top);
    dc->LineTo(x, r.bottom);
  }
  // The local pen must be out of the context before it is destroyed at the end of the function.
  dc->SelectObject(old);
}
