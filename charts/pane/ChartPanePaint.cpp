/*
 * Paints a pane from back to front: frame and grid, then the price or indicator content clipped to
 * the plot, then the marks, and last the cursor lines and title. The order of calls in Paint is
 * the stacking order, so moving one changes what covers what. The drawing preferences are read
 * from the profile on first use and shared by the drawing methods until they are reloaded.
 */
#include <cmath>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartPaintSettings.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "charts/strips/QuoteSummary.h"
#include "formula/StockInd.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Image.h"

using chartpaint::Scheme;

namespace {
ChartPaintSettings ReadChartPaintSettings() {
  ChartPaintSettings s;
  s.yangST = GetProfileInt("System", "YangST", 0);
  s.yinST = GetProfileInt("System", "YinST", 1);
  s.kLineWidth = GetProfileInt("System", "KLineWidth", 1);
  s.lineWidth = GetProfileInt("System", "LineWidth", 1);
  return s;
}

// A pane in summary mode: the cell background, a line along the top and the stock's quote.
void PaintQuoteSummary(CBlockPic& c, CDC* dc, const CRect& pane) {
  dc->FillSolidRect(&pane, Scheme(0));
  // The background picture is optional; without it the plain fill above remains.
  if (c.m_imgInfoBk != nullptr && !c.m_imgInfoBk->IsNull())
    c.m_imgInfoBk->Draw(dc, pane, CRect(0, 0, c.m_imgInfoBk->GetWidth(), c.m_imgInfoBk->GetHeight()));
  CPen pen(PS_SOLID, 1, Scheme(5));
  CPen* old = dc->SelectObject(&pen);
  dc->MoveTo(pane.left, pane.top);
  dc->LineTo(pane.right, pane.top);
  dc->SelectObject(old);
  DrawQuoteSummary(dc, pane, c.m_nStockId, c.m_imgInfoUp, c.m_imgInfoDown);
}
}  // namespace

// Returns one shared object that reloading overwrites in place, so the next paint picks up new
// values.
ChartPaintSettings& GetChartPaintSettings() {
  static ChartPaintSettings settings = ReadChartPaintSettings();
  return settings;
}

void LoadChartPaintSettings() { GetChartPaintSettings() = ReadChartPaintSettings(); }

int CChartPane::HalfWidth() const {
  // The body takes about 8/11 of the bar's slot: a width of 11 gives 4, hence 4 + 1 + 4 = 9
  // pixels. A width below 2.75 gives 0, a body of one pixel.
  return m_pChart != nullptr ? static_cast<int>(m_pChart->GetBarWidth() * 4 / 11) : 0;
}

void CChartPane::Paint(CDC* dc, bool erase) {
  if (m_pChart == nullptr || dc == nullptr || m_rcPane.IsRectEmpty()) return;
  CBlockPic& c = *m_pChart;
  if (m_nDrawMode == 1) {
    PaintQuoteSummary(c, dc, m_rcPane);
    return;
  }
  // The saved state brings back the clip region and selected objects at the end. Each path after
  // this point must reach the matching RestoreDC.
  const int saved = dc->SaveDC();
  const CRect& client = c.GetClientRect();
  dc->IntersectClipRect(client.left, m_rcPane.top, client.right, m_rcPane.bottom);
  DrawFrame(dc, true, erase);
  const bool over = m_pInd != nullptr && m_pInd->m_bMainChart != 0;
  {
    // A second saved state narrows the clip to the plot. It is undone before the title and cursor
    // lines, because the title lies outside the plot.
    const int inner = dc->SaveDC();
    dc->IntersectClipRect(&m_rcPlot);
    if (m_bMain) {
      if (c.m_nKLineType == 3 || c.IsIntraday()) FillPriceGradient(dc);
      if (c.m_nKind == kChartDayBars && c.m_nSubPeriod == 1 && c.m_bShowGaps) DrawPriceGap(dc);
      // With overlays shown, the marked bars and the indicator lines give way to them.
      if (c.DrawsOverlays()) {
        DrawOverlays(dc);
      } else {
        DrawMarkedBars(dc);
        if (c.m_bDrawMA) DrawIndicatorLines(dc);
      }
    } else {
      DrawIndicatorLines(dc);
    }
    if (m_bMain || over) {
      if (c.m_nKind == kChartTicks) {
        DrawTickCrosses(dc);
      } else if (c.IsIntraday()) {
        // A side pane whose indicator asks for prices gets plain candles, whatever line type the
        // main pane uses.
        DrawIntradayLines(dc);
      } else if (!m_bMain) {
        DrawCandles(dc);
      } else {
        switch (c.m_nKLineType) {
          case 2: DrawUSLine(dc); break;
          case 3: DrawCloseLine(dc); break;
          case 4: DrawVeltrace(dc); break;
          case 5: DrawTower(dc); break;
          case 6: DrawVolumeCandles(dc); break;
          default: DrawCandles(dc); break;
        }
      }
    }
    if (m_bMain) {
      DrawExRightsMarks(dc);
      if (c.DrawsInfoMarks()) DrawInfoMines(dc);
      DrawHighLowLabels(dc);
      DrawSignals(dc);
      if (ShowsSignals()) DrawSignalFocus(dc, c.m_pSelSystem);
    }
    if (m_bVolume && m_pInd == nullptr) DrawVolumeBars(dc);
    dc->RestoreDC(inner);
  }
  if (c.m_cStyle != 4) {
    DrawCursorLines(dc);
    DrawTitle(dc, c.m_nCursor, true);
  }
  dc->RestoreDC(saved);
}

