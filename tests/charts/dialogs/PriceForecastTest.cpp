// 股价预测: the holding model by hand over two days, the profit holdings against the judging price,
// the target of the bisection against the plain walk of the 0.01 grid, the judging price's checks
// and the moves of the range.
#include "charts/dialogs/DlgPriceForecast.h"

#include <fmt/format.h>

#include "core/goods/Goods.h"
#include "core/streams/TextHelpers.h"
#include "net/series/BarSeries.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/formula/MarketFixture.h"

namespace {

// With the four prices equal, the day's holding has one possible cost, which keeps the sums in the
// tests simple.
CKLineBar Flat(std::uint32_t date, double price, double volume) {
  CKLineBar b;
  b.time = date;
  b.open = b.high = b.low = b.close = price;
  b.volume = volume;
  return b;
}

TEST(PriceForecastModel, TwoDaysAreOneStepOfProfitTaking) {
  const std::vector<CKLineBar> bars = {Flat(20240102, 10, 1000), Flat(20240103, 11, 500)};
  // The arguments are the bars, the first and last index of the range, the float shares and the
  // judging price.
  const CPriceForecast f = ComputePriceForecast(bars.data(), 0, 1, 1e6, 11);
  // A profit of 10 % sells 0.3 of the first day's holding in a weak market, 0.2 in a strong one.
  EXPECT_DOUBLE_EQ(f.weakHeld, 700 + 500);
  // The cost is weighted by what is still held: (7000 + 5500) / 1200 is about 10.42 here and (8000
  // + 5500) / 1300 about 10.38 for the strong market.
  EXPECT_DOUBLE_EQ(f.weakCost, (10 * 700 + 11 * 500) / 1200.0);
  EXPECT_DOUBLE_EQ(f.strongHeld, 800 + 500);
  EXPECT_DOUBLE_EQ(f.strongCost, (10 * 800 + 11 * 500) / 1300.0);
  // The traded volume is the plain sum, without the holdings that were sold.
  EXPECT_DOUBLE_EQ(f.totalVolume, 1500);
  // At a judging price of 11 the second day's 500 have no gain and add nothing. The first day's
  // 700 are 10 % up, so 0.3 * 700 = 210 count. The factor 10000 turns lots of 100 shares over
  // float shares into percent: 2.1 here and 1.6 for the strong market.
  EXPECT_DOUBLE_EQ(f.weakProfit, 0.3 * 700 / 1e6 * 10000);
  EXPECT_DOUBLE_EQ(f.strongProfit, 0.2 * 800 / 1e6 * 10000);
  EXPECT_DOUBLE_EQ(ForecastSellShare(false, 9.99), 0.2);
  EXPECT_DOUBLE_EQ(ForecastSellShare(true, 50), 0.8);
  // Even the smallest loss sells nothing.
  EXPECT_DOUBLE_EQ(ForecastSellShare(true, -0.01), 0);
}

struct PriceForecastTest : formulatest::MarketFixture {
  // Gives an empty vector when no series can be made, which is why the tests assert the size
  // before they index.
  std::vector<CKLineBar> Bars(int n) {
    auto series = CreateTempBarSeries(*Share(n), 4, 1, 2);
    return series != nullptr ? series->Display() : std::vector<CKLineBar>{};
  }
};

TEST_F(PriceForecastTest, AHigherJudgingPriceNeverHoldsLessProfit) {
  const std::vector<CKLineBar> bars = Bars(0);
  ASSERT_GE(bars.size(), 120u);
  // Starts below zero, so a first profit of 0 passes the comparison.
  double weak = -1, strong = -1;
  // Walks the judging price from 20 % below the last bar's low to 50 % above its high, so ranges
  // with little and with much profit are both passed.
  for (double p = bars[100].low * 0.8; p < bars[100].high * 1.5; p += 0.05) {
    const CPriceForecast f = ComputePriceForecast(bars.data(), 40, 100, 5e7, p);
    EXPECT_GE(f.weakProfit, weak) << p;
    EXPECT_GE(f.strongProfit, strong) << p;
    weak = f.weakProfit;
    strong = f.strongProfit;
  }
}

// Rising ranges search the target down from twice the highest high, falling ones up from half the
// lowest low; the bisection finds the price the walk finds.
TEST_F(PriceForecastTest, TheTargetIsThatOfThePlainWalk) {
  // Counts the two search directions. Without the checks at the end, data that moves one way would
  // leave the other search untested unnoticed.
  int rising = 0, falling = 0;
  for (int share = 0; share < 4; ++share) {
    const std::vector<CKLineBar> bars = Bars(share);
    ASSERT_GE(bars.size(), 200u);
    for (int start = 0; start + 30 < 200; start += 17) {
      // Range lengths vary with the start. The starts run from 0 to 153 and the largest end is 153
      // + 10 + 15 = 178, inside the 200 bars asserted above.
      const int end = start + 10 + start % 23;
      for (double floatShares : {2e6, 5e7}) {
        const CPriceForecast fast = ComputePriceForecast(bars.data(), start, end, floatShares, bars[end].close);
        // The last argument switches from the bisection to the walk; the other inputs are the
        // same.
        const CPriceForecast walk = ComputePriceForecast(bars.data(), start, end, floatShares, bars[end].close, true);
        // Compared as text with two decimals, the step of the grid, so rounding noise in the
        // doubles does not count as a difference.
        EXPECT_EQ(fmt::format("{:.2f}", fast.target), fmt::format("{:.2f}", walk.target)) << share << " " << start;
        (bars[end].close >= bars[start].open ? rising : falling) += 1;
      }
    }
  }
  EXPECT_GT(rising, 0);
  EXPECT_GT(falling, 0);
}

struct PriceForecastDialogTest : PriceForecastTest {
  CWnd owner;
  CScriptedUiRunner runner;
  CGoods* share = nullptr;
  std::unique_ptr<CDlgPriceForecast> dialog;
  std::vector<std::string> boxes;

