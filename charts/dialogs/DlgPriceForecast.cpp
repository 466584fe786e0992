/*
 * Models who still holds the volume of a range of day bars and what price would make them sell.
 * ComputePriceForecast treats each day's volume as one holding at that day's average price, lets
 * later days buy from earlier holders in profit, and then searches a price grid for the target.
 * The dialog works on its own copy of the bars, and Compute runs the model for the current range
 * and judging price. MoveRange shifts one end, refreshes the dates and the judging price through
 * ShowDates, and computes again, in that order.
 */
#include "charts/dialogs/DlgPriceForecast.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "charts/pic/BlockPic.h"
#include "charts/dialogs/DialogTexts.h"
#include "core/goods/Goods.h"
#include "core/streams/TextHelpers.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/MessageBox.h"

namespace {

// The first index is 0 for the weak and 1 for the strong market. Thresholds rise within a row, and
// the share at the same position applies from that threshold up to the next.
constexpr double kThresholds[2][6] = {{0, 5, 10, 15, 20, 30}, {0, 5, 10, 20, 30, 50}};
constexpr double kShares[2][6] = {{0, 0.2, 0.3, 0.4, 0.6, 0.9}, {0, 0.1, 0.2, 0.3, 0.5, 0.8}};

double Profit(double price, double cost) { return cost != 0 ? (price - cost) / cost * 100 : 0; }

// What the holders of the model sell at the price: sum of share(profit) × holding.
double Sold(bool strong, const std::vector<double>& costs, const std::vector<double>& held, double price) {
  double s = 0;
  for (std::size_t j = 0; j < costs.size(); ++j) s += ForecastSellShare(strong, Profit(price, costs[j])) * held[j];
  return s;
}

// One day's profit taking of the earlier holdings, capped by the float shares.
void TakeProfits(bool strong, const std::vector<double>& costs, std::vector<double>& held, std::size_t m,
                 double floatShares) {
  // What the earlier holders would like to sell at day m's average cost. held[m] is still the
  // day's full volume here, because the calls for earlier days changed only holdings before their
  // own day.
  double wanted = 0;
  for (std::size_t j = 0; j < m; ++j) wanted += ForecastSellShare(strong, Profit(costs[m], costs[j])) * held[j];
  // Keeps the division below defined when nobody is in profit.
  wanted = std::max(wanted, 1.0);
  // The day's volume limits the sales, and all sellers are cut by the same factor. With 1000 held
  // at 10.00 and a day at 11.20 the profit is 12%, the weak share 0.3 and the wish 300; a day's
  // volume of 150 gives f = 0.5, and 850 stay held.
  const double f = std::min(wanted, held[m]) / wanted;
  double rest = 0;
  for (std::size_t j = 0; j < m; ++j) {
    held[j] -= held[j] * ForecastSellShare(strong, Profit(costs[m], costs[j])) * f;
    rest += held[j];
  }
  // Without float shares there is nothing to cap against; a day larger than the float leaves none.
  if (floatShares > 0 && floatShares - held[m] < rest) {
    const double factor = rest > 0 ? std::max(floatShares - held[m], 0.0) / rest : 0;
    for (std::size_t j = 0; j < m; ++j) held[j] *= factor;
  }
}

void HeldAndCost(const std::vector<double>& costs, const std::vector<double>& held, double& volume, double& cost) {
  double sum = 0, value = 0;
  for (std::size_t j = 0; j < costs.size(); ++j) {
    sum += held[j];
    value += costs[j] * held[j];
  }
  volume = sum;
  cost = sum > 0 ? value / sum : 0;
}

}  // namespace

double ForecastSellShare(bool strong, double profit) {
  if (profit < 0) return 0;
  const int t = strong ? 1 : 0;
  // Ends on the highest threshold the profit has reached: 12% stops at the 10, which gives 0.3 in
  // the weak and 0.2 in the strong market. A profit under 5% sells nothing in either.
  int k = 0;
  while (k + 1 < 6 && kThresholds[t][k + 1] <= profit) ++k;
  return kShares[t][k];
}

