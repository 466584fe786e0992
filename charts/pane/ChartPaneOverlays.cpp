// The overlaid stocks on the main pane: rebased to the chart's stock at their first common bar.
#include <algorithm>
#include <vector>

#include "calc/BarRecords.h"
#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsSeries.h"
#include "core/goods/TickRecords.h"
#include "net/series/BarSeries.h"
#include "net/series/MinuteSeries.h"
#include "skin/fonts/SharedFonts.h"

using chartpaint::Scheme;

namespace {

// One matched point of an overlay: the chart's bar and the overlay's prices there.
struct OverlayPoint {
  int bar;
  double open, high, low, close;
};

// Walks the chart's shown valid bars and visits each overlay point of the same time; sets the
// two bases at the first match. False when the overlay cannot match the chart's bars.
template <typename Visit>
bool WalkOverlay(const CBlockPic& c, const CGoodsSeries& series, double& mainBase, double& overlayBase, Visit&& visit) {
  // Bars of different kinds carry times that do not correspond, so nothing is matched unless the
  // kinds agree.
  if (series.kind != c.m_nKind || series.owner == nullptr) return false;
  const auto [from, to] = chartpaint::Shown(c);
  bool matched = false;
  if (c.m_nKind == kChartIntraday) {
    const auto* minutes = dynamic_cast<const CMinuteSeries*>(&series);
    if (minutes == nullptr) return false;
    const auto& records = minutes->records;
    const double divisor = series.owner->GetPriceDivisor();
    const CGoods* own = c.m_pSeries != nullptr ? c.m_pSeries->owner : nullptr;
    for (int i = from; i < to; ++i) {
      // The minute records are searched by time of day: 2403151030 becomes 1030. The binary search
      // relies on records being sorted by time.
      const auto hhmm = static_cast<std::uint16_t>(c.GetBarTime(i) % 10000);
      const auto it = std::lower_bound(records.begin(), records.end(), hhmm,
                                       [](const CTrendRecord& r, std::uint16_t t) { return r.time < t; });
      if (it == records.end() || it->time != hhmm) continue;
      if (!matched) {
        // Intraday bases come from field 0 of each stock, scaled by that stock's own price
        // divisor. If the chart's series has no owner, the close of the first matched bar stands
        // in.
        mainBase =
            own != nullptr ? static_cast<double>(own->GetFieldValue(0)) / own->GetPriceDivisor() : c.GetBarClose(i);
        overlayBase = static_cast<double>(series.owner->GetFieldValue(0)) / divisor;
        matched = true;
      }
      const double price = it->price / divisor;
      visit(OverlayPoint{i, price, price, price, price}, matched);
    }
    return matched;
  }
  if (!c.IsKLine()) return false;
  const auto* bars = dynamic_cast<const CBarSeries*>(&series);
  if (bars == nullptr) return false;
  const std::vector<CKLineBar>& display = bars->Display();
  for (int i = from; i < to; ++i) {
    const std::uint32_t time = c.GetBarTime(i);
    const auto it = std::lower_bound(display.begin(), display.end(), time,
                                     [](const CKLineBar& b, std::uint32_t t) { return std::uint32_t{b.time} < t; });
    // A bar that the overlay lacks is passed over, so a day on which one of the stocks did not
    // trade leaves no point.
    if (it == display.end() || std::uint32_t{it->time} != time) continue;
    if (!matched) {
      // On K-lines both bases are opening prices of the same bar, the first shown one that both
      // stocks have.
      mainBase = c.GetBarOpen(i);
      overlayBase = double{it->open};
      matched = true;
    }
    visit(OverlayPoint{i, double{it->open}, double{it->high}, double{it->low}, double{it->close}}, matched);
  }
  return matched;
}

}  // namespace

// Gives the range in the overlay's own prices, along with the two bases needed to rebase it. The
// outputs mean something only when the result is true.
bool CChartPane::GetOverlayRange(const CGoodsSeries& series, double& max, double& min, double& overlayBase,
                                 double& mainBase) const {
  const CBlockPic& c = *m_pChart;
  bool first = true;
  // The walk sets the bases before its first visit, which is why the visitor can already read
  // overlayBase through the caller's reference.
  return WalkOverlay(c, series, mainBase, overlayBase, [&](const OverlayPoint& p, bool) {
    if (first) {
      first = false;
      if (c.IsIntraday()) {
        // The previous close starts the range, not the first minute's own price.
        max = min = overlayBase;
        return;
      }
      max = p.high, min = p.low;
      return;
    }
    max = std::max(max, p.high);
    min = std::min(min, p.low);
  });
}

