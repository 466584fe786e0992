// The replay control on its own page view: its speed list and steps, the caption, what it does
// without a view, and a view that goes while it is attached.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/navigation/StockView.h"
#include "app/pages/replay/DlgReplay.h"
#include "platform/sys/Profile.h"
#include "platform/ui/MyCombobox.h"
#include "tests/app/AppFixture.h"

namespace quotarium::test {
namespace {

class ReplayControl : public ::testing::Test {
 protected:
  void SetUp() override {
    view = new CStockView;
    ASSERT_TRUE(view->CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0));
    view->NewPage();
    SetReplayDialog(&replay);
  }
  void TearDown() override {
    if (view != nullptr) view->DestroyWindow();
    SetReplayDialog(nullptr);
  }
  void Choose(int speed) {
    auto* box = dynamic_cast<CComboBox*>(replay.GetDlgItem(CDlgReplay::kSpeed));
    ASSERT_NE(box, nullptr);
    box->SetCurSel(speed);
    replay.OnSpeedChosen();
  }

  AppFixture fx;
  CStockView* view = nullptr;
  CDlgReplay replay;
};

TEST_F(ReplayControl, FiveMinutesAStepKeepTheClockInTheTradingHours) {
  view->SendMessage(WM_COMMAND, 39947, 0);
  ASSERT_EQ(replay.View(), view);
  auto* box = dynamic_cast<CComboBox*>(replay.GetDlgItem(CDlgReplay::kSpeed));
  ASSERT_EQ(box->GetCount(), CDlgReplay::kSpeeds);
  EXPECT_EQ(box->GetLBText(10), "5分");
  EXPECT_EQ(box->GetLBText(3), "1分30秒");
  EXPECT_EQ(replay.SpeedIndex(), 1);  // the view's stored speed
  Choose(10);
  EXPECT_EQ(view->m_nReplayStep, 300);
  replay.OnButton(0);
  QApplication::processEvents();
  ASSERT_TRUE(view->m_bReplayRunning);
  struct Expect {
    int from, to;
  };
  // Each tick adds 300 s; stepping into the break lands on the afternoon's open, past the close
  // on the close.
  for (const Expect e : {Expect{93000, 93500}, Expect{112800, 130000}, Expect{145800, 150000}, Expect{150000, 150000}}) {
    view->m_nReplayTime = e.from;
    replay.Tick();
    EXPECT_EQ(view->m_nReplayTime, e.to) << e.from;
    EXPECT_EQ(replay.GetWindowText(), CDlgReplay::Caption(e.to));
  }
  EXPECT_EQ(CDlgReplay::Caption(93500), "回放9:35:00");
  // Pause stops the clock.
  replay.OnButton(0);
  QApplication::processEvents();
  EXPECT_FALSE(view->m_bReplayRunning);
  view->m_nReplayTime = 100000;
  replay.Tick();
  EXPECT_EQ(view->m_nReplayTime, 100000);
  // Back ten minutes from 13:05 lands on the morning's end.
  view->m_nReplayTime = 130500;
  replay.OnButton(2);
  QApplication::processEvents();
  EXPECT_EQ(view->m_nReplayTime, 113000);
  // Closing ends the replay and stores the place.
  replay.OnCancel();
  EXPECT_FALSE(view->m_bReplayMode);
  EXPECT_EQ(replay.View(), nullptr);
  EXPECT_GE(GetProfileInt("Review", "Left", -1), 0);
}

TEST_F(ReplayControl, WithoutAViewTheButtonsAndTheTimerDoNothing) {
  view->SendMessage(WM_COMMAND, 39947, 0);
  replay.ViewDestroyed(view);
  EXPECT_EQ(replay.View(), nullptr);
  EXPECT_FALSE(replay.IsWindowVisible());
  const int clock = view->m_nReplayTime;
  for (int i = 0; i < 5; ++i) replay.OnButton(i);
  replay.Tick();
  QApplication::processEvents();
  EXPECT_FALSE(view->m_bReplayMode);
  EXPECT_EQ(view->m_nReplayTime, clock);
  Choose(4);
  EXPECT_EQ(replay.SpeedIndex(), 4);
  EXPECT_EQ(view->m_nReplayStep, 30);
  // A view that goes while attached hides the control and leaves it without a view.
  view->SendMessage(WM_COMMAND, 39947, 0);
  ASSERT_TRUE(replay.IsWindowVisible());
  view->DestroyWindow();
  view = nullptr;
  EXPECT_EQ(replay.View(), nullptr);
  EXPECT_FALSE(replay.IsWindowVisible());
}

}  // namespace
}  // namespace quotarium::test
