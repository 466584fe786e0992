/*
 * Draws the price itself in the forms a pane can show: candles, price bars, a close line, candles
 * as wide as their volume, intraday lines and tick crosses. Each method walks the shown bars, maps
 * prices to rows through ValueToY and strokes with pens built for that call. When a colour-candle
 * system is present, its trade entries become a per-bar mark list that overrides the usual rise
 * and fall colours. Small helpers shared by the candle styles build the body and draw the shadows.
 */
#include <vector>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintSettings.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"

using chartpaint::Scheme;

namespace {

// A candle-like body from x - half to x + half + 1 between two price rows.
CRect Body(int x, int half, int y1, int y2) {
  int l = x - half, r = x + half + 1;
  // A negative half width would turn the rectangle inside out, so the edges are swapped; half = -1
  // at x = 50 gives 50 to 51.
  if (l > r) std::swap(l, r);
  // The extra row makes the lower price's row part of the body, so an equal open and close still
  // gives a line one row high.
  return {l, std::min(y1, y2), r, std::max(y1, y2) + 1};
}

void Shadow(CDC* dc, int x, int from, int to) {
  dc->MoveTo(x, from);
  dc->LineTo(x, to);
}

// Fills the body with the brush, frames it with the brush (pen width 1), or outlines it with
// the selected pen.
void DrawBody(CDC* dc, const CRect& body, bool filled, CBrush& brush, int penWidth) {
  if (filled) {
    dc->FillRect(&body, &brush);
  } else if (penWidth == 1) {
    dc->FrameRect(&body, &brush);
  } else {
    // Rectangle fills with the selected brush, so the null brush keeps the body hollow. The
    // outline uses the selected pen, which the caller must already have chosen in the right
    // colour.
    CGdiObject* old = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&body);
    dc->SelectObject(static_cast<CBrush*>(old));
  }
}

// The bars of [from, to) that the colour-candle system marks (an entry bar of one of its
// trades), indexed from `from`; empty without a system.
std::vector<char> MarkedBars(const CBlockPic& c, int from, int to) {
  std::vector<char> marks;
  if (c.m_pColorSystem == nullptr || to <= from) return marks;
  // A system without entries in this span gives a list of zeros, not an empty list. Callers that
  // test for emptiness then still use the system's colours, with each bar unmarked.
  marks.assign(static_cast<std::size_t>(to - from), 0);
  for (const CSignalTrade& t : c.m_pColorSystem->m_result.m_arrSignals)
    if (t.entry >= from && t.entry < to) marks[static_cast<std::size_t>(t.entry - from)] = 1;
  return marks;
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
  // Under a colour-candle system on an ordinary chart the system picks the colour and a flat
  // bar takes the falling shape when it closed below the bar before.
  const bool system = c.m_pColorSystem != nullptr && c.m_cStyle == 0;
  const std::vector<char> marks = system ? MarkedBars(c, from, to) : std::vector<char>();
  for (int i = from; i < to; ++i) {
    const double open = c.GetBarOpen(i), close = c.GetBarClose(i);
    const int x = c.BarToX(i);
    const int yo = ValueToY(open, false), yh = ValueToY(c.GetBarHigh(i), false);
    const int yl = ValueToY(c.GetBarLow(i), false), yc = ValueToY(close, false);
    bool falling = close < open;
    bool riseColor = !falling;
    if (system) {
      // The bar before may lie left of the shown span, so the test is on 0 and not on from. With
      // open and close at 10.00 and a previous close of 10.20 the bar takes the falling shape; bar
      // 0 compares with its own open and does not.
      const double before = i > 0 ? c.GetBarClose(i - 1) : open;
      falling = close < open || (close == open && close < before);
      // Colour and shape are separate here: a marked bar that closes below its open has the rising
      // colour on the falling shape.
      riseColor = marks[static_cast<std::size_t>(i - from)] != 0;
    }
    dc->SelectObject(riseColor ? &rise : &fall);
    const CRect body = Body(x, half, yo, yc);
    // The shadows start at the body's ends, not at its middle, so a hollow body stays empty
    // inside.
    Shadow(dc, x, falling ? yo : yc, yh);
    Shadow(dc, x, falling ? yc : yo, yl);
    // Whether a body is filled depends on its shape and the user's settings; by default falling
    // bodies are filled and rising ones hollow.
    DrawBody(dc, body, falling ? s.yinST != 0 : s.yangST != 0, riseColor ? riseBrush : fallBrush, s.kLineWidth);
  }
}

