// Where the chart's parts lie and how bars, times and values map to pixels.
#include <algorithm>
#include <cmath>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartMetrics.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/GoodsSeries.h"
#include "platform/base/VirtualKeys.h"

// Converts between bar indices, times, values and pixels, and keeps the shown range and the
// rectangles those conversions rest on. Screen position comes from m_rcPlot, m_nVisible and
// m_nFirstShown, so a resize goes through RecalcLayout, while Zoom and ScrollByKey move the range
// through ScrollToCursor and then refresh ranges and repaint. Bar ranges are half open:
// m_nEndShown and m_nEndValid lie one past the last bar. The bar width leaves one pixel free at
// either edge of the plot, so 802 pixels and 100 visible bars give 8.0 each, and a visible count
// of 0 divides by 1.
double CBlockPic::GetBarWidth() const {
  return static_cast<double>(m_rcPlot.right - m_rcPlot.left - 2) / std::max(m_nVisible, 1);
}

// The added 0.5 gives the middle of the bar's slot: at 8 pixels a bar the first shown bar lies at
// left + 1 + 4.
int CBlockPic::BarToX(int i) const {
  if (!m_pBars) return 0;
  return m_rcPlot.left + 1 + static_cast<int>(GetBarWidth() * (i - m_nFirstShown + 0.5));
}

// May return a bar outside the valid range, even a negative one. The floor matters left of the
// plot: 3 pixels before the first slot at width 8 gives -0.375 and so the bar before, where a
// plain cast would give the first shown bar.
int CBlockPic::XToRawBar(int x) const {
  const double w = GetBarWidth();
  return w > 0 ? static_cast<int>(std::floor((x - m_rcPlot.left - 1) / w)) + m_nFirstShown : m_nFirstShown;
}

// Clamps to the valid bars. With m_nFirstValid and m_nEndValid both 0 a pixel over bar 0 or later
// yields -1, which XToTime turns into time 0.
int CBlockPic::XToBar(int x) const {
  const int i = XToRawBar(x);
  if (i < m_nFirstValid) return m_nFirstValid;
  if (i > m_nEndValid - 1) return m_nEndValid - 1;
  return i;
}

std::uint32_t CBlockPic::XToTime(int x) const {
  if (!m_pBars) return 0;
  const int i = XToBar(x);
  return i < 0 ? 0 : GetBarTime(i);
}

// The bars run in time order: the first at or after the time is found by halving.
int CBlockPic::TimeToBar(std::uint32_t time) const {
  if (!m_pBars) return -1;
  int low = m_nFirstValid, high = m_nEndValid;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (GetBarTime(middle) < time) low = middle + 1;
    else high = middle;
  }
  // A time later than the last valid bar leaves low at m_nEndValid and gives -1; a time before the
  // first gives the first valid bar.
  return low < m_nEndValid ? low : -1;
}

int CBlockPic::TimeToX(std::uint32_t time) const {
  const int i = TimeToBar(time);
  return i < 0 ? 0 : BarToX(i);
}

// Looks only among bars both shown and valid. A time before the window gives its first bar; one
// after the window's last bar gives 0, where TimeToX would return a position off the plot.
int CBlockPic::TimeToXShown(std::uint32_t time) const {
  if (!m_pBars) return 0;
  const int from = std::max(m_nFirstShown, m_nFirstValid), to = std::min(m_nEndShown, m_nEndValid);
  for (int i = from; i < to; ++i)
    if (GetBarTime(i) >= time) return BarToX(i);
  return 0;
}

// An index in range wins over the name. To look up by name pass an index out of range, such as -1;
// an empty name then means the first pane.
CChartPane* CBlockPic::FindPane(int index, const std::string& name) const {
  if (index >= 0 && index < GetPaneCount()) return GetPane(index);
  if (m_arrPanes.empty()) return nullptr;
  if (name.empty()) return m_arrPanes.front().get();
  for (const auto& pane : m_arrPanes)
    if (pane->m_strName == name) return pane.get();
  return nullptr;
}

int CBlockPic::ValueToY(double v, int index, const std::string& name) const {
  const CChartPane* pane = FindPane(index, name);
  return pane != nullptr ? pane->m_axisMain.ValueToPixel(v, false) : 0;
}

double CBlockPic::YToValue(int y, int index, const std::string& name) const {
  const CChartPane* pane = FindPane(index, name);
  return pane != nullptr ? pane->m_axisMain.PixelToValue(y) : 0.0;
}

// The pane's area below its title line, or the whole plot when no pane matches.
CRect CBlockPic::GetPaneRect(int index, const std::string& name) const {
  const CChartPane* pane = FindPane(index, name);
  if (pane == nullptr) return m_rcPlot;
  CRect rc = pane->m_rcPane;
  rc.top = pane->m_rcPane.top + pane->m_nTitleHeight + 1;
  return rc;
}

