/*
 * Shows how buying and selling of a stock divide over four size classes, as a pie or two columns
 * next to a table. The figures come from the live book through CopyLive or from the chart bar
 * under the cursor through OnNotify; a non-zero m_nBarTime means a bar is shown and holds back
 * live updates. After new data or a change of view the order is ComputeTotals, RecalcWidths,
 * repaint, because the widths measure the largest value and the drawing divides by the totals.
 * SideValue is the common source for totals, chart and table, and it gives shares or yuan
 * depending on the view.
 */
#include "level2/stats/BlockTickStat.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "calc/BarRecords.h"
#include "core/format/ValueFormat.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"
#include "level2/base/L2Paint.h"
#include "level2/records/QueueRecords.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"

using namespace l2;

namespace {

// From this height of the drawing area on, the large fonts and rows are used.
constexpr int kTickStatLargeHeight = 290;
// One title row and, for each of the two sides, a row with count and average and four class rows:
// 1 + 2 * 5.
constexpr int kTickStatTableRows = 11;
// Indexed by size class, smallest first, while the table and the chart run from the largest down.
constexpr const char* kTickStatClassNames[4] = {"小", "中", "大", "特大"};

// The class colours from a side's base colour: 特大 the base, then ever darker.
COLORREF TickStatClassColor(COLORREF base, int sizeClass) {
  // Sixths of the base colour, indexed by class; kHuge returns the base before the table is used.
  static constexpr int kShade[4] = {2, 3, 4, 6};
  return sizeClass == CBlockTickStat::kHuge ? base : ScaleColor(base, kShade[sizeClass], 6);
}

// A wedge from the centre along the arc from angle a to angle b (degrees, counter-clockwise from
// the right; b below a turns clockwise) and back, filled and outlined in colour.
void DrawTickStatWedge(CDC* dc, CPoint centre, int radius, double a, double b, COLORREF color) {
  // An empty class has equal angles and must leave no trace, not even the outline.
  if (radius <= 0 || a == b) return;
  std::vector<CPoint> points{centre};
  // About one step for two degrees: a quarter circle gets 90 / 2 + 1 = 46. At least two steps are
  // made, so a narrow wedge still has a body.
  const int steps = std::max(2, static_cast<int>(std::abs(b - a) / 2) + 1);
  // Includes both ends, so the wedge ends exactly at b and the next one can start from there.
  for (int k = 0; k <= steps; ++k) {
    const double t = (a + (b - a) * k / steps) * std::numbers::pi / 180;
    // The y term is subtracted because screen coordinates grow downwards.
    points.emplace_back(centre.x + static_cast<int>(std::lround(radius * std::cos(t))),
                        centre.y - static_cast<int>(std::lround(radius * std::sin(t))));
  }
  CPen pen(PS_SOLID, 1, color);
  CBrush brush(color);
  CPen* oldPen = dc->SelectObject(&pen);
  CBrush* oldBrush = dc->SelectObject(&brush);
  dc->Polygon(points.data(), static_cast<int>(points.size()));
  // The local pen and brush must be out of the device context before they are destroyed.
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

}  // namespace

CBlockTickStat::CBlockTickStat(IPanelPageNode* node) : CBlockWnd(node) {
  m_nType = kType;
  m_strShortCaption = "龙";
  m_strCaption = "龙虎";
  m_nFollowFlags |= 1;
}

CBlockTickStat::~CBlockTickStat() = default;

// Amounts are stored in thousandths of a yuan and come back in whole yuan, for view 2 only; the
// other views get shares. Totals and values of different views therefore can't be mixed.
std::int64_t CBlockTickStat::SideValue(bool buy, int sizeClass) const {
  const CTickSizeStat& s = Shown();
  if (m_nView == 2) return s.Get(buy ? CTickSizeStat::kBuyAmount : CTickSizeStat::kSellAmount, sizeClass) / 1000;
  return s.Get(buy ? CTickSizeStat::kBuyVolume : CTickSizeStat::kSellVolume, sizeClass);
}

// Everything here depends on m_nView through Shown and SideValue, so it has to run again after a
// change of view as well as after new data.
void CBlockTickStat::ComputeTotals() {
  const CTickSizeStat& s = Shown();
  m_nBuyCount = m_nSellCount = 0;
  m_nBuyTotal = m_nSellTotal = m_nLargest = 0;
  for (int c = 0; c < 4; ++c) {
    const std::int64_t buy = SideValue(true, c), sell = SideValue(false, c);
    // The counts lie in one array of eight: buy classes at 0..3 and sell classes at 4..7.
    m_nBuyCount += s.plain[static_cast<std::size_t>(c)];
    m_nSellCount += s.plain[static_cast<std::size_t>(4 + c)];
    m_nBuyTotal += buy;
    m_nSellTotal += sell;
    // Kept for RecalcWidths, which sizes the value column by it.
    m_nLargest = std::max({m_nLargest, buy, sell});
  }
}

void CBlockTickStat::CopyLive() {
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  // For an unknown stock the records and totals stay as they are.
  if (goods == nullptr) return;
  // OnQuotesChanged compares this counter to tell whether there is anything new to copy.
  m_nSeenStamp = goods->updateCounters[1];
  m_orders = goods->book.sizeStats[0];
  m_trades = goods->book.sizeStats[1];
  ComputeTotals();
}

int CBlockTickStat::ClearData() {
  TickStatRecordInit(m_orders);
  TickStatRecordInit(m_trades);
  return CBlockWnd::ClearData();
}

void CBlockTickStat::Refresh() {
  if (!IsLive()) return;
  // Gives up a bar picked in the chart. Without the reset of m_nBarTime, OnQuotesChanged would go
  // on ignoring live data.
  m_nChartBar = -1;
  m_nBarTime = 0;
  ClearData();
  CopyLive();
  RecalcWidths();
  CBlockWnd::Refresh();
}

void CBlockTickStat::OnQuotesChanged() {
  // While a chart bar is shown, live figures must not replace it.
  if (m_nBarTime != 0) return;
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  // An unchanged counter means the same statistics, so the copy and the repaint are saved.
  if (goods == nullptr || goods->updateCounters[1] == m_nSeenStamp) return;
  CopyLive();
  RecalcWidths();
  RepaintNow(*this);
}

void CBlockTickStat::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only this message with parameter 2 is handled here; everything else goes to the base class.
  if (message != UM_CHART_CHANGED || wParam != 2) {
    CBlockWnd::OnNotify(message, wParam, lParam);
    return;
  }
  CChartBarsView chart;
  if (m_pOwnerView == nullptr || !m_pOwnerView->GetChartBars(chart)) return;
  // Bars of other kinds are ignored, and so is a cursor that still stands on the same bar.
  if ((chart.dataKind != 3 && chart.dataKind != 4) || chart.cursorBar == m_nChartBar) return;
  const CGoods* goods = GoodsFind(static_cast<SecurityId>(m_nStockId));
  if (goods == nullptr) return;
  m_nChartKind = chart.dataKind;
  m_nChartBar = chart.cursorBar;
  // The cursor can stand outside the bars or the chart can have none; both lead to the live
  // figures below.
  if (m_nChartBar >= 0 && chart.bars != nullptr && m_nChartBar < chart.barCount) {
    const CKLineBar& bar = static_cast<const CKLineBar*>(chart.bars)[m_nChartBar];
    const auto id = static_cast<SecurityId>(m_nStockId);
    // From here on the block counts as showing a bar, unless the bar's own time is 0.
    m_nBarTime = bar.time;
    // A bar fills the order record only; the trade record keeps what it had.
    TickStatRecordInit(m_orders);
    // The bar keeps the three larger classes, volumes in lots and amounts in yuan; class 小 is
    // what the bar traded besides them.
    const std::int64_t volume = LotsToShares(static_cast<std::int64_t>(bar.volume), id);
    // Amounts are scaled by 1000 to match the stored unit, which SideValue divides out again.
    const std::int64_t amount = static_cast<std::int64_t>(bar.amount * 1000);
    // Groups 0 and 1 are volumes, 2 and 3 amounts. Each starts from the bar's whole figure, and
    // the three known classes are taken off it: 1000 shares less 200, 300 and 400 leave 100 for
    // the smallest class.
    for (int group = 0; group < 4; ++group) {
      std::int64_t rest = group < 2 ? volume : amount;
      for (int c = 1; c <= 3; ++c) {
        // Three values a group without the smallest class, hence the shift by one: group 1, class
        // 3 is at index 5.
        const double v = bar.classValues[group * 3 + c - 1];
        const std::int64_t value = group < 2 ? LotsToShares(static_cast<std::int64_t>(v), id) : static_cast<std::int64_t>(v * 1000);
        m_orders.Set(group, c, value);
        rest -= value;
      }
      m_orders.Set(group, kSmall, rest);
    }
    // The bar has one count for a side, not one for a class. It goes into the side's first slot,
    // and ComputeTotals still gets the right sum over the four.
    m_orders.plain[0] = static_cast<std::uint32_t>(bar.classCounts[0]);
    m_orders.plain[4] = static_cast<std::uint32_t>(bar.classCounts[1]);
    // View 0 shows single trades, which a bar does not supply, so the block changes to the order
    // view by volume.
    if (m_nView == 0) m_nView = 1;
    ComputeTotals();
  } else {
    m_nBarTime = 0;
  }
  // Tests the time and not the branch taken, so a bar without a time falls back to live data as
  // well.
  if (m_nBarTime == 0) CopyLive();
  RecalcWidths();
  RepaintNow(*this);
}

