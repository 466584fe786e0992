// The main window's formula alarms: the alarm dialog and the information pop-up made hidden
// with the frame, the menu command that shows the dialog, the pop-up as the communication list,
// and the status-bar clock's bell and double click.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/frame/MainFrame.h"
#include "app/shell/StockApp.h"
#include "core/goods/ChangedGoods.h"
#include "net/protocol/InfoStatusList.h"
#include "platform/sys/Profile.h"
#include "platform/ui/UiRunner.h"
#include "tests/app/frame/FrameFixture.h"

namespace {

TEST(AlarmWindowsTest, TheFrameMakesBothWindowsHiddenAndTheMenuCommandShowsTheAlarms) {
  FrameFixture f;
  CDlgAlarm& alarms = f.frame->Alarms();
  CDlgInfo& info = f.frame->AlarmInfo();
  ASSERT_NE(alarms.GetSafeHwnd(), nullptr);
  ASSERT_NE(info.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(alarms.IsWindowVisible());
  EXPECT_FALSE(info.IsWindowVisible());
  // The list that connection messages are written to is the frame's own pop-up, not a second
  // window.
  EXPECT_EQ(InfoStatusList(), &info);
  EXPECT_TRUE(f.frame->ToolDialogs().IsRegistered(kAlarmDialogCommand));
  f.frame->SendMessage(WM_COMMAND, kAlarmDialogCommand);
  EXPECT_TRUE(alarms.IsWindowVisible());
  EXPECT_EQ(alarms.GetWindowText(), "预警");
  EXPECT_FALSE(alarms.IsScanning());  // System/Alarm is 0
}

TEST(AlarmWindowsTest, ConnectionMessagesGoToThePopUpAndANewConnectionEmptiesThem) {
  FrameFixture f;
  CDlgInfo& info = f.frame->AlarmInfo();
  // The text has to be pushed first: the status call carries only numbers, and the row shows the
  // words waiting here.
  AppStatusTexts().PushStatusText("连接失败", 1);
  f.frame->OnSocketStatus(0, 0);
  ASSERT_EQ(info.m_messages.GetItemCount(), 1);
  EXPECT_EQ(info.m_messages.GetItemText(0, 0), "连接失败");
  EXPECT_TRUE(info.IsWindowVisible());
  WriteProfileString("L2DS", "Address", "127.0.0.1");
  WriteProfileInt("L2DS", "Port", 1);  // nothing listens there
  f.frame->OnConnectionState(2, 0);
  // Looks for the old text instead of an empty list, because the new attempt may add rows of its
  // own.
  for (int i = 0; i < info.m_messages.GetItemCount(); ++i) EXPECT_NE(info.m_messages.GetItemText(i, 0), "连接失败");
}

TEST(AlarmWindowsTest, TheQuotesOfTheStocksOfEnabledConditionsAreAskedFor) {
  FrameFixture f;
  // Neither condition sets enabled here, so the first one relies on a new condition being enabled
  // by default.
  CAlarmCondition on, off;
  on.AddStock(600002);
  off.AddStock(600003);
  off.enabled = 0;
  f.frame->Alarms().Store().conditions = {on, off};
  std::vector<std::uint32_t> keys;
  f.frame->CollectSnapshotKeys(keys);
  // Searching for the two keys keeps the test independent of whatever else the frame collects.
  EXPECT_NE(std::find(keys.begin(), keys.end(), 600002u), keys.end());
  EXPECT_EQ(std::find(keys.begin(), keys.end(), 600003u), keys.end());
}

TEST(AlarmWindowsTest, TheClockShowsTheBellWhileTheScanRunsAndItsDoubleClickTogglesTheAlarmPage) {
  FrameFixture f;
  CBlockClock& clock = f.frame->StatusBar().m_clock;
  CDlgInfo& info = f.frame->AlarmInfo();
  ASSERT_NE(clock.GetSafeHwnd(), nullptr);
  ASSERT_TRUE(clock.IsWindowVisible());
  f.frame->Alarms().Store().scanRunning = 1;
  // Setting the field does not repaint the clock. BellShown() is read after a forced paint, so
  // both the invalidation and the grab have to come before it.
  clock.Invalidate(FALSE);
  GrabWindow(clock);
  EXPECT_TRUE(clock.BellShown());
  f.frame->Alarms().Store().scanRunning = 0;
  clock.Invalidate(FALSE);
  GrabWindow(clock);
  EXPECT_FALSE(clock.BellShown());

  // The first double click opens the pop-up on the tab with index 1, the second hides it again;
  // the point only has to lie inside the clock.
  clock.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(info.IsWindowVisible());
  EXPECT_EQ(info.m_tabs.GetCurSel(), 1);
  clock.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(info.IsWindowVisible());
}

}  // namespace
