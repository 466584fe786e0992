// The custom index's K-line preview: its two series, their axes and candles.
#include "charts/small/MyKLineChart.h"

#include <algorithm>

#include "charts/small/SmallChartPaint.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "net/series/BarSeries.h"
#include "platform/ui/Dc.h"

using namespace smallchart;

namespace {
// With no bars loaded, Step divides the plot by this count instead of by zero.
constexpr int kKLineEmptyBars = 95;
constexpr int kKLineMargin = 12;

// The axis over the highest high and the lowest low of the bars with a date; 1 … 0 without one.
void SpanBars(CSimpleValueAxis& axis, const std::vector<CKLineBar>& bars) {
  axis.m_dMax = 1;
  axis.m_dMin = 0;
  bool first = true;
  for (const CKLineBar& bar : bars) {
    // Time 0 marks a slot of the lower series that has no bar for that date. Its prices are not
    // real, so letting it into the comparison would distort the range.
    if (bar.time == 0) continue;
    const double high = bar.high, low = bar.low;  // copied out of the packed record
    axis.m_dMax = first ? high : std::max(axis.m_dMax, high);
    axis.m_dMin = first ? low : std::min(axis.m_dMin, low);
    first = false;
  }
  axis.CalcTicks();
}
}  // namespace

CMyKLineChart::CMyKLineChart() {
  m_axisUpper.m_bRightSide = 0;
  m_axisLower.m_bRightSide = 0;
}

