// The trading line (main line type 4) and the tower line (main line type 5) of K-line charts.
#include <algorithm>

#include "charts/pic/BlockPic.h"
#include "charts/pic/BuySellLines.h"
#include "charts/paint/ChartPaintSettings.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "core/paint/DrawHelpers.h"
#include "platform/sys/Profile.h"
#include "skin/fonts/SharedFonts.h"

using chartpaint::Scheme;

namespace {

// The date a trading-line setting compares: the day of minute bars, the bar time of day bars.
std::uint32_t BarDate(const CBlockPic& c, int i) {
  // Minute bar times carry the day in front and no century: 2403150931 gives 240315 and then
  // 20240315, which can be compared with a date in the settings.
  const std::uint32_t time = c.GetBarTime(i);
  return c.m_nKind == kChartMinuteBars ? time / 10000 + 20000000 : time;
}

// Draws the bitmap with black as its transparent colour.
void DrawMark(CDC* dc, CBitmap& bitmap, int left, int top) {
  const CSize size = bitmap.GetBitmapDimension();
  CDC memory;
  memory.CreateCompatibleDC(dc);
  CBitmap* old = memory.SelectObject(&bitmap);
  dc->TransparentBlt(left, top, size.cx, size.cy, &memory, 0, 0, size.cx, size.cy, RGB(0, 0, 0));
  // The bitmap has to leave the memory DC before that is destroyed, because a bitmap can be
  // selected into only one DC at a time and is needed again for the next mark.
  memory.SelectObject(old);
}

}  // namespace

// Draws each shown bar as a candle in its trend colour and then its buy or sell mark. Trend and
// marks come from the main indicator's lines for bars from the change date on, and from the state
// bytes for earlier ones. The state bytes are also modified here, where a turn is found.
void CChartPane::DrawVeltrace(CDC* dc) {
  if (m_pChart == nullptr || m_pChart->GetBars() == nullptr) return;
  CBlockPic& c = *m_pChart;
  const ChartPaintSettings& s = GetChartPaintSettings();
  const CBuySellLines& lines = BuySellLines();
  const auto changeDate = static_cast<std::uint32_t>(GetProfileInt("System", "VTCChangeDate", 0));
  std::int8_t* states = c.m_calcVtc.GetStates();
  const int capacity = c.m_calcVtc.GetCapacity();
  chartpaint::Selection keep(dc);
  CPen upPen(PS_SOLID, s.kLineWidth, Scheme(22)), downPen(PS_SOLID, s.kLineWidth, Scheme(23));
  CBrush upBrush(Scheme(22)), downBrush(Scheme(23));
  const int half = HalfWidth();
  const int topLimit = ValueToY(m_dMax, false) + 2, bottomLimit = ValueToY(m_dMin, false) - 2;
  const int m = std::max(6, half);
  const CCharCell& cell = SharedFonts().MainCell();
  const int buyHeight = m_bmpBuy.GetBitmapDimension().cy;
  const auto [from, to] = chartpaint::Shown(c);
  for (int i = from; i < to; ++i) {
    const bool byLines = c.m_pMainInd != nullptr && BarDate(c, i) >= changeDate;
    std::int8_t* state = states != nullptr && i < capacity ? states + i : nullptr;
    bool up = state != nullptr && *state > 0;
    // From the change date on the red-blue line decides. Without that line the bar counts as down;
    // if the line exists but ends before this bar, the trend of the state byte stands.
    if (byLines && (lines.redBlue == nullptr || i < lines.redBlueCount))
      up = lines.redBlue != nullptr && lines.redBlue[i] == 1.0;
    const double open = c.GetBarOpen(i), close = c.GetBarClose(i);
    const int x = c.BarToX(i);
    const int yo = ValueToY(open, false), yc = ValueToY(close, false);
    const int yh = ValueToY(c.GetBarHigh(i), false), yl = ValueToY(c.GetBarLow(i), false);
    CPen& pen = up ? upPen : downPen;
    dc->SelectObject(&pen);
    // Right and bottom are exclusive, hence the added 1: with half = 3 the body covers 7 pixels
    // around x, and a bar with equal open and close is still one pixel high.
    const CRect body(x - half, std::min(yo, yc), x + half + 1, std::max(yo, yc) + 1);
    const bool rising = close >= open;
    // The wicks run from the body's upper price to the high and from its lower price to the low,
    // so they do not cross the body and it can stay hollow.
    dc->MoveTo(x, rising ? yc : yo);
    dc->LineTo(x, yh);
    dc->MoveTo(x, rising ? yo : yc);
    dc->LineTo(x, yl);
    CRect inside = body;
    inside.DeflateRect(1, 1);
    // The fill lies one pixel inside the border and is skipped for bodies too small to have an
    // inside. Its colour follows rise or fall of the bar, while the border follows the trend, so
    // the two may differ.
    if (!inside.IsRectEmpty() && ((rising && s.yangST != 0) || (!rising && s.yinST != 0)))
      dc->FillSolidRect(&inside, Scheme(rising ? 22 : 23));
    // FrameRect draws a border one pixel thick, so wider lines are traced with the pen along the
    // last covered column and row.
    if (s.kLineWidth == 1) {
      dc->FrameRect(&body, up ? &upBrush : &downBrush);
    } else {
      dc->MoveTo(body.left, body.top);
      dc->LineTo(body.right - 1, body.top);
      dc->LineTo(body.right - 1, body.bottom - 1);
      dc->LineTo(body.left, body.bottom - 1);
      dc->LineTo(body.left, body.top);
    }
    // The buy and sell points: from the main indicator's lines, else from the state bytes, whose
    // turns are marked here.
    bool buy = false, sell = false;
    if (byLines) {
      // Both lines must reach this bar, or neither mark is drawn. A buy is the value 1 and a sell
      // the value 2, each in its own line.
      if (lines.buy != nullptr && lines.sell != nullptr && i < lines.buyCount && i < lines.sellCount) {
        buy = lines.buy[i] == 1.0;
        sell = lines.sell[i] == 2.0;
      }
    } else if (state != nullptr) {
      if (i > c.m_nFirstValid) {
        const std::int8_t before = states[i - 1];
        // A turn is written back as 1 or -1, and those are the values that get a mark. The bytes
        // 0, 2, 2, -2 become 0, 1, 2, -1: one buy, one sell. Drawing again changes nothing, since
        // 1 still counts as an up state for the bar after it. The first valid bar has no bar to
        // compare with and is left as it is.
        if (*state == 2 && before < 1) *state = 1;
        if (*state == -2 && before >= 0) *state = -1;
      }
      buy = *state == 1;
      sell = *state == -1;
    }
    const bool flipped = m_bFlip != 0;
    if (buy) {
      const int y0 = flipped ? std::max(yh - m - 1, topLimit) : std::min(yl + 1, bottomLimit);
      DrawArrowMark(dc, x, y0, 1, Scheme(3), m / 2, m / 2);
      // The buy picture is placed by its lower edge, one text cell plus the arrow size under the
      // arrow's start, and moves up when that would pass the limit. With y0 = 300, a cell height
      // of 14 and m = 6 the edge is at 320.
      const int bottom = std::min(y0 + cell.height + m, bottomLimit);
      DrawMark(dc, m_bmpBuy, x - cell.width / 2, bottom - buyHeight);
    }
    if (sell) {
      const int y0 = flipped ? std::min(yl + 1, bottomLimit) : std::max(yh - m - 1, topLimit);
      DrawArrowMark(dc, x, y0, -1, Scheme(13), m / 2, m / 2);
      DrawMark(dc, m_bmpSell, x - cell.width / 2, std::max(y0 - cell.height, topLimit));
    }
  }
}

