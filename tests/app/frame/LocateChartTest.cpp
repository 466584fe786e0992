// The main window's locate record: a panel fills it and posts 37817 to the main window, which hands
// the command to the chart of the active page, whatever panel of the page is active; the chart reads
// the record through its host.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/pages/view/StockBaseView.h"
#include "app/shell/ShellChartHost.h"
#include "app/shell/ShellPages.h"
#include "charts/pic/BlockPic.h"
#include "core/goods/Folders.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "level2/base/Level2SubPanels.h"
#include "panels/sectors/SectorSubPanels.h"
#include "skin/core/SkinManager.h"
#include "tests/app/frame/FrameFixture.h"

namespace {

TEST(LocateChart, ThePostedCommandReachesTheChartOfTheActivePage) {
  FrameFixture fx;
  RegisterLevel2SubPanels();
  RegisterSectorSubPanels();
  ASSERT_TRUE(LoadStartupSkin());
  LoadColorScheme("", GetColorScheme());
  CShellPages pages;
  pages.Install(*fx.app, fx.frame);
  CShellChartHost host(*fx.app);
  SetChartHost(&host);
  const std::int32_t stock = 600000;
  CGoods* goods = GoodsFindOrAdd(static_cast<SecurityId>(stock));
  goods->SetName("浦发银行");
  goods->levelFlag = 2;
  ASSERT_EQ(pages.OpenPage(ProgramFile("L2Charts\\Level2\\455.CHT"), stock, nullptr, true), 0);
  QCoreApplication::processEvents();
  auto* view = dynamic_cast<CStockBaseView*>(fx.frame->ActiveView());
  ASSERT_NE(view, nullptr);
  auto* chart = dynamic_cast<CBlockPic*>(view->PageChart());
  ASSERT_NE(chart, nullptr);
  // Another panel of the page is the active one: the command still finds the chart.
  CBlockWnd* other = nullptr;
  view->GetPageRoot()->ForEachPanel([&](CBlockWnd& panel) {
    if (other == nullptr && &panel != chart && panel.m_nType != 21) other = &panel;
  });
  ASSERT_NE(other, nullptr);
  view->SetActivePanel(other);

  CIdValueRecord record;
  record.id = static_cast<std::uint32_t>(stock);
  record.key = 20101215;
  pages.LocateChart(record);
  EXPECT_EQ(fx.frame->IdValue().key, 20101215u);
  EXPECT_TRUE(FrameFixture::WaitFor([&] { return chart->m_idValue.key == 20101215u; }, 60000));
  EXPECT_EQ(chart->m_idValue.id, static_cast<std::uint32_t>(stock));
  CIdValueRecord read;
  ASSERT_TRUE(host.GetIdValue(read));
  EXPECT_EQ(read.key, 20101215u);
  EXPECT_EQ(read.flag, 0);

  SetChartHost(nullptr);
  fx.CloseMainWindow();
  pages.Uninstall();
  GoodsTable().Clear();
  FreeSkinManager();
}

}  // namespace
