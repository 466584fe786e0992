// The multi-line tip, the one-line tip, the title list and the value tip.
#include <gtest/gtest.h>

#include <QApplication>

#include "net/dialogs/DlgSocketTip.h"
#include "panels/small/BlockEmpty.h"
#include "panels/tips/TipBS.h"
#include "panels/tips/TipMulti.h"
#include "panels/tips/TipPopup.h"
#include "panels/tips/TipSmall.h"
#include "platform/base/Encoding.h"
#include "platform/ui/Image.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Timers.h"
#include "platform/ui/WinApp.h"
#include "skin/core/SkinManager.h"
#include "skin/fonts/SharedFonts.h"
#include "tests/panels/fakes/PopupSkin.h"

namespace quotarium::test {
namespace {

class TipWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Timers now advance only through AdvanceTimerClock, so the delays below are exact; this comes
    // before a tip can start one.
    UseManualTimerClock(true);
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    frame.OnMessage(UM_SHOW_LOGIN, [this](WPARAM, LPARAM) -> LRESULT { return ++logins, 0; });
    app.m_pMainWnd = &frame;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    UseManualTimerClock(false);
  }

  PopupSkin skin;
  CWinApp app;
  CWnd frame;
  CRect work;
  int logins = 0;
};

TEST_F(TipWindowsTest, MultiLineTipWaitsHalfASecondOnceAndADirectHideDoesNotStickIt) {
  CTipMulti tip;
  ASSERT_TRUE(tip.Create(&frame));
  EXPECT_FALSE(tip.IsWindowVisible());
  CBlockEmpty panel(nullptr);
  const std::vector<std::string> lines = {"浦发银行", "现价 10.52", "涨幅 +1.25%"};
  tip.m_ptFixed = CPoint(200, 150);

  tip.Show(lines, 3, &panel);
  AdvanceTimerClock(300);
  // 300 + 200 = 500 counted from the first request. Had this call started the delay again, the tip
  // would still be hidden at that point.
  tip.Show(lines, 3, &panel);  // a second request does not restart the timer
  AdvanceTimerClock(200);
  ASSERT_TRUE(tip.IsWindowVisible());
  EXPECT_EQ(tip.GetOwner(), &panel);
  EXPECT_EQ(tip.GetTimerId(), 0u);

  // A hide request before the delay ends keeps it hidden.
  tip.Hide();
  // Hide forgets the lines and the owner too, so nothing of the old panel is left for the next
  // request.
  EXPECT_TRUE(tip.m_lines.empty());
  EXPECT_EQ(tip.GetOwner(), nullptr);
  tip.Show(lines, 3, &panel);
  AdvanceTimerClock(100);
  // A count of 0 is the hide request, whatever the lines hold. 100 + 600 passes the half second,
  // so a timer left running would have shown the tip.
  tip.Show(lines, 0, &panel);
  AdvanceTimerClock(600);
  EXPECT_FALSE(tip.IsWindowVisible());

  // Hidden directly (a page switch): the next request shows it again.
  tip.Show(lines, 3, &panel);
  AdvanceTimerClock(500);
  ASSERT_TRUE(tip.IsWindowVisible());
  // Hides the window without calling Hide. If the tip kept believing it was on the screen, the
  // next request would start no timer.
  tip.ShowWindow(SW_HIDE);
  tip.Show(lines, 3, &panel);
  EXPECT_NE(tip.GetTimerId(), 0u);
  AdvanceTimerClock(500);
  EXPECT_TRUE(tip.IsWindowVisible());
  // Hidden directly while it waits: no timer is left to show it.
  tip.Hide();
  tip.Show(lines, 3, &panel);
  // The window is not yet visible while the delay runs, so it is shown first; only then is the
  // hide a real change of state.
  tip.ShowWindow(SW_SHOWNA);
  tip.ShowWindow(SW_HIDE);
  EXPECT_EQ(tip.GetTimerId(), 0u);
}

