#include <gtest/gtest.h>

#include "charts/cells/BlockPicFlow.h"
#include "charts/cells/BlockPicIndex.h"
#include "core/streams/Buffer.h"
#include "platform/ui/Menu.h"
#include "tests/charts/ChartPaintFixture.h"
#include "tests/charts/multi/MultiFixture.h"

namespace quotarium::test {
namespace {

using ChartVariants = MultiTest;

TEST_F(ChartVariants, TheFundFlowChartKeepsItsTwoPanesWhateverItsRecord) {
  // A record of a chart with three panes of other indicators.
  CBlockPic other;
  other.m_nStateFlag = 0;
  for (int i = 0; i < 3; ++i) {
    CChartPane* pane = other.CreatePane(i);
    pane->m_nIndex = i;
    pane->m_nWeight = 300;
    pane->SetIndicator(i == 0 ? "MA" : "KDJ");
  }
  CBuffer record;
  other.SaveState(record, 0);

  CBlockPicFlow flow;
  ASSERT_EQ(flow.LoadState(record, 0), 0);
  ASSERT_EQ(flow.GetPaneCount(), 2);
  EXPECT_EQ(flow.GetPane(0)->m_nWeight, 500);
  EXPECT_EQ(flow.GetPane(1)->m_nWeight, 250);
  EXPECT_EQ(flow.GetPane(0)->m_strName, "资金净流");
  EXPECT_EQ(flow.GetPane(0)->m_bMain, 1);
  EXPECT_EQ(flow.GetPane(1)->m_bVolume, 1);

  g_bLayoutEdit = TRUE;
  CMenu menu;
  menu.CreatePopupMenu();
  EXPECT_FALSE(flow.BuildContextMenu(&menu, 10, 10));
  EXPECT_EQ(menu.GetMenuItemCount(), 0);
  EXPECT_FALSE(flow.OnMenuCommand(39921, 0));  // not even a pane count
  EXPECT_EQ(flow.GetPaneCount(), 2);
}

TEST_F(ChartVariants, ACellShowsOneDayOrAHundredBars) {
  CBlockPicCell cell;
  cell.ResetContent();
  EXPECT_EQ(cell.m_nType, 118);
  EXPECT_EQ(cell.m_nVisible, 240);
  EXPECT_EQ(cell.m_bTimeAxis, 0);
  EXPECT_EQ(cell.m_bSecondAxis, 1);
  ASSERT_EQ(cell.GetPaneCount(), 1);
  EXPECT_EQ(cell.GetPane(0)->m_nWeight, 130);

  cell.SetPeriod(kChartDayBars, 1);
  EXPECT_EQ(cell.m_nVisible, 100);
  EXPECT_EQ(cell.m_bTimeAxis, 1);
  EXPECT_EQ(cell.m_bSecondAxis, 0);
  EXPECT_EQ(cell.GetPaneCount(), 1);

  // A standalone cell's right click offers the chart's own menu.
  g_bLayoutEdit = TRUE;
  CMenu menu;
  menu.CreatePopupMenu();
  EXPECT_TRUE(cell.BuildContextMenu(&menu, 10, 10));
  EXPECT_GT(menu.GetMenuItemCount(), 0);
}

TEST_F(ChartVariants, ACellsIndicatorPaneComesAndGoes) {
  CBlockPicCell cell;
  cell.ResetContent();
  EXPECT_TRUE(cell.OnWizardCommand(3, "MACD"));
  ASSERT_EQ(cell.GetPaneCount(), 2);
  EXPECT_EQ(cell.GetPane(0)->m_strName, "");  // the main pane keeps its price line
  EXPECT_TRUE(cell.OnWizardCommand(3, "没有这个指标"));
  EXPECT_EQ(cell.GetPane(1)->m_strName, "MACD");
  EXPECT_TRUE(cell.OnWizardCommand(3, ""));
  EXPECT_EQ(cell.GetPaneCount(), 1);
  EXPECT_TRUE(cell.OnWizardCommand(3, ""));  // nothing left to remove
  EXPECT_EQ(cell.GetPaneCount(), 1);
}

TEST_F(ChartVariants, ADoubleClickOpensTheCellsStockPage) {
  CBlockPicCell cell;
  cell.ResetContent();
  cell.OnLButtonDblClk(0, 10, 10);  // no stock: nothing
  EXPECT_TRUE(shell.opened.empty());
  AddGoods(600036);
  cell.SetStock(600036, nullptr);
  cell.OnLButtonDblClk(0, 10, 10);
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].stock, 600036);
  EXPECT_NE(shell.opened[0].path.find("444.CHT"), std::string::npos);
}

TEST_F(ChartVariants, TheIndexHeaderFollowsAResizeOnly) {
  CBlockPicIndex cell;
  cell.ResetContent();
  cell.SetClientRect(CRect(0, 0, 300, 200));
  cell.RecalcLayout();
  EXPECT_EQ(cell.m_rcHeader, CRect(0, 0, 300, CBlockPicIndex::kBandWithoutImage));  // no image: a 50-pixel band
  EXPECT_EQ(cell.GetClientRect().top, 50);
  EXPECT_EQ(cell.m_rcDraw, CRect(0, 0, 300, 200));
  EXPECT_EQ(cell.m_rcExtraCopy, cell.m_rcHeader);  // painted with the chart

  cell.RecalcLayout();  // a plain relayout: not recomputed
  EXPECT_EQ(cell.GetClientRect().top, 50);
  EXPECT_EQ(cell.m_rcHeader.bottom, 50);

  cell.SetClientRect(CRect(0, 0, 420, 260));  // as a resize gives it
  cell.RecalcLayout();
  EXPECT_EQ(cell.m_rcHeader, CRect(0, 0, 420, 50));
  EXPECT_EQ(cell.GetClientRect(), CRect(0, 50, 420, 260));
  EXPECT_LE(cell.GetPane(0)->m_rcPane.top, 50 + 1);
  EXPECT_GE(cell.GetPane(0)->m_rcPane.top, 50);
}

using SummaryPane = ChartPaintTest;

// How many pixels of the rectangle have the colour.
int CountColor(const QImage& image, const CRect& r, COLORREF color) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += PixelColor(image, x, y) == color ? 1 : 0;
  return n;
}

TEST_F(SummaryPane, AModeOnePanePaintsTheQuoteInRiseOrFallColours) {
  CBlockPicCell cell;
  cell.m_nVariantSel = 0;  // the main pane is the summary
  cell.ResetContent();
  ASSERT_EQ(cell.GetPane(0)->m_nDrawMode, 1);
  cell.SetClientRect(CRect(0, 0, 320, 120));
  cell.RecalcLayout();
  CGoods* goods = AddGoods(600036, 0, 10500, 10000, "招商银行");
  cell.m_nStockId = 600036;
  const CRect pane = cell.GetPane(0)->m_rcPane;
  ASSERT_FALSE(pane.IsRectEmpty());

  const QImage rising = Paint(cell);
  EXPECT_GT(CountColor(rising, pane, GetColorScheme()[11]), 20);  // price, change and percentage in red
  EXPECT_EQ(CountColor(rising, pane, GetColorScheme()[13]), 0);

  goods->last = 9500;
  const QImage falling = Paint(cell);
  EXPECT_GT(CountColor(falling, pane, GetColorScheme()[13]), 20);
  EXPECT_EQ(CountColor(falling, pane, GetColorScheme()[11]), 0);
  EXPECT_NE(rising, falling);
}

}  // namespace
}  // namespace quotarium::test
