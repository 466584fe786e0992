#include <vector>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "core/paint/DrawHelpers.h"

namespace {

// c over the background with the alpha a (0..255).
COLORREF Over(COLORREF c, COLORREF back, int a) {
  auto mix = [a](int x, int y) { return (x * a + y * (255 - a)) / 255; };
  return RGB(mix(GetRValue(c), GetRValue(back)), mix(GetGValue(c), GetGValue(back)),
             mix(GetBValue(c), GetBValue(back)));
}

}  // namespace

// The area between the price line and the pane's bottom, filled column by column with the
// vertical gradient from colour 58 (alpha 0xF0) at the area's top to the grey of colour 59's
// blue (alpha 0) at the bottom, over the chart's background.
void CChartPane::FillPriceArea(CDC* dc, int field) {
  if (m_pChart == nullptr) return;
  const CBlockPic& c = *m_pChart;
  const auto [from, to] = chartpaint::Shown(c);
  if (from >= to || from != c.m_nFirstShown) return;
  std::vector<CPoint> points;
  points.reserve(static_cast<std::size_t>(to - from));
  int top = m_rcPane.bottom;
  for (int i = from; i < to; ++i) {
    const int y = ValueToY(field == kAreaAverage ? c.GetBarAverage(i) : c.GetBarClose(i), false);
    top = std::min(top, y);
    points.emplace_back(c.BarToX(i), y);
  }
  const int bottom = m_rcPane.bottom;
  if (top >= bottom) return;
  const COLORREF back = chartpaint::Scheme(0), start = chartpaint::Scheme(58);
  const int grey = GetBValue(chartpaint::Scheme(59));
  const COLORREF first = Over(start, back, 0xF0), last = Over(RGB(grey, grey, grey), back, 0);
  auto column = [&](int x, int y) {
    if (y >= bottom) return;
    const int a = 0xF0 - 0xF0 * (y - top) / (bottom - top);
    const COLORREF at = Over(Over(start, RGB(grey, grey, grey), 255 * a / 0xF0), back, a);
    TRIVERTEX t[2] = {GradientVertex(x, y, y == top ? first : at), GradientVertex(x + 1, bottom, last)};
    const GRADIENT_RECT r = {0, 1};
    dc->GradientFill(t, 2, &r, 1, GRADIENT_FILL_RECT_V);
  };
  if (points.size() == 1) column(points[0].x, points[0].y);
  for (std::size_t k = 1; k < points.size(); ++k) {
    const CPoint a = points[k - 1], b = points[k];
    for (int x = a.x; x < b.x || (k + 1 == points.size() && x == b.x); ++x)
      column(x, b.x == a.x ? b.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
  }
}

void CChartPane::FillPriceGradient(CDC* dc) { FillPriceArea(dc, kAreaClose); }
