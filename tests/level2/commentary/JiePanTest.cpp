// The commentary panel over a page chart of a quotesim stock's day bars: the lines of "实时解盘" at
// the cursor's bar or the last one, the wrap width, and the notices without a day chart.
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "level2/base/L2Paint.h"
#include "level2/commentary/BlockJiePan.h"
#include "net/series/BarBuild.h"
#include "tests/formula/ShippedFormulas.h"
#include "tests/level2/support/L2PanelFixture.h"
#include "tools/quotesim/market/SimBars.h"

namespace quotarium::test {
namespace {

// A page whose chart shows the stock's day bars.
class ChartView : public L2View {
 public:
  bool GetChartBars(CChartBarsView& out) override {
    if (!hasChart) return false;
    out = chart;
    return true;
  }
  bool hasChart = true;
  CChartBarsView chart;
};

class JiePan : public L2PanelTest {
 protected:
  void SetUp() override {
    LoadShippedFormulas();
    L2PanelTest::SetUp();
    for (const CBarRecord& b : simbars::DayBars(market.Seed(), *share, market.TradingDate(), 300))
      bars.push_back(ToKLineBar(b, false, 1000));
    page.chart.stockId = static_cast<int>(share->id);
    page.chart.dataKind = 4;
    page.chart.subPeriod = 1;
    page.chart.bars = bars.data();
    page.chart.barCount = page.chart.allocated = page.chart.length = static_cast<int>(bars.size());
    ASSERT_TRUE(page.CreateTop());
  }
  void PlaceOnPage(CBlockJiePan& panel, int width) {
    panel.m_pOwnerView = &page;
    ASSERT_TRUE(panel.Create(&page));
    panel.MoveWindow(0, 0, width, 300);
  }
  std::vector<CKLineBar> bars;
  ChartView page;
};

std::vector<std::string> Texts(const std::vector<CBlockJiePan::Line>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (!l.first.empty()) out.push_back(l.first);
  return out;
}

TEST_F(JiePan, ShowsTheCommentaryOfTheCursorBarOrTheLastOne) {
  CBlockJiePan panel(nullptr);
  ASSERT_TRUE(panel.HasFormula());
  PlaceOnPage(panel, 500);
  page.chart.cursorBar = -1;
  panel.Refresh();
  const std::vector<std::string> last = Texts(panel.RawLines());
  ASSERT_GE(last.size(), 4u);
  EXPECT_EQ(last[0].rfind("收盘价:", 0), 0u) << last[0];
  const CKLineBar& newest = bars.back();
  EXPECT_NE(last[0].find(l2::Format("%.2f", newest.close)), std::string::npos) << last[0];
  // One of the two trend lines holds at every bar.
  const bool above = std::find(last.begin(), last.end(), "股价位于均线之上,中期趋势偏多。") != last.end();
  const bool below = std::find(last.begin(), last.end(), "股价位于均线之下,中期趋势偏空。") != last.end();
  EXPECT_NE(above, below);
  SaveGrab(panel, "jiepan");

  // The cursor on an older bar: that bar's close.
  page.chart.cursorBar = 100;
  panel.OnNotify(UM_CHART_CHANGED, 2, 0);
  const std::vector<std::string> older = Texts(panel.RawLines());
  ASSERT_FALSE(older.empty());
  EXPECT_NE(older[0].find(l2::Format("%.2f", bars[100].close)), std::string::npos) << older[0];
  // The cursor leaving the chart shows the last bar again.
  page.chart.cursorBar = -1;
  panel.OnNotify(UM_CHART_CHANGED, 2, 0);
  EXPECT_EQ(Texts(panel.RawLines()), last);
}

TEST_F(JiePan, WrapsAtMostEightyCharactersWide) {
  CBlockJiePan panel(nullptr);
  PlaceOnPage(panel, 2000);
  EXPECT_EQ(panel.WrapWidth(), 80);
  panel.MoveWindow(0, 0, 120, 300);
  EXPECT_LT(panel.WrapWidth(), 20);
  panel.Refresh();
  EXPECT_GT(panel.WrappedLines().size(), panel.RawLines().size());
}

TEST_F(JiePan, OtherChartsAndNoChartShowTheNotices) {
  CBlockJiePan panel(nullptr);
  PlaceOnPage(panel, 400);
  page.chart.dataKind = 3;
  panel.Refresh();
  SaveGrab(panel, "jiepan_minutes");
  page.hasChart = false;
  panel.Refresh();
  SaveGrab(panel, "jiepan_nochart");
}

}  // namespace
}  // namespace quotarium::test
