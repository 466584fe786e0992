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
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "formula/dialogs/small/DlgIndTemplate.h"
#include "skin/core/SkinManager.h"
#include "tests/app/shell/ShellFixture.h"

namespace {

// Drives a CShellChartHost over the fixture's application and checks the outcome on real windows,
// in the profile and in message boxes. The first test loads a page into a stock view, picks out
// its chart and its right node, and sends the same menu command twice, comparing the node's width
// before, between and after. SetChartHost links chart and host, so it comes before the first
// command and is undone before either goes. The second test calls the host directly and answers
// the dialogs it opens from scripts queued beforehand.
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
    // The walk goes on after a match, so the null check keeps the first chart found; the cast
    // gives null for panels of other kinds.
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
  // The fallback is the opposite of the expected value here and in the later read, so a setting
  // that was never written fails the check.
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

// The template name the chart saves under passes the chart's own rule as a whole, pasted text too.
TEST(ShellChartHost, ATemplateNameWithAPathIsRefusedWithTheChartsMessage) {
  ShellFixture fx;
  CShellChartHost host(*fx.app);
  CBlockPic chart;
  CScriptedUiRunner runner;
  std::vector<std::string> boxes;
  // One script tries three names in the same open dialog: the first two are refused with a box
  // each, the third is taken.
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgIndTemplate&>(w);
    for (const char* name : {"a/b", "..", "日线二"}) {
      d.m_edit.SetWindowText(name);
      d.OnOK();
    }
    return IDCANCEL;
  });
  // Two answers for two refusals, queued after the dialog's script because the boxes open from
  // inside OnOK while that script still runs.
  for (int i = 0; i < 2; ++i)
    runner.OnNextModal([&boxes](CWnd& w) -> INT_PTR {
      boxes.push_back(static_cast<CMessageBox&>(w).GetText());
      return IDOK;
    });
  std::string name;
  EXPECT_TRUE(host.AskTemplateName(&chart, {"日线"}, name));
  EXPECT_EQ(name, "日线二");
  EXPECT_EQ(boxes, (std::vector<std::string>(2, "模板名称不能含有路径或特殊字符,请重新输入!")));
  EXPECT_TRUE(runner.Failures().empty());
}

}  // namespace