TEST_F(TipWindowsTest, MultiLineTipStaysOnTheScreenWithItsArrowTowardsThePoint) {
  CTipMulti tip;
  ASSERT_TRUE(tip.Create(&frame));
  tip.m_lines = {"浦发银行", "现价 10.52", "涨幅 +1.25%", "成交 12.3万", "换手 0.45%", "量比 1.2"};
  const CImage* arrow = GetSkinManager()->GetImage("TipMulti", "ArrowDown", "image");
  struct Case {
    CPoint point;
    int placement;
  };
  // One point for each pairing of side and arrow. The tip hangs below the point and reaches to the
  // right, unless the bottom or the right edge of the work area is near; then it turns to the
  // other side.
  const Case cases[] = {{{100, 100}, CTipMulti::kBelow | CTipMulti::kArrowLeft},
                        {{work.right - 60, 100}, CTipMulti::kBelow | CTipMulti::kArrowRight},
                        {{100, work.bottom - 30}, CTipMulti::kAbove | CTipMulti::kArrowLeft},
                        {{work.right - 60, work.bottom - 30}, CTipMulti::kAbove | CTipMulti::kArrowRight}};
  for (const Case& c : cases) {
    tip.m_ptFixed = c.point;
    tip.Place();
    EXPECT_EQ(tip.GetPlacement(), c.placement) << c.point.x << "," << c.point.y;
    CRect rect, client;
    tip.GetWindowRect(&rect);
    tip.GetClientRect(&client);
    if (c.placement & CTipMulti::kArrowLeft) {
      // For x = 100 the window starts at 62 and the arrow at 62 + 30 = 92, so the arrow stays near
      // the point, not at the window's corner.
      EXPECT_EQ(rect.left, c.point.x - 38);
      EXPECT_EQ(tip.GetArrowRect().left, 30);
    } else {
      // Mirrored at the right edge: the point is 60 short of it, so the window ends 60 - 38 = 22
      // pixels inside the work area.
      EXPECT_EQ(rect.right, c.point.x + 38);
      EXPECT_EQ(tip.GetArrowRect().right, client.right - 30);
      EXPECT_LE(rect.right, work.right);
    }
    if (c.placement & CTipMulti::kAbove) {
      EXPECT_EQ(rect.bottom, c.point.y - 2);
      EXPECT_EQ(tip.GetArrowRect().bottom, client.bottom);
    } else {
      EXPECT_EQ(rect.top, c.point.y + 20);
      EXPECT_EQ(tip.GetArrowRect().top, 0);
    }
    EXPECT_EQ(tip.GetArrowRect().Height(), arrow->GetHeight());
  }
  tip.m_ptFixed = CPoint(100, 100);
  tip.Place();
  const QImage image = SaveGrab(tip, "tipmulti_below");
  // The key colour shows outside the arrow; every line has its place in the text area.
  EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(240, 0, 255));
  const int lineHeight = SharedFonts().SmallCell().height;
  EXPECT_GE(tip.GetTextRect().Height(), 6 * lineHeight);
  tip.m_ptFixed = CPoint(work.right - 60, work.bottom - 30);
  tip.Place();
  SaveGrab(tip, "tipmulti_above_right");
}

TEST_F(TipWindowsTest, OneLineTipTakesItsWidthFromTheTextBytesAndTheConnectionTipOpensTheLogin) {
  CTipBS tip;
  ASSERT_TRUE(tip.Create(&frame));
  tip.m_nMode = 1;
  const std::string text = "网络连接中断 ok";
  tip.SetText(text, 400, 300);
  EXPECT_FALSE(tip.IsWindowVisible());
  QApplication::processEvents();
  ASSERT_TRUE(tip.IsWindowVisible());
  const CCharCell& cell = SharedFonts().MainCell();
  const int c = cell.width, h = cell.height;
  // The width counts GBK bytes, not characters: six Chinese characters give 12, " ok" gives 3, and
  // two spare cells make it 17 cells wide.
  const int width = (static_cast<int>(Utf8ToGbk(text).size()) + 2) * c;
  EXPECT_EQ(Utf8ToGbk(text).size(), 15u);
  CRect rect;
  tip.GetWindowRect(&rect);
  // In mode 1 the anchor is the bottom right corner, so the window grows to the left and upwards
  // from (400, 300).
  EXPECT_EQ(rect, CRect(400 - width, 300 - (c + h + 2), 400, 300));
  EXPECT_EQ(tip.GetTextRect(), CRect(4, 0, width - 4, h + 2));
  // The shape has two parts, a body and a pointer under its right end. At height h + 4 the pointer
  // is hit near the right edge and not at x = 2.
  EXPECT_TRUE(tip.GetBodyRegion().PtInRegion(width / 2, h / 2));
  EXPECT_FALSE(tip.GetBodyRegion().PtInRegion(width - 6, h + 5));
  EXPECT_TRUE(tip.GetPointerRegion().PtInRegion(width - 6, h + 4));
  EXPECT_FALSE(tip.GetPointerRegion().PtInRegion(2, h + 4));
  SaveGrab(tip, "tipbs_connection");

  tip.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
  EXPECT_FALSE(tip.IsWindowVisible());
  QApplication::processEvents();
  EXPECT_EQ(logins, 1);

  // Mode 0 hangs from its anchor and a click does nothing more.
  CTipBS plain;
  ASSERT_TRUE(plain.Create(&frame));
  plain.SetText("买一", 50, 60);
  QApplication::processEvents();
  plain.GetWindowRect(&rect);
  EXPECT_EQ(rect.TopLeft(), CPoint(50, 60));
  EXPECT_EQ(rect.Width(), (4 + 2) * c);
  plain.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
  QApplication::processEvents();
  EXPECT_TRUE(plain.IsWindowVisible());
  EXPECT_EQ(logins, 1);
  plain.PostMessage(MsgTipShow, 0, 0);
  QApplication::processEvents();
  EXPECT_FALSE(plain.IsWindowVisible());
}

