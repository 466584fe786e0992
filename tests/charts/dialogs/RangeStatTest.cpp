// 区域统计 and 盘口揭密 over a chart's bars: the figures against sums written out here, the index
// change from the index's own day bars in the caches, the moves of the range's ends and the edge
// cases of the balance price.
#include "charts/dialogs/DlgRangeStat.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "charts/dialogs/DialogTexts.h"
#include "charts/pic/BlockPic.h"
#include "core/util/ColorScheme.h"
#include "net/series/BarSeries.h"
#include "net/series/Feeders.h"
#include "tests/formula/MarketFixture.h"

namespace {

// Provides a share with day bars, an index with bars on the same days and a chart holding the
// share's bars. Tests open the dialog over a range of that chart and compare its texts with sums
// formed from `bars` and `indexBars`.
struct RangeStatTest : formulatest::MarketFixture {
  CWnd owner;
  CGoods* share = nullptr;
  CGoods* index = nullptr;
  CBlockPic chart;
  std::vector<CKLineBar> bars;
  std::vector<CBarRecord> indexBars;
  std::unique_ptr<CDlgRangeStat> dialog;

  void SetUp() override {
    MarketFixture::SetUp();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    share = Share(0);
    share->floatShares = CompactNumber(80'000'000);
    auto series = CreateTempBarSeries(*share, 4, 1, 2);
    ASSERT_NE(series, nullptr);
    bars = series->Display();
    ASSERT_GE(bars.size(), 60u);
    // The index of the share's market on the same days, at a thousand times the share's prices.
    index = formulatest::Record(share->market, share->market == 1 ? 399001 : 1);
    ASSERT_EQ(index->GetId(), MarketOf(share->GetId()) == 1 ? 1399001u : 1u);
    for (const CKLineBar& b : bars) {
      CBarRecord r;
      r.time = b.time;
      // Open and close are divided by different numbers, so the index's change from an open is far
      // from its change from a close, and using the wrong base shows. A share price of 10 gives an
      // open of 1428.571 and a close of 3333.333, stored in thousandths.
      r.open = static_cast<std::uint32_t>(b.open * 1000 * 1000 / 7);
      r.close = static_cast<std::uint32_t>(b.close * 1000 * 1000 / 3);
      r.high = std::max(r.open, r.close);
      r.low = std::min(r.open, r.close);
      r.volume = CompactNumber(1000).GetWord();
      indexBars.push_back(r);
    }
    AddBars(*index, 0, indexBars, false);
    m_shares.push_back(index);
    LoadChart(bars);
  }
  void TearDown() override {
    // The dialog may be missing when SetUp stopped at an assertion. An open window is destroyed
    // while the chart and goods it points to still exist.
    if (dialog != nullptr && dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();
    dialog.reset();
    MarketFixture::TearDown();
  }

  void LoadChart(const std::vector<CKLineBar>& k) {
    chart.m_nKind = kChartDayBars;
    chart.m_nSubPeriod = 1;
    // Kind and count must be set before AllocBars, which sizes the buffer that the copy below
    // fills.
    chart.m_nBarCount = static_cast<int>(k.size());
    chart.AllocBars();
    std::memcpy(chart.m_pBars.get(), k.data(), k.size() * sizeof(CKLineBar));
    chart.m_nFirstValid = 0;
    chart.m_nEndValid = chart.m_nBarCount;
    // Leaves bars 0 to 4 loaded but off the screen, so the left limit of the shown bars differs
    // from that of the loaded ones.
    chart.m_nFirstShown = 5;
    chart.m_nEndShown = chart.m_nBarCount;
  }
  // Sets the inputs before Create, since the tests read the results right after it. Mode 1 stands
  // for a K-line chart and 0 for the minute chart. A failed ASSERT leaves this helper but not the
  // calling test.
  void Open(int first, int last, int mode = 1) {
    dialog = std::make_unique<CDlgRangeStat>(&owner);
    dialog->m_pGoods = share;
    dialog->m_pChart = &chart;
    dialog->m_nKLineMode = mode;
    dialog->m_nKind = static_cast<std::int16_t>(chart.m_nKind);
    dialog->m_nSubPeriod = chart.m_nSubPeriod;
    dialog->m_dRefPrice = 10;
    dialog->m_nFirst = first;
    dialog->m_nLast = last;
    ASSERT_TRUE(dialog->Create(CDlgRangeStat::IDD, &owner));
  }
  std::string Text(UINT id) { return dialog->Value(id).GetWindowText(); }
  static std::string Date(std::uint32_t d) { return fmt::format("{:04d}-{:02d}-{:02d}", d / 10000, d / 100 % 100, d % 100); }
  // Index records hold prices in thousandths.
  double IndexClose(int i) const { return indexBars[static_cast<std::size_t>(i)].close / 1000.0; }
};

TEST_F(RangeStatTest, TheFiguresOfARangeAreTheSumsOverItsBars) {
  const int first = 20, last = 44;
  Open(first, last);
  EXPECT_EQ(dialog->GetWindowText(), "区域统计");
  double high = 0, low = 1e9, volume = 0, amount = 0, flow = 0;
  for (int i = first; i <= last; ++i) {
    const CKLineBar& b = bars[static_cast<std::size_t>(i)];
    // The braces give std::max two doubles, whatever the type of the bar's field, and refuse a
    // conversion that would narrow it.
    high = std::max(high, double{b.high});
    low = std::min(low, double{b.low});
    volume += b.volume;
    amount += b.amount;
    flow += b.classValues[7] + b.classValues[8] - b.classValues[10] - b.classValues[11];
  }
  ASSERT_NE(flow, 0) << "the generated bars carry their orders by size";
  // The change is measured from the close before the range, bar 19 here, not from the first bar's
  // open.
  const double p0 = bars[first - 1].close, close = bars[last].close, shares = 80'000'000;
  EXPECT_EQ(Text(CDlgRangeStat::kStartTime), Date(bars[first].time));
  EXPECT_EQ(Text(CDlgRangeStat::kEndTime), Date(bars[last].time));
  // Both ends count: 44 - 20 + 1 = 25.
  EXPECT_EQ(Text(CDlgRangeStat::kCount), "25");
  EXPECT_EQ(Text(CDlgRangeStat::kFirstPrice), fmt::format("{:.2f}", p0));
  EXPECT_EQ(Text(CDlgRangeStat::kClose), fmt::format("{:.2f}", close));
  EXPECT_EQ(Text(CDlgRangeStat::kChange), fmt::format("{:.2f}%", (close / p0 - 1) * 100));
  EXPECT_EQ(Text(CDlgRangeStat::kHigh), fmt::format("{:.2f}", high));
  EXPECT_EQ(Text(CDlgRangeStat::kLow), fmt::format("{:.2f}", low));
  EXPECT_EQ(Text(CDlgRangeStat::kAmplitude), fmt::format("{:.2f}%", (high / low - 1) * 100));
  EXPECT_EQ(Text(CDlgRangeStat::kVolume), BigNumberText(volume) + "手");
  // Amounts are in thousands of yuan in the bars, shown in yuan.
  EXPECT_EQ(Text(CDlgRangeStat::kAmount), BigNumberText(amount * 1000));
  EXPECT_EQ(Text(CDlgRangeStat::kNetFlow), BigNumberText(flow * 1000));
  // Amounts are in thousands of yuan and volumes in lots of 100 shares. An amount of 1000 over
  // 1000 lots is 1,000,000 yuan for 100,000 shares, or 10.00.
  EXPECT_EQ(Text(CDlgRangeStat::kAverage), fmt::format("{:.2f}", amount * 1000 / (volume * 100)));
  EXPECT_EQ(Text(CDlgRangeStat::kFloatShares), BigNumberText(shares) + "股");
  // The factor is 100 shares a lot times 100 for percent: 80,000 lots of the 80,000,000 float
  // shares are 10.000 %.
  EXPECT_EQ(Text(CDlgRangeStat::kTurnover), fmt::format("{:.3f}%", volume / shares * 10000));
  EXPECT_EQ(Text(CDlgRangeStat::kIndexChange), fmt::format("{:.2f}%", (IndexClose(last) / IndexClose(first - 1) - 1) * 100));
  EXPECT_FALSE(Text(CDlgRangeStat::kBalance).empty());
  EXPECT_EQ(dialog->GetDlgItemText(CDlgRangeStat::kFirstPriceLabel), "前收价:");
  EXPECT_EQ(dialog->Value(CDlgRangeStat::kHigh).GetBkColor(), CDlgRangeStat::kValueBack);
  // The expectation puts an unchanged price with the falling ones, as the comparison is strict.
  EXPECT_EQ(dialog->Value(CDlgRangeStat::kChange).GetTextColor(),
            close > p0 ? GetColorScheme()[kColorRise] : CDlgRangeStat::kFallColor);
}

TEST_F(RangeStatTest, ARangeFromTheFirstBarTakesItsOpenAndTheIndexAtItsOwnTime) {
  Open(0, 9);
  // No bar comes before bar 0, so share and index both start from an open instead of a previous
  // close.
  const double open = bars[0].open, base = indexBars[0].open / 1000.0;
  EXPECT_EQ(Text(CDlgRangeStat::kFirstPrice), fmt::format("{:.2f}", open));
  EXPECT_EQ(Text(CDlgRangeStat::kIndexChange), fmt::format("{:.2f}%", (IndexClose(9) / base - 1) * 100));
}

TEST_F(RangeStatTest, OneBarAndABarWithoutIndexRecord) {
  bars.push_back(bars.back());
  bars.back().time += 1;  // a day the index has no bar of
  LoadChart(bars);
  const int n = static_cast<int>(bars.size());
  // First and last are the same bar, the shortest range there is; its change still starts from the
  // bar before.
  Open(n - 1, n - 1);
  const CKLineBar& b = bars.back();
  EXPECT_EQ(Text(CDlgRangeStat::kCount), "1");
  EXPECT_EQ(Text(CDlgRangeStat::kHigh), fmt::format("{:.2f}", b.high));
  EXPECT_EQ(Text(CDlgRangeStat::kAmplitude), fmt::format("{:.2f}%", (b.high / b.low - 1) * 100));
  // Without an index bar at the last time there is no change to show, and the field is empty
  // rather than 0.
  EXPECT_EQ(Text(CDlgRangeStat::kIndexChange), "");
}

TEST_F(RangeStatTest, TheEndsMoveWithinTheShownBarsAndTheLoadedOnes) {
  const int n = static_cast<int>(bars.size());
  // Starts one bar inside each limit, so the first press of a button moves the end and the second
  // must leave it.
  Open(6, n - 2);
  struct Move {
    UINT button;
    int first, last;
  };
  for (const Move& m : std::vector<Move>{{CDlgRangeStat::kStartLeft, 5, n - 2},
                                         {CDlgRangeStat::kStartLeft, 5, n - 2},  // not before the first shown bar
                                         {CDlgRangeStat::kEndRight, 5, n - 1},
                                         {CDlgRangeStat::kEndRight, 5, n - 1},   // not past the last loaded bar
                                         {CDlgRangeStat::kEndLeft, 5, n - 2}}) {
    dialog->SendMessage(WM_COMMAND, m.button);
    EXPECT_EQ(dialog->m_nFirst, m.first);
    EXPECT_EQ(dialog->m_nLast, m.last);
  }
  EXPECT_EQ(Text(CDlgRangeStat::kStartTime), Date(bars[5].time));
  // With both ends on one bar, moving either inwards would cross them, so neither may move.
  dialog->m_nFirst = dialog->m_nLast = 30;
  dialog->SendMessage(WM_COMMAND, CDlgRangeStat::kStartRight);
  dialog->SendMessage(WM_COMMAND, CDlgRangeStat::kEndLeft);
  EXPECT_EQ(dialog->m_nFirst, 30) << "the start does not pass the end";
  EXPECT_EQ(dialog->m_nLast, 30);
}

TEST_F(RangeStatTest, TheBalancePriceOfOneBarLiesAtItsAverage) {
  CKLineBar b = bars[0];
  b.open = b.close = 10;
  b.high = 11;
  b.low = 9;
  b.volume = 1000;
  // 1000 lots of 100 shares at 10 yuan are 1,000,000 yuan, stored as 1000.
  b.amount = 1000 * 10 * 100 / 1000.0;  // thousands of yuan: the average 10.00
  LoadChart({b});
  // LoadChart shows from bar 5 on, which is past the end of a chart with one bar.
  chart.m_nFirstShown = 0;
  Open(0, 0);
  EXPECT_EQ(Text(CDlgRangeStat::kBalance), "10.00");
}

TEST_F(RangeStatTest, WithoutASpreadTheBalancePriceKeepsItsText) {
  // Two cases without a usable spread: in `flat` high equals low, in `noLows` the low is 0. The
  // copy is taken before `flat` is levelled, so noLows keeps its other prices.
  std::vector<CKLineBar> flat(bars.begin(), bars.begin() + 10), noLows = flat;
  for (CKLineBar& b : flat) b.open = b.high = b.low = b.close = 8;
  for (CKLineBar& b : noLows) b.low = 0;
  for (const auto& k : {flat, noLows}) {
    LoadChart(k);
    Open(2, 8);
    // The marker replaces whatever Create wrote, so the check after Update proves that the field
    // was left alone.
    dialog->Value(CDlgRangeStat::kBalance).SetWindowText("前值");
    dialog->Update();
    EXPECT_EQ(Text(CDlgRangeStat::kBalance), "前值");
    // The window must be gone before the next Open replaces the dialog object.
    dialog->DestroyWindow();
  }
}

TEST_F(RangeStatTest, WithoutFloatSharesTheFloatAndTurnoverAreEmpty) {
  // The figures that need the number of shares go empty; those that come from the bars alone are
  // still filled.
  share->floatShares = CompactNumber(0);
  Open(10, 20);
  EXPECT_EQ(Text(CDlgRangeStat::kFloatShares), "");
  EXPECT_EQ(Text(CDlgRangeStat::kTurnover), "");
  for (UINT id : {CDlgRangeStat::kVolume, CDlgRangeStat::kAmount, CDlgRangeStat::kHigh, CDlgRangeStat::kAverage})
    EXPECT_FALSE(Text(id).empty()) << id;
}

TEST_F(RangeStatTest, TodaysMinutesHideTheBalancePrice) {
  std::vector<CIntradayBar> minutes(30);
  double volume = 0, amount = 0, flow = 0;
  for (int i = 0; i < 30; ++i) {
    CIntradayBar& m = minutes[static_cast<std::size_t>(i)];
    // The digits are year, month, day, hour and minute, two each. Index 3 gives 2401020933, shown
    // as 9:33, and 30 bars stay within the hour. The value is above the signed 32-bit range, hence
    // the unsigned literal.
    m.time = 2401020930u + static_cast<std::uint32_t>(i);
    m.price = 10 + 0.01 * (i % 7);
    m.volume = 100 + i;
    m.amount = m.volume * m.price * 100 / 1000;
    // Buying grows with the index while selling is constant, so a range shifted by one bar changes
    // the net flow. Bars 3 to 12 give 50 * 75 - 10 * 20 = 3550.
    m.buyAmounts[2] = 50 * i;
    m.sellAmounts[3] = 20;
    if (i >= 3 && i <= 12) {
      volume += m.volume;
      amount += m.amount;
      flow += m.buyAmounts[2] - m.sellAmounts[3];
    }
  }
  // The kind changes before AllocBars, because minute bars are a different record from day bars
  // and the buffer must fit them.
  chart.m_nKind = kChartIntraday;
  chart.m_nBarCount = 30;
  chart.AllocBars();
  std::memcpy(chart.m_pBars.get(), minutes.data(), minutes.size() * sizeof(CIntradayBar));
  Open(3, 12, 0);
  EXPECT_EQ(dialog->GetWindowText(), "盘口揭密");
  EXPECT_EQ(dialog->GetDlgItemText(CDlgRangeStat::kFirstPriceLabel), "开盘价:");
  EXPECT_EQ(Text(CDlgRangeStat::kStartTime), "9:33");
  // A minute range starts from the price of its own first bar, not from the bar before it as a
  // K-line range does.
  EXPECT_EQ(Text(CDlgRangeStat::kFirstPrice), fmt::format("{:.2f}", double{minutes[3].price}));
  EXPECT_EQ(Text(CDlgRangeStat::kVolume), BigNumberText(volume) + "手");
  EXPECT_EQ(Text(CDlgRangeStat::kAmount), BigNumberText(amount * 1000));
  EXPECT_EQ(Text(CDlgRangeStat::kNetFlow), BigNumberText(flow * 1000));
  EXPECT_EQ(Text(CDlgRangeStat::kAverage), fmt::format("{:.2f}", amount * 1000 / (volume * 100)));
  EXPECT_EQ(Text(CDlgRangeStat::kIndexChange), "");
  // The style bit is tested rather than the text, because a hidden control could still hold one.
  EXPECT_FALSE(dialog->Value(CDlgRangeStat::kBalance).GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(dialog->GetDlgItem(CDlgRangeStat::kBalanceLabel)->GetStyle() & WS_VISIBLE);
}

}  // namespace
