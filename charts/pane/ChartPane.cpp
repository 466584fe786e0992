/*
 * Lays out one pane of a chart, finds its value range and converts between values and pixels. The
 * chart's rectangles and bars come in through m_pChart; Layout turns them into title, plot and
 * axis rectangles, and CalcRange turns the shown bars, overlays and indicator into m_dMax and
 * m_dMin. ApplyRange then copies that range, shifted by m_dOffset, to the axes, which do most of
 * the conversions. A new indicator comes from SetIndicator, gets its buffers in AllocIndicator and
 * its values in Recalc, which also renews the range.
 */
#include "charts/pane/ChartPane.h"

#include <cmath>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartMetrics.h"
#include "charts/lines/IndicatorRun.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"
#include "formula/StockInd.h"

namespace {

// Placeholder range for a pane without data, so that its axes still have a span.
constexpr double kResetMax = 1.5;
constexpr double kResetMin = 0.5;

// Left and top edges are inside, right and bottom edges outside, so adjoining rectangles never
// both claim a pixel.
bool InRect(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

}  // namespace

CChartPane::CChartPane() : m_nTitleHeight(GetChartMetrics().smallCharHeight) {
  // The price and indicator axes follow the pane's own type, while the second axis stays in change
  // mode with one decimal.
  for (CValueAxis* axis : {&m_axisMain, &m_axisInd}) {
    axis->m_nMode = static_cast<std::int16_t>(m_nAxisType);
    axis->m_bInverted = m_bFlip;
    axis->m_nDecimals = 3;
  }
  m_axisSecond.m_nMode = AXIS_CHANGE;
  m_axisSecond.m_bInverted = m_bFlip;
  m_axisSecond.m_bRightSide = 1;
  m_axisSecond.m_nDecimals = 1;
  RegisterChartPaneBitmaps();
  m_bmpBuy.LoadBitmap(IDB_CHART_BUY);
  m_bmpSell.LoadBitmap(IDB_CHART_SELL);
}

CChartPane::~CChartPane() {
  m_pInd.reset();
  m_bRangeValid = 0;
  m_bmpBuy.DeleteObject();
  m_bmpSell.DeleteObject();
}

// Zero means no title band, as for the volume pane and for chart styles 1 and 4. Otherwise a
// positive height set by the chart wins over the font's height.
int CChartPane::TitleHeight() const {
  if (m_bVolume) return 0;
  if (m_pChart != nullptr && (m_pChart->m_cStyle == 1 || m_pChart->m_cStyle == 4)) return 0;
  if (m_pChart != nullptr && m_pChart->m_nIndTitleHeight > 0) return m_pChart->m_nIndTitleHeight;
  return GetChartMetrics().smallCharHeight;
}

// Splits the pane at top + title height + 1, so with top 100 and height 12 the plot starts at 113.
// The main and indicator axes share one rectangle on the side m_bAxisRight names, and the second
// axis takes the opposite side. m_nTitleHeight must be current before the call.
void CChartPane::LayoutRects() {
  m_rcTitle = m_rcPane;
  m_rcTitle.bottom = m_rcPane.top + m_nTitleHeight + 1;
  m_rcPlot = m_rcPane;
  m_rcPlot.top = m_rcPane.top + m_nTitleHeight + 1;
  if (m_rcPlot.IsRectEmpty() || m_rcPlot.IsRectNull() || m_pChart == nullptr) return;
  const bool right = m_pChart->m_bAxisRight != 0;
  const CRect& first = right ? m_pChart->m_rcAxisRight : m_pChart->m_rcAxisLeft;
  const CRect& other = right ? m_pChart->m_rcAxisLeft : m_pChart->m_rcAxisRight;
  m_axisMain.m_rc = CRect(first.left, m_rcPlot.top, first.right, m_rcPlot.bottom);
  m_axisMain.m_bRightSide = right ? 1 : 0;
  m_axisInd.m_rc = m_axisMain.m_rc;
  m_axisInd.m_bRightSide = m_axisMain.m_bRightSide;
  if (m_pChart->m_bSecondAxis) {
    m_axisSecond.m_rc = CRect(other.left, m_rcPlot.top, other.right, m_rcPlot.bottom);
    m_axisSecond.m_bRightSide = right ? 0 : 1;
  }
}

void CChartPane::Layout() {
  // A pane 10 pixels high or less keeps its previous layout.
  if (m_rcPane.top + 10 >= m_rcPane.bottom) return;
  m_nTitleHeight = TitleHeight();
  LayoutRects();
  if (m_rcPlot.IsRectEmpty() || m_rcPlot.IsRectNull() || m_pChart == nullptr) return;
  const int keep = m_nTitleHeight > 0 ? 1 : 0;
  m_axisMain.m_bKeepEdgeLabels = m_axisSecond.m_bKeepEdgeLabels = m_axisInd.m_bKeepEdgeLabels = keep;
  m_axisMain.m_bPriceStyle = m_bMain;
  m_axisMain.CalcTicks();
  m_axisInd.CalcTicks();
  const bool intraday = m_pChart->IsIntraday();
  if (intraday && m_bMain) m_axisSecond.CalcTicks();
  m_axisMain.m_bRefLabel = m_axisSecond.m_bRefLabel = intraday ? 1 : 0;
}

// Tests run from the plot to the title buttons, the rest of the title and finally the axis strips,
// so a button must be tested before the title that contains it. It uses the title height of the
// last Layout.
int CChartPane::HitTitle(int x, int y) const {
  const CRect& p = m_rcPane;
  const int th = m_nTitleHeight;
  if (InRect(x, y, p.left, p.top + th, p.right, p.bottom)) return kPaneHitPlot;
  if (th > 0) {
    CRect band = p;
    band.DeflateRect(1, 1);
    band.bottom = band.top + th;
    if (!m_bMain) {
      // Buttons are 12 pixels wide and packed from the right, each one present pushing the next to
      // the left. With the pane's right edge at 300 the first covers 287 to 298 and the second 275
      // to 286.
      if (InRect(x, y, band.right - 12, band.top, band.right, band.bottom)) return kPaneHitSelect;
      band.right -= 12;
      if (m_pChart != nullptr && m_pChart->GetPaneCount() > 2) {
        if (InRect(x, y, band.right - 12, band.top, band.right, band.bottom)) return kPaneHitSelect2;
        band.right -= 12;
      }
    }
    if (m_pInd != nullptr && !m_pInd->m_strComment.empty() &&
        InRect(x, y, band.right - 12, band.top, band.right, band.bottom))
      return kPaneHitUsage;
  }
  if (InRect(x, y, p.left, p.top, p.right, p.top + th)) return kPaneHitTitle;
  // The pane itself has been ruled out by now, so a point at its height within the chart's drawing
  // area lies beside it, on an axis.
  if (m_pChart != nullptr && x >= m_pChart->m_rcDraw.left && x < m_pChart->m_rcDraw.right && y >= p.top && y < p.bottom)
    return kPaneHitAxis;
  return kPaneHitNone;
}

// Only the modes change here; the ticks follow at the next Layout or ApplyRange.
void CChartPane::SetAxisType(std::uint16_t type, bool flipped) {
  m_nAxisType = type;
  m_bFlip = flipped ? 1 : 0;
  for (CValueAxis* axis : {&m_axisMain, &m_axisInd}) {
    axis->m_nMode = static_cast<std::int16_t>(type);
    axis->m_bInverted = m_bFlip;
  }
}

void CChartPane::SyncAxisMode() {
  const std::uint8_t style = m_pChart != nullptr ? m_pChart->m_cStyle : 0;
  for (CValueAxis* axis : {&m_axisMain, &m_axisSecond, &m_axisInd}) axis->m_cChartStyle = style;
}

// The values already computed stay as they are until Recalc runs the indicator again.
void CChartPane::SetPeriod(std::int16_t kind, std::int16_t sub) {
  if (m_pInd == nullptr) return;
  m_pInd->m_nPeriod = kind;
  m_pInd->m_nMultiplier = sub;
}

void CChartPane::AllocIndicator() {
  if (m_pInd != nullptr && m_pChart != nullptr) m_pInd->Alloc(m_pChart->m_nBarCapacity);
  // Clearing the flag makes CalcRange measure afresh even in pan mode, and the run state is
  // dropped along with the old buffers' contents.
  m_bRangeValid = 0;
  m_runState.Reset();
}

// Returns the pane to the placeholder range and drops any vertical shift. It also passes the
// chart's stock to the indicator and the axes, whose decimals depend on it.
void CChartPane::ResetRange() {
  m_dOffset = 0;
  m_dMax = m_dIndMax = kResetMax;
  m_dMin = m_dIndMin = kResetMin;
  m_nHighBar = m_nLowBar = -1;
  const std::uint32_t stock = m_pChart != nullptr ? static_cast<std::uint32_t>(m_pChart->m_nStockId) : 0;
  if (m_pInd != nullptr) {
    m_pInd->SetStockKey(stock);
    m_pInd->Change();
  }
  std::int16_t decimals;
  // Prices get 3 or 2 decimals by security and a bare volume pane gets 0. Panes with an indicator
  // get -1 instead of a fixed count.
  if (m_bMain)
    decimals = IsThreeDecimalPrice(stock) ? 3 : 2;
  else
    decimals = m_pInd != nullptr || !m_bVolume ? -1 : 0;
  m_axisMain.m_nDecimals = m_axisInd.m_nDecimals = decimals;
  m_axisMain.m_bPriceStyle = m_axisSecond.m_bPriceStyle = m_bMain;
  m_axisMain.m_nSecurityId = m_axisSecond.m_nSecurityId = static_cast<std::int32_t>(stock);
}

// The shift is added only in the copies given to the axes, so m_dMax and m_dMin stay unshifted and
// repeated calls do not add it up.
void CChartPane::ApplyRange() {
  m_axisMain.m_dMax = m_dMax + m_dOffset;
  m_axisMain.m_dMin = m_dMin + m_dOffset;
  // The percent base moves with the range.
  if (m_nAxisType == AXIS_PERCENT) m_axisMain.m_dBase = m_dPercentBase + m_dOffset;
  m_axisMain.CalcTicks();
  m_axisInd.m_dMax = m_dIndMax + m_dOffset;
  m_axisInd.m_dMin = m_dIndMin + m_dOffset;
  if (m_bMain && m_pChart != nullptr && m_pChart->IsIntraday()) {
    m_axisSecond.m_dMax = m_dMax;
    m_axisSecond.m_dMin = m_dMin;
    // Taken from the main axis, so CalcRange has to set m_dRef there before it calls this.
    m_axisSecond.m_dRef = m_axisMain.m_dRef;
    m_axisSecond.CalcTicks();
  }
}

int CChartPane::ValueToY(double v, bool clamp) const { return m_axisMain.ValueToPixel(v, clamp); }

// Rebases a from base b to base c, as CalcRange does for overlays: 30 on a base of 20 becomes 15
// on a base of 10. b must not be zero.
int CChartPane::ScaledValueToY(double a, double b, double c, bool clamp) const {
  return m_axisMain.ValueToPixel(a / b * c, clamp);
}

double CChartPane::YToValue(int y) const { return m_axisMain.PixelToValue(y); }

int CChartPane::IndValueToY(double v, bool clamp) const { return m_axisInd.ValueToPixel(v, clamp); }

// Maps the strength range straight onto the plot height, without an axis object. With 100 to -100
// over pixels 0 to 200, a value of 50 lands at 50.
int CChartPane::StrengthToY(double v, bool clamp) const {
  const int top = m_axisMain.m_rc.top, bottom = m_axisMain.m_rc.bottom;
  const double span = m_dStrengthMax - m_dStrengthMin;
  // A range of almost no width would blow up the division, so every value goes to the middle.
  if (span >= -0.01 && span <= 0.01) return (top + bottom) / 2;
  int y = top + static_cast<int>((m_dStrengthMax - v) / span * (bottom - top));
  if (clamp) {
    if (y < top) y = top;
    if (y > bottom - 1) y = bottom - 1;
  }
  return y;
}

// Uses the main axis's own label format, so the text matches its labels; snprintf cuts it at 63
// characters.
std::string CChartPane::ValueText(int y) const {
  char text[64];
  std::snprintf(text, sizeof text, m_axisMain.GetLabelFormat().c_str(), m_axisMain.PixelToValue(y));
  return text;
}

// The name is kept even when the library has no such formula; the pane then simply has no
// indicator. Buffers and values are not made here, so AllocIndicator and Recalc have to follow.
void CChartPane::SetIndicator(const std::string& name) {
  m_pInd.reset();
  m_runState.Reset();
  m_strName = name;
  if (!name.empty()) {
    auto ind = std::make_unique<CStockInd>();
    if (IndLibrary().CopyFormula(0, name, *ind)) {
      // The formula takes the chart's period and stock before its texts are parsed, and becomes
      // the pane's indicator only after that.
      if (m_pChart != nullptr) {
        ind->m_nPeriod = static_cast<std::int16_t>(m_pChart->m_nKind);
        ind->m_nMultiplier = m_pChart->m_nSubPeriod;
        ind->SetStockKey(static_cast<std::uint32_t>(m_pChart->m_nStockId));
      }
      std::string message;
      int start = 0, end = 0;
      ind->Str2Param(ind->m_strParam, message, start, end);
      ind->Str2Axe(ind->m_strAxe, message, start, end);
      ind->Str2Exp(ind->m_strName, message, start, end);
      m_pInd = std::move(ind);
    }
  }
  // Needed for an empty name too, since the decimals depend on whether there is an indicator.
  ResetRange();
}

bool CChartPane::Recalc(int first, int end) {
  if (m_pInd != nullptr && m_pChart != nullptr && m_pChart->GetBars() != nullptr) {
    // The bar pointer, counts and version are handed over again before each run, so the indicator
    // works on the chart's present bars.
    m_pInd->m_pBars = m_pChart->GetBars();
    m_pInd->m_nBarCount = m_pChart->m_nBarCount;
    m_pInd->m_nFirstBar = m_pChart->m_nFirstValid;
    m_pInd->m_nEndBar = m_pChart->m_nEndValid;
    m_pInd->m_nDataVersion = m_pChart->GetDataVersion();
    RunKeepingValues(*m_pInd, first, end, m_runState);
  }
  // The old range is kept to tell the caller whether the scale moved; a change of m_dOffset alone
  // does not count.
  const double max = m_dMax, min = m_dMin;
  CalcRange();
  return max != m_dMax || min != m_dMin;
}

void CChartPane::CalcRange() {
  // While the user pans, a measured range is frozen and only the offset is applied. Returning here
  // also keeps the 1.001 headroom from being multiplied in again.
  if (m_pChart != nullptr && m_pChart->m_bPanMode && m_bRangeValid) {
    ApplyRange();
    return;
  }
  m_dPercentBase = 1.0;
  m_bRangeValid = 1;
  m_dMax = m_dIndMax = kResetMax;
  m_dMin = m_dIndMin = kResetMin;
  m_nHighBar = m_nLowBar = -1;
  m_dStrengthMax = 100.0;
  m_dStrengthMin = -100.0;
  CBlockPic* chart = m_pChart;
  if (chart == nullptr || chart->GetBars() == nullptr || chart->m_nBarCount <= 0) {
    m_dMax *= 1.001;
    ApplyRange();
    return;
  }
  const bool overPrices = m_pInd != nullptr && m_pInd->m_bMainChart != 0;
  const bool intraday = chart->IsIntraday();
  const int from = std::max(chart->m_nFirstShown, chart->m_nFirstValid);
  const int to = std::min(chart->m_nEndShown, chart->m_nEndValid);
  // True until the range holds a real value; the first value replaces the placeholder and later
  // ones can only widen it.
  bool first = true;
  if (m_bMain || overPrices) {
    double volume = 0;
    int count = 0;
    for (int i = from; i < to; ++i) {
      if (intraday) {
        const double close = chart->GetBarClose(i);
        if (first) {
          m_dPercentBase = m_dMax = m_dMin = close;
          m_nHighBar = m_nLowBar = i;
          first = false;
        } else if (close > m_dMax) {
          m_dMax = close, m_nHighBar = i;
        } else if (close < m_dMin) {
          m_dMin = close, m_nLowBar = i;
        }
        const double average = chart->GetBarAverage(i);
        // The average line must fit as well, and it can take over the high or low mark from the
        // closes.
        if (average > m_dMax) m_dMax = average, m_nHighBar = i;
        if (average < m_dMin) m_dMin = average, m_nLowBar = i;
      } else {
        const double high = chart->GetBarHigh(i), low = chart->GetBarLow(i);
        if (first) {
          m_dPercentBase = chart->GetBarOpen(i);
          m_dMax = high, m_dMin = low;
          m_nHighBar = m_nLowBar = i;
          first = false;
        } else {
          if (high > m_dMax) m_dMax = high, m_nHighBar = i;
          if (low < m_dMin) m_dMin = low, m_nLowBar = i;
        }
      }
      volume += chart->GetBarVolume(i);
      ++count;
    }
    m_dAvgVolume = count > 0 ? volume / count : 0;
  }
  if (m_bMain && !first && chart->DrawsOverlays()) {
    // Each overlay widens the range by its own extremes rebased to the chart's stock.
    for (const auto& overlay : chart->m_arrOverlays) {
      // An overlay with a maximum of 30 and base 20 counts as 30 * 10 / 20 = 15 when the main
      // stock's base is 10. Overlays without a range or a positive base are skipped.
      double max = 0, min = 0, overlayBase = 0, mainBase = 0;
      if (overlay->series == nullptr || !GetOverlayRange(*overlay->series, max, min, overlayBase, mainBase) ||
          !(overlayBase > 0))
        continue;
      m_dMax = std::max(m_dMax, max * mainBase / overlayBase);
      m_dMin = std::min(m_dMin, min * mainBase / overlayBase);
    }
  }
  if (chart->m_bAxisOpt) {
    // Widens the range to the stock's price limits, which are stored scaled and divided back here.
    // A zero limit, or kNoPriceLimit as the upper one, leaves the range alone.
    if (CGoods* goods = GoodsFind(static_cast<SecurityId>(chart->m_nStockId));
        goods != nullptr && goods->limitUp != 0 && goods->limitDown != 0 && goods->limitUp != kNoPriceLimit) {
      const double divisor = goods->GetPriceDivisor();
      m_dMax = std::max(m_dMax, goods->limitUp / divisor);
      m_dMin = std::min(m_dMin, goods->limitDown / divisor);
    }
  }
  if (m_bVolume && m_pInd == nullptr) {
    // Volume bars stand on 0, and the top of at least 1 keeps a span when nothing was traded.
    m_dMax = 1.0, m_dMin = 0;
    for (int i = from; i < to; ++i) m_dMax = std::max(m_dMax, chart->GetBarVolume(i));
  }
  if (overPrices) {
    // An indicator drawn over the prices starts from their range and can only widen it; any other
    // starts from its own first value.
    m_dIndMax = m_dMax, m_dIndMin = m_dMin;
    first = false;
  } else {
    first = true;
  }
  if (m_pInd != nullptr && (!m_bMain || chart->m_bDrawMA == 1)) {
    // Two axis values or more fix the range; a single one (the zero line) is only drawn.
    if (m_pInd->m_arrAxe.size() >= 2) {
      // Takes the first and last axis values as bottom and top, so the list must be ascending: 20,
      // 50, 80 gives 20 to 80.
      m_dIndMax = m_pInd->m_arrAxe.back();
      m_dIndMin = m_pInd->m_arrAxe.front();
    } else {
      for (const CQRExp& exp : m_pInd->m_arrExp) {
        if (exp.m_nDrawStyle <= 0 || exp.GetThick() <= 0 || exp.m_pValue == nullptr || !exp.m_bValid) continue;
        // Draw style 2 pulls a positive bottom down to 0, so values from 5 to 20 get the range 0
        // to 20.
        if (exp.GetMaxMin(from, to, m_dIndMax, m_dIndMin, first) && exp.m_nDrawStyle == 2 && m_dIndMin > 0)
          m_dIndMin = 0;
      }
      const auto& draws = m_pInd->m_arrDrawExp;
      auto widen = [&](int k) {
        if (k >= 0 && k < static_cast<int>(draws.size()))
          draws[static_cast<std::size_t>(k)].GetMaxMin(from, to, m_dIndMax, m_dIndMin, first);
      };
      for (const CQRDrawFunc& f : m_pInd->m_arrDrawFunc) {
        const int want = f.ExpWant();
        // A drawing function's operands lie side by side in m_arrDrawExp from m_nFirst. It is
        // skipped unless all of them exist and hold valid values.
        if (want < 1 || f.m_nFirst < 0 || f.m_nFirst + want > static_cast<int>(draws.size())) continue;
        bool ready = true;
        for (int k = f.m_nFirst; k < f.m_nFirst + want; ++k) {
          const CQRExp& e = draws[static_cast<std::size_t>(k)];
          ready = ready && e.m_pValue != nullptr && e.m_bValid;
        }
        if (!ready) continue;
        // Only the operands that carry a height on the scale widen the range, and their positions
        // depend on the function's type. Types not listed leave the range unchanged.
        switch (f.m_nType) {
          case 0:
          case 2:
          case 3: widen(f.m_nFirst + 1); break;
          case 1:
            widen(f.m_nFirst + 1);
            widen(f.m_nFirst + 3);
            break;
          case 4:
            widen(f.m_nFirst + 1);
            widen(f.m_nFirst + 2);
            break;
          case 7: widen(f.m_nFirst); break;
          default: break;
        }
      }
    }
    // The indicator's range becomes the pane's, except in a main pane whose indicator is not drawn
    // over the prices: there it keeps a separate scale on m_axisInd.
    if (overPrices || !m_bMain) m_dMax = m_dIndMax, m_dMin = m_dIndMin;
  }
  // A flat series would give a zero span, so the range gets a minimum height.
  if (std::fabs(m_dMax - m_dMin) < 0.0001) m_dMax = m_dMin + 0.0001;
  m_axisMain.m_dRef = m_bMain ? chart->m_dRefPrice : 0;
  if (m_bMain && intraday) {
    const double ref = chart->m_dRefPrice;
    m_dMax = std::max({m_dMax, chart->m_dDayHigh, ref});
    // A day low of 0 is not taken as a price; it would drag the scale down to zero.
    if (chart->m_dDayLow > 0) m_dMin = std::min(m_dMin, chart->m_dDayLow);
    m_dMin = std::min(m_dMin, ref);
    // Makes the range symmetric so that the reference price sits in the middle: reference 10 with
    // 9.8 to 10.5 becomes 9.5 to 10.5.
    if (m_dMax - ref > ref - m_dMin)
      m_dMin = 2 * ref - m_dMax;
    else if (ref - m_dMin > m_dMax - ref)
      m_dMax = 2 * ref - m_dMin;
    if (overPrices) m_dIndMax = m_dMax, m_dIndMin = m_dMin;
  }
  // Leaves a little room above the highest value: 10.5 becomes 10.5105.
  m_dMax *= 1.001;
  ApplyRange();
}
