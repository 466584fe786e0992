// The tooltip window over a test dialog: the delay, the life, hiding input, two-part texts,
// callback texts, placement at the screen bottom and the menu font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>

#include "panels/tips/TipWnd.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Timers.h"
#include "tests/panels/fakes/PopupSkin.h"

namespace quotarium::test {
namespace {

// A dialog with one control; answers text requests with its own text.
class Owner : public CWnd {
 public:
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    ++asks;
    // The text goes into the fixed buffer of the request; snprintf cuts a longer answer and keeps
    // the ending zero.
    std::snprintf(info->szText, sizeof(info->szText), "%s", answer.c_str());
    return TRUE;
  }
  std::string answer = "问";
  int asks = 0;
};

class TipWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseManualTimerClock(true);
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "dlg", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400), nullptr, 0));
    ASSERT_TRUE(control.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 50), &owner, 1001));
    ASSERT_TRUE(tip.Create(&owner));
    QApplication::processEvents();
  }
  void TearDown() override {
    // The tip goes first, while its owner window exists and the manual clock still runs.
    tip.DestroyWindow();
    UseManualTimerClock(false);
  }

  // The cursor moves to a point of the control and the owner relays the move.
  void MoveOnControl(int x = 50, int y = 15) {
    // The position is given twice: on the screen for the tip's own cursor checks, and in the
    // control's coordinates in the message. The default point is the middle of the 100 by 30
    // control.
    CPoint screen(x, y);
    control.ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    MSG msg;
    msg.hwnd = control.GetSafeHwnd();
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(x, y);
    tip.RelayEvent(&msg);
  }
  // The cursor moves off every tool.
  void MoveAway() {
    // The dialog starts at (100, 100), so this point lies outside it, and the message names the
    // owner, which is no tool.
    SetCursorPos(10, 10);
    MSG away;
    away.hwnd = owner.GetSafeHwnd();
    away.message = WM_MOUSEMOVE;
    away.lParam = MAKELPARAM(5, 5);
    tip.RelayEvent(&away);
  }
  void Relay(UINT message) {
    MSG msg;
    msg.hwnd = control.GetSafeHwnd();
    msg.message = message;
    tip.RelayEvent(&msg);
  }
  bool Shown() const { return tip.IsWindowVisible() != FALSE; }

  PopupSkin skin;
  Owner owner;
  CWnd control;
  CTipWnd tip;
};

TEST_F(TipWndTest, ShowsAfterTheDelayHidesAfterItsLifeAndWhenTheCursorLeaves) {
  ASSERT_TRUE(tip.AddTool(&control, "说明", nullptr, 7));
  EXPECT_FALSE(tip.AddTool(nullptr, "x", nullptr, 8));
  MoveOnControl();
  AdvanceTimerClock(499);
  EXPECT_FALSE(Shown());
  AdvanceTimerClock(1);
  ASSERT_TRUE(Shown());
  CRect rect;
  tip.GetWindowRect(&rect);
  CPoint cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(rect.TopLeft(), CPoint(cursor.x, cursor.y + 20));
  // Still there after 4000 and gone after 5000, so the life ends somewhere in between.
  AdvanceTimerClock(4000);
  EXPECT_TRUE(Shown());
  AdvanceTimerClock(1000);
  EXPECT_FALSE(Shown());
  // Resting on the same tool does not bring it back; leaving and coming back does.
  MoveOnControl(51, 15);
  AdvanceTimerClock(600);
  EXPECT_FALSE(Shown());
  MoveAway();
  MoveOnControl();
  AdvanceTimerClock(500);
  EXPECT_TRUE(Shown());
  // The cursor leaves the tool: hidden at the next step.
  SetCursorPos(110, 110);
  // The control begins at (120, 120) on the screen, so (110, 110) is on the dialog but off the
  // tool. No mouse message is relayed; the tip has to notice by its own timer.
  AdvanceTimerClock(500);
  EXPECT_FALSE(Shown());
}

TEST_F(TipWndTest, KeysAndTheRightButtonHideAtOnce) {
  ASSERT_TRUE(tip.AddTool(&control, "说明", nullptr, 7));
  for (UINT message : {UINT{WM_KEYDOWN}, UINT{WM_SYSKEYDOWN}, UINT{WM_CHAR}, UINT{WM_RBUTTONDOWN}}) {
    // Without leaving first, the move in the next step would be on the same tool and would not
    // bring the tip back.
    MoveAway();
    MoveOnControl();
    AdvanceTimerClock(500);
    ASSERT_TRUE(Shown()) << message;
    Relay(message);
    EXPECT_FALSE(Shown()) << message;
    EXPECT_TRUE(tip.IsHidden());
    AdvanceTimerClock(500);
    EXPECT_FALSE(Shown()) << message;
  }
}

