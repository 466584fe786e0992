/*
 * Draws the pane's secondary marks (volume bars, high and low labels, a price gap, a marked bar or
 * range, ex-rights arrows) and finds the tip text for what lies under the pointer. Positions come
 * from the chart's BarToX and the pane's ValueToY, so marks follow the current scale. Ex-rights
 * arrows are drawn and hit-tested through one shared walk, which keeps tips lined up with them.
 * The tip lookup tries arrows, then systems, then the per-bar hint, and stops at the first that
 * answers. The hint text comes from two callbacks that stay empty until they are set.
 */
#include <optional>
#include <string>
#include <vector>

#include "charts/pic/BlockPic.h"
#include "charts/pic/BuySellLines.h"
#include "charts/paint/ChartPaintHints.h"
#include "charts/paint/ChartPaintSettings.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/Goods.h"
#include "core/paint/DrawHelpers.h"
#include "net/series/BarSeries.h"
#include "platform/sys/Profile.h"
#include "skin/fonts/SharedFonts.h"

using chartpaint::Scheme;

namespace {
constexpr int kSmallFont = 9;
}  // namespace

void CChartPane::DrawVolumeBars(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  // A half width of 0 still gives a bar one pixel wide, because the rectangle runs from x - half
  // to x + half + 1.
  const int half = c.IsIntraday() ? 0 : HalfWidth();
  const int zero = ValueToY(0, true);
  CBrush rise(Scheme(22)), fall(Scheme(23));
  const auto [from, to] = chartpaint::Shown(c);
  for (int i = from; i < to; ++i) {
    const double volume = c.GetBarVolume(i);
    int y = ValueToY(volume, true);
    // A volume too small for the scale would land on the zero row and give an empty rectangle.
    // Lifting it one row keeps traded bars visible, while a volume of 0 draws no height.
    if (volume > 0 && y >= zero) y = zero - 1;
    const int x = c.BarToX(i);
    const CRect bar(x - half, std::min(y, zero), x + half + 1, std::max(y, zero));
    if (c.IsIntraday()) {
      // Intraday colour compares with the previous close. The first shown bar has no shown
      // predecessor and counts as up, which also avoids reading bar -1 when from is 0.
      const bool up = i == from || c.GetBarClose(i) >= c.GetBarClose(i - 1);
      dc->FillSolidRect(&bar, Scheme(up ? 11 : 13));
    } else if (c.GetBarClose(i) >= c.GetBarOpen(i)) {
      dc->FrameRect(&bar, &rise);
    } else {
      dc->FillRect(&bar, &fall);
    }
  }
}

