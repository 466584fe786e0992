/*
 * Sums up the bars between two ends picked in a chart and shows their prices, volume, money flow
 * and turnover. The dialog keeps only the two indices: Update reads the chart's buffer anew, fits
 * the range to the bars present and then takes the K-line or the minute branch, which read the
 * buffer as different record types. Both branches write through Show, which sets text and color
 * together, and share ShowSums for the amounts. MoveStart and MoveEnd move the chart's marks along
 * with an end and call Update again.
 */
#include "charts/dialogs/DlgRangeStat.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "calc/BarRecords.h"
#include "charts/pic/BlockPic.h"
#include "charts/dialogs/DialogTexts.h"
#include "core/goods/BarRecords.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "net/series/BarSeries.h"
#include "platform/ui/controls/Button.h"

namespace {

// One table row makes a label and its value field; the constructor places the rows in table order,
// and the value's id also selects its slot in m_values.
struct LabelRow {
  UINT label;
  const char* text;
  UINT value;
};

// The labels and their values in two columns, top to bottom.
constexpr LabelRow kLeftColumn[] = {
    {1085, "起始时间:", CDlgRangeStat::kStartTime}, {1101, "前收价:", CDlgRangeStat::kFirstPrice},
    {1086, "最高价:", CDlgRangeStat::kHigh},        {1087, "最低价:", CDlgRangeStat::kLow},
    {1088, "收盘价:", CDlgRangeStat::kClose},       {1089, "均价:", CDlgRangeStat::kAverage},
    {1090, "平衡价:", CDlgRangeStat::kBalance},     {1091, "净流入:", CDlgRangeStat::kNetFlow},
};
constexpr LabelRow kRightColumn[] = {
    {1092, "终止时间:", CDlgRangeStat::kEndTime},   {1093, "周期数:", CDlgRangeStat::kCount},
    {1094, "涨跌幅:", CDlgRangeStat::kChange},      {1095, "振幅:", CDlgRangeStat::kAmplitude},
    {1096, "成交量:", CDlgRangeStat::kVolume},      {1097, "成交额:", CDlgRangeStat::kAmount},
    {1098, "流通股:", CDlgRangeStat::kFloatShares}, {1099, "换手率:", CDlgRangeStat::kTurnover},
    {1100, "指数涨跌:", CDlgRangeStat::kIndexChange},
};

// The format arrives as a parameter, so it has to be checked at run time through fmt::runtime.
std::string Percent(double value, const char* format = "{:.2f}%") { return fmt::format(fmt::runtime(format), value); }

// Rounds a positive price to whole thousandths, 12.345 to 12345, so that levels and steps are
// exact integers.
std::int64_t Thousandths(double price) { return static_cast<std::int64_t>(price * 1000 + 0.5); }

// The bars' amounts are in the stock's amount units (thousands of yuan for shares).
double AmountUnit(const CGoods* goods) { return goods != nullptr ? goods->GetAmountUnit() : 1000; }
double LotSize(const CGoods* goods) { return goods != nullptr ? goods->GetLotSize() : 100; }

double BarAverage(const CGoods* goods, const CKLineBar& bar) {
  // Without a stock the close counts twice: close 11.50, high 12.00 and low 10.00 give 11.25.
  if (goods == nullptr) return (2 * bar.close + bar.high + bar.low) / 4;
  CKLineBar inYuan = bar;
  inYuan.amount = bar.amount * AmountUnit(goods);
  return goods->GetBarAvgPrice(inYuan);
}

// The price at which half of the modelled holdings of bars first..last lie below, in thousandths;
// 0 when no level reaches half; -1 when the range has no spread of positive prices.
std::int64_t BalancePrice(const CGoods* goods, const CKLineBar* bars, int first, int last, double floatShares) {
  double hi = bars[first].high, lo = bars[first].low, vmax = 0;
  for (int i = first; i <= last; ++i) {
    const CKLineBar& b = bars[i];
    // Bars without a price hold zeros, which must not pull the low down to 0.
    if (b.high > 0 && b.high > hi) hi = b.high;
    if (b.low > 0 && b.low < lo) lo = b.low;
    vmax = std::max(vmax, double{b.volume});
  }
  double total = 7 * vmax;
  if (floatShares > 0) total = std::min(total, 90 * floatShares);
  // Brings large volumes into a smaller range. A largest bar of 2,000,000 gives a total of
  // 14,000,000, if the float does not limit it, and so a scale of 10. Every volume below is
  // divided by the same scale, so the balance level does not depend on it.
  const double scale = total > 1e10 ? 10000 : total > 1e9 ? 1000 : total > 1e8 ? 100 : total > 1e7 ? 10 : 1;
  const double scaledTotal = total / scale;
  const std::int64_t hiT = Thousandths(hi), loT = Thousandths(lo);
  if (hiT <= loT || lo <= 0) return -1;
  // Rounds the step up so that at most 100 levels cover the spread, starting at the low and ending
  // below the high. From 10.000 to 12.000 the spread is 2000, the step 20 and the levels run
  // 10000, 10020 and so on to 11980. A spread of 30 gives a step of 1 and 30 levels.
  const std::int64_t step = (hiT - loT - 1) / 100 + 1;
  const int n = static_cast<int>(std::min<std::int64_t>((hiT - loT - 1) / step + 1, 100));
  std::vector<double> above(static_cast<std::size_t>(n)), below(static_cast<std::size_t>(n));
  std::vector<double> weights(static_cast<std::size_t>(n));
  auto level = [&](int k) { return static_cast<double>(loT + k * step); };
  for (int i = first; i <= last; ++i) {
    const CKLineBar& b = bars[i];
    std::int64_t avgT = Thousandths(BarAverage(goods, b));
    const std::int64_t hT = Thousandths(b.high), lT = Thousandths(b.low);
    // An average outside the bar's own high and low is replaced by their middle; otherwise one of
    // the two distances below would be negative.
    if (avgT > hT || avgT < lT) avgT = (hT + lT) / 2;
    // The width of the bell curve follows the longer way from the average to an end of the bar.
    // With an average of 10500, a high of 10800 and a low of 10400 that way is 300 and sigma about
    // 231; the level at the high then gets a weight of 18 against 100 at the average.
    const float sigma = static_cast<float>(std::max(hT - avgT, avgT - lT)) * 0.7692308f;
    double sum = 0;
    for (int k = 0; k < n; ++k) {
      const double z = (level(k) - static_cast<double>(avgT)) / sigma;
      // A bar with a single price has sigma 0. Its z is not used, and its volume is spread evenly
      // over all levels.
      const double w = avgT <= 0 || sigma <= 0 ? 100 : std::trunc(100 * std::exp(-z * z) + 0.5);
      weights[static_cast<std::size_t>(k)] = w;
      sum += w;
    }
    // When every weight has rounded to 0 there is nothing to divide by, and the bar leaves the
    // holdings unchanged.
    if (sum <= 0 || scaledTotal <= 0) continue;
    const double ref = i > first ? bars[i - 1].close : b.open;
    const double v = b.volume / scale;
    // The percentage of the old holdings that survives the bar. With a scaled total of 7000 and a
    // bar of 700, keep is 90; a cell that held 50 and gets a weight share of 0.02 becomes 14 + 45
    // = 59.
    const double keep = 100 - v / scaledTotal * 100;
    for (int k = 0; k < n; ++k) {
      const auto kk = static_cast<std::size_t>(k);
      double& amount = level(k) * 0.001 > ref ? above[kk] : below[kk];
      amount = v * weights[kk] / sum + keep * amount * 0.01;
    }
  }
  double all = 0;
  for (int k = 0; k < n; ++k) all += above[static_cast<std::size_t>(k)] + below[static_cast<std::size_t>(k)];
  double running = 0;
  // Adds up from the lowest level until half of everything is reached: amounts of 10, 30, 40 and
  // 20 pass 50 at the third level, which is the result.
  for (int k = 0; k < n; ++k) {
    running += above[static_cast<std::size_t>(k)] + below[static_cast<std::size_t>(k)];
    if (running >= all * 0.5) return static_cast<std::int64_t>(level(k));
  }
  return 0;
}

}  // namespace

