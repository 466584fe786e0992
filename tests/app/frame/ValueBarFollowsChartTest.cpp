// The main window's value bar as the program runs it: the main window tells the page when the bar
// comes up or goes, and the chart of a stock's page feeds it. A double click brings it up with the
// crosshair on, Left moves both, the bar is drawn whole in the skin's colours, a new stock takes
// the old stock's bars away, and a chart the bar no longer follows feeds it nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <cstring>
#include <memory>

#include "app/navigation/StockView.h"
#include "app/pages/view/StockBaseView.h"
#include "app/shell/ShellChartHost.h"
#include "app/shell/ShellPages.h"
#include "calc/BarRecords.h"
#include "charts/pane/ChartPane.h"
#include "charts/pic/BlockPic.h"
#include "charts/valuebar/PriceSearchBar.h"
#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/goods/SecurityId.h"
#include "core/util/ColorScheme.h"
#include "level2/base/Level2SubPanels.h"
#include "panels/sectors/SectorSubPanels.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/UiRunner.h"
#include "skin/core/SkinManager.h"
#include "tests/app/frame/FrameFixture.h"

namespace {

class ValueBarOnAPage : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLevel2SubPanels();
    RegisterSectorSubPanels();
    ASSERT_TRUE(LoadStartupSkin());
    LoadColorScheme("", GetColorScheme());
    pages.Install(*fx.app, fx.frame);
    SetChartHost(&host);
    for (auto [code, name] : {std::pair{600000u, "浦发银行"}, std::pair{600004u, "白云机场"}}) {
      auto goods = std::make_unique<CGoods>();
      goods->market = kMarketShanghai;
      goods->code = code;
      goods->SetName(name);
      GoodsInsert(std::move(goods));
      CGoods& g = *GoodsFind(code);
      g.Classify();
      g.levelFlag = 2;
      g.lastClose = g.last = 10000;
    }
    fx.frame->ValueBar().LoadSkin();
  }
  void TearDown() override {
    SetChartHost(nullptr);
    fx.CloseMainWindow();
    pages.Uninstall();
    GoodsTable().Clear();
    FreeSkinManager();
  }

  // The chart of the stock's page, with 60 day bars of its own, each a step above the one before.
  CBlockPic* OpenChart(std::int32_t stock) {
    // The stock's code typed into the keyboard box of the page in front, as a person chooses it.
    if (fx.frame->ActiveView() == nullptr &&
        pages.OpenPage(ProgramFile("L2Charts\\111.CHT"), stock, nullptr, true) != 0)
      return nullptr;
    auto* typedInto = dynamic_cast<CStockView*>(fx.frame->ActiveView());
    if (typedInto == nullptr) return nullptr;
    typedInto->OnWizardCommand(4, std::to_string(stock));
    CBlockPic* chart = nullptr;
    FrameFixture::WaitFor(
        [&] {
          auto* view = dynamic_cast<CStockBaseView*>(fx.frame->ActiveView());
          chart = view != nullptr && view->m_nPageNumber == 455 ? dynamic_cast<CBlockPic*>(view->PageChart()) : nullptr;
          return chart != nullptr && chart->m_nStockId == stock;
        },
        5000);
    if (chart == nullptr || chart->m_nStockId != stock || chart->GetPaneCount() == 0) return nullptr;
    constexpr int kBars = 60;
    chart->m_nKind = kChartDayBars;
    chart->m_nSubPeriod = 1;
    chart->m_nBarCount = kBars;
    chart->AllocBars();
    auto* bars = const_cast<std::uint8_t*>(chart->GetBars());
    for (int i = 0; i < kBars; ++i) {
      CKLineBar b;
      b.time = 20240000 + static_cast<std::uint32_t>((1 + i / 28) * 100 + 1 + i % 28);
      b.open = 10 + 0.1 * i + (stock % 7);
      b.close = b.open + (i % 2 == 0 ? 0.05 : -0.05);
      b.high = b.open + 0.3;
      b.low = b.open - 0.3;
      b.volume = 1000 + 10 * i;
      b.amount = b.volume * 1000;
      std::memcpy(bars + static_cast<std::size_t>(i) * sizeof b, &b, sizeof b);
    }
    chart->m_nFirstValid = 0;
    chart->m_nEndValid = chart->m_nEndShown = kBars;
    chart->m_nVisible = kBars;
    chart->RecalcLayout();
    chart->ScrollToCursor();
    chart->UpdateRanges();
    return chart;
  }
  // A double click on the bar in the middle of the main pane.
  static void DoubleClick(CBlockPic& chart, int bar) {
    const CRect& plot = chart.GetPane(0)->m_rcPlot;
    chart.OnLButtonDblClk(0, chart.BarToX(bar), (plot.top + plot.bottom) / 2);
    Drawn(chart);
  }
  static void Key(CBlockPic& chart, UINT vk) {
    chart.OnKeyDown(vk);
    Drawn(chart);
  }
  // The chart drawn as the event loop draws it: the pane titles feed the bar.
  static void Drawn(CBlockPic& chart) {
    QCoreApplication::processEvents();
    chart.UpdateWindow();
  }
  static CKLineBar Bar(const CBlockPic& chart, int i) {
    CKLineBar b;
    std::memcpy(&b, chart.GetBars() + static_cast<std::size_t>(i) * sizeof b, sizeof b);
    return b;
  }
  static double Shown(const CPriceSearchBar& bar) {
    CKLineBar shown;
    std::memcpy(&shown, bar.m_bar.data(), sizeof shown);
    return shown.close;
  }
  QImage Shot() {
    CPriceSearchBar& bar = fx.frame->ValueBar();
    bar.Invalidate(FALSE);
    bar.UpdateWindow();
    return GrabWindow(bar);
  }

  FrameFixture fx;
  CShellPages pages;
  CShellChartHost host{*fx.app};
};

