// The pattern window: its layout, ranges, painting and the editing of a drawn trend.
#include "charts/small/MyMatchChart.h"

#include <algorithm>

#include <fmt/format.h>

#include "charts/small/SmallChartPaint.h"
#include "formula/match/MatchPattern.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Menu.h"
#include "skin/dialogs/DlgEditLine.h"

using namespace smallchart;

namespace {
// The bar count GetBarStep assumes when there is no pattern or its length is not positive.
constexpr int kDefaultBars = 24;
}  // namespace

CMyMatchChart::CMyMatchChart() {
  m_axisPrice.m_bRightSide = 0;
  m_axisVolume.m_bRightSide = 0;
  OnCommandId(kCmdRedraw, [this] { OnRedraw(); });
  OnCommandId(kCmdPeriod, [this] { OnSetPeriod(); });
}

BOOL CMyMatchChart::Create(CWnd* parent, const CRect& rect, UINT id) {
  return CWnd::Create(kClassName, "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

// The null test comes first, so layout, painting and the mouse handlers can ask this without a
// pattern; they then take the path for bars.
bool CMyMatchChart::DrawnTrend() const { return m_pPattern != nullptr && m_pPattern->m_nKind == CMatchPattern::kDrawnTrend; }

void CMyMatchChart::Layout() {
  if (GetSafeHwnd() == nullptr) return;
  const CSize day = TextSize(*this, "日");
  CRect r;
  GetClientRect(&r);
  r.DeflateRect(1, 1);
  m_rcClient = r;
  CRect values = r;
  if (m_bAxes) {
    const int right = r.right - 3 * day.cx - 1;
    m_rcDates = CRect(r.left, r.bottom - day.cy, right, r.bottom);
    m_rcCorner = CRect(right + 2, r.bottom - day.cy, r.right, r.bottom);
    values = CRect(right + 2, r.top, r.right, r.bottom - day.cy - 2);
  } else {
    // Without axes the strip has no height, but it must keep its left and right edges, because
    // PlotLeft and PlotRight read the plot's width from it.
    m_rcDates = CRect(r.left, r.bottom, r.right, r.bottom);
    m_rcCorner = CRect(r.right, r.bottom, r.right, r.bottom);
  }
  if (DrawnTrend() || !m_bVolume) {
    m_axisPrice.m_rc = values;
    // The volume axis is collapsed to zero height at the bottom, which gives the price axis the
    // whole column.
    m_axisVolume.m_rc = CRect(values.left, values.bottom, values.right, values.bottom);
  } else {
    // The price gets two thirds of the height. With top 0 and bottom 90 the split is 60: price
    // ends at 59, volume starts at 61, and row 60 holds the line OnPaint draws between them.
    const int split = (values.top + 2 * values.bottom) / 3;
    m_axisPrice.m_rc = CRect(values.left, values.top, values.right, split - 1);
    m_axisVolume.m_rc = CRect(values.left, split + 1, values.right, values.bottom);
  }
  m_axisPrice.m_nMinSpacing = m_axisVolume.m_nMinSpacing = day.cy + 4;
  m_axisPrice.m_crText = m_axisVolume.m_crText = kGrey;
}

void CMyMatchChart::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  Layout();
  // Layout moves the axes without computing ticks, so SetRange has to follow it to fit them to the
  // new height.
  SetRange();
}

// A plot 240 pixels wide gives 5 pixels per bar for a trend of 48 bars, and 10 pixels when the
// default of 24 applies.
double CMyMatchChart::GetBarStep() const {
  const int n = m_pPattern == nullptr ? 0 : DrawnTrend() ? m_pPattern->m_nTrendLength : m_pPattern->m_nEnd - m_pPattern->m_nStart;
  return static_cast<double>(PlotRight() - PlotLeft()) / (n > 0 ? n : kDefaultBars);
}

int CMyMatchChart::BarToX(int i) const { return PlotLeft() + static_cast<int>(GetBarStep() * (i + 0.5)); }

void CMyMatchChart::SetRange() {
  if (m_pPattern == nullptr) return;
  if (GetSafeHwnd() != nullptr) Invalidate();
  // A drawn trend has a fixed range taken from the pattern, not from its points, so the scale does
  // not shift while the user edits.
  if (DrawnTrend()) {
    m_axisPrice.m_dMax = m_pPattern->m_dTop;
    m_axisPrice.m_dMin = m_pPattern->m_dBottom;
    m_axisPrice.CalcTicks();
    return;
  }
  // These ranges stay in force when the pattern's span contains no stored bars. The volume minimum
  // remains 0 in either case, so that bar heights are proportional to volume.
  m_axisPrice.m_dMax = 10;
  m_axisPrice.m_dMin = 0;
  m_axisVolume.m_dMax = 10;
  m_axisVolume.m_dMin = 0;
  const auto& bars = m_pPattern->m_arrBars.Bars();
  // The span is clamped to the stored bars at both ends, since m_nStart and m_nEnd are used as
  // indexes below.
  const int end = std::min<int>(m_pPattern->m_nEnd, static_cast<int>(bars.size()));
  for (int i = std::max(0, m_pPattern->m_nStart); i < end; ++i) {
    // The bar record is packed: its values are copied out before they are compared.
    const CKLineBar& bar = bars[static_cast<std::size_t>(i)];
    const double high = bar.high, low = bar.low, volume = bar.volume;
    // The first bar replaces the default range instead of being merged with it; otherwise a stock
    // trading between 20 and 30 would keep the minimum 0.
    const bool first = i == std::max(0, m_pPattern->m_nStart);
    m_axisPrice.m_dMax = first ? high : std::max(m_axisPrice.m_dMax, high);
    m_axisPrice.m_dMin = first ? low : std::min(m_axisPrice.m_dMin, low);
    m_axisVolume.m_dMax = first ? volume : std::max(m_axisVolume.m_dMax, volume);
  }
  m_axisPrice.CalcTicks();
  if (m_bVolume) m_axisVolume.CalcTicks();
}

// Painting

void CMyMatchChart::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  const int saved = BeginPaint(dc, *this, client);
  if (m_pPattern == nullptr) {
    // Without a pattern the window shows just the background filled by BeginPaint, and the saved
    // DC state still has to be restored.
    dc.RestoreDC(saved);
    return;
  }
  CBrush black(kBlack);
  dc.FrameRect(&m_rcClient, &black);
  const bool volumes = !DrawnTrend() && m_bVolume;
  CPen blackPen(PS_SOLID, 1, kBlack), greyPen(PS_SOLID, 1, kGrey);
  if (volumes) {
    dc.SelectObject(&blackPen);
    dc.MoveTo(m_rcClient.left, m_axisPrice.m_rc.bottom + 1);
    dc.LineTo(m_rcClient.right, m_axisPrice.m_rc.bottom + 1);
  }
  if (m_bAxes) {
    dc.SelectObject(&greyPen);
    dc.MoveTo(m_rcClient.left, m_rcDates.top);
    // With a volume pane the line crosses the value column too; without one it stops at the plot's
    // right border.
    dc.LineTo(volumes ? m_rcClient.right : PlotRight() + 1, m_rcDates.top);
    dc.MoveTo(PlotRight() + 1, m_rcClient.top);
    dc.LineTo(PlotRight() + 1, m_rcClient.bottom);
    m_axisPrice.Paint(&dc);
    DrawGridRows(&dc, m_axisPrice, PlotLeft(), PlotRight());
    if (volumes) {
      m_axisVolume.Paint(&dc);
      DrawGridRows(&dc, m_axisVolume, PlotLeft(), PlotRight());
    }
  }
  if (DrawnTrend())
    PaintTrend(&dc);
  else
    PaintBars(&dc);
  dc.RestoreDC(saved);
}