CDlgRangeStat::CDlgRangeStat(CWnd* parent) : CDialog(IDD, parent) {
  using L = CDialogLayout;
  Layout().Caption("统计").Size(244, 146);
  // Rows are 13 units apart. The ninth row on the right ends at 121, just above the buttons at
  // 126, so a tenth would need a taller dialog.
  int y = 8;
  for (const LabelRow& row : kLeftColumn) {
    // Only these two labels change later: the first-price text depends on the mode, and the
    // balance label is hidden for minutes.
    CStatic* label = row.label == kFirstPriceLabel ? &m_firstPriceLabel : row.label == kBalanceLabel ? &m_balanceLabel : nullptr;
    Layout().Static(row.label, row.text, L::At(8, y, 40, 9), SS_RIGHT, label);
    Layout().Static(row.value, "", L::At(50, y - 1, 62, 10), 0, &Value(row.value));
    y += 13;
  }
  y = 8;
  for (const LabelRow& row : kRightColumn) {
    Layout().Static(row.label, row.text, L::At(120, y, 40, 9), SS_RIGHT);
    Layout().Static(row.value, "", L::At(162, y - 1, 74, 10), 0, &Value(row.value));
    y += 13;
  }
  // The range's ends move a bar at a time.
  Layout()
      .Button(kStartLeft, "起点<", L::At(8, 126, 36, 13))
      .Button(kStartRight, "起点>", L::At(46, 126, 36, 13))
      .Button(kEndLeft, "终点<", L::At(86, 126, 36, 13))
      .Button(kEndRight, "终点>", L::At(124, 126, 36, 13))
      .Button(IDOK, "关闭", L::At(190, 126, 46, 13), BS_DEFPUSHBUTTON);
  OnCommandId(kStartLeft, [this] { MoveStart(-1); });
  OnCommandId(kStartRight, [this] { MoveStart(1); });
  OnCommandId(kEndLeft, [this] { MoveEnd(-1); });
  OnCommandId(kEndRight, [this] { MoveEnd(1); });
}