std::string CBlockTickStat::TableTitle() const {
  if (m_nView == 0) return "逐笔成交统计";
  if (m_nBarTime == 0) return "已成交委托单统计";
  const std::uint32_t t = m_nBarTime;
  // For kind 3 the time is packed in pairs of digits: 1112131415 gives 12/13/14:15, the leading
  // pair being dropped. For the other kind 12345678 gives 1234/56/78.
  if (m_nChartKind == 3)
    return Format("%d/%02d/%02d:%02d委托单统计", static_cast<int>(t / 1000000 % 100), static_cast<int>(t / 10000 % 100),
                  static_cast<int>(t / 100 % 100), static_cast<int>(t % 100));
  return Format("%d/%02d/%02d委托单统计", static_cast<int>(t / 10000), static_cast<int>(t / 100 % 100), static_cast<int>(t % 100));
}

void CBlockTickStat::RecalcWidths() {
  const int cw = m_bLarge ? CharWidth() : SmallCharWidth();
  CFont* numbers = m_bLarge ? NumberFont() : SmallNumberFont();
  // Estimates in characters, used alone until there is a window to measure with.
  m_nTableWidth = 20 * cw;
  m_nShareWidth = m_nValueWidth = 4 * cw + 4;
  if (!m_rcBody.IsRectEmpty() && GetSafeHwnd() != nullptr) {
    CClientDC dc(this);
    // m_nLargest has to be current here, so ComputeTotals comes first wherever the data changed.
    // It is measured in rounded lots.
    m_nValueWidth = std::max(m_nValueWidth, TextWidth(&dc, numbers, std::to_string((m_nLargest + 50) / 100)) + 4);
    m_nShareWidth = std::max(m_nShareWidth, TextWidth(&dc, numbers, "100%") + 4);
    m_nTableWidth = m_nRowHeight + 6 * CharWidth() + m_nValueWidth + m_nShareWidth + 6;
  }
  const int w = m_rcBody.Width(), h = m_rcBody.Height();
  // Emptied first, so a body without area leaves rectangles that DrawChart and DrawTable recognise
  // and skip.
  m_rcChart.SetRectEmpty();
  m_rcTable.SetRectEmpty();
  m_nExtra = 0;
  if (w <= 0 || h <= 0) return;
  const int limit = 6 * CharWidth();
  if (h < w) {
    m_bSideBySide = 1;
    // The chart is a square as high as the body unless the table needs the width, and never under
    // 36 pixels. A body of 400 by 200 with a table of 180 gives min(200, 220) = 200.
    const int side = std::max(36, std::min(h, w - m_nTableWidth));
    m_rcChart = CRect(m_rcBody.left, m_rcBody.top, m_rcBody.left + side, m_rcBody.top + side);
    m_rcTable = CRect(m_rcChart.right, m_rcBody.top, m_rcBody.right, m_rcBody.top + m_nTableHeight);
    // The spare width is halved because DrawTable adds m_nExtra twice, before the value column and
    // before the share column. The limit stops the columns from drifting apart in a wide block.
    m_nExtra = std::clamp((w - m_nTableWidth - side) / 2, 0, limit);
  } else {
    m_bSideBySide = 0;
    // The same rule turned upright: the table keeps its full height, and the chart gets the rest,
    // up to the body's width.
    const int height = std::max(36, std::min(w, h - m_nTableHeight));
    m_rcChart = CRect(m_rcBody.left, m_rcBody.top, m_rcBody.right, m_rcBody.top + height);
    m_rcTable = CRect(m_rcBody.left, m_rcChart.bottom, m_rcBody.right, m_rcChart.bottom + m_nTableHeight);
    m_nExtra = std::clamp((w - m_nTableWidth) / 2, 0, limit);
  }
}

