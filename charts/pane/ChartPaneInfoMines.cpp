// The information-mine marks along the top of the main pane and the items under a point of
// their band.
#include <algorithm>

#include "charts/pic/BlockPic.h"
#include "charts/pane/ChartInfoMines.h"
#include "charts/paint/ChartMetrics.h"
#include "charts/paint/ChartPaintUtil.h"
#include "charts/pane/ChartPane.h"
#include "core/paint/DrawHelpers.h"
#include "panels/base/PanelHost.h"
#include "panels/tips/TipPopup.h"

using chartpaint::Scheme;

namespace {

// The bar time an item's date maps to: the date on day charts, that day's first minute otherwise.
std::uint32_t ItemTime(const CBlockPic& c, const CInfoItem& item) {
  const auto date = static_cast<std::uint32_t>(item.date);
  return c.m_nKind == kChartDayBars && c.m_nSubPeriod == 1 ? date : date % 1000000 * 10000;
}

// The x of the first loaded bar at or after the time (0 when none); bar times ascend.
int FirstBarX(const CBlockPic& c, std::uint32_t time) {
  int lo = c.m_nFirstValid, hi = c.m_nEndValid;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (c.GetBarTime(mid) < time)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < c.m_nEndValid ? c.BarToX(lo) : 0;
}

const IChartInfoList* ShownList(const CBlockPic& c) {
  if (!c.m_bShowMine || c.m_pInfoList == nullptr || c.m_pInfoList->GetCategory() == 0) return nullptr;
  return c.m_pInfoList;
}

// The rows of the band under the main pane's title strip that tell the marks' items.
// The band starts under the main pane's title strip, whose height follows the skin's title image.
int BandTop(const CBlockPic& c) {
  const CChartPane* main = c.GetPaneCount() > 0 ? c.GetPane(0) : nullptr;
  return main != nullptr ? main->m_rcPane.top + main->m_nTitleHeight
                         : c.m_rcPlot.top + GetChartMetrics().smallCharHeight;
}

bool InBand(const CBlockPic& c, int y) {
  const int top = BandTop(c);
  return y >= top + 2 && y <= top + 10;
}

}  // namespace

void CChartPane::DrawInfoMines(CDC* dc) {
  if (m_pChart == nullptr || !m_bMain) return;
  const CBlockPic& c = *m_pChart;
  const IChartInfoList* list = ShownList(c);
  if (list == nullptr || c.GetBars() == nullptr) return;
  chartpaint::Selection keep(dc);
  CPen pen(PS_SOLID, 1, Scheme(5));
  CBrush brush(Scheme(3));
  dc->SelectObject(&pen);
  dc->SelectObject(&brush);
  const int y = BandTop(c) + 5;
  const CInfoItem* previous = nullptr;
  for (const CInfoItem& item : list->GetItems()) {
    const bool sameDate = previous != nullptr && previous->date == item.date;
    previous = &item;
    if (sameDate) continue;
    const int x = FirstBarX(c, ItemTime(c, item));
    if (x > m_rcPane.left && x < m_rcPane.right) DrawDiamond(dc, x, y, 3, 3);
  }
}

int CBlockPic::GetInfoMineTip(int x, int y, std::vector<CInfoItem>& items, std::vector<std::string>& lines) const {
  items.clear();
  const IChartInfoList* list = ShownList(*this);
  if (list == nullptr || m_pBars == nullptr) return 0;
  if (!InBand(*this, y)) return 0;
  const double barWidth = m_nVisible > 0 ? (m_rcPlot.Width() - 2) / static_cast<double>(m_nVisible) : 0;
  const int reach = std::min(5, static_cast<int>(barWidth * 4 / 11));
  for (const CInfoItem& item : list->GetItems()) {
    const int bx = TimeToXShown(ItemTime(*this, item));
    if (bx <= 0 || bx < x - reach || bx > x + reach) continue;
    const auto at = std::upper_bound(items.begin(), items.end(), item, [](const CInfoItem& a, const CInfoItem& b) {
      return a.date != b.date ? a.date < b.date : a.time < b.time;
    });
    items.insert(at, item);
    std::string text;
    lines.push_back(item.GetTitleText(text));
  }
  return static_cast<int>(items.size());
}

void CBlockPic::ShowInfoMineTip(int x, int y) {
  if (ShownList(*this) == nullptr || !InBand(*this, y)) return;
  std::vector<CInfoItem> items;
  std::vector<std::string> lines;
  const int count = GetInfoMineTip(x, y, items, lines);
  CTipPopup* list = PanelPopups().GetTipPopup();
  if (count > 0) {
    if (list != nullptr) {
      list->SetItems(items);
      list->m_pOwner = this;
    }
    PanelTip().Show(lines, count, this);
  } else if (list != nullptr && list->m_pOwner == this) {
    list->SetItems(items);
    if (list->GetSafeHwnd() != nullptr && list->IsWindowVisible()) list->ShowWindow(SW_HIDE);
    list->m_pOwner = nullptr;
  }
}