void CChartPane::DrawUSLine(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  const ChartPaintSettings& s = GetChartPaintSettings();
  chartpaint::Selection keep(dc);
  CPen pen(PS_SOLID, s.kLineWidth, Scheme(24)), marked(PS_SOLID, s.kLineWidth, Scheme(22));
  dc->SelectObject(&pen);
  // The closing tick reaches half a bar slot to the right: 4 pixels for a bar width of 8.
  const int tick = static_cast<int>(c.GetBarWidth() * 0.5);
  const auto [from, to] = chartpaint::Shown(c);
  const std::vector<char> marks = MarkedBars(c, from, to);
  for (int i = from; i < to; ++i) {
    // Without a colour system the list is empty and the ordinary pen selected above stays in use.
    if (!marks.empty()) dc->SelectObject(marks[static_cast<std::size_t>(i - from)] ? &marked : &pen);
    const int x = c.BarToX(i);
    const int yh = ValueToY(c.GetBarHigh(i), false), yl = ValueToY(c.GetBarLow(i), false);
    const int yc = ValueToY(c.GetBarClose(i), false);
    dc->MoveTo(x, yl);
    dc->LineTo(x, yh - 1);
    dc->MoveTo(x, yc);
    dc->LineTo(x + tick, yc);
  }
}

void CChartPane::DrawCloseLine(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  chartpaint::Selection keep(dc);
  const int width = GetChartPaintSettings().kLineWidth;
  CPen pen(PS_SOLID, width, Scheme(c.IsIntraday() ? 17 : 24)), marked(PS_SOLID, width, Scheme(22));
  dc->SelectObject(&pen);
  const auto [from, to] = chartpaint::Shown(c);
  // A system without any trades is treated like none, so the line is then drawn in one colour.
  const bool system = c.m_pColorSystem != nullptr && !c.m_pColorSystem->m_result.m_arrSignals.empty();
  const std::vector<char> marks = system ? MarkedBars(c, from, to) : std::vector<char>();
  if (system) {
    // Segment by segment: the system's colour where a segment ends at a marked bar.
    CPoint previous;
    std::uint32_t day = 0;
    for (int i = from; i < to; ++i) {
      const CPoint p(c.BarToX(i), ValueToY(c.GetBarClose(i), false));
      const std::uint32_t d = c.GetBarTime(i) / 10000;
      // On an intraday chart the line breaks where the date part of the time changes, so one day's
      // last price is not joined to the next day's first.
      if (i > from && !(c.IsIntraday() && d != day)) {
        dc->SelectObject(marks[static_cast<std::size_t>(i - from)] ? &marked : &pen);
        dc->MoveTo(previous);
        dc->LineTo(p);
      }
      previous = p;
      day = d;
    }
    return;
  }
  std::vector<CPoint> points;
  points.reserve(static_cast<std::size_t>(std::max(to - from, 0)));
  std::uint32_t day = 0;
  for (int i = from; i < to; ++i) {
    const std::uint32_t d = c.GetBarTime(i) / 10000;
    // The finished day is drawn before its points are dropped, and the new day starts an empty
    // list. On other charts the points form a single polyline.
    if (c.IsIntraday() && !points.empty() && d != day) {
      dc->Polyline(points.data(), static_cast<int>(points.size()));
      points.clear();
    }
    day = d;
    points.emplace_back(c.BarToX(i), ValueToY(c.GetBarClose(i), false));
  }
  if (!points.empty()) dc->Polyline(points.data(), static_cast<int>(points.size()));
}