  void SetUp() override {
    PriceForecastTest::SetUp();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    dialog = std::make_unique<CDlgPriceForecast>(&owner);
    // Bars, goods and range are set before Create, because the tests read the filled fields
    // straight after it without calling Compute.
    dialog->m_arrBars = Bars(1);
    // Takes the share that Bars(1) has just made, so it has to follow that call.
    share = m_shares.back();
    share->floatShares = CompactNumber(60'000'000);
    dialog->m_pGoods = share;
    dialog->m_nStart = 50;
    dialog->m_nEnd = 80;
    ASSERT_TRUE(dialog->Create(CDlgPriceForecast::IDD, &owner));
  }
  void TearDown() override {
    // The window and the dialog go before the base class tears down the goods that m_pGoods points
    // to.
    if (dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();
    dialog.reset();
    PriceForecastTest::TearDown();
  }
  std::string Text(UINT id) { return dialog->GetDlgItemText(id); }
};

TEST_F(PriceForecastDialogTest, TheFieldsOfTheModelAndTheTarget) {
  EXPECT_EQ(dialog->GetWindowText(), share->GetName() + " 股价预测");
  const auto& bars = dialog->m_arrBars;
  EXPECT_EQ(dialog->m_judging.GetWindowText(), NumberText(bars[80].close));
  // The judging price is read back from its field, so the model gets the same rounded number as
  // the dialog.
  const CPriceForecast f = ComputePriceForecast(bars.data(), 50, 80, 6e7, std::stod(dialog->m_judging.GetWindowText()));
  EXPECT_EQ(Text(CDlgPriceForecast::kWeakCost), fmt::format("{:.2f}", f.weakCost));
  EXPECT_EQ(Text(CDlgPriceForecast::kStrongProfit), fmt::format("{:.4f}%", f.strongProfit));
  EXPECT_EQ(Text(CDlgPriceForecast::kFloatShares), "6000万股");
  // A target of 0 means none was found, and in that case the label and value are not checked.
  if (f.target > 0) {
    EXPECT_EQ(Text(CDlgPriceForecast::kTarget), fmt::format("{:.2f}", f.target));
    EXPECT_EQ(Text(CDlgPriceForecast::kTargetLabel), "目标价:");
  }
  EXPECT_EQ(Text(CDlgPriceForecast::kStartDate),
            fmt::format("{:04d}-{:02d}-{:02d}", bars[50].time / 10000, bars[50].time / 100 % 100, bars[50].time % 100));
}

TEST_F(PriceForecastDialogTest, ZeroIsRefusedAndReturnRecomputesWithoutClosing) {
  const std::string profit = Text(CDlgPriceForecast::kWeakProfit);
  for (const char* typed : {"0", "-3", "abc", ""}) {
    // The message box is modal and runs inside SendMessage, so its answer must be queued
    // beforehand, once per refused text.
    runner.OnNextModal([this](CWnd& w) -> INT_PTR {
      boxes.push_back(dynamic_cast<CMessageBox&>(w).GetText());
      return IDOK;
    });
    dialog->m_judging.SetWindowText(typed);
    dialog->SendMessage(WM_COMMAND, IDOK);
    // The old result stays: a refused price does not start a calculation.
    EXPECT_EQ(Text(CDlgPriceForecast::kWeakProfit), profit) << typed;
  }
  EXPECT_EQ(boxes, std::vector<std::string>(4, "预测价必须大于0."));
  // Return is the default button: it recomputes with the typed price and the dialog stays.
  const double higher = dialog->m_arrBars[80].close * 1.3;
  dialog->m_judging.SetWindowText(fmt::format("{:.2f}", higher));
  dialog->SendMessage(WM_COMMAND, IDOK);
  ASSERT_NE(dialog->GetSafeHwnd(), nullptr);
  // The price passes through the same two-decimal text as the field; the unrounded double could
  // give a different last digit.
  const CPriceForecast f = ComputePriceForecast(dialog->m_arrBars.data(), 50, 80, 6e7, std::stod(fmt::format("{:.2f}", higher)));
  EXPECT_EQ(Text(CDlgPriceForecast::kWeakProfit), fmt::format("{:.4f}%", f.weakProfit));
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(PriceForecastDialogTest, MovingTheRangeResetsTheJudgingPrice) {
  // A price that no bar produced, so a field that was not reset is noticed.
  dialog->m_judging.SetWindowText("1");
  dialog->SendMessage(WM_COMMAND, CDlgPriceForecast::kEndLeft);
  EXPECT_EQ(dialog->m_nEnd, 79);
  EXPECT_EQ(dialog->m_judging.GetWindowText(), NumberText(dialog->m_arrBars[79].close));
  dialog->SendMessage(WM_COMMAND, CDlgPriceForecast::kStartLeft);
  EXPECT_EQ(dialog->m_nStart, 49);
  // Puts the end on the last bar directly; the step to the right must then leave it there.
  dialog->m_nEnd = static_cast<int>(dialog->m_arrBars.size()) - 1;
  dialog->SendMessage(WM_COMMAND, CDlgPriceForecast::kEndRight);
  EXPECT_EQ(dialog->m_nEnd, static_cast<int>(dialog->m_arrBars.size()) - 1) << "not past the last bar";
}

TEST_F(PriceForecastDialogTest, WithoutFloatSharesThereIsNoProfitNorTarget) {
  share->floatShares = CompactNumber(0);
  // The share's jbm record is emptied along with floatShares, so no share count is left there for
  // Compute to find.
  share->jbm = CJbmRecord{};
  dialog->Compute();
  EXPECT_EQ(Text(CDlgPriceForecast::kWeakProfit), "");
  EXPECT_EQ(Text(CDlgPriceForecast::kTargetLabel), "");
  EXPECT_FALSE(dialog->m_target.GetStyle() & WS_VISIBLE);
  // Holdings and costs come from the bars alone, so they are still shown.
  EXPECT_FALSE(Text(CDlgPriceForecast::kWeakHeld).empty());
}

}  // namespace