// Rebuilds the shown range from m_nVisible, m_nBarCount and the cursor. Intraday charts are pinned
// to the newest bars; others centre on a valid cursor, or keep the m_nEndShown the caller has set.
void CBlockPic::ScrollToCursor() {
  const bool cursorSet = m_nCursor >= 0;
  if (IsIntraday()) {
    m_nFirstShown = std::max(0, m_nBarCount - m_nVisible);
    m_nEndShown = m_nBarCount;
  } else {
    if (m_nCursor >= m_nFirstValid && m_nCursor < m_nEndValid) m_nEndShown = m_nCursor + m_nVisible / 2;
    m_nEndShown = std::min(m_nEndShown, m_nBarCount);
    if (m_nEndShown == m_nBarCount && (m_cStyle == 0 || m_cStyle == 4)) {
      // At the newest bar a gap stays free on the right: with 100 visible the margin is 5, so 95
      // bars are shown in 100 slots. Below 60 visible bars it stays at 2.
      const int margin = std::max(m_nVisible / 20, 2);
      m_nFirstShown = m_nEndShown - m_nVisible + margin;
    } else {
      m_nFirstShown = m_nEndShown - m_nVisible;
    }
    // The window would begin before bar 0, so it is moved to the start and its end recomputed to
    // keep its width.
    if (m_nFirstShown < 0) {
      m_nFirstShown = 0;
      m_nEndShown = std::min(m_nVisible, m_nBarCount);
    }
  }
  // The inner max keeps the upper bound from falling below the lower one when the range is empty,
  // as std::clamp requires.
  if (cursorSet) m_nCursor = std::clamp(m_nCursor, m_nFirstShown, std::max(m_nFirstShown, m_nEndShown - 1));
}

void CBlockPic::ClampShownRange() {
  // Leaves at least two bars in view where there are that many: with 100 bars the first shown is
  // at most 98.
  m_nFirstShown = std::max(0, std::min(m_nFirstShown, m_nBarCount - 2));
  m_nEndShown = std::min(m_nFirstShown + m_nVisible, m_nBarCount);
  if (m_nCursor >= 0) m_nCursor = std::clamp(m_nCursor, m_nFirstShown, std::max(m_nFirstShown, m_nEndShown - 1));
}

// Sets only the left and right of m_rcPlot; top and bottom belong to RecalcLayout. The first axis
// takes the side m_bAxisRight names and the second the opposite one. A fixed width above 0 wins;
// otherwise it follows the font, so a charWidth1 of 7 gives 60 and 45 pixels.
void CBlockPic::RecalcPlotRect() {
  const CRect& client = m_rcClient;
  if (client.IsRectEmpty()) return;
  m_rcAxisLeft = m_rcAxisRight = client;
  m_rcPlot.left = client.left;
  m_rcPlot.right = client.right;
  if (m_cStyle == 0) m_bSecondAxis = 0;
  const ChartMetrics& fm = GetChartMetrics();
  if (m_bFirstAxis) {
    const int a = m_nAxisWidth1 > 0 ? m_nAxisWidth1 : 6 * fm.charWidth1 + 18;
    if (m_bAxisRight) {
      m_rcPlot.right -= a;
      m_rcAxisRight.left = client.right - a;
    } else {
      m_rcPlot.left += a;
      m_rcAxisLeft.right = client.left + a;
    }
  }
  if (m_bSecondAxis) {
    const int b = m_nAxisWidth2 > 0 ? m_nAxisWidth2 : 5 * fm.charWidth1 + 10;
    if (m_bAxisRight) {
      m_rcPlot.left += b;
      m_rcAxisLeft.right = client.left + b;
    } else {
      m_rcPlot.right -= b;
      m_rcAxisRight.left = client.right - b;
    }
  }
}

void CBlockPic::LayoutPanes() {
  RecalcPlotRect();
  for (auto& pane : m_arrPanes) {
    pane->m_rcPane.left = m_rcPlot.left;
    pane->m_rcPane.right = m_rcPlot.right;
    pane->Layout();
  }
}

void CBlockPic::RelayoutPanes() { LayoutPanes(); }

void CBlockPic::LayoutTitle() {
  m_rcPlot = m_rcClient;
  if (m_bPicTitle)
    m_rcPlot.top = m_rcClient.top + m_nPicMenuHeight;
  else if (m_bImageTitle)
    m_rcPlot.top = m_rcClient.top + m_nTitleImageHeight;
  if (m_bQuoteHeader == 1) {
    const int h1 = GetChartMetrics().lineHeight1;
    // The header spans the full client width because the axis widths have not yet been cut from
    // m_rcPlot.
    m_rcQuoteHeader = CRect(m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.top + 2 * h1);
    m_rcPlot.top = m_rcQuoteHeader.bottom;
    LayoutQuoteCells();
  }
}