void CChartPane::DrawOverlays(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  if (c.m_nKind == kChartPastDay || c.m_nKind == kChartTicks) return;
  const bool intraday = c.IsIntraday();
  for (std::size_t n = 0; n < c.m_arrOverlays.size(); ++n) {
    const CGoodsSeries* series = c.m_arrOverlays[n]->series;
    if (series == nullptr) continue;
    // The colour depends on the overlay's place in the list. An overlay without a series still
    // uses up its place, so the colours of the others do not shift when its data arrives.
    const COLORREF color = Scheme(static_cast<int>(n) + (intraday ? 29 : 27));
    chartpaint::Selection keep(dc);
    CPen pen(PS_SOLID, 1, color);
    CBrush brush(color);
    dc->SelectObject(&pen);
    // Style 3 is a line, 2 a bar with a closing tick and 1 candles. Intraday overlays are always
    // lines; other K-line types fall back to candles.
    const int style = intraday ? 3 : c.m_nKLineType == 2 ? 2 : c.m_nKLineType == 3 ? 3 : 1;
    const int half = HalfWidth();
    double mainBase = 0, overlayBase = 0;
    std::vector<CPoint> line;
    CPoint last(-1, -1);
    const bool drawn = WalkOverlay(c, *series, mainBase, overlayBase, [&](const OverlayPoint& p, bool) {
      // Prices cannot be rebased on a base of zero or less. Leaving before last is set also
      // suppresses the name label below.
      if (overlayBase <= 0) return;
      auto y = [&](double v) { return ScaledValueToY(v, overlayBase, mainBase, false); };
      const int x = c.BarToX(p.bar);
      const int yc = y(p.close);
      last = CPoint(x, yc);
      if (style == 3) {
        line.push_back(last);
        return;
      }
      const int yh = y(p.high), yl = y(p.low), yo = y(p.open);
      if (style == 2) {
        dc->MoveTo(x, yl);
        // LineTo leaves out its end pixel, so the target lies one row above the high to include
        // the high's own row.
        dc->LineTo(x, yh - 1);
        dc->MoveTo(x, yc);
        dc->LineTo(x + half, yc);
        return;
      }
      // For a rising candle these two strokes stay outside the body and leave it hollow. For a
      // falling one they run through it, and the filled body drawn next covers them.
      dc->MoveTo(x, yc);
      dc->LineTo(x, yh);
      dc->MoveTo(x, yo);
      dc->LineTo(x, yl);
      if (p.close < p.open) {
        // The right and bottom edges of a rectangle are exclusive. The added 1 keeps the body
        // symmetric about x and gives a flat candle one row.
        const CRect body(x - half, yo, x + half + 1, yc + 1);
        dc->FillRect(&body, &brush);
      } else {
        const CRect body(x - half, yc, x + half + 1, yo + 1);
        dc->FrameRect(&body, &brush);
      }
    });
    // A polyline of one point draws nothing, so a single match is shown as a pixel.
    if (line.size() == 1) dc->SetPixel(line[0].x, line[0].y, color);
    if (line.size() > 1) dc->Polyline(line.data(), static_cast<int>(line.size()));
    if (!drawn || last.x < 0 || series->owner == nullptr || c.m_cStyle == 4) continue;
    // The overlay's name at its last point, framed in its colour.
    CFont* old = dc->SelectObject(SharedFonts().Font(CSharedFonts::kSmallNumberFont));
    const std::string name = series->owner->GetName();
    const CSize size = dc->GetTextExtent(name);
    CRect box(last.x + 1, last.y - size.cy / 2 - 1, last.x + size.cx + 2, last.y + size.cy / 2 + 1);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(color);
    dc->DrawText(name, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->FrameRect(&box, &brush);
    dc->SelectObject(old);
  }
}