void CChartPane::DrawVolumeCandles(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  const ChartPaintSettings& s = GetChartPaintSettings();
  chartpaint::Selection keep(dc);
  CPen rise(PS_SOLID, s.kLineWidth, Scheme(22)), fall(PS_SOLID, s.kLineWidth, Scheme(23));
  CBrush riseBrush(Scheme(22)), fallBrush(Scheme(23));
  const auto [from, to] = chartpaint::Shown(c);
  const std::vector<char> marks = MarkedBars(c, from, to);
  for (int i = from; i < to; ++i) {
    int half = HalfWidth();
    // The width grows with volume relative to the average: a half width of 4 and an average of
    // 1000 give 8 for a volume of 2000 and 2 for 500. Without an average all bodies have the
    // normal width.
    if (m_dAvgVolume > 0) half = static_cast<int>(half / m_dAvgVolume * c.GetBarVolume(i));
    const double open = c.GetBarOpen(i), close = c.GetBarClose(i);
    const int x = c.BarToX(i);
    const int yo = ValueToY(open, false), yh = ValueToY(c.GetBarHigh(i), false);
    const int yl = ValueToY(c.GetBarLow(i), false), yc = ValueToY(close, false);
    const bool falling = close < open;
    const bool riseColor = marks.empty() ? !falling : marks[static_cast<std::size_t>(i - from)] != 0;
    dc->SelectObject(riseColor ? &rise : &fall);
    Shadow(dc, x, yc, yh);
    Shadow(dc, x, yo, yl);
    // Falling bodies are filled here whatever the settings say, and the fill hides the shadow
    // strokes that cross a falling body.
    DrawBody(dc, Body(x, half, yo, yc), falling, riseColor ? riseBrush : fallBrush, s.kLineWidth);
  }
}

void CChartPane::DrawIntradayLine(CDC* dc, COLORREF color, int width, int selector) {
  const CBlockPic& c = *m_pChart;
  chartpaint::Selection keep(dc);
  CPen pen(PS_SOLID, width, color);
  dc->SelectObject(&pen);
  const auto [from, to] = chartpaint::Shown(c);
  const auto id = static_cast<SecurityId>(c.m_nStockId);
  std::vector<CPoint> points;
  points.reserve(static_cast<std::size_t>(std::max(to - from, 0)));
  // Draws the collected points and empties the list, so calling it with nothing collected is
  // harmless. A lone point becomes a pixel because a polyline needs two.
  auto flush = [&] {
    if (points.size() == 1) dc->SetPixel(points[0].x, points[0].y, color);
    if (points.size() > 1) dc->Polyline(points.data(), static_cast<int>(points.size()));
    points.clear();
  };
  std::uint32_t day = 0;
  for (int i = from; i < to; ++i) {
    const std::uint32_t time = c.GetBarTime(i), d = time / 10000;
    // A new day and the end of a break start a new segment; break minutes are skipped.
    if (d != day) flush();
    day = d;
    // Flushing at a break minute keeps the line from bridging the pause; later break minutes find
    // the list empty.
    if (IsHKBreakMinute(id, time)) {
      flush();
      continue;
    }
    const double value = selector == kAreaAverage ? c.GetBarAverage(i) : c.GetBarClose(i);
    points.emplace_back(c.BarToX(i), ValueToY(value, false));
  }
  flush();
}

// Later calls cover earlier ones: the strength sticks lie at the back, the average over them and
// the thicker close line on top. With overlays shown, the close line is drawn alone.
void CChartPane::DrawIntradayLines(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  if (c.DrawsOverlays()) {
    DrawIntradayLine(dc, Scheme(27), 2, kAreaClose);
    return;
  }
  if (c.m_cStyle != 4 && c.m_cStyle != 1 && HasFlowValues()) DrawStrengthSticks(dc);
  if (c.m_cStyle != 1) DrawIntradayLine(dc, Scheme(18), 1, kAreaAverage);
  DrawIntradayLine(dc, Scheme(m_pInd != nullptr ? 27 : 24), 2, kAreaClose);
}

void CChartPane::DrawTickCrosses(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  chartpaint::Selection keep(dc);
  CPen pen(PS_SOLID, 1, Scheme(24));
  dc->SelectObject(&pen);
  // The arm is at least one pixel, so narrow bars still show a cross of 3 by 3.
  const int arm = std::max(1, HalfWidth());
  const auto [from, to] = chartpaint::Shown(c);
  for (int i = from; i < to; ++i) {
    const int x = c.BarToX(i), y = ValueToY(c.GetBarClose(i), false);
    dc->MoveTo(x - arm, y - arm);
    // The end pixel is left out by LineTo, so the target goes one step further to make both arms
    // equally long.
    dc->LineTo(x + arm + 1, y + arm + 1);
    dc->MoveTo(x - arm, y + arm);
    dc->LineTo(x + arm + 1, y - arm - 1);
  }
}