// Draws nothing until the tower calculation has its arrays, which are read at the same bar indexes
// as the chart's bars.
void CChartPane::DrawTower(CDC* dc) {
  if (m_pChart == nullptr || m_pChart->GetBars() == nullptr) return;
  const CBlockPic& c = *m_pChart;
  const CCalcTWR& twr = c.m_calcTwr;
  if (!twr.HasArrays()) return;
  const std::int8_t* dir = twr.Directions();
  const double *first = twr.FirstPrices(), *second = twr.SecondPrices(), *turn = twr.TurnPrices();
  CBrush up(Scheme(22)), down(Scheme(23));
  const int half = HalfWidth();
  const auto [from, to] = chartpaint::Shown(c);
  for (int i = from; i < to; ++i) {
    const int x = c.BarToX(i);
    const int ya = ValueToY(first[i], false), yb = ValueToY(second[i], false), yt = ValueToY(turn[i], false);
    auto rect = [&](int y1, int y2) { return CRect(x - half, std::min(y1, y2), x + half + 1, std::max(y1, y2) + 1); };
    // When the turning price equals one end there is no turn inside the bar, and it becomes a
    // single block: framed for a positive direction, filled otherwise.
    if (turn[i] == first[i] || turn[i] == second[i]) {
      const CRect r = rect(ya, yb);
      if (dir[i] > 0)
        dc->FrameRect(&r, &up);
      else
        dc->FillRect(&r, &down);
      continue;
    }
    // A turning bar: framed up to the turning price, filled on to the second price.
    const CRect upper = rect(ya, yt);
    dc->FrameRect(&upper, &up);
    // The lower part is built without the extra pixel, which is then added at the second price's
    // end only. With yt = 120 and yb = 150 it covers rows 120 to 150. On a flipped axis that end
    // is the top, so the rectangle grows upwards instead. Either way it is at least one pixel high
    // when both prices fall on the same row.
    CRect lower(x - half, std::min(yt, yb), x + half + 1, std::max(yt, yb));
    if (m_bFlip)
      lower.top = std::min(lower.top, yb - 1);
    else
      lower.bottom = std::max(lower.bottom, yb + 1);
    dc->FillRect(&lower, &down);
  }
}
