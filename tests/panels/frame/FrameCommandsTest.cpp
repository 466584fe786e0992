// The frame's caption buttons, its layout menu and sub-panel switching, the watch-list button and
// the commands passed to the current sub-panel.
#include <gtest/gtest.h>

#include "panels/titlebar/BlockStockDotTitle.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "tests/panels/frame/FrameFixtures.h"

namespace quotarium::test {
namespace {

constexpr SecurityId kStock = MakeSecurityId(0, 600300);

struct FrameCommands : ::testing::Test {
  StandInRegistration registration{{101, 104, 120, 129}};
  StandInShell shell;
  FramePageView view;
  CBlockFrame frame{nullptr};
  void SetUp() override {
    ASSERT_TRUE(view.CreateTop());
    ASSERT_TRUE(view.Host(frame, 500));
    NamedStock(kStock, "命令股");
    frame.SetStock(static_cast<int>(kStock), nullptr);
  }
  // The unchecked cast holds because the registration makes a StandInPanel for each of the four
  // types it lists; another type of panel in the frame would break it.
  StandInPanel* Sub(int i) { return static_cast<StandInPanel*>(frame.GetSubPanel(i)); }
};

TEST_F(FrameCommands, InfoAndFiveLevelButtonsSwitchTheFirstTwoSubPanels) {
  // Sub-panel commands are 55000 plus the type, so this one adds type 104; sending the same id
  // again removes that panel.
  frame.OnMenuCommand(55104, 0);
  ASSERT_EQ(frame.GetSubPanelCount(), 1);
  CBlockWnd* only = frame.m_pCurrentSubPanel;
  // With one sub-panel there is no second to switch to: the choice is remembered, but the current
  // panel stays.
  frame.SendMessage(WM_COMMAND, kCmdFrameFiveLevel, 0);  // through the button's command
  EXPECT_EQ(frame.m_pCurrentSubPanel, only);
  EXPECT_EQ(frame.m_nFiveLevelChoice, 1);

  frame.OnMenuCommand(55101, 0);
  ASSERT_EQ(frame.GetSubPanelCount(), 2);
  EXPECT_EQ(frame.m_pCurrentSubPanel, Sub(0));  // the new one, sorted first
  // GetWindowRect answers in screen coordinates, while the content area is in the frame's client
  // coordinates, hence the conversion before comparing.
  CRect rect;
  Sub(0)->GetWindowRect(&rect);
  frame.ScreenToClient(&rect);
  EXPECT_EQ(rect, frame.m_rcContent);
  frame.SendMessage(WM_COMMAND, kCmdFrameFiveLevel, 0);
  EXPECT_EQ(frame.m_pCurrentSubPanel, Sub(1));
  EXPECT_TRUE(Sub(0)->m_bHidden);
  EXPECT_FALSE(Sub(0)->IsWindowVisible());
  EXPECT_EQ(Sub(1)->m_nStockId, static_cast<int>(kStock));
  EXPECT_TRUE(frame.GetCaptionButton(1).GetBtnCheck());
  frame.OnMenuCommand(kCmdFrameInfo, 0);
  EXPECT_EQ(frame.m_pCurrentSubPanel, Sub(0));
  EXPECT_TRUE(frame.GetCaptionButton(0).GetBtnCheck());
  EXPECT_FALSE(frame.GetCaptionButton(1).GetBtnCheck());
  EXPECT_TRUE(Sub(0)->IsWindowVisible());

  // Other commands reach the current sub-panel.
  frame.OnMenuCommand(33300, 0);
  // The exact one-element list also shows that the frame handled the add and switch commands
  // itself and did not pass them on to this panel.
  EXPECT_EQ(Sub(0)->commands, std::vector<UINT>{33300});
}

TEST_F(FrameCommands, RemovingSubPanelsSelectsTheNextAndTheLastTypeThatHidesTheStripRelaysOut) {
  frame.OnMenuCommand(kCmdFrameInfoStrip, 0);
  // Taken as the baseline: the strip must come back at this same height each time a sub-panel that
  // hides it goes away.
  const int stripHeight = frame.m_nInfoStripHeight;
  ASSERT_GT(stripHeight, 0);
  frame.OnMenuCommand(55120, 0);
  EXPECT_EQ(frame.m_nInfoStripHeight, 0);  // the chip panel shows no strip
  frame.OnMenuCommand(55120, 0);           // removed again: an empty content area
  EXPECT_EQ(frame.GetSubPanelCount(), 0);
  EXPECT_EQ(frame.m_pCurrentSubPanel, nullptr);
  EXPECT_EQ(frame.m_nInfoStripHeight, stripHeight);

  // Sorted by type the panels are 101, 104, 129, so the five-level command picks index 1, type
  // 104. Removing it leaves 101, 129 and index 1 is now 129; removing that leaves only index 0,
  // type 101.
  for (const UINT id : {55101, 55104, 55129}) frame.OnMenuCommand(id, 0);
  frame.OnMenuCommand(kCmdFrameFiveLevel, 0);
  ASSERT_EQ(frame.m_pCurrentSubPanel, Sub(1));
  frame.OnMenuCommand(55104, 0);  // the current one goes: the one now at its index follows
  ASSERT_EQ(frame.GetSubPanelCount(), 2);
  EXPECT_EQ(frame.m_pCurrentSubPanel->m_nType, 129);
  EXPECT_EQ(frame.m_nInfoStripHeight, 0);
  frame.OnMenuCommand(55129, 0);  // the last one: the previous follows
  EXPECT_EQ(frame.m_pCurrentSubPanel->m_nType, 101);
  EXPECT_EQ(frame.m_nInfoStripHeight, stripHeight);
  frame.OnMenuCommand(55118, 0);  // nobody makes 118
  EXPECT_EQ(frame.GetSubPanelCount(), 1);
}

TEST_F(FrameCommands, MenuAndCheckStates) {
  CMenu closed;
  closed.CreatePopupMenu();
  // Outside layout editing the call still returns TRUE but adds no items.
  g_bLayoutEdit = FALSE;
  EXPECT_TRUE(frame.BuildContextMenu(&closed, 0, 0));
  EXPECT_EQ(closed.GetMenuItemCount(), 0u);

  g_bLayoutEdit = TRUE;
  frame.OnMenuCommand(55101, 0);
  frame.OnMenuCommand(55104, 0);
  CMenu menu;
  menu.CreatePopupMenu();
  EXPECT_TRUE(frame.BuildContextMenu(&menu, 0, 0));
  // The flag is global, so it is put back before the next ASSERT, which could leave the test early
  // and let layout editing leak into later tests.
  g_bLayoutEdit = FALSE;
  const UINT n = menu.GetMenuItemCount();
  ASSERT_GE(n, 5u);
  EXPECT_EQ(menu.GetMenuString(n - 1, MF_BYPOSITION), "窗口属性");
  EXPECT_EQ(menu.GetMenuString(n - 2, MF_BYPOSITION), "左侧工具条");
  CMenu* popup = menu.GetSubMenu(static_cast<int>(n - 1));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetMenuItemCount(), 24u);
  EXPECT_EQ(popup->GetMenuItemID(0), 55101u);
  EXPECT_EQ(popup->GetMenuString(23, MF_BYPOSITION), "五档成交");