TEST_F(ValueBarOnAPage, ItFollowsTheChartsStockAndCursorAndIsDrawnWhole) {
  CBlockPic* chart = OpenChart(600000);
  ASSERT_NE(chart, nullptr);
  CPriceSearchBar& bar = fx.frame->ValueBar();
  ASSERT_FALSE(bar.IsWindowVisible());

  // The bar comes up with the crosshair on: its showing does not switch the crosshair off again.
  DoubleClick(*chart, 40);
  EXPECT_TRUE(bar.IsWindowVisible());
  EXPECT_TRUE(chart->m_bCrosshair);
  EXPECT_EQ(chart->m_nCursor, 40);
  EXPECT_EQ(bar.m_pGoods, GoodsFind(600000));
  EXPECT_EQ(bar.GetCaption(), "浦发银行");
  EXPECT_EQ(Shown(bar), Bar(*chart, 40).close);
  Key(*chart, VK_LEFT);
  EXPECT_EQ(chart->m_nCursor, 39);
  EXPECT_EQ(Shown(bar), Bar(*chart, 39).close);

  // Drawn whole on the skin's ground: the bar after Left is the bar drawn afresh for its record.
  const QImage moved = Shot();
  Key(*chart, VK_LEFT);
  Key(*chart, VK_RIGHT);
  EXPECT_EQ(chart->m_nCursor, 39);
  EXPECT_EQ(Shot(), moved);
  // Inside the frame the bar's ground runs on to its right edge as at its left.
  for (int y = 24; y < moved.height() - 2; ++y)
    ASSERT_EQ(moved.pixel(moved.width() - 3, y), moved.pixel(2, y))
        << "row " << y << " of a bar " << moved.width() << " wide";

  // Another stock: the bar of the stock left behind goes; the next double click shows the new one's.
  CBlockPic* next = OpenChart(600004);
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(bar.IsWindowVisible());
  DoubleClick(*next, 20);
  EXPECT_TRUE(bar.IsWindowVisible());
  EXPECT_EQ(bar.m_pGoods, GoodsFind(600004));
  EXPECT_EQ(bar.GetCaption(), "白云机场");
  EXPECT_EQ(Shown(bar), Bar(*next, 20).close);

  // A chart that fed the bar before and still has its crosshair feeds it no more.
  CBlockPic stale;
  stale.m_nKind = kChartDayBars;
  stale.m_nSubPeriod = 1;
  stale.m_nStockId = 600000;
  stale.m_nBarCount = 1;
  stale.AllocBars();
  stale.m_nEndValid = stale.m_nEndShown = 1;
  stale.m_bCrosshair = 1;
  stale.m_pValueBar = &bar;
  stale.CreatePane(0)->m_nTitleHeight = 0;
  CDC dc;
  QImage canvas(100, 100, QImage::Format_RGB32);
  dc.AttachImage(&canvas);
  stale.GetPane(0)->DrawTitle(&dc, 0, true);
  EXPECT_EQ(bar.m_pGoods, GoodsFind(600004));
  EXPECT_EQ(bar.GetCaption(), "白云机场");
}

}  // namespace
