/*
 * Draws the price bars of a pane in five styles: candles, bars with a close tick, a close line,
 * candles as wide as their volume, and intraday price and average lines. The styles share one
 * course: take the shown span, turn bar indexes into x with BarToX and prices into y with
 * ValueToY, and draw with pens from the colour scheme. The two candle styles build on Body, Shadow
 * and DrawBody. The line styles collect points first and draw them as polylines.
 */
#include <vector>

#include "charts/BlockPic.h"
#include "charts/ChartPaintSettings.h"
#include "charts/ChartPaintUtil.h"
#include "charts/ChartPane.h"

using chartpaint::Scheme;

namespace {

// A candle-like body from x - half to x + half + 1 between two price rows.
CRect Body(int x, int half, int y1, int y2) {
  // With x = 100 and half = 3 the body covers 97 up to but not including 104, seven pixels centred
  // on x. A negative half would reverse the edges, so they are swapped.
  int l = x - half, r = x + half + 1;
  if (l > r) std::swap(l, r);
  // The extra row keeps a bar with equal open and close visible as a line one pixel high.
  return {l, std::min(y1, y2), r, std::max(y1, y2) + 1};
}

// LineTo leaves out its end point, so nothing is drawn when both rows are equal.
void Shadow(CDC* dc, int x, int from, int to) {
  dc->MoveTo(x, from);
  dc->LineTo(x, to);
}

// Fills the body with the brush, frames it with the brush (pen width 1), or outlines it with
// the selected pen.
void DrawBody(CDC* dc, const CRect& body, bool filled, CBrush& brush, int penWidth) {
  // FrameRect draws a border of one pixel only, so a thicker outline uses Rectangle with the pen
  // the caller has selected. The null brush keeps Rectangle from painting the inside, and the
  // former brush is put back afterwards.
  if (filled) {
    dc->FillRect(&body, &brush);
  } else if (penWidth == 1) {
    dc->FrameRect(&body, &brush);
  } else {
    CGdiObject* old = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&body);
    dc->SelectObject(static_cast<CBrush*>(old));
  }
}

}  // namespace

void CChartPane::DrawCandles(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  const ChartPaintSettings& s = GetChartPaintSettings();
  chartpaint::Selection keep(dc);
  CPen rise(PS_SOLID, s.kLineWidth, Scheme(22)), fall(PS_SOLID, s.kLineWidth, Scheme(23));
  CBrush riseBrush(Scheme(22)), fallBrush(Scheme(23));
  const int half = HalfWidth();
  const auto [from, to] = chartpaint::Shown(c);
  for (int i = from; i < to; ++i) {
    const double open = c.GetBarOpen(i), close = c.GetBarClose(i);
    const int x = c.BarToX(i);
    const int yo = ValueToY(open, false), yh = ValueToY(c.GetBarHigh(i), false);
    const int yl = ValueToY(c.GetBarLow(i), false), yc = ValueToY(close, false);
    // A bar that closes at its open counts as rising and takes the rise colour.
    const bool falling = close < open;
    dc->SelectObject(falling ? &fall : &rise);
    const CRect body = Body(x, half, yo, yc);
    // Each shadow starts at the nearer body edge, the open or the close by direction, so that no
    // line runs through a body that is only outlined.
    Shadow(dc, x, falling ? yo : yc, yh);
    Shadow(dc, x, falling ? yc : yo, yl);
    DrawBody(dc, body, falling ? s.yinST != 0 : s.yangST != 0, falling ? fallBrush : riseBrush, s.kLineWidth);
  }
}

void CChartPane::DrawUSLine(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  const ChartPaintSettings& s = GetChartPaintSettings();
  chartpaint::Selection keep(dc);
  CPen pen(PS_SOLID, s.kLineWidth, Scheme(24));
  dc->SelectObject(&pen);
  const int tick = static_cast<int>(c.GetBarWidth() * 0.5);
  const auto [from, to] = chartpaint::Shown(c);
  for (int i = from; i < to; ++i) {
    const int x = c.BarToX(i);
    const int yh = ValueToY(c.GetBarHigh(i), false), yl = ValueToY(c.GetBarLow(i), false);
    const int yc = ValueToY(c.GetBarClose(i), false);
    dc->MoveTo(x, yl);
    // Rows grow downwards and LineTo omits its end, so going one row further includes the row of
    // the high.
    dc->LineTo(x, yh - 1);
    dc->MoveTo(x, yc);
    // The tick marks the close to the right, half a bar wide: a bar width of 9 gives 4 pixels. The
    // open is not drawn.
    dc->LineTo(x + tick, yc);
  }
}