TEST_F(TipWindowsTest, TitleListFillsTheSelectionOnlyWithMoreThanOneItem) {
  CTipPopup list;
  ASSERT_TRUE(list.Create(&frame));
  EXPECT_GT(list.GetCharWidth(), 0);
  const CInfoItem news{CInfoItem::kCategoryRealTime, 20261217, 93512, "沪指高开"};
  const CInfoItem notice{3, 20261216, 0, "年度报告"};
  std::string title;
  // Real-time news shows its time: 93512 is 09:35:12 and the seconds are dropped. Another
  // category, such as 3 below, shows the date instead.
  EXPECT_EQ(news.GetTitleText(title), "(09:35)沪指高开");
  EXPECT_EQ(notice.GetTitleText(title), "(2026/12/16)年度报告");

  auto hasDesktopFill = [](const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      if (QColor(image.pixel(image.width() / 2, y)) == QColor(58, 110, 165)) return true;
    return false;
  };
  list.SetItems({news});
  // The line is selected, yet a list of one must not draw it as such.
  list.m_nSelected = 0;
  list.SetWindowPos(nullptr, 10, 10, 220, list.GetLineHeight() + 3, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  EXPECT_FALSE(hasDesktopFill(SaveGrab(list, "tippopup_one")));

  list.SetItems({news, notice});
  list.SetWindowPos(nullptr, 10, 10, 220, 2 * (list.GetLineHeight() + 1) + 2, SWP_NOACTIVATE | SWP_NOZORDER);
  list.m_nSelected = 5;  // outside the list: back to the first line
  EXPECT_TRUE(hasDesktopFill(SaveGrab(list, "tippopup_two")));
  // The index was out of range when painting began, so the paint itself put it right.
  EXPECT_EQ(list.m_nSelected, 0);
  // Lines are one pixel more than the line height apart, so this y falls just inside the second
  // one.
  list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, list.GetLineHeight() + 3));
  EXPECT_EQ(list.m_nSelected, 1);
}

TEST_F(TipWindowsTest, ValueTipRepaintsOnlyForANewText) {
  CTipSmall tip;
  ASSERT_TRUE(tip.Create(&frame));
  EXPECT_FALSE(tip.IsWindowVisible());
  tip.SetText("10.52");
  tip.SetWindowPos(nullptr, 30, 30, 50, 16, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER);
  const QImage image = SaveGrab(tip, "tipsmall");
  const COLORREF fill = GetColorScheme()[1];
  EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
  CRect pending;
  // The grab has already painted the tip, so a pending rectangle can only come from SetText. The
  // same text must leave none.
  tip.SetText("10.52");
  EXPECT_FALSE(tip.GetUpdateRect(&pending));
  tip.SetText("10.53");
  EXPECT_TRUE(tip.GetUpdateRect(&pending));
}

}  // namespace
}  // namespace quotarium::test
