// The two small tips that follow the crosshair: the bar's time on the time axis and the value
// under the mouse on the value axis.
#include <chrono>

#include <fmt/format.h>

#include "charts/pic/BlockPic.h"
#include "charts/paint/ChartMetrics.h"
#include "charts/pane/ChartPane.h"
#include "panels/tips/TipSmall.h"
#include "platform/base/Encoding.h"

namespace {

const char* const kWeekdays[7] = {"日", "一", "二", "三", "四", "五", "六"};

// Sunday 0 .. Saturday 6; an impossible date counts as 1990-01-01.
int WeekdayOf(std::uint32_t yyyymmdd) {
  using namespace std::chrono;
  // 20240315 splits into 2024, 3 and 15. The validity check must come before the weekday is
  // computed, and the replacement date gives Monday, 1.
  year_month_day date{year{static_cast<int>(yyyymmdd / 10000)}, month{yyyymmdd / 100 % 100}, day{yyyymmdd % 100}};
  if (!date.ok()) date = year{1990} / January / 1;
  return static_cast<int>(weekday{sys_days{date}}.c_encoding());
}

}  // namespace

std::string CBlockPic::GetCursorTimeText(int bar) const {
  // Bars outside the valid range give an empty text, which ShowCursorTips takes as the signal to
  // hide the time tip.
  if (!m_pBars || bar < m_nFirstValid || bar >= m_nEndValid) return {};
  const std::uint32_t t = GetBarTime(bar);
  switch (m_nKind) {
    // The kind decides how the digits are read: a tick time 93005 gives 09:30:05.
    case kChartTicks: return fmt::format("{:02}:{:02}:{:02}", t / 10000, t % 10000 / 100, t % 100);
    case kChartIntraday: return fmt::format("{:02}:{:02}", t % 10000 / 100, t % 100);
    // Only the day, hour and minute digits are used, so 3150935 gives 15/09:35.
    case kChartMinuteBars: return fmt::format("{:02}/{:02}:{:02}", t / 10000 % 100, t % 10000 / 100, t % 100);
    case kChartDayBars:
      // 20240315 gives 2024/03/15,五.
      return fmt::format("{:04}/{:02}/{:02},{}", t / 10000, t / 100 % 100, t % 100, kWeekdays[WeekdayOf(t)]);
    default: return {};
  }
}

void CBlockPic::ShowCursorTips(BOOL show, int x, int y) {
  CTipSmall* timeTip = PanelPopups().GetTipSmall(0);
  CTipSmall* valueTip = PanelPopups().GetTipSmall(1);
  if (timeTip == nullptr || valueTip == nullptr || GetSafeHwnd() == nullptr) return;
  if (!show || !m_rcPlot.PtInRect(CPoint(x, y))) {
    timeTip->HideShown();
    valueTip->HideShown();
    return;
  }
  const int axisHeight = std::max(m_rcTimeAxis.Height(), GetChartMetrics().lineHeight3 + 2);
  const std::string timeText = GetCursorTimeText(XToBar(x));
  if (!timeText.empty()) {
    // The Chinese weekday counts as two GBK bytes, so a day-bar text has 13 and the tip is 15
    // characters wide.
    const int width = (static_cast<int>(Utf8ToGbk(timeText).size()) + 2) * GetChartMetrics().smallCharWidth;
    CRect rc(x - width / 2, m_rcTimeAxis.top, x - width / 2 + width, m_rcTimeAxis.top + axisHeight);
    ClientToScreen(&rc);
    timeTip->ShowAt(this, rc, timeText);
  } else {
    timeTip->HideShown();
  }
  std::string valueText;
  // The first visible pane under the mouse supplies the value; between panes the text stays empty
  // and the value tip is hidden.
  for (const auto& pane : m_arrPanes) {
    if (pane->m_bHidden || !pane->m_rcPane.PtInRect(CPoint(x, y))) continue;
    valueText = pane->ValueText(y);
    break;
  }
  if (valueText.empty()) {
    valueTip->HideShown();
    return;
  }
  // Centred on the mouse row and as wide as the left axis.
  CRect rc(m_rcClient.left, y - axisHeight / 2, m_rcClient.left + m_rcAxisLeft.Width(),
           y - axisHeight / 2 + axisHeight);
  ClientToScreen(&rc);
  valueTip->ShowAt(this, rc, valueText);
}