void CChartPane::DrawCloseLine(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  chartpaint::Selection keep(dc);
  CPen pen(PS_SOLID, GetChartPaintSettings().kLineWidth, Scheme(c.IsIntraday() ? 17 : 24));
  dc->SelectObject(&pen);
  const auto [from, to] = chartpaint::Shown(c);
  std::vector<CPoint> points;
  // Without the clamp a negative span would turn into a huge unsigned size.
  points.reserve(static_cast<std::size_t>(std::max(to - from, 0)));
  std::uint32_t day = 0;
  for (int i = from; i < to; ++i) {
    const std::uint32_t d = c.GetBarTime(i) / 10000;
    // On an intraday chart the line is broken where the day changes, so the last price of one day
    // is not joined to the first of the next. Dividing by 10000 drops the time of day: 2403050935
    // becomes 240305. Other charts get one unbroken line.
    if (c.IsIntraday() && !points.empty() && d != day) {
      dc->Polyline(points.data(), static_cast<int>(points.size()));
      points.clear();
    }
    day = d;
    points.emplace_back(c.BarToX(i), ValueToY(c.GetBarClose(i), false));
  }
  // Draws the last stretch, which no change of day has flushed.
  if (!points.empty()) dc->Polyline(points.data(), static_cast<int>(points.size()));
}

void CChartPane::DrawVolumeCandles(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  const ChartPaintSettings& s = GetChartPaintSettings();
  chartpaint::Selection keep(dc);
  CPen rise(PS_SOLID, s.kLineWidth, Scheme(22)), fall(PS_SOLID, s.kLineWidth, Scheme(23));
  CBrush riseBrush(Scheme(22)), fallBrush(Scheme(23));
  const auto [from, to] = chartpaint::Shown(c);
  for (int i = from; i < to; ++i) {
    int half = HalfWidth();
    // Scales the half width by volume against the average: with half 4 and an average of 1000, a
    // volume of 1500 gives 6, and 100 gives 0, a body one pixel wide. Without an average the bars
    // keep the plain width.
    if (m_dAvgVolume > 0) half = static_cast<int>(half / m_dAvgVolume * c.GetBarVolume(i));
    const double open = c.GetBarOpen(i), close = c.GetBarClose(i);
    const int x = c.BarToX(i);
    const int yo = ValueToY(open, false), yh = ValueToY(c.GetBarHigh(i), false);
    const int yl = ValueToY(c.GetBarLow(i), false), yc = ValueToY(close, false);
    const bool falling = close < open;
    dc->SelectObject(falling ? &fall : &rise);
    // Both shadows start from the same prices in either direction. In a falling bar they therefore
    // cross the body, but that body is filled and drawn after them, which covers the crossing.
    Shadow(dc, x, yc, yh);
    Shadow(dc, x, yo, yl);
    DrawBody(dc, Body(x, half, yo, yc), falling, falling ? fallBrush : riseBrush, s.kLineWidth);
  }
}

void CChartPane::DrawIntradayLines(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  chartpaint::Selection keep(dc);
  const auto [from, to] = chartpaint::Shown(c);
  // Draws one line over the shown span, of averages or closes by the flag, broken at each change
  // of day.
  auto polyline = [&](CPen& pen, bool average) {
    dc->SelectObject(&pen);
    std::vector<CPoint> points;
    std::uint32_t day = 0;
    for (int i = from; i < to; ++i) {
      const std::uint32_t d = c.GetBarTime(i) / 10000;
      if (!points.empty() && d != day) {
        dc->Polyline(points.data(), static_cast<int>(points.size()));
        points.clear();
      }
      day = d;
      points.emplace_back(c.BarToX(i), ValueToY(average ? c.GetBarAverage(i) : c.GetBarClose(i), false));
    }
    if (!points.empty()) dc->Polyline(points.data(), static_cast<int>(points.size()));
  };
  // The average is drawn first so that the thicker price line lies over it; style 1 shows the
  // price alone.
  if (c.m_cStyle != 1) {
    CPen averagePen(PS_SOLID, 1, Scheme(18));
    polyline(averagePen, true);
  }
  CPen pricePen(PS_SOLID, 2, Scheme(m_pInd != nullptr ? 27 : 24));
  polyline(pricePen, false);
}