void CBlockTickStat::RecalcLayout() {
  // Decided first, since the row height here and the fonts in RecalcWidths depend on it.
  m_bLarge = m_rcDraw.Height() >= kTickStatLargeHeight ? 1 : 0;
  m_nTitleHeight = CharHeight() + 2;
  m_nRowHeight = m_bLarge ? m_nTitleHeight : SmallCharHeight() - 1;
  m_rcTitle = CRect(m_rcDraw.left, m_rcDraw.top, m_rcDraw.right, m_rcDraw.top + m_nTitleHeight);
  m_rcBody = CRect(m_rcDraw.left, m_rcTitle.bottom, m_rcDraw.right, m_rcDraw.bottom);
  m_rcSetup = CRect(m_rcTitle.right - m_nTitleHeight, m_rcTitle.top, m_rcTitle.right, m_rcTitle.bottom);
  // RecalcWidths divides the body by this height, so it has to be set before the call.
  m_nTableHeight = kTickStatTableRows * m_nRowHeight;
  RecalcWidths();
}

// Gives the command ids in menu order, with 0 for a separator. The single-trade view is left out
// while a bar is shown, as a bar has no such data, and the styles are offered only for the two
// order views.
std::vector<UINT> CBlockTickStat::SetupMenuItems() const {
  std::vector<UINT> items;
  if (m_nBarTime == 0) items.push_back(kCmdViewFirst);
  items.push_back(kCmdViewFirst + 1);
  items.push_back(kCmdViewFirst + 2);
  if (m_nView == 1 || m_nView == 2) {
    items.push_back(0);
    items.push_back(kCmdStyleFirst);
    items.push_back(kCmdStyleFirst + 1);
  }
  return items;
}

