// The page tree: the split geometry, removing and collapsing panes, the page menu and the layout
// commands.
#include <gtest/gtest.h>

#include "app/pages/tree/PanelFactory.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "tests/app/pages/PageFixture.h"

namespace quotarium::test {
namespace {

using namespace cht;

TEST(SplitGeometry, ShareFixedSizesAndNarrowNodes) {
  struct Case {
    int w, d, leftFixed, rightFixed, first, second, extent;
  };
  const Case cases[] = {
      {1000, 1, 0, 0, 30, 70, 299},                                  // (999 × 30) / 100 truncated
      {1000, 0, 0, 0, 30, 70, 300},                                  // no bar: the shares of the whole width
      {1000, 1, 100, 0, 30, 70, 100},                                // a fixed left child
      {1000, 1, 0, 200, 30, 70, 799},                                // a fixed right child
      {1000, 1, 100, 200, 30, 70, 100},                              // both fixed: the left one wins
      {1000, 1, 1000, 0, 30, 70, 299},                               // fixed sizes outside (0, w) are ignored
      {1000, 1, -5, 1200, 30, 70, 299}, {1001, 1, 0, 0, 0, 0, 500},  // shares that add up to 0 split evenly
      {1, 1, 0, 0, 1, 1, -1},                                        // no room for the bar
      {0, 0, 0, 0, 1, 1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitExtent(c.w, c.d, c.leftFixed, c.rightFixed, c.first, c.second), c.extent)
        << c.w << " " << c.leftFixed << " " << c.rightFixed;
}

TEST_F(PageTest, LayoutPlacesBarAndPanelsAndKeepsSizesAsPixels) {
  ASSERT_EQ(
      Read(Fixed(2002) + Header(0) + Split(true, 30, 70) + Leaf(0, 1) + Split(false, 1, 1) + Leaf(0, 2) + Leaf(48, 3)),
      0);
  CPageNode* root = view->GetPageRoot();
  root->Layout(0, 0, 1000, 600);
  EXPECT_EQ(root->GetLeft()->GetRect(), CRect(0, 0, 299, 600));
  EXPECT_EQ(root->GetRight()->GetRect(), CRect(300, 0, 1000, 600));
  CRect bar;
  root->GetBar()->GetWindowRect(&bar);
  view->ScreenToClient(&bar);
  EXPECT_EQ(bar, CRect(299, 0, 300, 600));
  EXPECT_EQ(root->m_nFirstSize, 299);
  EXPECT_EQ(root->m_nSecondSize, 700);
  // The panel sits inside its margins (2 on every side in the fixture).
  CRect panel;
  root->GetLeft()->GetPanel()->GetRectInOwner(&panel);
  EXPECT_EQ(panel, CRect(2, 2, 297, 598));
  // The stacked right side: 599 usable pixels split 1:1.
  EXPECT_EQ(root->GetRight()->GetLeft()->GetRect(), CRect(300, 0, 1000, 299));
  // The panel's layout menu sees its cell: the top of a stacked split; fixing keeps its height.
  CPageNode* top = root->GetRight()->GetLeft();
  const CSplitPlacement placement = top->GetSplitPlacement();
  EXPECT_TRUE(placement.inSplit);
  EXPECT_TRUE(placement.firstCell);
  EXPECT_EQ(placement.splitKind, 0);
  EXPECT_FALSE(root->GetSplitPlacement().inSplit);
  top->ToggleFixed();
  EXPECT_EQ(top->m_nFixedSize, 299);
  EXPECT_EQ(root->GetRight()->GetRight()->GetSplitPlacement().otherFixed, 299);
  top->ToggleFixed();
  EXPECT_EQ(top->m_nFixedSize, 0);
  // A node too narrow for the bar: the bar covers it, the children get nothing, the sizes stay.
  root->Layout(0, 0, 0, 600);
  EXPECT_EQ(root->GetLeft()->GetRect().Width(), 0);
  EXPECT_EQ(root->GetRight()->GetRect().Width(), 0);
  EXPECT_EQ(root->m_nFirstSize, 299);
  // With the layout design style off, a new bar makes the splitter width 0: panels touch.
  g_bLayoutEdit = FALSE;
  root->GetLeft()->Split(true, true);
  EXPECT_EQ(g_nSplitterWidth, 0);
  root->Layout(0, 0, 1000, 600);
  EXPECT_EQ(root->GetLeft()->GetRect(), CRect(0, 0, 299, 600));  // 1000 × 299 / 999
  EXPECT_EQ(root->GetRight()->GetRect().left, 299);
}

TEST_F(PageTest, DraggedSplitterAndCollapsedRightPane) {
  ASSERT_EQ(Read(Fixed(2002) + Header(0) + Split(true, 765, 235) + Leaf(0, 1) + Leaf(0, 2)), 0);
  CPageNode* root = view->GetPageRoot();
  root->Layout(0, 0, 1001, 600);
  root->GetLeft()->m_nFixedSize = 765;
  root->MoveSplitter(CRect(600, 0, 601, 600));
  EXPECT_EQ(root->m_nFirstSize, 600);
  EXPECT_EQ(root->m_nSecondSize, 400);
  EXPECT_EQ(root->GetLeft()->m_nFixedSize, 600);
  EXPECT_EQ(root->GetRight()->GetRect(), CRect(601, 0, 1001, 600));
  root->GetLeft()->m_nFixedSize = 0;
  // Collapsing saves the right width less one and leaves the right pane no room.
  root->Relayout(true);
  EXPECT_EQ(root->m_nCollapsedWidth, 399);
  EXPECT_EQ(root->GetRight()->GetRect().Width(), 0);
  // The collapsed width is what the file stores as the second size.
  EXPECT_EQ(Written().substr(Written().size() - 2 * 61 - 4, 4), U16(1000) + U16(399));
  root->Relayout(false);
  EXPECT_EQ(root->GetRight()->GetRect().Width(), 399);
  EXPECT_EQ(root->m_nCollapsedWidth, 0);
  // Restoring without a saved width gives the right pane 235 pixels.
  root->Relayout(false);
  EXPECT_EQ(root->GetRight()->GetRect().Width(), 235);
}

TEST_F(PageTest, RemovingALeafLetsItsSiblingTakeTheRootWithThePageData) {
  ASSERT_EQ(Read(Fixed(2002) + Header(3, U32(1) + Event(-101, 0, 0, "")) + Split(true, 1, 1, 9) + Leaf(0, 1) +
                 Split(false, 1, 1) + Leaf(48, 2) + Leaf(48, 3)),
            0);
  CPageNode* root = view->GetPageRoot();
  root->Layout(0, 0, 1000, 600);
  root->m_nStockId = 600000;
  // Leaves in order, wrapping at both ends.
  CPageNode* first = root->FirstLeaf();
  CPageNode* last = root->LastLeaf();
  EXPECT_EQ(root->NextLeaf(last), first);
  EXPECT_EQ(root->PrevLeaf(first), last);
  EXPECT_EQ(root->NextLeaf(first)->GetPanel()->m_nWndId, 2);
  EXPECT_EQ(root->PrevLeaf(last)->GetPanel()->m_nWndId, 2);
  EXPECT_EQ(root->FindBlockByKey(3), last->GetPanel());
  EXPECT_EQ(root->FindBlockById(48)->m_nWndId, 2);

  CPageNode* active = root->RemoveLeaf(first);
  CPageNode* newRoot = view->GetPageRoot();
  ASSERT_NE(newRoot, root);
  EXPECT_EQ(newRoot->GetParent(), nullptr);
  EXPECT_EQ(newRoot->GetRect(), CRect(0, 0, 1000, 600));
  EXPECT_EQ(active->GetPanel()->m_nWndId, 2);
  EXPECT_EQ(newRoot->m_nPageFlags, 3);
  EXPECT_EQ(newRoot->m_nStockId, 600000);
  EXPECT_EQ(newRoot->m_nWndIdCounter, 9);
  ASSERT_EQ(newRoot->m_pageEvents.size(), 1u);
  // Down to one leaf, which keeps the page data and is not removed.
  CPageNode* only = newRoot->RemoveLeaf(newRoot->FirstLeaf());
  EXPECT_EQ(only, view->GetPageRoot());
  EXPECT_EQ(only->GetPanel()->m_nWndId, 3);
  EXPECT_EQ(only->m_nPageFlags, 3);
  EXPECT_EQ(only->RemoveLeaf(only), nullptr);
}

TEST_F(PageTest, PageMenuNamesEventsAndNumbersTheirCommands) {
  ASSERT_EQ(Read(Fixed(2002) + Header(0, U32(2) + Event(-455, 0, 0, "K线分析") + Event(-101, 0, 0, "")) + Leaf(0, 1)),
            0);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 1, "x");
  ASSERT_TRUE(view->GetPageRoot()->BuildPageMenu(menu));
  ASSERT_EQ(menu.GetMenuItemCount(), 4u);
  EXPECT_EQ(menu.GetMenuItemID(1), 0u);  // the separator
  EXPECT_EQ(menu.GetMenuItemID(2), 44500u);
  EXPECT_EQ(menu.GetMenuString(2, MF_BYPOSITION), "K线分析");
  EXPECT_EQ(menu.GetMenuItemID(3), 44501u);
  EXPECT_EQ(menu.GetMenuString(3, MF_BYPOSITION), "页面101");
  // Out-of-range page commands are not handled.
  EXPECT_FALSE(view->GetPageRoot()->LoadPageFile(44502, 0));
  EXPECT_TRUE(view->GetPageRoot()->LoadPageFile(44501, 0));
  ASSERT_EQ(Read(Fixed(2002) + Header(0) + Leaf(0, 1)), 0);
  CMenu empty;
  empty.CreatePopupMenu();
  EXPECT_FALSE(view->GetPageRoot()->BuildPageMenu(empty));
  EXPECT_EQ(empty.GetMenuItemCount(), 0u);
}

TEST_F(PageTest, LayoutCommandsReplaceTheActivePanelWithFreshWindowIds) {
  ASSERT_EQ(view->LoadPage(WritePage(Fixed(2002) + Header(0) + Split(true, 1, 1, 4) + Leaf(0, 1) + Leaf(0, 2)), 0,
                           nullptr, nullptr),
            0);
  CPageNode* root = view->GetPageRoot();
  CPageNode* node = view->m_pCurrentNode;
  ASSERT_EQ(node, root->GetLeft());
  EXPECT_TRUE(view->SetPanelType(32999));  // the guide arrow
  EXPECT_EQ(node->GetPanel()->m_nType, 48);
  EXPECT_EQ(node->GetPanel()->m_nWndId, 5);
  EXPECT_EQ(view->m_pActivePanel, node->GetPanel());
  EXPECT_EQ(root->m_nWndIdCounter, 5);
  // The same kind again changes nothing.
  CBlockWnd* guide = node->GetPanel();
  EXPECT_TRUE(view->SetPanelType(32999));
  EXPECT_EQ(node->GetPanel(), guide);
  EXPECT_EQ(root->m_nWndIdCounter, 5);
  // Each replacement takes the next id; the quote list's stand-in gets system board 1.
  EXPECT_TRUE(view->SetPanelType(32842));
  EXPECT_EQ(node->GetPanel()->m_nWndId, 6);
  EXPECT_EQ(node->GetPanel()->m_board.boardName, CBoard().SetSystemType(1));
  EXPECT_TRUE(view->SetPanelType(32845));
  EXPECT_TRUE(view->SetPanelType(kLayoutCmdInfoEx));
  EXPECT_EQ(root->m_nWndIdCounter, 8);
  EXPECT_EQ(node->GetPanel()->m_nWndId, 8);
  // 33003 is the page command of that number, not a layout command.
  EXPECT_FALSE(view->SetPanelType(33003));
  EXPECT_FALSE(view->SetPanelType(1));
  EXPECT_EQ(root->m_nWndIdCounter, 8);
  // The menu reaches the same command through the view's routing.
  view->SendMessage(WM_COMMAND, 32999);
  EXPECT_EQ(node->GetPanel()->m_nType, 48);
  EXPECT_EQ(root->m_nWndIdCounter, 9);
  // Ids between the layout commands are left to the menu's other handlers.
  EXPECT_FALSE(view->OnCmdMsg(32994, CN_COMMAND, nullptr));
  EXPECT_FALSE(view->OnCmdMsg(33003, CN_COMMAND, nullptr));
  EXPECT_TRUE(view->OnCmdMsg(32842, CN_COMMAND, nullptr));
}

}  // namespace
}  // namespace quotarium::test