CPriceForecast ComputePriceForecast(const CKLineBar* bars, int start, int end, double floatShares, double judging,
                                    bool walk) {
  CPriceForecast out;
  const auto n = static_cast<std::size_t>(end - start + 1);
  std::vector<double> costs(n), weak(n), strong(n);
  double high = bars[start].high, low = bars[start].low;
  for (std::size_t j = 0; j < n; ++j) {
    const CKLineBar& b = bars[start + static_cast<int>(j)];
    costs[j] = (b.open + b.high + b.low + b.close) / 4;
    weak[j] = strong[j] = b.volume;
    high = std::max(high, double{b.high});
    low = std::min(low, double{b.low});
    out.totalVolume += b.volume;
  }
  // The days have to run in order, since each one sells from what the days before it left. The
  // first day has no earlier holders, so the loop starts at 1.
  for (std::size_t m = 1; m < n; ++m) {
    TakeProfits(false, costs, weak, m, floatShares);
    TakeProfits(true, costs, strong, m, floatShares);
  }
  HeldAndCost(costs, weak, out.weakHeld, out.weakCost);
  HeldAndCost(costs, strong, out.strongHeld, out.strongCost);
  // The held volumes and costs are complete without float shares; the profit shares and the target
  // need them and stay 0.
  if (floatShares == 0) return out;
  // Sales count lots of a hundred shares, hence 10000 for a percentage: 5000 lots against
  // 10,000,000 float shares are 5%.
  out.weakProfit = Sold(false, costs, weak, judging) / floatShares * 10000;
  out.strongProfit = Sold(true, costs, strong, judging) / floatShares * 10000;

  // The grid prices as the walk steps them, so that both meet the same prices; the sales grow
  // with the price, so that the first grid price that stops the walk is found by bisection.
  std::vector<double> grid;
  // Sets the target to the last grid price before the first one that stops, and leaves it 0 when
  // the very first price stops or the grid is empty. If prices stop from index 3 on, the target is
  // grid[2]. The bisection relies on stops staying true once it has become true along the grid.
  // From 40.00 down to 15.00 the grid has about 2500 prices, which take some 12 tests instead of a
  // walk.
  auto search = [&](auto stops) {
    if (walk) {
      for (const double price : grid) {
        if (stops(price)) break;
        out.target = price;
      }
      return;
    }
    std::size_t lo = 0, hi = grid.size();
    while (lo < hi) {
      const std::size_t mid = lo + (hi - lo) / 2;
      if (stops(grid[mid]))
        hi = mid;
      else
        lo = mid + 1;
    }
    if (lo > 0) out.target = grid[lo - 1];
  };
  if (bars[end].close >= bars[start].open) {
    // Downwards from twice the highest high: the last price at which the strong market's sales
    // still reach a thousandth of the float.
    for (double b = 2 * high; b >= low; b -= 0.01) grid.push_back(b);
    const double threshold = floatShares * 0.001;
    search([&](double price) { return Sold(true, costs, strong, price) < threshold; });
  } else {
    // Upwards from half the lowest low: the highest price at which no weak-market holder sells.
    for (double q = low * 0.5; q <= high; q += 0.01) grid.push_back(q);
    // Shares start at 5% profit, so the cheapest cost still held decides: at a cost of 10.00 sales
    // begin at 10.50, and the target is the last grid price below that. If nobody sells up to the
    // highest high, the target is the last grid price.
    search([&](double price) { return Sold(false, costs, weak, price) > 0; });
  }
  return out;
}

