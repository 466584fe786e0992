// The keyboard and the mouse in the whole program against the real quotesim program: typed codes
// and initials open their stocks from the list and from a chart, the list's rows open their charts,
// its page keys and the wheel move it, and its header offers the column chooser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <fmt/format.h>

#include <map>
#include <memory>

#include "app/frame/TitleBar.h"
#include "app/navigation/KeyboardBox.h"
#include "app/pages/frame/PageHistory.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "panels/grid/BlockStockList.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NewMenuBar.h"
#include "platform/ui/UiRunner.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/app/shell/StartPageGrid.h"
#include "tests/tools/quotesim/QuoteSimProcess.h"

namespace {

class KeysEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(server.Port(), 0);
    WriteProfileString("L2LB", "Address", "127.0.0.1");
    WriteProfileInt("L2LB", "Port", server.Port());
    WriteProfileInt("L2LB", "Protocol", 0);
    PageHistory() = CPageHistory();  // the program's one history starts empty, as in a run of its own
    ASSERT_TRUE(f.app->InitInstance());
    frame = f.Frame();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return frame->ConnectionState() == 4; }, 60000));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return (grid = StartPageGrid(*frame)) != nullptr; }));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return RowsQuoted(*grid); }, 60000));
    QApplication::setActiveWindow(frame->GetWidget());
  }
  void TearDown() override {
    QApplication::setActiveWindow(nullptr);
    f.CloseMainWindow();
    f.app->ExitInstance();
  }

  CStockBaseView* View() const { return dynamic_cast<CStockBaseView*>(frame->ActiveView()); }
  bool OnStartPage() const { return View() != nullptr && View()->m_nPageNumber == 111; }
  bool OnChartOf(std::int32_t stock) const {
    CStockBaseView* view = View();
    return view != nullptr && view->m_nPageNumber / 100 == 4 && view->GetPageRoot() != nullptr &&
           view->GetPageRoot()->m_nStockId == stock;
  }
  std::int32_t RowStock(int k) const { return grid->m_rows[static_cast<std::size_t>(k)].stockId; }
  QPoint RowPoint(int k) const { return ToQ(grid->m_rows[static_cast<std::size_t>(k)].rect.CenterPoint()); }
  static QPoint ToQ(CPoint p) { return {p.x, p.y}; }
  // Keys as a person types them: each one to the window that has the keyboard then.
  static void Type(const std::string& text) {
    for (char c : text) QTest::keyClick(QApplication::focusWidget(), c);
  }
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  void BackToTheList() {
    Key(Qt::Key_Escape);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return OnStartPage(); }));
    grid = StartPageGrid(*frame);
    ASSERT_NE(grid, nullptr);
  }

  // A left click on a button of the title bar.
  void ClickTitleButton(UINT command) {
    CNewMenuBar& bar = frame->MenuBar();
    QTest::mouseClick(bar.GetWidget(), Qt::LeftButton, {}, ToQ(bar.GetButtonRect(command).CenterPoint()));
  }
  int Status(UINT command) { return frame->MenuBar().GetBtnStatus(command); }

  ShellFixture f;
  quotarium::test::QuoteSimProcess server{5, 200, 20101220, 103000};
  CMainFrame* frame = nullptr;
  CBlockStockList* grid = nullptr;
};

TEST_F(KeysEndToEndTest, ACodeTypedOnTheListAndInitialsTypedOnAChartOpenTheirStocks) {
  QTest::mouseClick(grid->GetWidget(), Qt::LeftButton, {}, RowPoint(0));
  const CGoods* byCode = GoodsFind(static_cast<SecurityId>(RowStock(2)));
  ASSERT_NE(byCode, nullptr);
  Type(fmt::format("{:06d}", byCode->code));
  CDlgKeyboardNew& box = frame->KeyboardBox();
  EXPECT_EQ(CWnd::GetFocus(), &box.GetEdit());
  EXPECT_TRUE(box.GetDropDown().IsWindowVisible());
  Key(Qt::Key_Return);
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return OnChartOf(RowStock(2)); }));
  EXPECT_TRUE(box.ShowsPrompt());
  EXPECT_FALSE(box.GetDropDown().IsWindowVisible());
  EXPECT_NE(CWnd::GetFocus(), &box.GetEdit());

  // Initials that only one listed stock has, typed with the chart page showing.
  std::map<std::string, int> readings;
  for (std::size_t i = 0; i < GoodsTable().GetCount(); ++i)
    for (const std::string& p : GoodsTable().GetAt(i)->pinyin) ++readings[p];
  const CGoods* byInitials = nullptr;
  for (int k = 3; k < grid->m_nRowsInUse && byInitials == nullptr; ++k) {
    const CGoods* g = GoodsFind(static_cast<SecurityId>(RowStock(k)));
    if (g != nullptr && !g->pinyin.empty() && readings[g->pinyin[0]] == 1) byInitials = g;
  }
  ASSERT_NE(byInitials, nullptr);
  std::string initials = byInitials->pinyin[0];
  for (char& c : initials) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Type(initials);
  Key(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(ShellFixture::WaitFor([&] { return OnChartOf(static_cast<std::int32_t>(byInitials->GetId())); }));
}

