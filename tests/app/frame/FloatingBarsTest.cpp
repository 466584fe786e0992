// The floating tool bars: the drawing-tools bar's rows, its buttons and its chart, the see-through
// frames the bars float in, their drags by the mouse, and the places the bars come back to.
#include <gtest/gtest.h>

#include <QTest>

#include "app/frame/FramePlaces.h"
#include "app/shell/ShellChartHost.h"
#include "charts/pic/BlockPic.h"
#include "charts/valuebar/MyDockContext.h"
#include "panels/base/BlockWnd.h"
#include "tests/app/frame/FrameFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

// A chart as the bar sees it: it takes the bar's commands, checks the one it uses and hears when
// the bar goes.
class ToolOwner : public CBlockWnd {
 public:
  ToolOwner() : CBlockWnd(nullptr) {}
  BOOL OnMenuCommand(UINT id, int) override {
    commands.push_back(id);
    if (id >= kDrawToolFirst && id < kDrawToolLast) tool = id;
    return TRUE;
  }
  BOOL OnUpdateCmdUI(CCmdUI* ui) override {
    ui->Enable(ui->m_nID != 34956);
    ui->SetCheck(ui->m_nID == tool ? 1 : 0);
    return TRUE;
  }
  void OnNotify(UINT message, WPARAM, LPARAM) override { hidden += message == UM_TOOLBAR_HIDDEN; }
  std::vector<UINT> commands;
  UINT tool = 34951;
  int hidden = 0;
};

QPoint Centre(const CRect& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

TEST(DrawToolBar, AWrapCountOfThreeLaysEightButtonsOutInRowsOfThreeThreeAndTwo) {
  CDrawToolBar bar;
  EXPECT_EQ(bar.GetButtonCount(), 21);
  const UINT ids[8] = {34951, 34952, 34953, 34954, 34955, 34956, 34957, 34958};
  bar.SetButtons(ids, 8);
  bar.SetWrapCount(3);
  EXPECT_EQ(bar.RowLengths(), (std::vector<int>{3, 3, 2}));
  // The seventh button starts the third row; the bar is three buttons wide and three rows high.
  EXPECT_EQ(bar.GetButtonRect(6).TopLeft(), CPoint(CDrawToolBar::kBorder, CDrawToolBar::kBorder + 2 * CDrawToolBar::kButtonHeight));
  EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), CSize(2 * CDrawToolBar::kBorder + 3 * CDrawToolBar::kButtonWidth,
                                                   2 * CDrawToolBar::kBorder + 3 * CDrawToolBar::kButtonHeight));
  bar.SetWrapCount(4);
  EXPECT_EQ(bar.RowLengths(), (std::vector<int>{4, 4}));
}