void CChartPane::DrawFrame(CDC* dc, bool grid, bool erase) {
  (void)erase;
  if (m_pChart == nullptr) return;
  const CBlockPic& c = *m_pChart;
  chartpaint::Selection keep(dc);
  CPen border(PS_SOLID, 1, Scheme(5));
  dc->SelectObject(&border);
  if (m_nTitleHeight > 0) {
    dc->MoveTo(m_rcPlot.left, m_rcTitle.bottom - 1);
    dc->LineTo(m_rcPlot.right, m_rcTitle.bottom - 1);
  }
  const CRect& axis = m_axisMain.m_rc;
  if (c.m_bFirstAxis && !axis.IsRectEmpty()) {
    // The border goes on the axis edge that faces the plot: the left edge for an axis on the
    // right, the last column for one on the left.
    const int x = m_axisMain.m_bRightSide ? axis.left : axis.right - 1;
    dc->MoveTo(x, m_rcPane.top);
    dc->LineTo(x, m_rcPane.bottom);
  }
  m_axisMain.Paint(dc, false);
  if (c.m_bSecondAxis && !m_axisSecond.m_rc.IsRectEmpty()) {
    const CRect& r = m_axisSecond.m_rc;
    // The main axis has painted in between, so the border pen is selected again before drawing
    // with it.
    dc->SelectObject(&border);
    const int x = m_axisSecond.m_bRightSide ? r.left : r.right - 1;
    dc->MoveTo(x, m_rcPane.top);
    dc->LineTo(x, m_rcPane.bottom);
    if (c.GetCurrentPane() == this && c.m_cStyle != 1) {
      CBrush frame(Scheme(5));
      CRect box(r.left, r.top, r.right + 1, r.bottom + 1);
      // Two nested one-pixel frames make a border two pixels thick, which marks the current pane.
      dc->FrameRect(&box, &frame);
      box.DeflateRect(1, 1);
      dc->FrameRect(&box, &frame);
    }
    if (m_bMain) m_axisSecond.Paint(dc, false);
  }
  if (!grid) return;
  const int width = std::max(GetChartPaintSettings().lineWidth, 1);
  const COLORREF line = Scheme(21);
  // The reference value gets its own denser dashes; the tick loop skips this row so the two
  // patterns do not mix.
  const int base = m_axisMain.ValueToPixel(m_axisMain.m_dRef, false);
  if (base >= m_rcPlot.top && base < m_rcPlot.bottom)
    chartpaint::DashedHLine(dc, m_rcPlot.left, m_rcPlot.right, base, width, 3, 1, line);
  if (m_axisMain.m_bValid && m_axisMain.m_dTickStep > 0) {
    double hi = 0, lo = 0;
    m_axisMain.GetTickRange(hi, lo);
    const bool pct = m_axisMain.m_nMode == AXIS_PERCENT || m_axisMain.m_nMode == AXIS_CHANGE;
    const double ref = m_axisMain.m_nMode == AXIS_PERCENT ? m_axisMain.m_dBase : m_axisMain.m_dRef;
    // Rounding matters because the quotient may fall just short of a whole number; truncating
    // 4.9999 would lose the last grid line.
    const int steps = static_cast<int>(std::lround((hi - lo) / m_axisMain.m_dTickStep));
    for (int k = 0; k <= steps && k < 200; ++k) {
      const double t = hi - k * m_axisMain.m_dTickStep;
      // Percent ticks must become prices again before they are mapped to rows. In percent mode a
      // tick of 105 on a base of 10 gives 10.5; in change mode a tick of 5 on a reference of 10
      // gives 10.5 as well.
      const double v = !pct ? t : m_axisMain.m_nMode == AXIS_PERCENT ? t * ref / 100 : (t / 100 + 1) * ref;
      const int y = m_axisMain.ValueToPixel(v, false);
      if (y <= m_rcPlot.top || y >= m_rcPlot.bottom || y == base) continue;
      chartpaint::DashedHLine(dc, m_rcPlot.left + 3, m_rcPlot.right - 3, y, width, 1, 3, line);
    }
  }
}

void CChartPane::DrawCursorLines(CDC* dc) {
  if (m_pChart == nullptr || !m_pChart->m_bCrosshair) return;
  const CBlockPic& c = *m_pChart;
  if (c.m_nCursor < c.m_nFirstShown || c.m_nCursor >= c.m_nEndShown) return;
  const COLORREF color = Scheme(9);
  const int x = c.BarToX(c.m_nCursor);
  dc->FillSolidRect(x, m_rcPlot.top, 1, m_rcPlot.Height(), color);
  // The horizontal line needs a snap row inside the plot, while the vertical one is drawn for any
  // shown cursor bar.
  if (c.m_nSnapY >= m_rcPlot.top && c.m_nSnapY < m_rcPlot.bottom)
    dc->FillSolidRect(m_rcPlot.left, c.m_nSnapY, m_rcPlot.Width(), 1, color);
}
