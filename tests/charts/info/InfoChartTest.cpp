#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "charts/info/BlockInfoPic.h"
#include "core/boards/BoardStore.h"
#include "core/streams/Buffer.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Menu.h"
#include "tests/charts/ChartFixture.h"
#include "tests/panels/frame/FrameFixtures.h"

namespace quotarium::test {
namespace {

class InfoChart : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    g_bLayoutEdit = FALSE;
    CGoods* share = NamedStock(600000, "浦发银行");
    share->Classify();
    share->last = 10000;
    share->lastClose = 9900;
    NamedStock(1, "上证指数")->Classify();
    ASSERT_TRUE(view.CreateTop());
  }
  void TearDown() override { g_bLayoutEdit = FALSE; }

  void Make() {
    chart = std::make_unique<CBlockInfoPic>();
    chart->m_pOwnerView = &view;
    chart->ResetContent();
    ASSERT_TRUE(chart->Create(nullptr));
    chart->SetStock(600000, nullptr);
    chart->MoveWindow(0, 0, 600, 420);
  }
  CRect ButtonRect(CBlockInfoPic::Button b) {
    CRect r;
    chart->GetButton(b).GetWindowRect(&r);
    chart->ScreenToClient(&r);
    return r;
  }

  StandInShell shell;
  FakeOwnerView view;
  std::unique_ptr<CBlockInfoPic> chart;
};

TEST_F(InfoChart, TheButtonsStandRightAlignedAboveThePlot) {
  Make();
  const CRect checkUp = ButtonRect(CBlockInfoPic::kCheckUp), day = ButtonRect(CBlockInfoPic::kDay);
  const CRect intraday = ButtonRect(CBlockInfoPic::kIntraday);
  EXPECT_EQ(checkUp.right, chart->m_rcInfo.right);
  EXPECT_EQ(ButtonRect(CBlockInfoPic::kWatch).Width(), 0);
  EXPECT_FALSE(chart->GetButton(CBlockInfoPic::kWatch).IsWindowVisible());
  EXPECT_EQ(day.right, checkUp.left);  // "日K" next to "体检"
  EXPECT_EQ(intraday.right, day.left);
  EXPECT_EQ(checkUp.bottom, chart->m_rcPlot.top - 2 * GetProfileInt("User", "LineSkipSpace", 3));
  EXPECT_EQ(chart->m_rcTitle, CRect(0, 0, 600, 35));
  EXPECT_EQ(chart->m_rcInfo.Height(), 0);
  EXPECT_EQ(chart->m_rcTimeAxis.bottom, 410);

  chart->OnMenuCommand(CBlockInfoPic::kCmdShowWatchButton, 0);
  const CRect watch = ButtonRect(CBlockInfoPic::kWatch);
  EXPECT_GT(watch.Width(), 0);
  EXPECT_EQ(watch.right, ButtonRect(CBlockInfoPic::kCheckUp).left);
  EXPECT_EQ(ButtonRect(CBlockInfoPic::kDay).right, watch.left);

  // The field block: five rows under the title strip, the plot below them.
  const int plotTop = chart->m_rcPlot.top;
  chart->OnMenuCommand(CBlockInfoPic::kCmdShowDetails, 0);
  EXPECT_EQ(chart->m_rcInfo, CRect(0, 35, 600, 35 + 5 * 22));
  EXPECT_EQ(chart->m_rcPlot.top, plotTop + 5 * 22);
  const auto& cells = chart->m_arrQuoteCells;
  ASSERT_EQ(cells.size(), 9u);
  EXPECT_EQ(cells[0].rect, CRect(20, 35, 290, 57));
  EXPECT_EQ(cells[3].rect, CRect(320, 57, 600, 79));
  EXPECT_EQ(cells[8].fieldId, -704);
  EXPECT_GT(cells[8].rect.left, 20);
  EXPECT_EQ(cells[8].rect.right, 600);
}

