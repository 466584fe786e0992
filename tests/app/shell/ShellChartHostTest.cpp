// The chart's host in the program: the chart's 隐藏右侧视图 folds the analysis page's right column
// away and the next choice brings it back; the setting outlives the page.
#include <gtest/gtest.h>

#include "app/navigation/StockView.h"
#include "app/pages/install/ShippedPages.h"
#include "app/settings/AppSettings.h"
#include "app/shell/ShellChartHost.h"
#include "charts/pic/BlockPic.h"
#include "charts/pane/ChartPane.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "level2/base/Level2SubPanels.h"
#include "panels/sectors/SectorSubPanels.h"
#include "platform/sys/Profile.h"
#include "skin/core/SkinManager.h"
#include "tests/app/shell/ShellFixture.h"

namespace {

TEST(ShellChartHost, TheRightViewCommandFoldsTheAnalysisPagesRightColumnAndBringsItBack) {
  ShellFixture fx;
  RegisterLevel2SubPanels();
  RegisterSectorSubPanels();
  ASSERT_TRUE(InstallShippedPages());
  ASSERT_TRUE(LoadStartupSkin());
  LoadColorScheme("", GetColorScheme());
  const std::int32_t stock = 600000;
  GoodsFindOrAdd(static_cast<SecurityId>(stock));
  auto* view = new CStockView;  // deletes itself with its window
  ASSERT_TRUE(view->CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 700), nullptr, 0));
  CBoard board;
  board.SetSystemType(10);
  ASSERT_EQ(view->LoadPage(GetStockPagePath(stock, 1), 1, &stock, &board), 0);
  CBlockPic* chart = nullptr;
  view->GetPageRoot()->ForEachPanel([&](CBlockWnd& panel) {
    if (chart == nullptr) chart = dynamic_cast<CBlockPic*>(&panel);
  });
  ASSERT_NE(chart, nullptr);
  CPageNode* right = view->GetPageRoot()->GetRight();
  ASSERT_NE(right, nullptr);
  const int shown = right->GetRect().Width();
  ASSERT_GT(shown, 200);

  CShellChartHost host(*fx.app);
  SetChartHost(&host);
  EXPECT_FALSE(host.IsRightViewHidden());
  chart->OnMenuCommand(44053, 0);
  EXPECT_TRUE(host.IsRightViewHidden());
  EXPECT_LE(right->GetRect().Width(), 1);
  EXPECT_GT(chart->GetPane(0)->m_rcPlot.Width(), 1000) << "the chart takes the page's width";
  EXPECT_EQ(GetProfileInt("BlockPic", "bHidePicRight", 0), 1);
  chart->OnMenuCommand(44053, 0);
  EXPECT_FALSE(host.IsRightViewHidden());
  EXPECT_NEAR(right->GetRect().Width(), shown, 1);  // the bar's pixel aside
  EXPECT_EQ(GetProfileInt("BlockPic", "bHidePicRight", 1), 0);
  SetChartHost(nullptr);
  view->DestroyWindow();
  GoodsTable().Clear();
  FreeSkinManager();
}

}  // namespace