TEST_F(KeysEndToEndTest, RowsOpenTheirChartsAndThePageKeysAndTheWheelMoveTheList) {
  QTest::mouseClick(grid->GetWidget(), Qt::LeftButton, {}, RowPoint(1));
  const std::int32_t second = RowStock(1);
  Key(Qt::Key_Return);
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return OnChartOf(second); }));
  BackToTheList();
  const std::int32_t third = RowStock(2);
  QTest::mouseClick(grid->GetWidget(), Qt::LeftButton, {}, RowPoint(4));
  QTest::mouseDClick(grid->GetWidget(), Qt::LeftButton, {}, RowPoint(2));
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return OnChartOf(third); }));
  BackToTheList();

  QTest::mouseClick(grid->GetWidget(), Qt::LeftButton, {}, RowPoint(0));
  ASSERT_GT(grid->m_nTotalRows, 2 * grid->m_nPageRows);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(grid->m_nFirstRow, grid->m_nPageRows);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(grid->m_nFirstRow, 0);
  // Two notches down move two rows.
  QWidget* list = grid->GetWidget();
  const QPoint at = RowPoint(3);
  QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(list, &wheel);
  EXPECT_EQ(grid->m_nFirstRow, 2);
  EXPECT_TRUE(OnStartPage());
}

TEST_F(KeysEndToEndTest, TheHeaderOffersTheColumnChooser) {
  CScriptedUiRunner runner;
  std::string first;
  runner.OnNextMenu([&](CMenu& menu) -> UINT {
    if (menu.GetMenuItemCount() > 0) first = menu.GetMenuString(0, MF_BYPOSITION);
    return 0;
  });
  const CGridEntry& column = *grid->m_columns[3];
  const QPoint header((grid->m_rcHeader.left + column.m_nLeft + grid->m_rcHeader.left + column.m_nRight) / 2,
                      grid->m_rcHeader.bottom - 4);
  QTest::mouseClick(grid->GetWidget(), Qt::RightButton, {}, header);
  EXPECT_EQ(first, "股票名称");
  EXPECT_TRUE(runner.Failures().empty());
}

// The settings button of the title bar: its menu under the button, the items without their window yet
// greyed, and 关于 shows the about box.
TEST_F(KeysEndToEndTest, TheSettingsButtonShowsItsMenuAndItsAboutItemTheAboutBox) {
  CScriptedUiRunner runner;
  std::vector<std::string> items;
  std::vector<bool> greyed;
  runner.OnNextMenu([&](CMenu& menu) -> UINT {
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
      items.push_back(menu.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION));
      greyed.push_back((menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0);
    }
    return 33045;
  });
  std::string about;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    about = w.GetWindowText();
    return IDOK;
  });
  ClickTitleButton(ID_TITLE_SETTINGS);
  ShellFixture::WaitFor([&] { return !about.empty(); });
  EXPECT_EQ(items, (std::vector<std::string>{"设置", "帮助", "关于", "用户反馈", "客服在线", "换号登陆", "同步自选"}));
  // 帮助 waits for its window and 同步自选 for the partner's synchronisation; the web pages are
  // there (an address not set opens nothing).
  EXPECT_EQ(greyed, (std::vector<bool>{false, true, false, false, false, false, true}));
  EXPECT_FALSE(about.empty());
  EXPECT_TRUE(runner.Failures().empty());
}

// The title bar's back and forward buttons walk the pages opened, the tab of the page shown is the one
// lit, a page that cannot be opened leaves the page shown in front, and Esc from a chart comes back
// to the list.
TEST_F(KeysEndToEndTest, BackAndForwardWalkThePagesAndNoOpeningLeavesAnEmptyWindow) {
  EXPECT_EQ(frame->MenuBar().GetActiveBarItem(), 111);
  EXPECT_EQ(Status(ID_TITLE_BACK), MENUBAR_BTN_DISABLED);
  EXPECT_EQ(Status(ID_TITLE_FORWARD), MENUBAR_BTN_DISABLED);
  QTest::mouseClick(grid->GetWidget(), Qt::LeftButton, {}, RowPoint(0));
  Key(Qt::Key_F3);
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return OnChartOf(1); }));
  EXPECT_NE(frame->MenuBar().GetActiveBarItem(), 111);
  EXPECT_EQ(Status(ID_TITLE_BACK), MENUBAR_BTN_ENABLED);

  ClickTitleButton(ID_TITLE_BACK);
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return OnStartPage(); }));
  EXPECT_EQ(frame->MenuBar().GetActiveBarItem(), 111);
  EXPECT_EQ(Status(ID_TITLE_BACK), MENUBAR_BTN_DISABLED);
  EXPECT_EQ(Status(ID_TITLE_FORWARD), MENUBAR_BTN_ENABLED);
  ClickTitleButton(ID_TITLE_FORWARD);
  ASSERT_TRUE(ShellFixture::WaitFor([&] { return OnChartOf(1); }));
  EXPECT_EQ(Status(ID_TITLE_FORWARD), MENUBAR_BTN_DISABLED);

  // A menu command whose page file is not there.
  CView* chart = frame->ActiveView();
  frame->SendMessage(WM_COMMAND, 33005);
  ShellFixture::WaitFor([] { return false; }, 200);
  EXPECT_EQ(frame->ActiveView(), chart);
  EXPECT_EQ(CWnd::GetFocus(), chart);
  BackToTheList();
  EXPECT_TRUE(grid->IsWindowVisible());
}

}  // namespace
