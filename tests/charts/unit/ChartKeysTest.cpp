// The chart's keys, typed shortcuts and the tab bars' messages.
#include <QTest>

#include "platform/base/VirtualKeys.h"
#include "platform/ui/HoverButton.h"
#include "tests/charts/ChartInteractionFixture.h"
#include "tests/panels/fakes/PopupSkin.h"

namespace quotarium::test {
namespace {

using ChartKeys = ChartInteractionTest;

TEST_F(ChartKeys, CtrlScrollKeysMoveTheShownWindow) {
  struct {
    UINT vk;
    int first, end;
  } const cases[] = {{VK_HOME, 0, 100}, {VK_LEFT, 198, 298}, {VK_END, 205, 300}};
  for (const auto& c : cases) {
    CBlockPic chart;
    MakeDayChart(chart, 300, 100);
    chart.m_nEndShown = 299;
    chart.m_nFirstShown = 199;
    CtrlHeld ctrl;
    EXPECT_TRUE(chart.OnKeyDown(c.vk));
    EXPECT_EQ(chart.m_nFirstShown, c.first) << c.vk;
    EXPECT_EQ(chart.m_nEndShown, c.end) << c.vk;
  }
  CBlockPic empty;
  CtrlHeld ctrl;
  EXPECT_TRUE(empty.OnKeyDown(VK_HOME));
}

TEST_F(ChartKeys, LeftShowsTheCrosshairAndScrollsAtTheFirstShownBar) {
  CBlockPic chart;
  MakeDayChart(chart, 300, 100);
  ASSERT_TRUE(chart.OnKeyDown(VK_LEFT));
  EXPECT_TRUE(chart.m_bCrosshair);
  EXPECT_TRUE(host.valueBarVisible);
  EXPECT_EQ(chart.m_nCursor, chart.m_nEndShown - 1);
  EXPECT_EQ(host.Sent(UM_CHART_CHANGED), std::vector<WPARAM>{2});

  chart.OnKeyDown(VK_HOME);
  const int first = chart.m_nFirstShown;
  EXPECT_EQ(chart.m_nCursor, first);
  chart.OnKeyDown(VK_LEFT);
  EXPECT_EQ(chart.m_nFirstShown, first - 1);
  EXPECT_EQ(chart.m_nCursor, first - 1);
  chart.OnKeyDown(VK_END);
  EXPECT_EQ(chart.m_nCursor, chart.m_nEndShown - 1);
  EXPECT_EQ(host.Sent(UM_CHART_CHANGED).size(), 4u);

  // Esc takes the value bar away with the crosshair; the bar's own close box only the crosshair,
  // and showing the bar again brings it back.
  ASSERT_TRUE(chart.OnKeyDown(VK_ESCAPE));
  EXPECT_FALSE(chart.m_bCrosshair);
  EXPECT_FALSE(host.valueBarVisible);
  EXPECT_EQ(chart.m_nCursor, -1);
  chart.OnKeyDown(VK_LEFT);
  host.valueBarVisible = true;
  chart.OnNotify(UM_VALUEBAR_HIDDEN, 0, 0);
  EXPECT_FALSE(chart.m_bCrosshair);
  EXPECT_TRUE(host.valueBarVisible);
  chart.OnNotify(UM_VALUEBAR_SHOWN, 0, 0);
  EXPECT_TRUE(chart.m_bCrosshair);
}

TEST_F(ChartKeys, UpAndDownZoomAndTellThePage) {
  CBlockPic chart;
  MakeDayChart(chart, 300, 100);
  chart.OnKeyDown(VK_UP);
  EXPECT_EQ(chart.m_nVisible, 66);
  chart.OnKeyDown(VK_DOWN);
  EXPECT_EQ(chart.m_nVisible, 99);
  EXPECT_EQ(host.Sent(UM_CHART_CHANGED), (std::vector<WPARAM>{1, 1}));
}

// The two buttons at the main pane's top right zoom as the up and down keys do.
TEST_F(ChartKeys, TheZoomButtonsZoomLikeUpAndDown) {
  PopupSkin skin;  // the buttons take their size from the skin's images
  CWnd page;
  ASSERT_TRUE(page.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
  CBlockPic chart;
  ASSERT_TRUE(chart.Create(&page));
  chart.SetWindowPos(nullptr, 0, 0, 600, 400, SWP_NOZORDER | SWP_SHOWWINDOW);
  MakeDayChart(chart, 300, 100);
  ASSERT_TRUE(chart.m_btnZoomIn->IsWindowVisible());
  auto click = [](CHoverButton& button) {
    CRect rc;
    button.GetClientRect(&rc);
    QTest::mouseClick(button.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(rc.Width() / 2, rc.Height() / 2));
  };
  click(*chart.m_btnZoomIn);
  EXPECT_EQ(chart.m_nVisible, 66);
  click(*chart.m_btnZoomOut);
  EXPECT_EQ(chart.m_nVisible, 99);
  EXPECT_EQ(host.Sent(UM_CHART_CHANGED), (std::vector<WPARAM>{1, 1}));
}

// The cursor keys put the mouse pointer on the cursor; each such move reaches the chart later as a
// mouse move, maybe only after the next key, and must not take the cursor back. A move of the
// user's moves it, also onto a place the pointer was put before.
TEST_F(ChartKeys, ThePointerMovesOfTheKeysComeBackWithoutMovingTheCursor) {
  CWnd page;
  ASSERT_TRUE(page.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
  CBlockPic chart;
  ASSERT_TRUE(chart.Create(&page));
  chart.SetWindowPos(nullptr, 0, 0, 600, 400, SWP_NOZORDER | SWP_SHOWWINDOW);
  MakeDayChart(chart, 300, 100);
  const auto pointer = [&chart] {
    CPoint p;
    GetCursorPos(&p);
    chart.ScreenToClient(&p);
    return p;
  };
  ASSERT_TRUE(chart.OnKeyDown(VK_LEFT));  // the crosshair comes on the last bar
  const int last = chart.m_nCursor;
  const CPoint onLast = pointer();
  ASSERT_EQ(chart.XToBar(onLast.x), last);
  ASSERT_TRUE(chart.OnKeyDown(VK_LEFT));
  const CPoint before = pointer();
  ASSERT_EQ(chart.XToBar(before.x), last - 1);
  chart.OnMouseMove(0, onLast.x, onLast.y);
  EXPECT_EQ(chart.m_nCursor, last - 1);
  chart.OnMouseMove(0, before.x, before.y);
  EXPECT_EQ(chart.m_nCursor, last - 1);
  // A move that is not the program's own: the cursor follows it, and forgets the key's move that
  // never came back (the pointer was where it was put).
  ASSERT_TRUE(chart.OnKeyDown(VK_LEFT));
  const CPoint further = pointer();
  chart.OnMouseMove(0, chart.BarToX(last - 10), further.y);
  EXPECT_EQ(chart.m_nCursor, last - 10);
  chart.OnMouseMove(0, further.x, further.y);
  EXPECT_EQ(chart.m_nCursor, last - 2);
  chart.OnMouseMove(0, onLast.x, onLast.y);
  EXPECT_EQ(chart.m_nCursor, last);
}

TEST_F(ChartKeys, TypedShortcutsStepThePeriods) {
  struct {
    const char* text;
    std::uint16_t kind;
    std::int16_t sub;
    std::uint16_t toKind;
    std::int16_t toSub;
  } const cases[] = {
      {"08", 3, 30, 3, 60}, {"08", 3, 60, 4, 1}, {"08", 3, -1, 3, 5}, {"08", 4, 6, 3, 1},  {"08", 4, -1, 4, 0},
      {"08", 4, 2, 4, 3},   {"08", 2, 0, 4, 1},  {"95", 2, 0, 4, 6},  {"90", 2, 0, 4, -1}, {"9.", 4, 1, 3, 1},
      {"05", 4, 3, 2, 0},   {"05", 3, 5, 4, 1},  {"99", 4, 1, 3, 60},
  };
  for (const auto& c : cases) {
    CBlockPic chart;
    chart.m_nStateFlag = 0;
    chart.m_nKind = c.kind;
    chart.m_nSubPeriod = c.sub;
    EXPECT_TRUE(chart.OnWizardCommand(1, c.text));
    EXPECT_EQ(chart.m_nKind, c.toKind) << c.text << " from " << c.kind << "," << c.sub;
    EXPECT_EQ(chart.m_nSubPeriod, c.toSub) << c.text << " from " << c.kind << "," << c.sub;
  }
  CBlockPic chart;
  EXPECT_FALSE(chart.OnWizardCommand(1, "600000"));
  chart.m_cStyle = 1;
  EXPECT_FALSE(chart.OnWizardCommand(1, "95"));
}

TEST_F(ChartKeys, TabMessagesOfTheOverlayBarAndTheIndicatorBar) {
  CBlockPic chart;
  MakeDayChart(chart, 300, 100);
  ASSERT_TRUE(chart.Create(nullptr));
  chart.GetPane(0)->SetIndicator("MA");
  const LPARAM reclicked = (2 << 16) | 3, picked = (2 << 16) | 1;
  // The bar passes the whole caption.
  const std::string boll = "BOLL", b = "B", kdj = "KDJ";
  const auto caption = [](const std::string& s) { return reinterpret_cast<WPARAM>(&s); };

  // The selected tab clicked again while the averages show only hides them.
  chart.SendMessage(UM_TAB_COMMAND, caption(boll), reclicked);
  EXPECT_FALSE(chart.m_bDrawMA);
  EXPECT_EQ(chart.GetPane(0)->m_strName, "MA");
  // Another tab shows them again and puts its formula on the price pane; a letter sets the line type.
  chart.SendMessage(UM_TAB_COMMAND, caption(boll), picked);
  EXPECT_TRUE(chart.m_bDrawMA);
  EXPECT_EQ(chart.GetPane(0)->m_strName, "BOLL");
  chart.SendMessage(UM_TAB_COMMAND, caption(b), picked);
  EXPECT_EQ(chart.m_nKLineType, 2);

  const int panes = chart.GetPaneCount();
  chart.SendMessage(UM_TAB_COMMAND, caption(kdj), (1 << 16) | 1);
  EXPECT_EQ(chart.GetPaneCount(), panes + 1);
  chart.SendMessage(UM_TAB_COMMAND, caption(kdj), (1 << 16) | 3);
  EXPECT_EQ(chart.GetPaneCount(), panes);
  chart.SendMessage(UM_TAB_COMMAND, 0, picked);
  EXPECT_EQ(chart.GetPane(0)->m_strName, "BOLL");
  chart.DestroyWindow();
}

TEST_F(ChartKeys, F10OnASectorBoardIsSwallowed) {
  CBlockPic chart;
  chart.m_nStockId = 2001045;
  EXPECT_TRUE(chart.OnKeyDown(VK_F10));
  chart.m_nStockId = 600000;
  EXPECT_FALSE(chart.OnKeyDown(VK_F10));
}

}  // namespace
}  // namespace quotarium::test