void CBlockPic::RecalcLayout() {
  if (m_rcClient.IsRectEmpty()) return;
  const ChartMetrics& fm = GetChartMetrics();
  if (m_cStyle == 1 && !m_strText.empty()) {
    m_nTitleHeight = static_cast<std::int16_t>(fm.lineHeight1 + 2);
    m_rcPlot = m_rcClient;
    m_rcPlot.top = m_rcClient.top + m_nTitleHeight;
  } else {
    LayoutTitle();
  }
  const int strip =
      m_cStyle == 0 && m_bTabStrip ? (m_nIndButtonHeight > 0 ? m_nIndButtonHeight : fm.lineHeight3 + 3) : 0;
  const int axis = !m_bTimeAxis ? 0 : m_cStyle == 0 ? 16 : fm.lineHeight3 + 2;
  // Stacked from the bottom up: with a bottom of 600, a strip of 20 and an axis of 16 the time
  // axis runs from 564 to 580. With the axis off the rectangle has no height, but its top still
  // ends the plot and its bottom still marks where the strip begins.
  m_rcTimeAxis = CRect(m_rcClient.left, m_rcClient.bottom - strip - axis, m_rcClient.right, m_rcClient.bottom - strip);
  RecalcPlotRect();
  // The plot's bottom must be set before the panes are laid out below, as they divide this
  // rectangle.
  m_rcPlot.bottom = m_rcTimeAxis.top;
  LayoutPanesV();
  RelayoutPanes();
  PlaceStripControls();
  // What was drawn for the old places is stale.
  if (GetSafeHwnd() != nullptr) Invalidate(FALSE);
}

void CBlockPic::Zoom(bool in) {
  if (IsIntraday()) {
    if (m_pDaySeries == nullptr) return;
    // Intraday zoom works in whole days: m_nDays counts the days besides the current one, from 0
    // up to the larger of 10 and the days held.
    const int held = std::max(m_pDaySeries->GetCount(), m_nDays);
    const int days = in ? std::max(0, m_nDays - 1) : std::min(m_nDays + 1, std::max(held, 10));
    if (days != m_nDays) {
      m_nDays = days;
      m_pDaySeries->RequestFrom(m_nDays, true);
      m_nVisible = GetMinutesPerDay() * (m_nDays + 1);
      m_nFirstShown = std::max(0, m_nBarCount - m_nVisible);
      ResetPaneMarks();
      UpdateRanges();
    }
    Repaint();
    return;
  }
  if (m_nBarCount == 0) return;
  const int old = m_nVisible;
  if (in) {
    // Zooming in keeps two thirds, such as 100, 66, 44, 29, 19, and stops once 25 or fewer are
    // visible.
    if (m_nVisible > 25) m_nVisible = 2 * m_nVisible / 3;
  } else {
    const int cap = static_cast<int>(static_cast<long long>(m_nBarCount) * 11 / 10);
    // Zooming out grows by half up to 110% of the bars: with 200 bars, 180 goes to 220 and not
    // 270. The max with the old count keeps a chart already beyond the cap from shrinking.
    m_nVisible = std::max(old, std::min(3 * m_nVisible / 2, cap));
  }
  if (m_nVisible == old) return;
  const int first = m_nFirstShown, end = m_nEndShown;
  ScrollToCursor();
  if (first != m_nFirstShown || end != m_nEndShown) {
    if (m_pSeries != nullptr) m_pSeries->RequestFrom(GetRequestCount(), true);
    ResetPaneMarks();
    UpdateRanges();
  }
  Repaint();
}

// The keys only move the end; ScrollToCursor then derives the start and brings both into range.
// Returns false when the end did not change.
bool CBlockPic::ScrollByKey(UINT vk) {
  if (m_nBarCount == 0) return false;
  const int oldEnd = m_nEndShown;
  switch (vk) {
    case VK_PRIOR:
      m_nEndShown -= m_nVisible;
      m_nFirstShown = std::max(0, m_nEndShown - m_nVisible);
      break;
    case VK_NEXT: m_nEndShown += m_nVisible; break;
    case VK_HOME:
      m_nEndShown = m_nVisible;
      m_nFirstShown = 0;
      break;
    case VK_END: m_nEndShown = m_nBarCount; break;
    case VK_LEFT:
      m_nEndShown -= 1;
      m_nFirstShown = std::max(0, m_nEndShown - m_nVisible);
      break;
    case VK_RIGHT: m_nEndShown += 1; break;
    default: return false;
  }
  const int cursor = m_nCursor;
  // The cursor is taken away for the call, since ScrollToCursor would centre the window on it and
  // undo the key.
  m_nCursor = -1;
  ScrollToCursor();
  // With 300 bars, 100 visible and an end of 100, page up asks for an end of 0, which is pushed
  // back to 100: nothing moved, so the cursor is restored and no data requested.
  if (m_nEndShown == oldEnd) {
    m_nCursor = cursor;
    return false;
  }
  if (m_pSeries != nullptr) m_pSeries->RequestFrom(GetRequestCount(), true);
  if (cursor >= 0) m_nCursor = std::clamp(cursor, m_nFirstShown, std::max(m_nFirstShown, m_nEndShown - 1));
  UpdateRanges();
  Repaint();
  return true;
}