// Slots follow the ids, so the ids from kStartTime to kNetFlow have to stay consecutive. An id
// outside them is clamped to the first or last field instead of indexing past the array.
CBlinkStatic& CDlgRangeStat::Value(UINT id) { return m_values[std::clamp<UINT>(id, kStartTime, kNetFlow) - kStartTime]; }

BOOL CDlgRangeStat::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_nKLineMode != 0 ? "区域统计" : "盘口揭密");
  CenterWindow();
  Update();
  return TRUE;
}

void CDlgRangeStat::MoveStart(int delta) {
  if (m_pChart == nullptr) return;
  // To the left the start stops at the first bar the chart shows, to the right at the range's last
  // bar, so a range keeps at least one bar.
  if (delta < 0 ? !(m_nFirst > 0 && m_nFirst > m_pChart->m_nFirstShown) : !(m_nFirst < m_nLast)) return;
  // The marks are removed with the old ends and drawn with the new ones; after the change the old
  // position would be lost.
  m_pChart->DrawRangeBars(m_nFirst, m_nLast, FALSE);
  m_nFirst += delta;
  m_pChart->DrawRangeBars(m_nFirst, m_nLast, TRUE);
  Update();
}

void CDlgRangeStat::MoveEnd(int delta) {
  if (m_pChart == nullptr) return;
  // The end stops at the chart's last valid bar, or at the start when it moves left.
  if (delta < 0 ? !(m_nFirst < m_nLast) : !(m_nLast < m_pChart->m_nEndValid - 1)) return;
  m_pChart->DrawRangeBars(m_nFirst, m_nLast, FALSE);
  m_nLast += delta;
  m_pChart->DrawRangeBars(m_nFirst, m_nLast, TRUE);
  Update();
}

void CDlgRangeStat::Show(UINT id, const std::string& text, COLORREF color) {
  CBlinkStatic& value = Value(id);
  value.SetWindowText(text);
  value.SetTextColor(color);
}

COLORREF CDlgRangeStat::SignColor(double value) {
  return value > 0 ? GetColorScheme()[kColorRise] : value < 0 ? kFallColor : kFlatColor;
}

COLORREF CDlgRangeStat::PriceColor(double price) const { return SignColor(price - m_dRefPrice); }

std::string CDlgRangeStat::Price(double value) const {
  return PriceText(value, m_pGoods != nullptr && m_pGoods->IsThreeDecimalPrice());
}

double CDlgRangeStat::FloatShares() const {
  if (m_pGoods == nullptr) return 0;
  const double shares = static_cast<double>(m_pGoods->floatShares.GetValue());
  return m_pGoods->IsIndex() ? shares * 100 : shares;
}

void CDlgRangeStat::Update() {
  if (m_pChart == nullptr || m_pChart->GetBars() == nullptr || m_pChart->m_nBarCount <= 0) return;
  // The first index is fitted before it serves as the lower bound of the last one, which keeps
  // first <= last. With 250 bars a range of 240..260 becomes 240..249.
  m_nFirst = std::clamp(m_nFirst, 0, m_pChart->m_nBarCount - 1);
  m_nLast = std::clamp(m_nLast, m_nFirst, m_pChart->m_nBarCount - 1);
  if (m_nKLineMode != 0)
    UpdateKLines();
  else
    UpdateMinutes();
  for (CBlinkStatic& value : m_values)
    if (value.GetSafeHwnd() != nullptr) value.SetBkColor(kValueBack);
}