void CBlockTickStat::ShowSetupMenu() {
  static constexpr const char* kTexts[] = {"逐笔", "逐单(量)", "逐单(额)"};
  static constexpr const char* kStyles[] = {"饼状图", "柱状图"};
  CMenu menu;
  menu.CreatePopupMenu();
  for (const UINT id : SetupMenuItems()) {
    if (id == 0) {
      menu.AppendMenu(MF_SEPARATOR);
      continue;
    }
    // Relies on the view ids lying below the style ids; each id's offset picks its text and is
    // compared with the current setting.
    const bool view = id < kCmdStyleFirst;
    menu.AppendMenu(MF_STRING, id, view ? kTexts[id - kCmdViewFirst] : kStyles[id - kCmdStyleFirst]);
    const bool current = view ? id - kCmdViewFirst == m_nView : id - kCmdStyleFirst == m_nStyle;
    if (current) menu.CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
  }
  CPoint point;
  GetCursorPos(&point);
  // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed, so the
  // choice is passed on by hand below.
  const auto chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, AfxGetMainWnd()));
  menu.DestroyMenu();
  if (chosen != 0) OnMenuCommand(chosen, 0);
}

BOOL CBlockTickStat::OnMenuCommand(UINT id, int arg) {
  if (id == kCmdSetup) {
    ShowSetupMenu();
    return TRUE;
  }
  if (id >= kCmdViewFirst && id <= kCmdViewFirst + 2) {
    m_nView = static_cast<std::uint8_t>(id - kCmdViewFirst);
  } else if (id >= kCmdStyleFirst && id <= kCmdStyleFirst + 2) {
    // Three styles are accepted, though the menu offers two. DrawChart draws columns for style 1
    // and the pie for the others.
    m_nStyle = static_cast<std::uint8_t>(id - kCmdStyleFirst);
  } else {
    return CBlockWnd::OnMenuCommand(id, arg);
  }
  // A new view can change record and unit, so totals and widths are redone before the repaint.
  ComputeTotals();
  RecalcWidths();
  RepaintNow(*this);
  return TRUE;
}