void CMyMatchChart::PaintTrend(CDC* dc) {
  const CTrendPointArray& points = m_pPattern->m_arrPoints;
  const int n = points.GetSize();
  if (n > 0) {
    CPen red(PS_SOLID, 1, kRise);
    CBrush frame(kRise);
    dc->SelectObject(&red);
    dc->SetTextColor(kBlack);
    CPoint previous;
    for (int i = 0; i < n; ++i) {
      const CTrendPoint& p = points[i];
      const CPoint at(BarToX(static_cast<int>(p.x)), m_axisPrice.ValueToPixel(p.y));
      const CRect box(at.x - 2, at.y - 2, at.x + 3, at.y + 3);
      dc->FrameRect(&box, &frame);
      // The end points show their value alone. Those between are lettered from A and show their
      // bar counted from 1: the point at index 2 with x 9 and y 12.5 reads "B(10,12.50)".
      const std::string label = i == 0 || i == n - 1 ? fmt::format("({:.2f})", p.y)
                                                     : fmt::format("{}({},{:.2f})", static_cast<char>('A' + i - 1),
                                                                   p.x + 1, p.y);
      dc->TextOut(at.x + 2, at.y, label);
      // Segments join neighbours in array order, so the points must be sorted by bar for the trend
      // to run from left to right.
      if (i > 0) {
        dc->MoveTo(previous);
        dc->LineTo(at);
      }
      previous = at;
    }
  }
  if (!m_bAxes) return;
  // The quarters of the period under the plot.
  const int period = m_pPattern->m_nTrendLength;
  CPen grey(PS_SOLID, 1, kGrey);
  dc->SelectObject(&grey);
  dc->SetTextColor(kGrey);
  for (int k = 1; k <= 4; ++k) {
    // Bars count from 0 and labels from 1, hence the minus 1. For a period of 48 the marks stand
    // at bars 11, 23, 35 and 47, labelled 12, 24, 36 and 48.
    const int x = BarToX(period / 4 * k - 1);
    dc->MoveTo(x, m_rcDates.top);
    dc->LineTo(x, m_rcDates.bottom);
    CRect label(m_rcDates.left, m_rcDates.top, x, m_rcDates.bottom);
    dc->DrawText(fmt::format("{}", period / 4 * k), &label, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void CMyMatchChart::PaintBars(CDC* dc) {
  const auto& bars = m_pPattern->m_arrBars.Bars();
  const int first = std::max(0, m_pPattern->m_nStart);
  const int end = std::min<int>(m_pPattern->m_nEnd, static_cast<int>(bars.size()));
  const int half = static_cast<int>(GetBarStep() * 4 / 11);
  CMonthMarks marks(dc, m_rcDates);
  for (int i = first; i < end; ++i) {
    const CKLineBar& bar = bars[static_cast<std::size_t>(i)];
    // Positions are relative to the first painted bar: with m_nStart 30, bar 30 is drawn in column
    // 0.
    const int x = BarToX(i - first);
    DrawCandle(dc, m_axisPrice, bar, x, half);
    if (m_bVolume) DrawVolumeBar(dc, m_axisVolume, bar, x, half);
    if (m_bAxes) marks.Bar(bar.time, x);
  }
}

// Editing the drawn trend

CRect CMyMatchChart::PriceArea() const {
  return CRect(PlotLeft(), m_axisPrice.m_rc.top, PlotRight(), m_axisPrice.m_rc.bottom);
}

void CMyMatchChart::OnLButtonUp(UINT flags, CPoint point) {
  if (m_bEditable && DrawnTrend() && PriceArea().PtInRect(point)) {
    // This is the inverse of BarToX. With the plot's left at 10 and a step of 5, a click at x 27
    // gives 17 / 5, so bar 3, whose centre is again 27. PtInRect has already excluded the right
    // edge and anything left of the plot, so the result is a valid bar number.
    const auto bar = static_cast<std::uint32_t>((point.x - PlotLeft()) / GetBarStep());
    const double value = m_axisPrice.PixelToValue(point.y);
    CTrendPointArray& points = m_pPattern->m_arrPoints;
    bool moved = false;
    for (int i = 0; i < points.GetSize(); ++i)
      if (points[i].x == bar) {
        points[i].y = value;
        moved = true;
      }
    // A bar holds at most one point through clicking: a second click on the same bar changes the
    // value above, and a new point is inserted for other bars.
    if (!moved) points.SortedInsert({bar, value});
    Invalidate();
  }
  CWnd::OnLButtonUp(flags, point);
}

void CMyMatchChart::OnRButtonUp(UINT flags, CPoint point) {
  if (m_bEditable && DrawnTrend()) {
    if (PriceArea().PtInRect(point)) {
      const auto bar = static_cast<std::uint32_t>((point.x - PlotLeft()) / GetBarStep());
      CTrendPointArray& points = m_pPattern->m_arrPoints;
      // The points on the first and the last bar cannot be removed, so the trend keeps its two
      // ends. For a length of 24 these are bars 0 and 23.
      const auto last = static_cast<std::uint32_t>(m_pPattern->m_nTrendLength - 1);
      for (int i = 0; i < points.GetSize(); ++i)
        if (points[i].x == bar && bar != 0 && bar != last) {
          points.RemoveAt(i);
          Invalidate();
          // The removal shifts the later points down, so the loop ends here.
          break;
        }
    } else {
      CMenu menu;
      menu.CreatePopupMenu();
      menu.AppendMenu(MF_STRING, kCmdRedraw, "重画");
      menu.AppendMenu(MF_STRING, kCmdPeriod, "设置周期...");
      CPoint at = point;
      // TrackPopupMenu expects screen coordinates, while the mouse message delivers client ones.
      ClientToScreen(&at);
      menu.TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this);
      menu.DestroyMenu();
    }
  }
  CWnd::OnRButtonUp(flags, point);
}

void CMyMatchChart::OnRedraw() {
  if (m_pPattern == nullptr) return;
  m_pPattern->ResetTrend();
  Invalidate();
}

void CMyMatchChart::OnSetPeriod() {
  if (m_pPattern == nullptr) return;
  CDlgEditLine dialog(this);
  dialog.m_caption = "设置周期";
  dialog.m_prompt = "设置自绘制趋势周期";
  dialog.m_input = fmt::format("{}", m_pPattern->m_nTrendLength);
  if (dialog.DoModal() != IDOK) return;
  int period = 0;
  try {
    // std::stoi throws both for text without a leading number and for a value too large for int.
    // Either case leaves the pattern unchanged.
    period = std::stoi(dialog.m_input);
  } catch (const std::exception&) {
    return;
  }
  // An unchanged period returns before the reset, so confirming the dialog as it stands does not
  // discard the drawn points.
  if (period <= 0 || period == m_pPattern->m_nTrendLength) return;
  m_pPattern->m_nTrendLength = period;
  // The reset follows the new length because the existing points were placed on bars of the old
  // period.
  m_pPattern->ResetTrend();
  Invalidate();
}