void CDlgRangeStat::UpdateKLines() {
  const COLORREF flat = kFlatColor;
  // Valid only while the chart's buffer holds K-line records, so m_nKLineMode has to agree with
  // what the chart has loaded.
  const auto* bars = reinterpret_cast<const CKLineBar*>(m_pChart->GetBars());
  const int first = m_nFirst, last = m_nLast;
  // Kind 4 shows a date. The other kinds print the last six digits in pairs: 151030 gives
  // 15-10:30.
  auto time = [this](std::uint32_t t) {
    if (m_nKind == 4) return fmt::format("{:04d}-{:02d}-{:02d}", t / 10000, t / 100 % 100, t % 100);
    return fmt::format("{}-{}:{:02d}", t / 10000 % 100, t / 100 % 100, t % 100);
  };
  m_firstPriceLabel.SetWindowText("前收价:");
  Show(kStartTime, time(bars[first].time), flat);
  Show(kEndTime, time(bars[last].time), flat);
  Show(kCount, fmt::format("{}", last - first + 1), flat);

  // The change is measured from the close before the range, so that the first bar's own move
  // counts: 10.00 before it and 11.00 at the end make 10%. The very first bar loaded has no
  // predecessor and gives its open instead.
  const double p0 = first == 0 ? bars[first].open : bars[first - 1].close;
  const double close = bars[last].close;
  Show(kFirstPrice, Price(p0), PriceColor(p0));
  Show(kClose, Price(close), PriceColor(close));
  const double change = close != 0 && p0 != 0 ? (close / p0 - 1) * 100 : 0;
  Show(kChange, close != 0 && p0 != 0 ? Percent(change) : "", SignColor(change));

  const double shares = FloatShares();
  Show(kFloatShares, shares > 0 ? BigNumberText(shares) + "股" : "", flat);

  double high = bars[first].high, low = bars[first].low, volume = 0, amount = 0, flow = 0;
  for (int i = first; i <= last; ++i) {
    const CKLineBar& b = bars[i];
    high = std::max(high, double{b.high});
    low = std::min(low, double{b.low});
    volume += b.volume;
    amount += b.amount;
    flow += b.classValues[7] + b.classValues[8] - b.classValues[10] - b.classValues[11];
  }
  Show(kHigh, Price(high), PriceColor(high));
  Show(kLow, Price(low), PriceColor(low));
  Show(kAmplitude, low != 0 ? Percent((high / low - 1) * 100) : "", flat);
  Show(kVolume, BigNumberText(volume) + "手", flat);
  ShowSums(volume, amount, flow);
  // Volume is in lots of a hundred shares, hence 10000 for a percentage: 50,000 lots against
  // 100,000,000 float shares are 5%.
  Show(kTurnover, shares > 0 ? Percent(volume / shares * 10000, "{:.3f}%") : "", flat);

  m_balanceLabel.ShowWindow(SW_SHOW);
  Value(kBalance).ShowWindow(SW_SHOW);
  const std::int64_t balance = BalancePrice(m_pGoods, bars, first, last, shares);
  if (balance >= 0) {
    const double price = static_cast<double>(balance) * 0.001;
    Show(kBalance, balance > 0 ? Price(price) : "", balance > 0 ? PriceColor(price) : flat);
  }
  UpdateIndexChange();
}

// The amounts and the money flow in yuan, the average price a share cost.
void CDlgRangeStat::ShowSums(double volume, double amount, double flow) {
  const double unit = AmountUnit(m_pGoods);
  Show(kAmount, amount > 0 ? BigNumberText(amount * unit) : "", kFlatColor);
  Show(kNetFlow, BigNumberText(flow * unit), SignColor(flow));
  // Both sides are brought to yuan and shares first: an amount of 1200 at a unit of 1000 over 1000
  // lots of 100 gives 12.00. No volume or no amount leaves the field empty.
  const double average = volume != 0 && amount != 0 ? amount * unit / (volume * LotSize(m_pGoods)) : 0;
  Show(kAverage, average != 0 ? Price(average) : "", average != 0 ? PriceColor(average) : kFlatColor);
}