TEST_F(TipWndTest, TwoPartTextSwapsItsPartsOnClicksAndCallbackTextsAskTheOwner) {
  ASSERT_TRUE(tip.AddTool(&control, "A\rB", nullptr, 7));
  MoveOnControl();
  AdvanceTimerClock(500);
  ASSERT_TRUE(Shown());
  // The carriage return splits the text. The part not shown leaves two blanks in its place, behind
  // A and in front of B.
  EXPECT_EQ(tip.GetToolText(), "A  ");
  EXPECT_TRUE(tip.IsTwoPart());
  SaveGrab(tip, "tipwnd_first_part");
  const QImage first = GrabWindow(tip);
  tip.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
  EXPECT_TRUE(tip.IsSecondPart());
  EXPECT_EQ(tip.GetToolText(), "  B");
  const QImage second = SaveGrab(tip, "tipwnd_second_part");
  // The arrow: near the right edge for the first part, near the left edge for the second.
  auto darkColumns = [](const QImage& image, int from, int to) {
    // Counts columns with at least one dark pixel; the break keeps a column from counting twice.
    // The rows at the top and bottom are left out.
    int count = 0;
    for (int x = from; x < to; ++x)
      for (int y = 2; y < image.height() - 3; ++y)
        if (qGray(image.pixel(x, y)) < 60) {
          ++count;
          break;
        }
    return count;
  };
  EXPECT_GT(darkColumns(first, first.width() - 8, first.width() - 3), 0);
  EXPECT_EQ(darkColumns(second, second.width() - 8, second.width() - 3), 0);
  EXPECT_GT(darkColumns(second, 2, 6), 0);
  tip.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(2, 2));
  EXPECT_FALSE(tip.IsSecondPart());
  EXPECT_EQ(tip.GetToolText(), "A  ");

  CWnd other;
  ASSERT_TRUE(other.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(20, 100, 120, 130), &owner, 1002));
  ASSERT_TRUE(tip.AddTool(&other, LPSTR_TEXTCALLBACK, nullptr, 9));
  // The other control starts at (20, 100) in the owner, so (30, 110) is its point (10, 10), the
  // one in the message.
  CPoint screen(30, 110);
  owner.ClientToScreen(&screen);
  SetCursorPos(screen.x, screen.y);
  MSG msg;
  msg.hwnd = other.GetSafeHwnd();
  msg.message = WM_MOUSEMOVE;
  msg.lParam = MAKELPARAM(10, 10);
  tip.RelayEvent(&msg);
  AdvanceTimerClock(500);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(tip.GetCurrentTool()->id, 9u);
  EXPECT_EQ(tip.GetToolText(), "问");
  EXPECT_GT(owner.asks, 0);
  // An empty answer shows nothing.
  owner.answer.clear();
  // The tip is hidden first, so the last check tells whether ShowTip brought it up with the empty
  // text.
  tip.ShowWindow(SW_HIDE);
  tip.ShowTip(CPoint(0, 0), FALSE);
  EXPECT_FALSE(Shown());
}

TEST_F(TipWndTest, ATipPastTheScreenBottomSitsAboveTheToolWindow) {
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // The control now lies 40 to 10 pixels above the screen's bottom and the cursor 25 above it. A
  // tip 20 under the cursor would have 5 pixels left, too few for three lines.
  owner.MoveWindow(100, screenHeight - 60, 400, 60);
  control.MoveWindow(20, 20, 100, 30);
  QApplication::processEvents();
  ASSERT_TRUE(tip.AddTool(&control, "说明\n第二行\n第三行", nullptr, 7));
  MoveOnControl();
  AdvanceTimerClock(500);
  ASSERT_TRUE(Shown());
  CRect tipRect, toolRect;
  tip.GetWindowRect(&tipRect);
  control.GetWindowRect(&toolRect);
  EXPECT_EQ(tipRect.bottom, toolRect.top);
  EXPECT_LE(tipRect.bottom, screenHeight);
}

TEST_F(TipWndTest, FollowsTheMenuFontUnlessGivenItsOwn) {
  EXPECT_TRUE(tip.UsesSystemFont());
  LOGFONT own;
  own.lfHeight = -30;
  own.lfFaceName = "宋体";
  tip.SetTipFont(&own, FALSE);
  EXPECT_FALSE(tip.UsesSystemFont());
  // A change of settings must leave a font set by the caller alone.
  tip.OnSettingChange();
  LOGFONT now;
  tip.GetTipFont().GetLogFont(&now);
  EXPECT_EQ(now.lfHeight, -30);
  tip.SetTipFont(nullptr, FALSE);
  EXPECT_TRUE(tip.UsesSystemFont());
  QFont menu = QApplication::font("QMenu");
  menu.setPixelSize(23);
  QApplication::setFont(menu, "QMenu");
  // The new menu font is picked up on this call. A pixel size of 23 becomes a height of -23, the
  // LOGFONT form for character height.
  tip.OnSettingChange();
  tip.GetTipFont().GetLogFont(&now);
  EXPECT_EQ(now.lfHeight, -23);
}

}  // namespace
}  // namespace quotarium::test