CDlgPriceForecast::CDlgPriceForecast(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  // Labels with the shared id 0xFFFF keep their text. The target's label has an id and a member of
  // its own because Compute clears it when there is no target.
  Layout()
      .Caption("股价预测")
      .Size(220, 150)
      .Static(0xFFFF, "起始日期:", L::At(8, 8, 40, 9), SS_RIGHT)
      .Static(kStartDate, "", L::At(50, 8, 50, 9))
      .Static(0xFFFF, "终止日期:", L::At(106, 8, 40, 9), SS_RIGHT)
      .Static(kEndDate, "", L::At(148, 8, 60, 9))
      .Static(0xFFFF, "总成交量:", L::At(8, 22, 40, 9), SS_RIGHT)
      .Static(kTotalVolume, "", L::At(50, 22, 70, 9))
      .Static(0xFFFF, "流通股本:", L::At(120, 22, 40, 9), SS_RIGHT)
      .Static(kFloatShares, "", L::At(162, 22, 52, 9))
      .Static(0xFFFF, "弱市净买:", L::At(8, 36, 40, 9), SS_RIGHT)
      .Static(kWeakHeld, "", L::At(50, 36, 60, 9))
      .Static(kWeakCost, "", L::At(112, 36, 40, 9))
      .Static(0xFFFF, "强市净买:", L::At(8, 50, 40, 9), SS_RIGHT)
      .Static(kStrongHeld, "", L::At(50, 50, 60, 9))
      .Static(kStrongCost, "", L::At(112, 50, 40, 9))
      .Static(0xFFFF, "判断价:", L::At(8, 66, 40, 9), SS_RIGHT)
      .Edit(kJudging, L::At(50, 64, 50, 12), ES_AUTOHSCROLL | WS_TABSTOP, &m_judging)
      .Static(kTargetLabel, "目标价:", L::At(106, 66, 40, 9), SS_RIGHT, &m_targetLabel)
      .Static(kTarget, "", L::At(148, 66, 50, 9), 0, &m_target)
      .Static(0xFFFF, "弱市获利盘:", L::At(2, 82, 46, 9), SS_RIGHT)
      .Static(kWeakProfit, "", L::At(50, 82, 60, 9))
      .Static(0xFFFF, "强市获利盘:", L::At(104, 82, 46, 9), SS_RIGHT)
      .Static(kStrongProfit, "", L::At(152, 82, 60, 9))
      .Button(kStartLeft, "起点<", L::At(8, 104, 36, 13))
      .Button(kStartRight, "起点>", L::At(46, 104, 36, 13))
      .Button(kEndLeft, "终点<", L::At(86, 104, 36, 13))
      .Button(kEndRight, "终点>", L::At(124, 104, 36, 13))
      .Button(IDOK, "计算", L::At(8, 128, 46, 13), BS_DEFPUSHBUTTON)
      .Button(IDCANCEL, "关闭", L::At(166, 128, 46, 13));
  // The id is captured by value, as the loop variable is gone when a button is pressed.
  for (UINT id : {kStartLeft, kStartRight, kEndLeft, kEndRight}) OnCommandId(id, [this, id] { MoveRange(id); });
}

BOOL CDlgPriceForecast::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_pGoods != nullptr) SetWindowText(m_pGoods->GetName() + " 股价预测");
  CenterWindow();
  if (RangeValid()) m_judging.SetWindowText(NumberText(m_arrBars[static_cast<std::size_t>(m_nEnd)].close));
  ShowDates();
  Compute();
  return TRUE;
}

// Return recomputes from the judging price; the dialog closes only by 关闭, Esc or its close box.
void CDlgPriceForecast::OnOK() { Compute(); }

double CDlgPriceForecast::FloatShares() const {
  return m_pGoods != nullptr ? static_cast<double>(m_pGoods->floatShares.GetValue()) : 0;
}