void CDlgRangeStat::UpdateIndexChange() {
  const COLORREF flat = kFlatColor;
  // Cleared first, so that each early return below leaves the field empty instead of showing the
  // previous range's value.
  Show(kIndexChange, "", flat);
  if (m_pGoods == nullptr) return;
  const auto* bars = reinterpret_cast<const CKLineBar*>(m_pChart->GetBars());
  CGoods* index = GoodsFind(MarketOf(m_pGoods->GetId()) == 1 ? 1399001 : 1);
  if (index == nullptr) return;
  CKLineArray indexBars;
  CGoodsSeries* series = nullptr;
  {
    // The lock covers the lookup of the series. The bars are then assigned to the local array
    // before ReleaseSeries, so the rest of the method no longer needs the series.
    std::lock_guard guard(index->lock);
    series = index->GetSeries(static_cast<std::uint16_t>(m_nKind), m_nSubPeriod, 2, 1);
  }
  if (auto* barSeries = dynamic_cast<CBarSeries*>(series)) indexBars.Bars() = barSeries->Display();
  if (series != nullptr) index->ReleaseSeries(series);
  CKLineBar key;
  // The index is matched by time and not by position, since its series need not start at the same
  // bar. As with the stock's own change, the base is the close of the bar before the range, or the
  // open when the range starts at bar 0.
  key.time = bars[m_nFirst == 0 ? 0 : m_nFirst - 1].time;
  const int from = indexBars.Find(key);
  key.time = bars[m_nLast].time;
  const int to = indexBars.Find(key);
  // If either time has no bar in the index series, the field stays empty.
  if (from < 0 || to < 0) return;
  const CKLineBar& start = indexBars.Bars()[static_cast<std::size_t>(from)];
  const double base = m_nFirst == 0 ? start.open : start.close;
  const double close = indexBars.Bars()[static_cast<std::size_t>(to)].close;
  if (base == 0 || close == 0) return;
  const double change = (close / base - 1) * 100;
  Show(kIndexChange, Percent(change), SignColor(change));
}

void CDlgRangeStat::UpdateMinutes() {
  const COLORREF flat = kFlatColor;
  const auto* bars = reinterpret_cast<const CIntradayBar*>(m_pChart->GetBars());
  const int first = m_nFirst, last = m_nLast;
  // The last four digits are hour and minute, 1430 gives 14:30; higher digits are dropped.
  auto time = [](std::uint32_t t) { return fmt::format("{}:{:02d}", t / 100 % 100, t % 100); };
  m_firstPriceLabel.SetWindowText("开盘价:");
  Show(kStartTime, time(bars[first].time), flat);
  Show(kEndTime, time(bars[last].time), flat);
  Show(kCount, fmt::format("{}", last - first + 1), flat);
  // The base is the price of the range's first minute itself, unlike the K-line branch, so a range
  // of one minute shows a change of 0.
  const double open = bars[first].price, close = bars[last].price;
  Show(kFirstPrice, Price(open), PriceColor(open));
  Show(kClose, Price(close), PriceColor(close));
  const double change = open != 0 ? (close / open - 1) * 100 : 0;
  Show(kChange, open != 0 ? Percent(change) : "", SignColor(change));
  const double shares = FloatShares();
  Show(kFloatShares, shares > 0 ? BigNumberText(shares) + "股" : "", flat);

  // A minute has one price and no high or low of its own, so the extremes come from these prices.
  double high = bars[first].price, low = bars[first].price, volume = 0, amount = 0, flow = 0;
  for (int i = first; i <= last; ++i) {
    const CIntradayBar& b = bars[i];
    high = std::max(high, double{b.price});
    low = std::min(low, double{b.price});
    volume += b.volume;
    amount += b.amount;
    flow += b.buyAmounts[2] + b.buyAmounts[3] - b.sellAmounts[2] - b.sellAmounts[3];
  }
  Show(kHigh, Price(high), PriceColor(high));
  Show(kLow, Price(low), PriceColor(low));
  Show(kAmplitude, low != 0 ? Percent((high / low - 1) * 100) : "", flat);
  Show(kVolume, BigNumberText(volume) + "手", flat);
  ShowSums(volume, amount, flow);
  Show(kTurnover, shares > 0 ? Percent(volume / shares * 10000, "{:.3f}%") : "", flat);
  // The balance price is worked out from K-line bars only. Its label and value are hidden here and
  // shown again by UpdateKLines.
  m_balanceLabel.ShowWindow(SW_HIDE);
  Value(kBalance).ShowWindow(SW_HIDE);
  Show(kIndexChange, "", flat);
}
