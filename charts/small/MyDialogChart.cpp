// The success-rate chart: its range, legend, grid, date labels and the two lines.
#include "charts/small/MyDialogChart.h"

#include <algorithm>

#include <fmt/format.h>

#include "charts/small/SmallChartPaint.h"
#include "core/util/SortedInsert.h"
#include "platform/ui/Dc.h"

using namespace smallchart;

namespace {
// Plots success and failure counts per date as two lines over a shared grid. Records are kept in
// date order; CalcRange turns them into a value step, a number of rows and a way of labelling
// dates, and LayoutWithParentFont derives the plot rectangle from text sizes. OnPaint and
// PaintLine read these members without computing them, so both steps have to run before a paint
// shows current data. Dates are either spread evenly by OnPaint or set at month changes by
// PaintLine.
constexpr int kMostDivisions = 10;
constexpr COLORREF kSuccess = RGB(255, 0, 0);
constexpr COLORREF kFailure = RGB(0, 255, 0);
constexpr COLORREF kGridDots = RGB(17, 0, 0);

std::string DateText(std::uint32_t d) { return fmt::format("{}-{}-{}", d / 10000, d / 100 % 100, d % 100); }
}  // namespace

BOOL CMyDialogChart::Create(CWnd* parent, const CRect& rect, UINT id) {
  return CWnd::Create(kClassName, "", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

// Both comparisons look at the date alone, so the counts play no part in order or equality.
// CalcRange relies on this order to take the first and last dates from the ends of the list.
int CMyDialogChart::InsertRecord(const CSignalCountRecord& record) {
  return InsertSortedUnique(
      m_arrRecords, record, 1, [](const CSignalCountRecord& a, const CSignalCountRecord& b) { return a.date < b.date; },
      [](const CSignalCountRecord& a, const CSignalCountRecord& b) { return a.date == b.date; });
}

void CMyDialogChart::LayoutWithParentFont() {
  // Measuring text needs a window, so the layout stays unchanged until one exists.
  if (GetSafeHwnd() == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const CSize legend = TextSize(*this, "成功指示");
  // The legend is about four label widths long: text, line, text, line. With a client width of 400
  // and a label of 48 it starts at (400 - 192) / 2 = 104; a narrow window starts it at 0.
  m_nLegendX = std::max(0, (client.Width() - 4 * static_cast<int>(legend.cx)) / 2);
  m_nLegendY = legend.cy;
  const CSize digits = TextSize(*this, "9999");
  // The left margin fits a four-digit value, the top leaves two text lines for the legend and the
  // bottom two for the dates.
  m_rcPlot = CRect(digits.cx, 2 * legend.cy, client.right - digits.cx / 3, client.bottom - 2 * digits.cy);
}

void CMyDialogChart::CalcRange() {
  if (m_arrRecords.empty()) {
    // Without records the step of 0 suppresses the row values, while one division keeps later
    // divisors above zero.
    m_nMaximum = 0;
    m_nStep = 0;
    m_nDivisions = 1;
    m_nDateDivisions = 1;
    return;
  }
  m_nMaximum = 0;
  for (const CSignalCountRecord& r : m_arrRecords) m_nMaximum = std::max({m_nMaximum, r.successes, r.failures});
  if (m_nMaximum <= 10) {
    m_nStep = 1;
    m_nDivisions = m_nMaximum;
  } else {
    // Tries steps 1, 2, 5, 10, 20, 50 and so on until ten rows or fewer cover the maximum. For 37,
    // step 1 needs 37 rows, step 2 needs 19 and step 5 needs 8, so the scale ends at 40.
    bool found = false;
    for (long long m = 1; !found && m <= 1000000000LL; m *= 10)
      for (const long long step : {m, 2 * m, 5 * m}) {
        // Rounds up, so the top row is never below the maximum; 64-bit arithmetic keeps the sum
        // from overflowing.
        const long long divisions = (m_nMaximum + step - 1) / step;
        if (divisions <= kMostDivisions) {
          m_nStep = static_cast<std::int32_t>(step);
          m_nDivisions = static_cast<std::int32_t>(divisions);
          found = true;
          break;
        }
      }
  }
  // When every count is zero the branch above gives 0 rows; at least one is needed for the scale.
  m_nDivisions = std::max(m_nDivisions, 1);
  const std::uint32_t first = m_arrRecords.front().date, last = m_arrRecords.back().date;
  // Counts calendar months and ignores days: 20231115 to 20240203 gives 2 + 12 - 11 = 3.
  const int months = static_cast<int>(last / 100 % 100) + (static_cast<int>(last / 10000) - static_cast<int>(first / 10000)) * 12 -
                     static_cast<int>(first / 100 % 100);
  const int count = static_cast<int>(m_arrRecords.size());
  // -1 selects labels at month changes. Otherwise more than 10 records get 5 divisions, 3 to 10
  // get 2, and fewer get 1, which means no date labels.
  m_nDateDivisions = months > 2 ? -1 : count > 10 ? 5 : count < 3 ? 1 : 2;
}

// Needs at least two records, because the x step divides by count - 1; OnPaint checks this before
// calling.
void CMyDialogChart::PaintLine(CDC* dc, bool successes, COLORREF colour) {
  const int count = static_cast<int>(m_arrRecords.size());
  const int width = m_rcPlot.Width(), height = m_rcPlot.Height();
  const long long full = static_cast<long long>(std::max(m_nStep, 1)) * m_nDivisions;
  CPen pen(PS_SOLID, 1, colour);
  CPen dotted(PS_DOT, 1, kGridDots);
  const int dateWidth = dc->GetTextExtent("2000-01-01").cx;
  const int h = dc->GetTextExtent("0").cy;
  std::uint32_t lastMonth = 0;
  // Starting one label width left of the plot lets the first record take a label at once.
  int lastLabel = m_rcPlot.left - dateWidth, lastTick = m_rcPlot.left - dateWidth;
  for (int i = 0; i < count; ++i) {
    const CSignalCountRecord& r = m_arrRecords[static_cast<std::size_t>(i)];
    const int x = m_rcPlot.left + static_cast<int>(static_cast<long long>(i) * width / (count - 1));
    const int value = successes ? r.successes : r.failures;
    // Scales against the top of the grid, not the largest count: 37 of 40 on a height of 200 lies
    // 185 above the bottom.
    const int y = m_rcPlot.bottom - static_cast<int>(value * static_cast<long long>(height) / full);
    dc->SelectObject(&pen);
    if (i == 0)
      dc->MoveTo(x, y);
    else
      dc->LineTo(x, y);
    // Passes for the first record of each month; the initial 0 matches no real month.
    if (m_nDateDivisions != -1 || r.date / 100 == lastMonth) continue;
    lastMonth = r.date / 100;
    // A month gets a dotted line and date if the last label is a full label width away, otherwise
    // a short tick if the last mark is an eighth of that away, otherwise nothing.
    if (x - lastLabel >= dateWidth) {
      dc->SelectObject(&dotted);
      dc->MoveTo(x, m_rcPlot.top);
      dc->LineTo(x, m_rcPlot.bottom);
      dc->SetTextColor(kBlack);
      CRect label(x - dateWidth / 2, m_rcPlot.bottom + 3, x + dateWidth / 2 + 1, m_rcPlot.bottom + 3 + h);
      dc->DrawText(DateText(r.date), &label, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
      lastLabel = lastTick = x;
    } else if (x - lastTick >= dateWidth / 8) {
      dc->SelectObject(&pen);
      dc->MoveTo(x, m_rcPlot.bottom - 2);
      dc->LineTo(x, m_rcPlot.bottom + 2);
      lastTick = x;
    }
    dc->SelectObject(&pen);
    // The marks moved the current position, so pen and point are put back for the next LineTo to
    // continue the curve.
    dc->MoveTo(x, y);
  }
}

void CMyDialogChart::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  const int saved = BeginPaint(dc, *this, client);
  dc.SetTextColor(kBlack);
  // 1. The plot and 2. the legend.
  dc.Rectangle(&m_rcPlot);
  const CSize legend = dc.GetTextExtent("成功指示");
  const int w = legend.cx, h = legend.cy;
  CPen success(PS_SOLID, 1, kSuccess), failure(PS_SOLID, 1, kFailure);
  dc.TextOut(m_nLegendX, m_nLegendY - h / 2, "成功指示");
  dc.SelectObject(&success);
  dc.MoveTo(m_nLegendX + w, m_nLegendY);
  dc.LineTo(m_nLegendX + 2 * w, m_nLegendY);
  const int second = m_nLegendX + 2 * w + w / 8;
  dc.TextOut(second, m_nLegendY - h / 2, "失败指示");
  dc.SelectObject(&failure);
  dc.MoveTo(second + w, m_nLegendY);
  dc.LineTo(second + 2 * w, m_nLegendY);
  // 3. The grid rows and 4. their values.
  const int e = m_rcPlot.Height() / std::max(m_nDivisions, 1);
  CPen dotted(PS_DOT, 1, kGridDots);
  dc.SelectObject(&dotted);
  for (int k = 1; k < m_nDivisions; ++k) {
    dc.MoveTo(m_rcPlot.left, m_rcPlot.top + k * e);
    dc.LineTo(m_rcPlot.right, m_rcPlot.top + k * e);
  }
  const int digitsHeight = dc.GetTextExtent("9").cy;
  // Values count up from the bottom: step 5 with 8 divisions prints 5 to 40.
  for (int k = 1; k <= m_nDivisions && m_nStep > 0; ++k) {
    CRect label(0, m_rcPlot.bottom - k * e - digitsHeight, m_rcPlot.left - 3, m_rcPlot.bottom - k * e);
    dc.DrawText(fmt::format("{}", m_nStep * k), &label, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
  }
  // 5. The date divisions.
  const int count = static_cast<int>(m_arrRecords.size());
  // Skips both 1 and -1, the latter being left to PaintLine.
  if (m_nDateDivisions > 1 && count > 0) {
    const int d = m_rcPlot.Width() / m_nDateDivisions;
    const int dateWidth = dc.GetTextExtent("2000-01-01").cx;
    for (int k = 1; k < m_nDateDivisions; ++k) {
      const int x = m_rcPlot.left + k * d;
      dc.MoveTo(x, m_rcPlot.top);
      dc.LineTo(x, m_rcPlot.bottom);
      // Picks the record at the same fraction of the list: with 21 records and 5 divisions, k = 2
      // takes index 2 * 20 / 5 = 8.
      const CSignalCountRecord& r = m_arrRecords[static_cast<std::size_t>(k * (count - 1) / m_nDateDivisions)];
      CRect label(x - dateWidth / 2, m_rcPlot.bottom + 3, x + dateWidth / 2 + 1, m_rcPlot.bottom + 3 + digitsHeight);
      dc.DrawText(DateText(r.date), &label, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  // 6. The two lines.
  if (count >= 2) {
    PaintLine(&dc, true, kSuccess);
    PaintLine(&dc, false, kFailure);
  }
  // Restoring the saved state deselects the local pens before their destructors run.
  dc.RestoreDC(saved);
}
