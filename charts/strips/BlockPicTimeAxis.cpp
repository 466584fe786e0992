// The time axis under the panes: the period label, the ex-rights arrow, the date and time labels
// by data kind and the marks the panes draw their vertical grid lines at.
#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartMetrics.h"
#include "charts/paint/ChartPaintSettings.h"
#include "charts/paint/ChartPaintUtil.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/SecurityId.h"
#include "core/paint/DrawHelpers.h"
#include "net/series/BarSeries.h"
#include "platform/sys/Profile.h"
#include "skin/fonts/SharedFonts.h"

namespace {

// The period label's face fits the full chart's 16-pixel axis.
constexpr int kPeriodFont = CSharedFonts::kSmallFont;

// Draws the labels and marks of one axis pass: u is the first free x, v the last usable one.
class AxisWriter {
 public:
  AxisWriter(CBlockPic& chart, CDC* dc) : m_chart(chart), m_dc(dc) {
    const CRect& axis = chart.m_rcTimeAxis;
    u = axis.left;
    v = (chart.m_bAxisRight ? chart.m_rcPlot.right : chart.GetClientRect().right) - 1;
  }

  int TextWidth(const std::string& text) const { return m_dc->GetTextExtent(text).cx; }

  // Writes the label from x and moves u past it; with the axis labels off only u moves.
  void Label(int x, const std::string& text) {
    if (!m_chart.m_bTimeAxis) {
      u = x + 1 + 4 * GetChartMetrics().smallCharWidth;
      return;
    }
    const CRect& axis = m_chart.m_rcTimeAxis;
    const int w = TextWidth(text);
    if (x + w > v + 1) return;  // a label that would be cut at the right end is left out
    CRect rc(x, axis.top, x + w, axis.bottom);
    m_dc->DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    m_chart.m_arrAxisLabels.push_back({x, text});
    u = x + w;
  }

  void Tick(int x) {
    if (!m_chart.m_bTimeAxis) return;
    const CRect& axis = m_chart.m_rcTimeAxis;
    const int width = std::max(1, GetChartPaintSettings().lineWidth);
    m_dc->FillSolidRect(x, axis.top + 2, width, std::max(0, axis.Height() - 4), chartpaint::Scheme(21));
  }

  void Mark(int x, int flag) { m_chart.m_arrAxisMarks.push_back({x, flag}); }

  // The first bar whose x is at or right of u (the bars under a label are skipped).
  int BarAtU() const {
    const double w = m_chart.GetBarWidth();
    if (w <= 0) return m_chart.m_nFirstShown;
    return m_chart.m_nFirstShown + static_cast<int>((u - m_chart.m_rcPlot.left - 1) / w);
  }

  // True when the bar under x is a valid shown bar whose group (day or year) differs.
  bool OtherGroupAt(int x, std::uint32_t group, std::uint32_t (*groupOf)(std::uint32_t)) const {
    const chartpaint::BarSpan span = chartpaint::Shown(m_chart);
    const int j = m_chart.XToBar(x);
    if (j < span.from || j >= span.to) return false;
    return groupOf(m_chart.GetBarTime(j)) != group;
  }

  int u = 0;
  int v = 0;