void CChartPane::DrawHighLowLabels(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  // Both extremes must be known and inside the bar count; if either is missing, neither label is
  // drawn.
  if (!c.IsKLine() || !c.m_bShowMaxMin || m_nHighBar < 0 || m_nLowBar < 0) return;
  if (m_nHighBar >= c.m_nBarCount || m_nLowBar >= c.m_nBarCount) return;
  const char* format = IsThreeDecimalPrice(static_cast<std::uint32_t>(c.m_nStockId)) ? "%.03f" : "%.02f";
  chartpaint::Selection keep(dc);
  CFont* old = dc->SelectObject(SharedFonts().Font(kSmallFont));
  CPen pen(PS_SOLID, 1, Scheme(8));
  dc->SelectObject(&pen);
  dc->SetTextColor(Scheme(8));
  dc->SetBkMode(TRANSPARENT);
  auto label = [&](int bar, double price, bool high) {
    char text[32];
    std::snprintf(text, sizeof text, format, price);
    const CSize size = dc->GetTextExtent(text);
    const int x = c.BarToX(bar), y = ValueToY(price, false);
    // The label flips to the left of its bar when it would reach the pane's right edge. With x =
    // 480, a text 40 wide and the edge at 530, 480 + 20 + 40 = 540, so it flips.
    const bool left = x + 20 + size.cx >= m_rcPane.right;
    const int tx = left ? x - 20 : x + 20;
    // The leader ends at the middle of the text's height. For y = 100 and a text 12 high, the high
    // label fills rows 108 to 120 and the leader ends at 114; the low label fills 88 to 100 and
    // ends at 94.
    const int ty = high ? y + 8 + size.cy / 2 : y - size.cy / 2;
    dc->MoveTo(x, y);
    dc->LineTo(tx, ty);
    CRect box = high ? CRect(tx, y + 8, tx + size.cx, y + 8 + size.cy) : CRect(tx, y - size.cy, tx + size.cx, y);
    if (left) box.OffsetRect(-size.cx, 0);
    dc->DrawText(text, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  };
  label(m_nHighBar, c.GetBarHigh(m_nHighBar), true);
  label(m_nLowBar, c.GetBarLow(m_nLowBar), false);
  dc->SelectObject(old);
}

// Looks for the newest gap that later prices have not closed, draws it and stops, so at most one
// band appears. The lowest and highest prices gathered on the way back decide whether, and how
// far, a gap has been filled.
void CChartPane::DrawPriceGap(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  const auto [from, to] = chartpaint::Shown(c);
  std::optional<double> lowest, highest;
  // From the newest bar back: b the later bar, d the one before it.
  for (int b = to - 1; b > from; --b) {
    const int d = b - 1;
    const double lowB = c.GetBarLow(b), highB = c.GetBarHigh(b), lowD = c.GetBarLow(d), highD = c.GetBarHigh(d);
    const bool up = lowB - highD > 0.001, down = lowD - highB > 0.001;
    double upper = 0, lower = 0;
    if (up) {
      // Later trading at or below the earlier bar's high has closed an up gap. With that high at
      // 10.00 and the later bar's low at 10.50, a later low of 9.90 closes it, while 10.20 leaves
      // 10.00 - 10.20 open.
      if (lowest && *lowest <= highD) continue;
      lower = highD;
      upper = lowest ? std::min(lowB, *lowest) : lowB;
    } else if (down) {
      // The mirror case: a down gap is closed once a later high reaches the earlier bar's low, and
      // a partial rise lifts the lower edge instead.
      if (highest && *highest >= lowD) continue;
      lower = highest ? std::max(highB, *highest) : highB;
      upper = lowD;
    } else {
      lowest = std::min(lowest.value_or(lowB), std::min(lowB, lowD));
      highest = std::max(highest.value_or(highB), std::max(highB, highD));
      continue;
    }
    int top = ValueToY(upper, false), bottom = ValueToY(lower, false);
    // In a down gap the upper edge is the earlier bar's own low, so the band starts one row
    // further down to leave that row free. The last adjustment keeps the band at least one row
    // high after both edges have moved.
    if (ValueToY(lowD, false) >= top) ++top;
    if (lowest && bottom >= ValueToY(*lowest, false)) --bottom;
    if (bottom <= top) bottom = top + 1;
    const CRect band(c.BarToX(d), top, m_rcPane.right, bottom);
    dc->FillSolidRect(&band, RGB(128, 128, 128));
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f - %0.2f", lower, upper);
    CFont* old = dc->SelectObject(SharedFonts().Font(kSmallFont));
    const CSize size = dc->GetTextExtent(text);
    const int half = HalfWidth();
    // A text wider than the band goes to the left of it, clear of the bar's half width; otherwise
    // it starts just inside the band's left end.
    const int x = size.cx > band.Width() ? band.left - size.cx - half - 1 : band.left + half + 1;
    dc->SetBkMode(TRANSPARENT);
    // Inverts each channel of scheme colour 0, the pane background, so the text contrasts with it:
    // 0x000000 becomes 0xFFFFFF.
    dc->SetTextColor(Scheme(0) ^ 0xFFFFFF);
    dc->TextOut(x, band.top - size.cy, text);
    dc->SelectObject(old);
    return;
  }
}

namespace {

// The attention diamond (16 × 16) with its top left at (x, y).
void DrawAttention(CDC* dc, int x, int y) {
  for (int k = 0; k < 15; ++k) {
    // Row widths grow by two up to the middle and shrink again: 1 at k = 0, 15 at k = 7, 1 at k =
    // 14. Each row is centred on column x + 7.
    const int w = 2 * (7 - std::abs(k - 7)) + 1;
    dc->FillSolidRect(x + 8 - w / 2 - 1, y + k, w, 1, RGB(255, 200, 0));
  }
  // A stroke of six rows, one free row and a dot of two rows form the exclamation mark on the
  // centre column.
  dc->FillSolidRect(x + 7, y + 3, 1, 6, RGB(0, 0, 0));
  dc->FillSolidRect(x + 7, y + 10, 1, 2, RGB(0, 0, 0));
}

}  // namespace

// Marks either a range of bars with a box or a single bar with a circle. Both shapes are filled,
// so Paint calls this before the candles; called later, it would cover them.
void CChartPane::DrawMarkedBars(CDC* dc) {
  const CBlockPic& c = *m_pChart;
  const CIdValueRecord& mark = c.m_idValue;
  // An id of 0 means that no mark is set, and a mark belonging to another stock is ignored.
  if (mark.id == 0 || mark.id != static_cast<std::uint32_t>(c.m_nStockId)) return;
  const auto [from, to] = chartpaint::Shown(c);
  chartpaint::Selection keep(dc);
  CPen pen(PS_SOLID, 1, Scheme(24));
  CBrush brush(Scheme(1));
  dc->SelectObject(&pen);
  dc->SelectObject(&brush);
  if (mark.flag != 0) {
    const int first = c.TimeToBar(mark.extra), last = c.TimeToBar(mark.key);
    // A range is drawn whole or not at all: both ends must be among the shown bars and in order.
    if (first < from || last < from || first >= to || last >= to || first > last) return;
    double high = c.GetBarHigh(first), low = c.GetBarLow(first);
    for (int i = first + 1; i <= last; ++i) {
      high = std::max(high, c.GetBarHigh(i));
      low = std::min(low, c.GetBarLow(i));
    }
    const int yLow = ValueToY(low, false);
    dc->Rectangle(c.BarToX(first), ValueToY(high, false), c.BarToX(last), yLow);
    DrawAttention(dc, c.BarToX(last) - 7, yLow);
    return;
  }
  const int bar = c.TimeToBar(mark.key);
  if (bar < from || bar >= to) return;
  const int yh = ValueToY(c.GetBarHigh(bar), false), yl = ValueToY(c.GetBarLow(bar), false);
  int r = std::abs(yl - yh) / 2;
  // The radius never drops below 20, so short bars still get a visible circle. A bar 30 pixels
  // tall gives 15 and becomes 20; one of 50 gives 25 and becomes 26.
  r = r > 18 ? r + 1 : 20;
  const int x = c.BarToX(bar), y = (yh + yl) / 2;
  dc->Ellipse(x - r, y - r, x + r, y + r);
  DrawAttention(dc, x - 7, yl);
}

namespace {

// The ex-rights records of a K-line chart that holds bars, or none.
const std::vector<FhspRecord>* ExRightsOf(const CBlockPic& c) {
  if (!c.IsKLine()) return nullptr;
  // The cast also yields null for a null series, so a chart without data falls out at the next
  // check.
  auto* series = dynamic_cast<CBarSeries*>(c.m_pSeries);
  if (series == nullptr || c.m_nBarCount <= 0 || series->Rights().empty()) return nullptr;
  return &series->Rights();
}

// The bar time of a record's date on the chart's kind, or 0 when it is skipped.
std::uint32_t ExRightsTime(const CBlockPic& c, const FhspRecord& r) {
  if (c.m_nKind == kChartDayBars) return r.date;
  // Other kinds use times of the form YYMMDDhhmm, so 20240315 becomes 2403150000. A year before
  // 2000 would sort after the later ones and overflow 32 bits (991231 * 10000), hence the skip.
  if (r.date < 20000101) return 0;
  return (r.date % 1000000) * 10000;
}

}  // namespace

// Calls visit with the record and its x for each ex-rights record inside the shown time span and
// strictly inside the pane. The visitor cannot end the walk early.
template <typename Visit>
void CChartPane::ForEachExRightsMark(Visit&& visit) const {
  const CBlockPic& c = *m_pChart;
  const std::vector<FhspRecord>* records = ExRightsOf(c);
  if (records == nullptr || c.m_cStyle != 0) return;
  const auto [from, to] = chartpaint::Shown(c);
  // An empty span must leave here, since the next line reads the times of its first and last bars.
  if (from >= to) return;
  const std::uint32_t first = c.GetBarTime(from), last = c.GetBarTime(to - 1);
  for (const FhspRecord& r : *records) {
    const std::uint32_t time = ExRightsTime(c, r);
    if (time == 0 || time < first || time > last) continue;
    const int x = c.TimeToX(time);
    if (x > m_rcPane.left && x < m_rcPane.right) visit(r, x);
  }
}

void CChartPane::DrawExRightsMarks(CDC* dc) {
  const int direction = m_pChart->m_nExRights == 1 ? 1 : m_pChart->m_nExRights == 2 ? -1 : 0;
  ForEachExRightsMark(
      [&](const FhspRecord&, int x) { DrawArrowMark(dc, x, m_rcPane.bottom - 7, direction, Scheme(9), 3, 3); });
}

namespace {

// Held in a function so that the callback exists from its first use, whatever order static objects
// are built in. It is empty until the setter below is called.
TradingLineHint& Describer() {
  static TradingLineHint describe;
  return describe;
}

TradingLineHint& HintProvider() {
  static TradingLineHint provide;
  return provide;
}

// The rectangle in which a signal mark at (x, y) is hit.
bool HitsMark(int x, int y, int px, int py) {
  // The box is 12 by 12 pixels: for a mark at (100, 50) it covers columns 94 to 105 and rows 49 to
  // 60. A negative x is never hit.
  return x >= 0 && px >= x - 6 && px < x + 6 && py >= y - 1 && py < y + 11;
}

// The tip lines of a system whose icon or one of whose marks lies under the point.
bool SystemTip(const CBlockPic& c, const CIndSignalTest& system, bool colourCandles, int px, int py,
               std::vector<std::string>& lines) {
  // The icon is tested before the marks. Lines are added only on a hit, so after false the caller
  // can try the next system with the list unchanged.
  if (system.m_rcIcon.PtInRect(CPoint(px, py))) {
    lines.emplace_back(colourCandles ? "五彩K线指示" : "系统指示");
    lines.push_back(system.m_strText);
    return true;
  }
  const bool trading =
      system.m_nClass == CIndSignalTest::kTradingSystem || system.m_nClass == CIndSignalTest::kColorCandles;
  for (const CSignalTrade& t : system.m_result.m_arrSignals) {
    const bool entry = HitsMark(t.entryX, t.entryY, px, py);
    const bool exit = !entry && HitsMark(t.exitX, t.exitY, px, py);
    if (!entry && !exit) continue;
    if (trading) {
      lines.push_back(system.m_strName + "交易系统");
      if (entry)
        lines.emplace_back(t.isLong ? "多头买入" : "空头卖出");
      else
        lines.emplace_back(t.isLong ? "多头卖出" : "空头买入");
    } else {
      lines.emplace_back(system.m_nClass == CIndSignalTest::kScreening ? "条件选股指示信号" : "技术指标指示信号");
      lines.push_back(system.m_strIndText);
      char text[96];
      std::snprintf(text, sizeof text, "%d天最大收益%.02f%%", c.m_nSigTestPeriod, t.best);
      // The signal counts as a success when its best gain reaches the chart's threshold: with a
      // threshold of 5 and a best of 5.25 it succeeds, with 4.90 it fails.
      lines.push_back(std::string(c.m_nSigTestProfit <= t.best ? "成功信号," : "失败信号,") + text);
    }
    return true;
  }
  return false;
}

// The next-day hint of the trading line at the bar: the trade conditions on bars the signal
// arrays cover from the change date on, other than the line's own signal bars; the provider's
// hint otherwise.
std::string TradingLineText(CBlockPic& c, int bar) {
  const std::uint32_t time = c.GetBarTime(bar);
  // Minute times drop the clock and regain the century: 2403151030 becomes 240315, then 20240315.
  // The result can then be compared with the configured date.
  const std::uint32_t date = c.m_nKind == kChartMinuteBars ? time / 10000 + 20000000 : time;
  const CBuySellLines& lines = BuySellLines();
  const bool covered = lines.buy != nullptr && lines.sell != nullptr && bar < lines.buyCount && bar < lines.sellCount;
  if (covered) {
    const std::int8_t* states = c.m_calcVtc.GetStates();
    const bool signal = states != nullptr && bar < c.m_calcVtc.GetCapacity() && states[bar] > 0;
    // A signal bar needs both a 1.0 in the buy or sell array and a positive state. Without state
    // data no bar qualifies.
    const bool point = (lines.buy[bar] == 1.0 || lines.sell[bar] == 1.0) && signal;
    const auto change = static_cast<std::uint32_t>(GetProfileInt("System", "VTCChangeDate", 0));
    if (date >= change && !point) return Describer() ? Describer()(c, bar) : std::string();
  }
  return HintProvider() ? HintProvider()(c, bar) : std::string();
}

}  // namespace

void SetTradeConditionDescriber(TradingLineHint describe) { Describer() = std::move(describe); }
void SetTradingLineHintProvider(TradingLineHint provide) { HintProvider() = std::move(provide); }

// Returns TRUE when lines holds a tip for the point. Only the main pane answers.
BOOL CChartPane::GetTipText(int x, int y, std::vector<std::string>& lines) {
  if (!m_bMain || m_pChart == nullptr) return FALSE;
  const CBlockPic& c = *m_pChart;
  bool hit = false;
  ForEachExRightsMark([&](const FhspRecord& r, int mx) {
    // The walk goes on after a hit, so the flag keeps a second overlapping record from adding its
    // lines.
    if (hit || x < mx - 5 || x >= mx + 6 || y < m_rcPane.bottom - 11 || y >= m_rcPane.bottom) return;
    const int mode = c.m_nExRights;
    lines.emplace_back(mode == 1 ? "上除权" : mode == 2 ? "下除权" : "不除权");
    lines.push_back(r.GetText());
    hit = true;
  });
  if (hit) return TRUE;
  if (c.m_cStyle == 0 && c.m_nKLineType != 4) {
    if (c.m_pColorSystem != nullptr && SystemTip(c, *c.m_pColorSystem, true, x, y, lines)) return TRUE;
    for (const auto& system : c.m_arrSystems)
      if (SystemTip(c, *system, false, x, y, lines)) return TRUE;
  }
  // Nothing above adds lines without returning, so lines found here were put in by the caller and
  // already count as a tip.
  if ((c.m_nKind == kChartIntraday || c.IsKLine()) && !lines.empty()) return TRUE;
  if (!c.IsKLine() || GetProfileInt("System", "ShowMRTS", 1) == 0) return FALSE;
  const int bar = c.XToBar(x);
  const auto [from, to] = chartpaint::Shown(c);
  if (bar < from || bar >= to || c.m_pSeries == nullptr || c.m_nBarCount <= 0) return FALSE;
  // The hint appears only while the pointer is between the rows of the bar's high and low, both
  // included.
  if (y < ValueToY(c.GetBarHigh(bar), false) || y > ValueToY(c.GetBarLow(bar), false)) return FALSE;
  const std::string text = TradingLineText(*m_pChart, bar);
  if (text.empty()) return FALSE;
  const std::uint32_t time = c.GetBarTime(bar);
  char head[64];
  if (c.m_nKind == kChartDayBars)
    std::snprintf(head, sizeof head, "%04u/%02u/%02u", time / 10000, time / 100 % 100, time % 100);
  else
    std::snprintf(head, sizeof head, "%04u/%02u:%02u", time / 10000, time % 10000 / 100, time % 100);
  lines.push_back(std::string(head) + "Veltrace明日提示");
  // Splits the hint at line breaks. A closing line break adds no empty line, but two in a row do.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return TRUE;
}