void CDlgPriceForecast::ShowDates() {
  if (!RangeValid()) return;
  auto date = [this](int i) {
    // A day bar's time packs the date as year × 10000 + month × 100 + day.
    const std::uint32_t d = m_arrBars[static_cast<std::size_t>(i)].time;
    return fmt::format("{:04d}-{:02d}-{:02d}", d / 10000, d / 100 % 100, d % 100);
  };
  SetDlgItemText(kStartDate, date(m_nStart));
  SetDlgItemText(kEndDate, date(m_nEnd));
  // A move of the range therefore replaces a typed judging price by the close of the new last bar
  // before Compute reads it.
  m_judging.SetWindowText(NumberText(m_arrBars[static_cast<std::size_t>(m_nEnd)].close));
}

void CDlgPriceForecast::Compute() {
  if (m_pGoods == nullptr || !RangeValid()) return;
  const std::string typed = m_judging.GetWindowText();
  double judging = 0;
  const auto parsed = std::from_chars(typed.data(), typed.data() + typed.size(), judging);
  // The number has to fill the whole text, so an empty field, \"12a\" or a leading blank is
  // refused. The negated comparison refuses a parsed NaN too, which a plain judging <= 0 would let
  // through. On refusal the fields keep their earlier results.
  if (parsed.ec != std::errc() || parsed.ptr != typed.data() + typed.size() || !(judging > 0)) {
    MessageBox("预测价必须大于0.", "", MB_OK | MB_ICONWARNING);
    return;
  }
  const double shares = FloatShares();
  const CPriceForecast f = ComputePriceForecast(m_arrBars.data(), m_nStart, m_nEnd, shares, judging);
  SetDlgItemText(kFloatShares, shares > 0 ? BigNumberText(shares) + "股" : "");
  SetDlgItemText(kTotalVolume, BigNumberText(f.totalVolume) + "手" +
                                   (shares > 0 ? fmt::format("({:.1f}%)", f.totalVolume / shares * 10000) : ""));
  SetDlgItemText(kWeakHeld, BigNumberText(f.weakHeld) + "手");
  SetDlgItemText(kWeakCost, fmt::format("{:.2f}", f.weakCost));
  SetDlgItemText(kStrongHeld, BigNumberText(f.strongHeld) + "手");
  SetDlgItemText(kStrongCost, fmt::format("{:.2f}", f.strongCost));
  const bool target = shares != 0 && f.target > 0;
  SetDlgItemText(kWeakProfit, shares != 0 ? fmt::format("{:.4f}%", f.weakProfit) : "");
  SetDlgItemText(kStrongProfit, shares != 0 ? fmt::format("{:.4f}%", f.strongProfit) : "");
  m_targetLabel.SetWindowText(target ? "目标价:" : "");
  m_target.SetWindowText(target ? fmt::format("{:.2f}", f.target) : "");
  m_target.ShowWindow(target ? SW_SHOW : SW_HIDE);
}

// The range counts from the start of the copied bars and the chart from the start of its buffer:
// with an offset of 40 the range 5..9 marks the bars 45..49.
void CDlgPriceForecast::Mark(bool shown) {
  if (m_pChart != nullptr) m_pChart->DrawRangeBars(m_nOffset + m_nStart, m_nOffset + m_nEnd, shown ? TRUE : FALSE);
}

void CDlgPriceForecast::MoveRange(UINT button) {
  const int last = static_cast<int>(m_arrBars.size()) - 1;
  // Outward moves are bounded by the copied bars and inward moves by the other end, so that the
  // start never passes the end.
  const bool allowed = button == kStartLeft    ? m_nStart > 0
                       : button == kEndRight   ? m_nEnd < last
                                               : m_nStart < m_nEnd;
  if (!allowed) return;
  // The old marks have to go while the indices still point at them.
  Mark(false);
  switch (button) {
    case kStartLeft: --m_nStart; break;
    case kStartRight: ++m_nStart; break;
    case kEndLeft: --m_nEnd; break;
    default: ++m_nEnd; break;
  }
  Mark(true);
  ShowDates();
  Compute();
}