 private:
  CBlockPic& m_chart;
  CDC* m_dc;
};

std::uint32_t DayOfStamp(std::uint32_t t) { return t / 10000; }
std::uint32_t YearOfDate(std::uint32_t d) { return d / 10000; }

void DrawPeriodLabel(CBlockPic& chart, CDC* dc) {
  const std::string text = CBlockPic::GetPeriodName(chart.m_nKind, chart.m_nSubPeriod);
  const CRect& axis = chart.m_rcTimeAxis;
  CFont* old = dc->SelectObject(SharedFonts().Font(kPeriodFont));
  dc->SetTextColor(chartpaint::Scheme(20));
  const int w = dc->GetTextExtent(text).cx;
  CRect box;
  if (chart.m_bAxisRight) {
    box = CRect(axis.right - w - 4, axis.top, axis.right, axis.bottom);
    dc->DrawText(text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  } else {
    box = CRect(axis.left, axis.top, chart.m_rcPlot.left - 2 * chartpaint::kSmallMargin, axis.bottom);
    dc->DrawText(text, &box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SelectObject(old);
  if (chart.m_cStyle != 0 || chart.m_nKind == kChartTicks || chart.m_nExRights == 0) return;
  const int d = std::max(axis.Height() / 2, 6) / 2;
  const int textLeft = chart.m_bAxisRight ? box.left + (box.Width() - w) / 2 : box.right - w;
  const int direction = chart.m_nExRights == 1 ? 1 : -1;
  DrawArrowMark(dc, textLeft - d - 2, axis.top + (axis.Height() - 2 * d) / 2, direction, chartpaint::Scheme(9), d, d);
}

void DrawIntradayLabels(CBlockPic& chart, AxisWriter& out) {
  const int mpd = std::max(1, chart.GetMinutesPerDay());
  const unsigned market = MarketOf(static_cast<SecurityId>(chart.m_nStockId));
  const std::uint32_t chartDate =
      chart.m_nPastDate != 0 ? static_cast<std::uint32_t>(chart.m_nPastDate) : CurrentMarketDate();
  const std::uint32_t chartDay = chartDate % 1000000;
  const int end = mpd * ((chart.m_nEndShown - 1) / mpd + 1);
  std::uint32_t lastDay = 0;
  int lastHour = -1;
  bool firstDate = true, first = true;
  for (int i = std::max(chart.m_nFirstShown, chart.m_nFirstValid); i < end; ++i) {
    const int x = chart.BarToX(i);
    if (x > out.v) break;
    const bool has = i < chart.m_nEndValid && i < chart.m_nBarCapacity && chart.GetBarTime(i) != 0;
    const std::uint32_t time =
        has ? chart.GetBarTime(i) : chartDay * 10000 + static_cast<std::uint32_t>(MinuteToTime(i % mpd, market));
    const std::uint32_t day = time / 10000;
    const int hhmm = static_cast<int>(time % 10000);
    if (day < chartDay) chart.m_nLastPastX = x;
    if (day != lastDay && x >= out.u) {
      out.Mark(x, first ? 1 : 0);
      const int at = firstDate && chart.m_bFirstAxis ? chart.m_rcPlot.left : x + 3;
      out.Label(at, fmt::format("{}/{:02}", day / 100 % 100, day % 100));
      lastDay = day;
      firstDate = first = false;
      continue;
    }
    const int minute = i % mpd;
    if (day != chartDay || minute % 60 != 59 || hhmm == lastHour || x < out.u) continue;
    lastHour = hhmm;
    const int markX = minute == mpd - 1 && chart.m_bSecondAxis ? x - chart.m_nAxisWidth2 : x;
    out.Mark(markX, 1);
    first = false;
    const std::string text = fmt::format("{}:{:02}", hhmm / 100, hhmm % 100);
    const int w = out.TextWidth(text);
    if (out.OtherGroupAt(x + w + 1, day, DayOfStamp)) continue;
    out.Label(std::max(out.u, std::min(x + 1, out.v - w)), text);
  }
}

void DrawMinuteBarLabels(CBlockPic& chart, AxisWriter& out) {
  const int mpd = std::max(1, chart.GetMinutesPerDay());
  const unsigned market = MarketOf(static_cast<SecurityId>(chart.m_nStockId));
  const int perBar =
      std::max(1, chart.m_nSubPeriod == -1 ? GetProfileInt("System", "MultiMin", 3) : int{chart.m_nSubPeriod});
  const int a = std::max(1, (mpd + perBar - 1) / perBar);
  const int end = a * (chart.m_nEndShown / a + 1);
  const std::uint32_t today = CurrentMarketDate() % 1000000;
  std::uint32_t lastDay = 0;
  int lastHalf = -1;
  bool first = true;
  for (int i = std::max(chart.m_nFirstShown, chart.m_nFirstValid); i < end; ++i) {
    const int x = chart.BarToX(i);
    if (x > out.v) break;
    const bool has = i < chart.m_nEndValid && i < chart.m_nBarCapacity && chart.GetBarTime(i) != 0;
    const std::uint32_t time =
        has ? chart.GetBarTime(i) : today * 10000 + static_cast<std::uint32_t>(MinuteToTime((i % a) * perBar, market));
    const std::uint32_t day = time / 10000;
    const int hhmm = static_cast<int>(time % 10000);
    if (day != lastDay && x >= out.u) {
      out.Mark(x, first ? 1 : 0);
      out.Tick(x);
      out.Label(x + 1, fmt::format("{}/{:02}", day / 100 % 100, day % 100));
      lastDay = day;
      first = false;
      i = std::max(i, out.BarAtU());
      continue;
    }
    if (hhmm % 100 % 30 != 0 || hhmm == lastHalf || x < out.u) continue;
    const std::string text = fmt::format("{}:{:02}", hhmm / 100, hhmm % 100);
    if (out.OtherGroupAt(x + out.TextWidth(text) + 1, day, DayOfStamp)) continue;
    lastHalf = hhmm;
    out.Label(x + 1, text);
    out.Mark(x, 1);
    out.Tick(x);
    first = false;
    i = std::max(i, out.BarAtU());
  }
}

void DrawDayBarLabels(CBlockPic& chart, AxisWriter& out) {
  const chartpaint::BarSpan span = chartpaint::Shown(chart);
  std::uint32_t lastYear = 0, lastMonth = 0;
  bool first = true;
  for (int i = span.from; i < span.to; ++i) {
    const int x = chart.BarToX(i);
    if (x > out.v) break;
    const std::uint32_t date = chart.GetBarTime(i);
    const std::uint32_t year = date / 10000, month = date / 100 % 100;
    if (first || year != lastYear) {
      out.Mark(x, first ? 1 : 0);
      out.Tick(x);
      out.Label(x + 1, fmt::format("{}/{}", year, month));
      lastYear = year;
      lastMonth = date / 100;
      first = false;
      i = std::max(i, out.BarAtU());
      continue;
    }
    if (date / 100 == lastMonth || x < out.u) continue;
    const std::string text = fmt::format("{}", month);
    if (out.OtherGroupAt(x + out.TextWidth(text) + 1, year, YearOfDate)) continue;
    lastMonth = date / 100;
    out.Label(x + 1, text);
    out.Mark(x, 1);
    out.Tick(x);
    i = std::max(i, out.BarAtU());
  }
}

void DrawTickLabels(CBlockPic& chart, AxisWriter& out) {
  const chartpaint::BarSpan span = chartpaint::Shown(chart);
  int lastHour = -1, previousMinute = -1;
  bool first = true;
  for (int i = span.from; i < span.to; ++i) {
    const int x = chart.BarToX(i);
    if (x > out.v) break;
    const int hhmm = static_cast<int>(chart.GetBarTime(i) / 100);
    const bool newMinute = hhmm != previousMinute;
    previousMinute = hhmm;
    if (!newMinute || x < out.u) continue;
    const int hour = hhmm / 100, minute = hhmm % 100;
    out.Tick(x);
    out.Mark(x, !first && hour != lastHour ? 0 : 1);
    out.Label(x + 1, hour == lastHour ? fmt::format("{:02}", minute) : fmt::format("{}:{:02}", hour, minute));
    lastHour = hour;
    first = false;
  }
}

}  // namespace

void CBlockPic::DrawTimeAxis(CDC* dc) {
  m_arrAxisMarks.clear();
  m_arrAxisLabels.clear();
  m_nLastPastX = -1;
  if (dc == nullptr) return;
  CPen line(PS_SOLID, 1, chartpaint::Scheme(5));
  CPen* oldPen = dc->SelectObject(&line);
  dc->MoveTo(m_rcPlot.left, m_rcTimeAxis.top);
  dc->LineTo(m_rcPlot.right, m_rcTimeAxis.top);
  dc->SelectObject(oldPen);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc->GetTextColor();
  if (m_bTimeAxis && m_bFirstAxis) DrawPeriodLabel(*this, dc);
  if (m_pBars) {
    CFont* oldFont = dc->SelectObject(SharedFonts().Font(CSharedFonts::kSmallNumberFont));
    dc->SetTextColor(chartpaint::Scheme(9));
    AxisWriter out(*this, dc);
    switch (m_nKind) {
      case kChartIntraday:
      case kChartPastDay: DrawIntradayLabels(*this, out); break;
      case kChartMinuteBars: DrawMinuteBarLabels(*this, out); break;
      case kChartDayBars: DrawDayBarLabels(*this, out); break;
      case kChartTicks: DrawTickLabels(*this, out); break;
      default: break;
    }
    dc->SelectObject(oldFont);
  }
  dc->SetTextColor(oldColor);
  dc->SetBkMode(oldMode);
}