BOOL CBlockTickStat::OnUpdateCmdUI(CCmdUI* cmdUI) {
  const UINT id = cmdUI->m_nID;
  if (id >= kCmdViewFirst && id <= kCmdViewFirst + 2) {
    cmdUI->SetCheck(id - kCmdViewFirst == m_nView);
    cmdUI->Enable(TRUE);
    return TRUE;
  }
  if (id >= kCmdStyleFirst && id <= kCmdStyleFirst + 2) {
    cmdUI->SetCheck(id - kCmdStyleFirst == m_nStyle);
    cmdUI->Enable(TRUE);
    return TRUE;
  }
  return CBlockWnd::OnUpdateCmdUI(cmdUI);
}

void CBlockTickStat::OnLButtonUp(UINT flags, int x, int y) {
  if (m_rcSetup.PtInRect(CPoint(x, y))) {
    OnMenuCommand(kCmdSetup, 0);
    return;
  }
  CBlockWnd::OnLButtonUp(flags, x, y);
}

void CBlockTickStat::OnDraw(CDC* dc) {
  if (m_bHidden) return;
  CBlockWnd::OnDraw(dc);
  dc->SetBkMode(TRANSPARENT);
  DrawTitle(dc);
  DrawChart(dc);
  DrawTable(dc);
}

void CBlockTickStat::DrawTitle(CDC* dc) {
  static constexpr const char* kTitles[3] = {"龙虎看盘(逐笔)", "龙虎看盘(逐单量)", "龙虎看盘(逐单额)"};
  CTitleStripPaint strip(dc, m_rcTitle);
  const unsigned centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  // The index is capped at 2 to stay inside the three titles.
  DrawText(dc, kTitles[std::min<int>(m_nView, 2)], CRect(m_rcTitle.left, m_rcTitle.top, m_rcSetup.left, m_rcTitle.bottom), centred);
  DrawText(dc, "设", m_rcSetup, centred);
  DrawLine(dc, m_rcSetup.left - 1, m_rcTitle.top, m_rcSetup.left - 1, m_rcTitle.bottom);
  if (m_bSideBySide && !m_rcTable.IsRectEmpty()) DrawLine(dc, m_rcTable.left, m_rcTable.top, m_rcTable.left, m_rcTable.bottom);
  DrawLine(dc, m_rcTitle.left, m_rcTitle.bottom - 1, m_rcTitle.right, m_rcTitle.bottom - 1);
}