TEST_F(InfoChart, NineFieldCellsWhateverRebuildsThem) {
  Make();
  EXPECT_EQ(chart->m_arrQuoteCells.size(), 9u);
  chart->ResetContent();
  EXPECT_EQ(chart->m_arrQuoteCells.size(), 9u);
  CBuffer record;
  chart->SaveState(record, 0);
  ASSERT_EQ(chart->LoadState(record, 0), 0);
  ASSERT_EQ(chart->m_arrQuoteCells.size(), 9u);
  std::vector<int> fields;
  for (const CFieldCell& cell : chart->m_arrQuoteCells) fields.push_back(cell.fieldId);
  EXPECT_EQ(fields, (std::vector<int>{-140, 500, 0, 1, 2, 3, -145, -161, -704}));
}

TEST_F(InfoChart, TheRecordLeadsWithTheThreeSwitches) {
  CBlockInfoPic written;
  written.ResetContent();
  written.m_bShowDetails = 1;
  written.m_bShowWatchButton = 1;
  CBuffer record;
  written.SaveState(record, 0);
  const std::uint8_t* data = record.GetData();
  EXPECT_EQ(std::vector<std::uint8_t>(data, data + 5), (std::vector<std::uint8_t>{1, 0, 1, 0, 1}));

  // Another version number is read the same; the chart's record follows.
  std::vector<std::uint8_t> bytes{9, 0, 0, 1, 0};
  {
    CBlockPic chartOnly;
    chartOnly.ResetContent();
    CBuffer tail;
    chartOnly.SaveState(tail, 0);
    bytes.insert(bytes.end(), tail.GetData(), tail.GetData() + tail.GetLength());
  }
  CBuffer other;
  other.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  CBlockInfoPic loaded;
  ASSERT_EQ(loaded.LoadState(other, 0), 0);
  EXPECT_EQ(loaded.m_bShowDetails, 0);
  EXPECT_EQ(loaded.m_bShowSeparator, 1);
  EXPECT_EQ(loaded.m_bShowWatchButton, 0);
  EXPECT_EQ(loaded.GetPaneCount(), 2);

  for (std::size_t cut = 0; cut < 5; ++cut) {
    CBuffer part;
    part.Write(bytes.data(), static_cast<std::uint32_t>(cut));
    CBlockInfoPic shortOne;
    EXPECT_EQ(shortOne.LoadState(part, 0), -1) << cut;
    EXPECT_EQ(shortOne.m_bShowSeparator, cut >= 4 ? 1 : 0) << cut;
  }
}

TEST_F(InfoChart, ADoubleClickOnThePlotOpensTheStocksChartPage) {
  Make();
  CWndEvent open;
  open.eventKey = 1;
  open.actionKind = 1;
  open.target = 7;
  chart->AddWndEvent(open);
  const CRect plot = chart->m_rcPlot;
  chart->OnLButtonDblClk(0, plot.left + 5, plot.top - 5);  // on the buttons' row
  chart->OnLButtonDblClk(0, 5, 10);                        // on the title strip
  EXPECT_TRUE(view.queued.empty());
  chart->OnLButtonDblClk(0, plot.CenterPoint().x, plot.CenterPoint().y);
  ASSERT_EQ(view.queued.size(), 1u);
  EXPECT_EQ(view.queued[0].event.target, -444);
  EXPECT_EQ(view.queued[0].stockId, 600000);
  chart->OnDayKLine();
  ASSERT_TRUE(chart->IsKLine());
  chart->OnLButtonDblClk(0, plot.CenterPoint().x, plot.CenterPoint().y);
  ASSERT_EQ(view.queued.size(), 2u);
  EXPECT_EQ(view.queued[1].event.target, -455);
}