BOOL CMyKLineChart::Create(CWnd* parent, const CRect& rect, UINT id) {
  return CWnd::Create(kClassName, "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

// For a 300 by 200 client and a 12 by 12 character, right is 263, the date strip takes rows 188 to
// 200 and m is 93. The upper axis then ends at 92 and the lower one runs from 94 to 186. Row 93
// and column 264 stay free for the dividing lines that OnPaint draws.
void CMyKLineChart::Layout() {
  if (GetSafeHwnd() == nullptr) return;
  const CSize day = TextSize(*this, "日");
  GetClientRect(&m_rcClient);
  const CRect& c = m_rcClient;
  const int right = c.right - 3 * day.cx - 1;
  m_rcDates = CRect(c.left, c.bottom - day.cy, right, c.bottom);
  m_rcCorner = CRect(right + 2, c.bottom - day.cy, c.right, c.bottom);
  const int m = (c.top + c.bottom - day.cy - 2) / 2;
  m_axisUpper.m_rc = CRect(right + 2, c.top, c.right, m - 1);
  m_axisLower.m_rc = CRect(right + 2, m + 1, c.right, c.bottom - day.cy - 2);
  m_axisUpper.m_nMinSpacing = m_axisLower.m_nMinSpacing = day.cy + 4;
  m_axisUpper.m_crText = m_axisLower.m_crText = kGrey;
  m_axisUpper.CalcTicks();
  m_axisLower.CalcTicks();
}

void CMyKLineChart::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  Layout();
}

void CMyKLineChart::SetStock(std::uint32_t key) {
  if (key == m_nStock) return;
  m_nStock = key;
  m_bars.Bars().clear();
  if (CGoods* goods = GoodsFind(key)) {
    // The temporary series is destroyed at the end of this if, so its bars have to be stored in
    // m_bars within it.
    if (std::unique_ptr<CBarSeries> series = CreateTempBarSeries(*goods, 4, 0, 2))
      m_bars.Bars() = series->Display();
  }
  SpanBars(m_axisUpper, m_bars.Bars());
  const std::uint32_t compare = m_nCompare;
  // The lower series is aligned by index with the upper bars just replaced, so it has to be
  // rebuilt. Clearing the key first keeps SetCompareGoods from returning early on an unchanged
  // one.
  m_nCompare = 0;
  SetCompareGoods(compare);
  if (GetSafeHwnd() != nullptr) Invalidate();
}

void CMyKLineChart::SetCompareGoods(std::uint32_t key) {
  if (key == m_nCompare) return;
  m_nCompare = key;
  m_compareBars.clear();
  m_strCompareName.clear();
  if (CGoods* goods = GoodsFind(key)) {
    m_strCompareName = goods->GetName();
    auto* series = dynamic_cast<CBarSeries*>(goods->GetSeries(4, 0, 2, 1));
    m_compareBars.assign(m_bars.Bars().size(), CKLineBar{});
    // A date the stock lacks gets time 0: if the upper bars are 20240102 and 20240103 and the
    // stock traded on the first day only, record 1 is marked empty. SpanBars and OnPaint both skip
    // it.
    for (std::size_t i = 0; i < m_compareBars.size(); ++i)
      if (series == nullptr || !series->GetDisplayBar(m_bars.Bars()[i].time, m_compareBars[i])) m_compareBars[i].time = 0;
    if (series != nullptr) goods->ReleaseSeries(series);
  }
  SpanBars(m_axisLower, m_compareBars);
  if (GetSafeHwnd() != nullptr) Invalidate();
}

double CMyKLineChart::Step() const {
  const int n = static_cast<int>(m_bars.Bars().size());
  return static_cast<double>(PlotRight() - PlotLeft() - kKLineMargin) / (n > 0 ? n : kKLineEmptyBars);
}

int CMyKLineChart::IndexToX(int i) const { return PlotLeft() + static_cast<int>(Step() * (i + 0.5)); }

// The search takes the first match, so the bars must be in ascending date order. With bars of the
// 2nd, 3rd and 5th, asking for the 4th gives 1.
short CMyKLineChart::CountFromDate(std::uint32_t date) const {
  const auto& bars = m_bars.Bars();
  const auto it = std::find_if(bars.begin(), bars.end(), [date](const CKLineBar& b) { return b.time >= date; });
  return it == bars.end() ? 0 : static_cast<short>(bars.end() - it);
}

void CMyKLineChart::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  const int saved = BeginPaint(dc, *this, client);
  CPen black(PS_SOLID, 1, kBlack), grey(PS_SOLID, 1, kGrey);
  dc.SelectObject(&black);
  dc.MoveTo(client.left, m_axisUpper.m_rc.bottom + 1);
  dc.LineTo(client.right, m_axisUpper.m_rc.bottom + 1);
  dc.SelectObject(&grey);
  dc.MoveTo(client.left, m_rcDates.top);
  dc.LineTo(client.right, m_rcDates.top);
  dc.MoveTo(PlotRight() + 1, client.top);
  dc.LineTo(PlotRight() + 1, client.bottom);
  m_axisUpper.Paint(&dc);
  m_axisLower.Paint(&dc);
  DrawGridRows(&dc, m_axisUpper, PlotLeft(), PlotRight());
  DrawGridRows(&dc, m_axisLower, PlotLeft(), PlotRight());
  // The body is 2 * half + 1 pixels wide. A step of 11 gives half 4 and a body of 9, leaving a gap
  // of 2; a step below 2.75 gives a single pixel.
  const int half = static_cast<int>(Step() * 4 / 11);
  CMonthMarks marks(&dc, m_rcDates);
  const auto& bars = m_bars.Bars();
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const int x = IndexToX(static_cast<int>(i));
    DrawCandle(&dc, m_axisUpper, bars[i], x, half);
    marks.Bar(bars[i].time, x);
    // m_compareBars is empty when no compare stock was found, hence the size test before the index
    // is used.
    if (i < m_compareBars.size() && m_compareBars[i].time != 0) DrawCandle(&dc, m_axisLower, m_compareBars[i], x, half);
  }
  dc.SetTextColor(kBlack);
  CRect upper(PlotLeft(), m_axisUpper.m_rc.top, PlotRight(), m_axisUpper.m_rc.bottom);
  dc.DrawText("指数", &upper, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  CRect lower(PlotLeft(), m_axisLower.m_rc.top, PlotRight(), m_axisLower.m_rc.bottom);
  dc.DrawText(m_strCompareName, &lower, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  // Restoring takes the local pens out of the DC before they are destroyed, as GDI requires.
  dc.RestoreDC(saved);
}
