// A page holding a chart panel and the commentary panel: the commentary reads the page's chart
// through the page view and shows the lines of "实时解盘" for the chart's stock.
#include <gtest/gtest.h>

#include "charts/pic/BlockPic.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "level2/commentary/BlockJiePan.h"
#include "net/series/BarBuild.h"
#include "net/series/BarSeries.h"
#include "net/series/SeriesKinds.h"
#include "panels/frame/BlockFrame.h"
#include "panels/frame/SubPanelRegistry.h"
#include "tests/app/pages/PageFixture.h"
#include "tests/formula/ShippedFormulas.h"
#include "tests/panels/fakes/PopupSkin.h"
#include "tools/quotesim/market/SimBars.h"
#include "tools/quotesim/market/SimMarket.h"

namespace quotarium::test {
namespace {

class ChartPage : public PageTest {
 protected:
  void SetUp() override {
    LoadShippedFormulas();
    RegisterSeriesKinds();
    PageTest::SetUp();
    for (const CSimSecurity& s : market.Securities())
      if (s.simClass == SimClass::kShare && share == nullptr) share = &s;
    ASSERT_NE(share, nullptr);
    ASSERT_TRUE(market.FillGoods(*GoodsFindOrAdd(share->id), share->id));
    // The chart on the left, the panel frame with the commentary on the right.
    view->NewPage();
    CPageNode* root = view->GetPageRoot();
    root->Clear();
    root->Split(true, true);
    root->GetLeft()->Clear();
    root->GetRight()->Clear();
    chart = dynamic_cast<CBlockPic*>(root->GetLeft()->CreatePanel(21));
    auto* frame = dynamic_cast<CBlockFrame*>(root->GetRight()->CreatePanel(100));
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(frame, nullptr);
    std::unique_ptr<CBlockWnd> sub = CreateSubBlock(121);
    commentary = dynamic_cast<CBlockJiePan*>(sub.get());
    ASSERT_NE(commentary, nullptr);
    sub->m_pOwnerView = view;
    sub->m_pParentBlock = frame;
    ASSERT_TRUE(sub->Create(frame));
    frame->SelectSubPanel(frame->GetSubPanel(frame->AddSubPanel(std::move(sub))));
    root->Layout(0, 0, 1000, 600);
  }
  // The page goes first: its chart gives back the series it took.
  void TearDown() override {
    PageTest::TearDown();
    if (CGoods* goods = GoodsFind(share->id)) goods->ReleaseAllSeries();
  }

  // The chart shows the stock's day bars as its series would have filled them.
  void FillDayBars(int count) {
    chart->m_nStockId = static_cast<std::int32_t>(share->id);
    chart->m_nKind = kChartDayBars;
    chart->m_nSubPeriod = 1;
    chart->m_nBarCount = count;
    chart->AllocBars();
    const auto made = simbars::DayBars(market.Seed(), *share, market.TradingDate(), count);
    auto* out = reinterpret_cast<CKLineBar*>(chart->m_pBars.get());
    for (int i = 0; i < count; ++i) out[i] = ToKLineBar(made[static_cast<std::size_t>(i)], false, 1000);
    chart->m_nFirstValid = 0;
    chart->m_nEndValid = count;
    chart->m_nCursor = -1;
  }

  PopupSkin skin;
  CSimMarket market{7, 400};
  const CSimSecurity* share = nullptr;
  CBlockPic* chart = nullptr;
  CBlockJiePan* commentary = nullptr;
};

TEST_F(ChartPage, CommentaryShowsTheLinesOfThePagesDayChart) {
  FillDayBars(200);
  CChartBarsView bars;
  ASSERT_TRUE(view->GetChartBars(bars));
  EXPECT_EQ(bars.stockId, static_cast<std::int32_t>(share->id));
  EXPECT_EQ(bars.dataKind, kChartDayBars);
  EXPECT_EQ(bars.subPeriod, 1);
  EXPECT_EQ(bars.bars, chart->GetBars());
  EXPECT_EQ(bars.length, 200);
  EXPECT_EQ(bars.cursorBar, -1);

  // New chart data reach the commentary through the page broadcast.
  view->BroadcastToPage(UM_CHART_CHANGED, 0, 0);
  ASSERT_FALSE(commentary->RawLines().empty());
  EXPECT_EQ(commentary->RawLines().front().first.rfind("收盘价:", 0), 0u) << commentary->RawLines().front().first;
}

TEST_F(ChartPage, CommentaryFollowsDayBarsThatArriveAfterTheChartLoaded) {
  chart->m_nStockId = static_cast<std::int32_t>(share->id);
  chart->m_nKind = kChartDayBars;
  chart->m_nSubPeriod = 1;
  view->m_bPageActive = 1;  // as the active child frame leaves it
  chart->Refresh();
  auto* series = dynamic_cast<CBarSeries*>(chart->m_pSeries);
  ASSERT_NE(series, nullptr);
  EXPECT_TRUE(commentary->RawLines().empty());

  // The series' reply lands: the chart takes the bars and the commentary computes its lines.
  const auto made = simbars::DayBars(market.Seed(), *share, market.TradingDate(), 200);
  for (const auto& bar : made) series->AddDisplayBar(ToKLineBar(bar, false, 1000));
  series->count = 200;
  series->fullSeen = 1;
  ++series->updateCount;
  chart->OnQuotesChanged();
  ASSERT_EQ(chart->m_nEndValid, 200);
  ASSERT_FALSE(commentary->RawLines().empty());
  EXPECT_EQ(commentary->RawLines().front().first.rfind("收盘价:", 0), 0u) << commentary->RawLines().front().first;
}

TEST_F(ChartPage, ClosingTheChartLeavesTheCommentaryWithoutAChart) {
  CChartBarsView bars;
  ASSERT_TRUE(view->GetChartBars(bars));
  view->GetPageRoot()->GetLeft()->SetPanel(nullptr);
  EXPECT_FALSE(view->GetChartBars(bars));
}

}  // namespace
}  // namespace quotarium::test