TEST_F(InfoChart, ThePeriodButtonsSwitchOnlyToTheOtherKind) {
  Make();
  ASSERT_EQ(chart->m_nKind, kChartIntraday);
  const std::uint64_t version = chart->GetDataVersion();
  chart->SendMessage(WM_COMMAND, CBlockInfoPic::kCmdIntraday, 0);
  EXPECT_EQ(chart->m_nKind, kChartIntraday);
  EXPECT_EQ(chart->GetDataVersion(), version);  // nothing was reloaded
  chart->SendMessage(WM_COMMAND, CBlockInfoPic::kCmdDayKLine, 0);
  EXPECT_EQ(chart->m_nKind, kChartDayBars);
  EXPECT_EQ(chart->m_nSubPeriod, 1);
  EXPECT_TRUE(chart->GetButton(CBlockInfoPic::kDay).GetBtnCheck());
  chart->SendMessage(WM_COMMAND, CBlockInfoPic::kCmdDayKLine, 0);
  EXPECT_EQ(chart->m_nKind, kChartDayBars);
  chart->SendMessage(WM_COMMAND, CBlockInfoPic::kCmdIntraday, 0);
  EXPECT_EQ(chart->m_nKind, kChartIntraday);
  EXPECT_TRUE(chart->GetButton(CBlockInfoPic::kIntraday).GetBtnCheck());
}

TEST_F(InfoChart, TheCheckUpIsForASharesOnly) {
  Make();
  EXPECT_TRUE(chart->GetButton(CBlockInfoPic::kCheckUp).IsWindowEnabled());
  chart->SendMessage(WM_COMMAND, CBlockInfoPic::kCmdCheckUp, 0);
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_NE(shell.opened[0].path.find("9100.CHT"), std::string::npos);
  EXPECT_EQ(shell.opened[0].stockId, 600000);
  chart->SetStock(1, nullptr);
  EXPECT_FALSE(chart->GetButton(CBlockInfoPic::kCheckUp).IsWindowEnabled());
}

TEST_F(InfoChart, TheWatchListButtonAddsAndTheTipRemoves) {
  Make();
  CHoverButton& button = chart->GetButton(CBlockInfoPic::kWatch);
  EXPECT_EQ(button.GetBtnText(), "+自选");
  chart->SendMessage(WM_COMMAND, CBlockInfoPic::kCmdWatchList, 0);
  EXPECT_TRUE(InWatchList(600000));
  EXPECT_EQ(button.GetBtnText(), "-自选");
  ASSERT_EQ(shell.tips.size(), 1u);
  EXPECT_TRUE(shell.tips[0].autoClose);
  chart->SendMessage(WM_COMMAND, CBlockInfoPic::kCmdWatchList, 0);  // in the list: the tip offers removal
  ASSERT_EQ(shell.tips.size(), 2u);
  EXPECT_FALSE(shell.tips[1].autoClose);
  EXPECT_EQ(shell.tips[1].owner, chart.get());
  chart->SendMessage(UM_WATCHLIST_REMOVE, 0, 0);
  EXPECT_FALSE(InWatchList(600000));
  EXPECT_EQ(button.GetBtnText(), "+自选");
  chart->SetStock(1, nullptr);
  chart->SendMessage(WM_COMMAND, CBlockInfoPic::kCmdWatchList, 0);
  chart->SetStock(600000, nullptr);
  EXPECT_EQ(button.GetBtnText(), "+自选");
  chart->SetStock(1, nullptr);
  EXPECT_EQ(button.GetBtnText(), "-自选");
  // Taken off the list elsewhere on the page: the page's notice of the save turns the button back.
  RemoveFromBoard("自定义板块", "自选股", 1);
  chart->OnNotify(UM_BOARDS_CHANGED, 0, 0);
  EXPECT_EQ(button.GetBtnText(), "+自选");
}

TEST_F(InfoChart, TheLayoutMenuCarriesTheThreeSwitches) {
  Make();
  g_bLayoutEdit = TRUE;
  CMenu menu;
  menu.CreatePopupMenu();
  EXPECT_TRUE(chart->BuildContextMenu(&menu, 10, 10));
  ASSERT_GT(menu.GetMenuItemCount(), 3u);
  EXPECT_EQ(menu.GetMenuString(0, MF_BYPOSITION), "显示股票附加信息");
  EXPECT_EQ(menu.GetMenuString(2, MF_BYPOSITION), "显示加自选股按钮");
}

}  // namespace
}  // namespace quotarium::test