  struct Check {
    UINT id;
    int want;
  };
  frame.OnMenuCommand(kCmdFrameInfoStrip, 0);
  // 55101 and 55104 are checked because both panels were added above; 55105 is not, as no panel of
  // type 105 was added.
  for (const Check& c : {Check{55000, 1}, Check{55001, 1}, Check{55002, 0}, Check{55003, 0}, Check{55101, 1},
                         Check{55104, 1}, Check{55105, 0}}) {
    // Starts at a value no case expects, so a handler that never calls SetCheck fails for the
    // unchecked items too.
    int checked = -1;
    struct Probe : CCmdUI {
      int* out;
      explicit Probe(int* o) : out(o) {}
      void SetCheck(int check) override { *out = check; }
      void Enable(BOOL) override {}
    } probe(&checked);
    probe.m_nID = c.id;
    EXPECT_TRUE(frame.OnUpdateCmdUI(&probe)) << c.id;
    EXPECT_EQ(checked, c.want) << c.id;
  }
}

TEST_F(FrameCommands, WatchButtonAddsOnceAndThenOffersRemoval) {
  frame.OnMenuCommand(kCmdFrameWatch, 0);
  ASSERT_EQ(shell.tips.size(), 1u);
  EXPECT_TRUE(shell.tips[0].autoClose);
  EXPECT_EQ(shell.tips[0].name, "命令股");
  CRect button;
  frame.GetCaptionButton(2).GetWindowRect(&button);
  // The tip is placed from the button's screen rectangle: for a button from x 200 to 260 it starts
  // at 230 - 104 = 126, level with the button's bottom edge.
  EXPECT_EQ(shell.tips[0].at, CPoint((button.left + button.right) / 2 - 104, button.bottom));
  EXPECT_TRUE(InWatchList(kStock));

  frame.OnMenuCommand(kCmdFrameWatch, 0);  // already listed: the tip offers removal, the list stays
  ASSERT_EQ(shell.tips.size(), 2u);
  EXPECT_FALSE(shell.tips[1].autoClose);
  EXPECT_EQ(shell.tips[1].owner, &frame);
  // Read back from the board's file: one id, so the second press wrote no duplicate.
  EXPECT_EQ(ReadBoardFileIds("自定义板块", "自选股"), std::vector<std::uint32_t>{kStock});

  // Removal comes as a message to the tip's owner, which is why the tip above must carry the
  // frame.
  frame.SendMessage(UM_WATCHLIST_REMOVE, 0, 0);
  EXPECT_FALSE(InWatchList(kStock));

  frame.SetStock(static_cast<int>(MakeSecurityId(1, 999992)), nullptr);  // not in the goods table
  frame.OnMenuCommand(kCmdFrameWatch, 0);
  // Still two: neither the removal nor the press on an unknown stock shows a tip.
  EXPECT_EQ(shell.tips.size(), 2u);
}

// The watch list changed by one panel of the page: every other panel's watch button says so once
// the page hears of the save (UM_BOARDS_CHANGED).
TEST_F(FrameCommands, EveryWatchButtonOfThePageFollowsTheWatchList) {
  CBlockFrame other{nullptr};
  ASSERT_TRUE(view.Host(other, 300));
  other.SetStock(static_cast<int>(kStock), nullptr);
  CBlockStockDotTitle title{nullptr};
  title.m_pOwnerView = &view;
  ASSERT_TRUE(title.Create(nullptr));
  title.SetStock(static_cast<int>(kStock), nullptr);
  // Reads the captions afresh on each call, the other frame's first; the watch button is index 2
  // in a frame but 3 in the title panel.
  auto texts = [&] {
    return std::vector<std::string>{other.GetCaptionButton(2).GetBtnText(), title.GetButton(3).GetBtnText()};
  };
  // Plays the page's part by notifying the panels directly. The acting frame is left out, since
  // its own caption must change with the command, before any notice.
  auto notice = [&] {
    for (CBlockWnd* panel : {static_cast<CBlockWnd*>(&other), static_cast<CBlockWnd*>(&title)})
      panel->OnNotify(UM_BOARDS_CHANGED, 0, 0);
  };
  const std::vector<std::string> plus{"+自选", "+自选"}, minus{"-自选", "-自选"};
  EXPECT_EQ(texts(), plus);
  frame.OnMenuCommand(kCmdFrameWatch, 0);
  EXPECT_EQ(frame.GetCaptionButton(2).GetBtnText(), "-自选");
  notice();
  EXPECT_EQ(texts(), minus);
  frame.SendMessage(UM_WATCHLIST_REMOVE, 0, 0);
  notice();
  EXPECT_EQ(texts(), plus);
  title.DestroyWindow();
}

TEST_F(FrameCommands, ButtonsFollowTheKindOfStockAndF10OpensItsPage) {
  EXPECT_TRUE(frame.GetCaptionButton(0).IsWindowVisible());
  frame.SetStock(static_cast<int>(MakeSecurityId(0, 1)), nullptr);  // an index
  EXPECT_FALSE(frame.GetCaptionButton(0).IsWindowVisible());
  EXPECT_FALSE(frame.GetCaptionButton(1).IsWindowVisible());
  EXPECT_TRUE(frame.GetCaptionButton(3).IsWindowEnabled());
  frame.SetStock(2002001, nullptr);  // an industry board
  EXPECT_FALSE(frame.GetCaptionButton(3).IsWindowEnabled());
  frame.SetStock(2004001, nullptr);  // a custom index keeps F10
  EXPECT_TRUE(frame.GetCaptionButton(3).IsWindowEnabled());
  // Going back to a share must undo the hiding, and the F10 check below expects this stock's id.
  frame.SetStock(static_cast<int>(kStock), nullptr);
  EXPECT_TRUE(frame.GetCaptionButton(0).IsWindowVisible());
  EXPECT_TRUE(frame.GetCaptionButton(1).IsWindowVisible());

  frame.SendMessage(WM_COMMAND, kCmdFrameF10, 0);
  ASSERT_EQ(shell.opened.size(), 1u);
  // Only the page's file name is looked for, so the folder before it may vary.
  EXPECT_NE(shell.opened[0].path.find("666.cht"), std::string::npos);
  EXPECT_EQ(shell.opened[0].stockId, static_cast<int>(kStock));
}

}  // namespace
}  // namespace quotarium::test