void CBlockTickStat::DrawChart(CDC* dc) {
  if (m_rcChart.IsRectEmpty()) return;
  const COLORREF bases[2] = {Color(22), Color(23)};  // buy, sell
  const std::int64_t total = m_nBuyTotal + m_nSellTotal;
  // Columns exist for the two order views only; view 0 gets the pie whatever the style.
  if ((m_nView == 1 || m_nView == 2) && m_nStyle == 1) {
    // Half of both sides together is the full column height, so buy and sell share one scale. With
    // a plot of 100 pixels and a total of 2000, a class of 250 is 25 pixels high.
    const std::int64_t half = total / 2;
    if (half > 0) {
      // The 5 pixels are the frame's top and bottom rows and the three lines between the four
      // classes.
      const int plot = m_rcChart.Height() - 5;
      const int middle = (m_rcChart.left + m_rcChart.right) / 2;
      CPen line(PS_SOLID, 1, Color(43));
      CPen* old = dc->SelectObject(&line);
      for (int side = 0; side < 2; ++side) {
        const bool buy = side == 0;
        const int left = buy ? middle + 1 : m_rcChart.left + 1, right = buy ? m_rcChart.right - 1 : middle;
        int top = m_rcChart.top + 1;
        for (int c = kHuge; c >= kSmall; --c) {
          // The smallest class takes whatever is left down to the frame, which absorbs the
          // rounding of the other three.
          const int bottom = c == kSmall ? m_rcChart.bottom - 1 : top + static_cast<int>(plot * SideValue(buy, c) / half);
          // If the larger classes already fill the column, the rest would be negative; it is drawn
          // with height 0.
          dc->FillSolidRect(left, top, right - left, std::max(0, bottom - top), TickStatClassColor(bases[side], c));
          if (c != kSmall) DrawLine(dc, left, bottom, right, bottom);
          top = bottom + (c != kSmall ? 1 : 0);
        }
      }
      // An empty brush makes the rectangle a frame only, so it doesn't paint over the columns.
      CBrush* oldBrush = dc->SelectObject(static_cast<CBrush*>(CGdiObject::GetStockObject(NULL_BRUSH)));
      dc->Rectangle(m_rcChart.left, m_rcChart.top, m_rcChart.right, m_rcChart.bottom);
      dc->SelectObject(oldBrush);
      DrawLine(dc, middle, m_rcChart.top, middle, m_rcChart.bottom);
      dc->SelectObject(old);
    }
    return;
  }
  const int e = std::min(m_rcChart.Width(), m_rcChart.Height());
  // Leaves a margin of a tenth of the shorter side: 200 pixels give a radius of 80.
  const int r = e / 2 - e / 10;
  const CPoint centre((m_rcChart.left + m_rcChart.right) / 2, (m_rcChart.top + m_rcChart.bottom) / 2);
  // Without any trade an empty circle stands in for the pie, and the divisions by total below are
  // avoided.
  if (total == 0) {
    CPen pen(PS_SOLID, 1, Color(43));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(static_cast<CBrush*>(CGdiObject::GetStockObject(NULL_BRUSH)));
    dc->Ellipse(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    return;
  }
  // The buy side turns clockwise from the top, the sell side counter-clockwise, and the sell
  // side's last wedge closes the circle where the buy side ended.
  double angle = 90;
  for (int c = kHuge; c >= kSmall; --c) {
    // Angles fall as the buy side turns clockwise: 250 of 1000 runs from 90 to 0 degrees.
    double end = angle - static_cast<double>(SideValue(true, c)) * 360 / static_cast<double>(total);
    // In the view by volume the buy side is made to end straight down, so each side fills half the
    // circle.
    if (c == kSmall && m_nView == 1) end = -90;
    DrawTickStatWedge(dc, centre, r, angle, end, TickStatClassColor(bases[0], c));
    angle = end;
  }
  const double buyEnd = angle;
  angle = 90;
  for (int c = kHuge; c >= kSmall; --c) {
    double end = angle + static_cast<double>(SideValue(false, c)) * 360 / static_cast<double>(total);
    // The same point as buyEnd, one full turn on, so rounding can't leave a gap or an overlap.
    if (c == kSmall) end = buyEnd + 360;
    DrawTickStatWedge(dc, centre, r, angle, end, TickStatClassColor(bases[1], c));
    angle = end;
  }
}

void CBlockTickStat::DrawTable(CDC* dc) {
  if (m_rcTable.IsRectEmpty()) return;
  CFont* numbers = m_bLarge ? NumberFont() : SmallNumberFont();
  CFont* words = m_bLarge ? TextFont() : SmallTextFont();
  const char* unit = m_nView == 0 ? "笔" : "单";
  const int R = m_nRowHeight;
  const CRect& t = m_rcTable;
  const unsigned left = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  const unsigned right = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
  CFont* oldFont = dc->SelectObject(words);
  dc->SetTextColor(Color(8));
  DrawText(dc, TableTitle(), CRect(t.left + 2, t.top, t.right, t.top + R), left);
  CPen pen(PS_SOLID, 1, Color(43));
  CPen* oldPen = dc->SelectObject(&pen);
  // Lines under the title row, between the two sides and at the table's end, at rows 1, 6 and 11.
  for (int k = 0; k < 3; ++k) DrawLine(dc, t.left, t.top + R + 5 * k * R, t.right, t.top + R + 5 * k * R);
  const int labelRight = t.left + 2 * CharWidth() + 4;
  // For stocks with a lot size of 1 the share figures are shown as they are, without the division
  // by 100.
  const bool lotOne = GetLotSize(static_cast<SecurityId>(m_nStockId)) == 1;
  const COLORREF bases[2] = {Color(22), Color(23)};
  const char* const sides[2][2] = {{"主动买入", "主动卖出"}, {"委买单", "委卖单"}};
  for (int side = 0; side < 2; ++side) {
    const bool buy = side == 0;
    const int top = t.top + R + 5 * side * R;
    DrawLine(dc, labelRight, top, labelRight, top + 5 * R);
    // The side's name, one character a row, centred in its block.
    std::vector<std::string> chars;
    const std::string name = sides[m_nView == 0 ? 0 : 1][side];
    for (std::size_t i = 0; i < name.size();) {
      // A UTF-8 lead byte of the form 1110xxxx starts a character of three bytes, which the names
      // here consist of; other bytes are taken singly. Cutting elsewhere would split a character.
      const std::size_t n = (static_cast<unsigned char>(name[i]) & 0xF0) == 0xE0 ? 3 : 1;
      chars.push_back(name.substr(i, n));
      i += n;
    }
    // Four characters in five rows start half a row down, three start one full row down.
    const int first = top + (5 * R - static_cast<int>(chars.size()) * R) / 2;
    dc->SetTextColor(Color(8));
    dc->SelectObject(words);
    for (std::size_t k = 0; k < chars.size(); ++k) {
      const int y = first + static_cast<int>(k) * R;
      DrawText(dc, chars[k], CRect(t.left, y, labelRight, y + R), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    const std::uint32_t count = buy ? m_nBuyCount : m_nSellCount;
    const std::int64_t total = buy ? m_nBuyTotal : m_nSellTotal;
    const int squareLeft = labelRight + 4;
    // Row 1: the count and the average.
    {
      int x = squareLeft;
      // Draws one piece and moves x to its end, so the pieces of a row follow each other in
      // different fonts and colours.
      const auto put = [&](const std::string& text, CFont* font, COLORREF color) {
        dc->SelectObject(font);
        dc->SetTextColor(color);
        const int w = TextWidth(dc, font, text);
        DrawText(dc, text, CRect(x, top, x + w, top + R), left);
        x += w;
      };
      put("共", words, Color(8));
      put(std::to_string(count), numbers, Color(7));
      put(unit, words, Color(8));
      // No average without a count, which also avoids dividing by zero.
      if (count != 0) {
        x += CharWidth();
        if (m_nView == 2) {
          put(std::to_string(total / count), numbers, Color(15));
          put(std::string("元/") + unit, words, Color(15));
        } else {
          const std::int64_t a = total / count;
          // Average in lots, rounded to one decimal: 1234 shares plus 5 is 1239, shown as 12.3.
          put(lotOne ? std::to_string(a) : Format("%d.%d", static_cast<int>((a + 5) / 100), static_cast<int>((a + 5) / 10 % 10)),
              numbers, Color(15));
          put(std::string("手/") + unit, words, Color(15));
        }
      }
    }
    // Rows 2-5: 特大, 大, 中, 小.
    const std::int64_t reference = m_nView == 0 ? m_nBuyTotal + m_nSellTotal : total;
    for (int k = 0; k < 4; ++k) {
      const int c = kHuge - k;
      const int y = top + (k + 1) * R;
      const CRect square(labelRight + 4, y + 4, labelRight + R - 4, y + R - 4);
      dc->FillSolidRect(&square, TickStatClassColor(bases[side], c));
      dc->SelectObject(words);
      dc->SetTextColor(Color(8));
      const std::string className = std::string(kTickStatClassNames[c]) + (c == kHuge ? "" : unit);
      DrawText(dc, className, CRect(square.right + 2, y, square.right + 4 * CharWidth() + 2, y + R), left);
      const int valueRight = square.right + 4 * CharWidth() + 2 + m_nValueWidth + m_nExtra;
      dc->SetTextColor(Color(15));
      const std::int64_t value = SideValue(buy, c);
      if (m_nView == 2) {
        std::string number, bigUnit;
        FormatBigNumber(value, number, bigUnit);
        dc->SelectObject(numbers);
        // The unit is measured first and set at the right edge, and the number ends where it
        // begins. The two use different fonts and can't be drawn as one text.
        const int w = TextWidth(dc, words, bigUnit + "元");
        dc->SelectObject(words);
        DrawText(dc, bigUnit + "元", CRect(valueRight - w, y, valueRight, y + R), right);
        dc->SelectObject(numbers);
        DrawText(dc, number, CRect(square.right, y, valueRight - w, y + R), right);
      } else {
        dc->SelectObject(numbers);
        DrawText(dc, std::to_string(lotOne ? value : (value + 50) / 100), CRect(square.right, y, valueRight, y + R), right);
      }
      if (reference > 0) {
        // Both forms give hundredths of a percent. The amount is read unscaled in thousandths, so
        // a factor of 10 replaces 10000 against a reference in yuan: 250000 against 1000 gives
        // 2500, shown as 25%.
        const std::int64_t v = m_nView == 2 ? Shown().Get(buy ? CTickSizeStat::kBuyAmount : CTickSizeStat::kSellAmount, c) * 10 / reference
                                            : value * 10000 / reference;
        dc->SelectObject(numbers);
        const int shareRight = valueRight + m_nExtra + m_nShareWidth;
        DrawText(dc, Format("%d%%", static_cast<int>((v + 50) / 100)), CRect(valueRight, y, shareRight, y + R), right);
      }
    }
  }
  dc->SelectObject(oldPen);
  dc->SelectObject(oldFont);
}

int CBlockTickStat::LoadState(CBuffer& buffer, int key) {
  std::uint16_t version = 0;
  std::int32_t id = 0;
  const int result = ReadStockRecord(*this, buffer, key, version, id);
  if (result != 0) return result;
  try {
    const std::uint8_t view = buffer.ReadByte();
    // Both bytes are read before either is stored, so a record that ends early leaves view and
    // style unchanged.
    const std::uint8_t style = buffer.ReadByte();
    // Only views and styles 0..2 exist.
    m_nView = view <= 2 ? view : 1;
    m_nStyle = style <= 2 ? style : 0;
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return -1;
  }
  SetStock(id, nullptr);
  return 0;
}

// View goes before style, the order LoadState expects. The picked chart bar is not saved.
void CBlockTickStat::SaveState(CBuffer& buffer, int key) {
  WriteStockRecord(*this, buffer, key, 1);
  buffer.WriteByte(m_nView);
  buffer.WriteByte(m_nStyle);
}