class FloatingBars : public testing::Test {
 protected:
  FloatingBars() {
    EXPECT_TRUE(chart.Create(frame));
    frame->ShowDrawToolBar(&chart, true);
    uitest::Pump([] { return false; }, 100);
  }
  void Click(int button, bool releaseElsewhere = false) {
    CDrawToolBar& bar = frame->DrawToolBar();
    const QPoint at = Centre(bar.GetButtonRect(button));
    QTest::mousePress(bar.GetWidget(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(bar.GetWidget(), Qt::LeftButton, Qt::NoModifier,
                        releaseElsewhere ? Centre(bar.GetButtonRect(button + 1)) : at);
  }
  FrameFixture fixture;
  CMainFrame* frame = fixture.frame;
  ToolOwner chart;
};

// A button sends its command to the chart the bar serves, only when released over the button it
// was pressed on; the chart's state checks and greys the buttons.
TEST_F(FloatingBars, AButtonSendsItsCommandToTheChartThatOwnsTheBar) {
  CDrawToolBar& bar = frame->DrawToolBar();
  ASSERT_TRUE(frame->DrawToolFrame().IsWindowVisible());
  ASSERT_EQ(bar.GetButtonId(4), 34955u);
  Click(4);
  EXPECT_EQ(chart.commands, (std::vector<UINT>{34955}));
  EXPECT_TRUE(bar.IsButtonChecked(4));
  EXPECT_FALSE(bar.IsButtonChecked(0));
  Click(6, true);
  EXPECT_EQ(chart.commands.size(), 1u);
  // 平行线 is greyed while the chart says so: a click does nothing.
  EXPECT_FALSE(bar.IsButtonEnabled(5));
  Click(5);
  EXPECT_EQ(chart.commands.size(), 1u);
  // Another chart takes the bar over.
  ToolOwner other;
  ASSERT_TRUE(other.Create(frame));
  frame->ShowDrawToolBar(&other, true);
  Click(6);
  EXPECT_EQ(other.commands, (std::vector<UINT>{34957}));
  EXPECT_EQ(chart.commands.size(), 1u);
}

// Hiding the bar tells its chart, once from the bar and once from its frame; without a chart
// nothing is told, and a chart that is gone takes the bar with it.
TEST_F(FloatingBars, HidingTheBarTellsItsChart) {
  frame->ShowDrawToolBar(&chart, false);
  EXPECT_FALSE(frame->DrawToolFrame().IsWindowVisible());
  EXPECT_EQ(chart.hidden, 2);
  frame->ShowDrawToolBar(nullptr, true);
  frame->ShowDrawToolBar(nullptr, false);
  EXPECT_EQ(chart.hidden, 2);
  {
    ToolOwner gone;
    ASSERT_TRUE(gone.Create(frame));
    frame->ShowDrawToolBar(&gone, true);
  }
  ASSERT_TRUE(frame->DrawToolFrame().IsWindowVisible());
  fixture.Seconds(1);
  EXPECT_FALSE(frame->DrawToolFrame().IsWindowVisible());
  EXPECT_EQ(frame->DrawToolBar().GetOwnerPanel(), nullptr);
  // The main window's pop-up cleaning hides the bar of a panel that goes.
  frame->ShowDrawToolBar(&chart, true);
  frame->HidePopupsOf(&chart);
  EXPECT_FALSE(frame->DrawToolFrame().IsWindowVisible());
  EXPECT_EQ(frame->DrawToolBar().GetOwnerPanel(), nullptr);
}

// The value bar floats hidden in a frame of its own; the chart host shows the frame at the cursor's
// point. A press on the value bar's body, like one on the drawing bar's border, drags the bar's
// frame by the cursor's way; the value bar's close button hides it with its frame.
TEST_F(FloatingBars, TheBarsDragTheirFramesAndTheValueBarShowsAndHidesWithItsFrame) {
  CPriceSearchBar& value = frame->ValueBar();
  CMyMiniDockFrameWnd& valueFrame = frame->ValueBarFrame();
  ASSERT_EQ(value.GetParent(), &valueFrame);
  EXPECT_FALSE(valueFrame.IsWindowVisible());
  EXPECT_NE(dynamic_cast<CMyDockContext*>(value.GetDockContext()), nullptr);
  CShellChartHost host(*fixture.app);
  host.ShowValueBar(nullptr, CPoint(420, 260));
  ASSERT_TRUE(host.IsValueBarVisible());
  CRect shown, bar;
  valueFrame.GetWindowRect(&shown);
  value.GetWindowRect(&bar);
  EXPECT_EQ(shown.TopLeft(), CPoint(420, 260));
  EXPECT_EQ(bar, shown);

  const struct {
    CControlBar& bar;
    CWnd& floating;
    QPoint press;
  } bars[] = {{value, valueFrame, QPoint(40, 120)}, {frame->DrawToolBar(), frame->DrawToolFrame(), QPoint(2, 2)}};
  for (const auto& b : bars) {
    SCOPED_TRACE(b.bar.GetDlgCtrlID());
    CRect before;
    b.floating.GetWindowRect(&before);
    QTest::mousePress(b.bar.GetWidget(), Qt::LeftButton, Qt::NoModifier, b.press);
    QTest::mouseMove(b.bar.GetWidget(), b.press + QPoint(-30, 45));
    QTest::mouseRelease(b.bar.GetWidget(), Qt::LeftButton, Qt::NoModifier, b.press);
    before.OffsetRect(-30, 45);
    CRect after, inside;
    b.floating.GetWindowRect(&after);
    b.bar.GetWindowRect(&inside);
    EXPECT_EQ(after, before);
    EXPECT_EQ(inside, after);
  }
  EXPECT_TRUE(chart.commands.empty());  // the drawing bar's border is no button

  const CPoint close = value.m_rcClose.CenterPoint();
  QTest::mouseClick(value.GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(close.x, close.y));
  EXPECT_FALSE(host.IsValueBarVisible());
  EXPECT_FALSE(valueFrame.IsWindowVisible());
}

// The frame leaves the key colour see-through: the bar's rounded corners show what lies under
// them, the bar itself does not.
TEST_F(FloatingBars, KeyColourPixelsOfTheFloatingFrameAreSeeThrough) {
  CMyMiniDockFrameWnd& floating = frame->DrawToolFrame();
  // Until the shape follows the paint.
  uitest::Pump([&] {
    const QRegion shape = floating.GetWidget()->mask();
    return !shape.isEmpty() && !shape.contains(QPoint(0, 0));
  });
  const QImage shown = uitest::Grab(floating);
  ASSERT_EQ(uitest::PixelOf(shown, 0, 0), kFloatingKeyColor);
  const QRegion mask = floating.GetWidget()->mask();
  ASSERT_FALSE(mask.isEmpty());
  EXPECT_FALSE(mask.contains(QPoint(0, 0)));
  EXPECT_FALSE(mask.contains(QPoint(shown.width() - 1, shown.height() - 1)));
  EXPECT_TRUE(mask.contains(Centre(frame->DrawToolBar().GetButtonRect(4))));
  EXPECT_TRUE(mask.contains(QPoint(shown.width() / 2, 1)));
  CRect bar, outer;
  frame->DrawToolBar().GetWindowRect(&bar);
  floating.GetWindowRect(&outer);
  EXPECT_EQ(bar, outer);
}

// A bar saved at shut-down comes back where it was, not up and to the left by the caption and
// border it no longer has; places off the desktop fall back as before.
TEST(FloatingBarPlaces, ABarComesBackWhereItWasSaved) {
  const CRect desktop(0, 0, 1600, 900);
  const int caption = 18;
  const CPoint stored = StoredBarPoint(CRect(500, 400, 580, 560), caption, 3);
  EXPECT_EQ(stored, CPoint(497, 400 - caption - 3));
  EXPECT_EQ(RestoredBarPoint(ValueBarPlace(stored, desktop), stored, caption, 3), CPoint(500, 400));
  const CPoint off(-1, 2000);
  EXPECT_EQ(RestoredBarPoint(DrawToolBarPlace(off, desktop), off, caption, 2), desktop.CenterPoint());
}

}  // namespace
