// The main window's condition screening: 39824 and 39900 make their windows once and show them
// again, and a hit of the result list goes to the active page as a shortcut and the locate record.
#include <gtest/gtest.h>

#include "core/util/Period.h"
#include "tests/app/frame/FrameFixture.h"

namespace {

TEST(ScreeningCommands, TheWindowsOpenAndAHitReachesThePageAndTheLocateRecord) {
  FrameFixture fx;
  CMainFrame& frame = *fx.frame;
  frame.SendMessage(WM_COMMAND, kCondSelectCommand);
  ASSERT_NE(frame.Screening().GetSafeHwnd(), nullptr);
  EXPECT_TRUE(frame.Screening().IsWindowVisible());
  frame.Screening().ShowWindow(SW_HIDE);
  frame.SendMessage(WM_COMMAND, kCondSelectCommand);  // the same window, its tree filled again
  EXPECT_TRUE(frame.Screening().IsWindowVisible());

  CDlgCondSelectResult& results = frame.ScreeningResults();
  results.m_bLoadFromFile = 0;
  results.m_records.InsertSorted({600000, 0, 20101215, 20101215, 0});
  frame.SendMessage(WM_COMMAND, kCondSelectResultCommand);
  ASSERT_TRUE(results.IsWindowVisible());
  ASSERT_EQ(results.m_list.GetItemCount(), 1);
  LastChartKind() = 2;
  results.OpenRecord(0);
  ASSERT_FALSE(fx.services->shortcuts.empty());
  EXPECT_EQ(fx.services->shortcuts.back(), std::make_pair(4, std::string("600000")));
  EXPECT_EQ(LastChartKind(), 4);
  EXPECT_EQ(LastChartPeriod(), 1);
  EXPECT_EQ(frame.IdValue().id, 600000u);
  EXPECT_EQ(frame.IdValue().key, 20101215u);
}

}  // namespace
