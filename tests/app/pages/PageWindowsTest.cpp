// The page's windows at work: dragging a splitter bar, handing a stock to the page, the title
// strip and the prompt edit, and a shipped page in a child frame of a main frame.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/pages/frame/ChildFrame.h"
#include "app/pages/install/ShippedPages.h"
#include "app/pages/view/PageNames.h"
#include "app/pages/view/SubEdit.h"
#include "app/pages/view/TitleWnd.h"
#include "core/boards/BoardContext.h"
#include "core/goods/Folders.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Resources.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/WinApp.h"
#include "skin/core/SkinManager.h"
#include "tests/app/pages/PageFixture.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace quotarium::test {
namespace {

using namespace cht;

TEST_F(PageTest, SplitterBarDragsOnlyWhileTheViewIsUnlocked) {
  ASSERT_EQ(Read(Fixed(2002, 1) + Header(0) + Split(true, 30, 70) + Leaf(0, 1) + Leaf(0, 2)), 0);
  CPageNode* root = view->GetPageRoot();
  root->Layout(0, 0, 1000, 600);
  CSplitterBar* bar = root->GetBar();
  auto drag = [&](int toX) {
    bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 10));
    CRect rect;
    bar->GetWindowRect(&rect);
    view->ScreenToClient(&rect);
    bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(toX - rect.left, 10));
    bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, 10));
  };
  drag(500);  // locked: nothing moves
  EXPECT_EQ(root->GetLeft()->GetRect().right, 299);
  view->m_nSplitterLock = 0;
  drag(500);
  EXPECT_EQ(root->GetLeft()->GetRect().right, 500);
  EXPECT_EQ(root->GetRight()->GetRect().left, 501);
  EXPECT_EQ(root->m_nFirstSize, 500);
  EXPECT_FALSE(bar->IsDragging());
  drag(2000);  // outside the node: the bar stays where it was
  EXPECT_EQ(root->GetLeft()->GetRect().right, 500);
}

TEST_F(PageTest, StocksGoToFollowingPanelsAndKindOneNeedsABoard) {
  // Left follows the stock, right the board.
  const std::string right = U16(2) + U32(0) + U32(0) + U16(0) + U16(0) + U16(5) + U32(2) + std::string(1, '\0') +
                            U32(0) + U32(0) + U32(0) + U32(0) + U32(2) + U32(0) + U32(0) + U32(0) + U32(0) + U32(0);
  ASSERT_EQ(
      view->LoadPage(WritePage(Fixed(2002) + Header(1) + Split(true, 1, 1) + Leaf(0, 1) + right), 0, nullptr, nullptr),
      0);
  CPageNode* root = view->GetPageRoot();
  CBlockWnd* follower = root->GetLeft()->GetPanel();
  CBlockWnd* other = root->GetRight()->GetPanel();
  EXPECT_TRUE(root->SetGoods(600000, nullptr));
  EXPECT_EQ(follower->m_nStockId, 600000);
  EXPECT_EQ(other->m_nStockId, 0);
  EXPECT_EQ(root->GetRight()->m_nStockId, 600000);  // every node keeps the id
  std::vector<std::uint32_t> ids;
  root->CollectFollowerIds(2, ids);
  EXPECT_EQ(ids, std::vector<std::uint32_t>{2});
  // Kind 1 without a board changes neither the stock nor the navigation page.
  const std::int32_t stock = 1399001;
  ASSERT_EQ(view->LoadPage(WritePage(Fixed(2002) + Header(1) + Leaf(0, 1), "L2Charts/901.CHT"), 1, &stock, nullptr), 0);
  EXPECT_EQ(view->GetPageRoot()->m_nStockId, -1);
  EXPECT_EQ(CStockBaseView::NavigationPage(), nullptr);
  // With a board the page takes both and becomes the navigation page, until it is replaced.
  CBoard board;
  board.SetSystemType(0);
  ASSERT_EQ(view->LoadPage(WritePage(Fixed(2002) + Header(1) + Leaf(0, 1), "L2Charts/902.CHT"), 1, &stock, &board), 0);
  EXPECT_EQ(view->GetPageRoot()->m_nStockId, stock);
  EXPECT_EQ(view->GetPageRoot()->GetPanel()->m_nStockId, stock);
  EXPECT_EQ(CStockBaseView::NavigationPage(), view->GetPageRoot());
  EXPECT_EQ(BoardContext().current, static_cast<std::uint32_t>(stock));
  const int changes = BoardContext().changeCounter;
  view->DestroyWindow();
  view = nullptr;
  EXPECT_EQ(CStockBaseView::NavigationPage(), nullptr);
  EXPECT_EQ(BoardContext().current, 0u);
  EXPECT_EQ(BoardContext().changeCounter, changes + 1);
}

TEST_F(PageTest, APanelShowsAStockOnThePageOnlyWhenThePageFollowsStocks) {
  CBoard board;
  board.className = "自定义板块";
  board.boardName = "我的";
  for (unsigned flags : {0u, 1u}) {
    ASSERT_EQ(view->LoadPage(WritePage(Fixed(2002) + Header(flags) + Leaf(0, 1)), 0, nullptr, nullptr), 0);
    CPageNode* root = view->GetPageRoot();
    const int before = root->GetPanel()->m_nStockId;
    EXPECT_EQ(view->ShowGoodsOnPage(600001, board), flags == 1) << flags;
    EXPECT_EQ(root->GetPanel()->m_nStockId, flags == 1 ? 600001 : before) << flags;
    EXPECT_EQ(root->m_board.boardName == "我的", flags == 1) << flags;
  }
}

TEST_F(PageTest, TitleStripAndPromptEdit) {
  COLORREF* scheme = GetColorScheme();
  scheme[0] = RGB(0, 0, 40);
  scheme[3] = RGB(250, 250, 250);
  CTitleWnd title;
  ASSERT_TRUE(title.Create(view));
  EXPECT_EQ(title.GetDlgCtrlID(), 0xFFFF);
  title.SetTitle("板块监测");
  for (int height : {20, 4}) {
    title.MoveWindow(0, 0, 200, height);
    const QImage shot = GrabWindow(title);
    bool text = false;
    for (int x = 0; x < shot.width(); ++x)
      for (int y = 0; y < shot.height(); ++y) text = text || uitest::PixelOf(shot, x, y) != scheme[0];
    EXPECT_EQ(text, height > 4) << height;
  }
  title.DestroyWindow();

  CSubEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 20), view, 5));
  edit.SendMessage(WM_TIMER, 1);
  EXPECT_EQ(edit.GetWindowText(), "股票代码/拼音");
  edit.SendMessage(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(edit.GetWindowText(), "");
  edit.SendMessage(WM_TIMER, 1);
  EXPECT_EQ(edit.GetWindowText(), "股票代码/拼音");
  edit.DestroyWindow();
}

// The stock's intraday page as it ships, in a child frame of a main frame, under the default skin.
TEST(ShippedPageInFrame, OpensInAMaximisedChildFrame) {
  AppFixture fx;
  ASSERT_TRUE(InstallShippedPages());
  ASSERT_TRUE(LoadStartupSkin());
  LoadColorScheme("", GetColorScheme());
  constexpr UINT kTemplate = 7131;
  RegisterStringResource(kTemplate, "\nPage\nPage\n(*.CHT)\n.CHT");
  RegisterMenuResource(kTemplate, [](CMenu&) {});
  CWinApp app;
  auto* frame = new CMDIFrameWnd;
  ASSERT_TRUE(frame->LoadFrame(kTemplate, WS_OVERLAPPEDWINDOW));
  app.m_pMainWnd = frame;
  frame->MoveWindow(0, 0, 1000, 640);
  frame->ShowWindow(SW_SHOW);
  std::unique_ptr<CDocTemplate> pages(MakeDocTemplate<CStockDoc, CChildFrame, CStockView>(kTemplate));
  // What the main frame does to open a page in a child frame.
  CDocument* doc = pages->OpenDocumentFile("");
  ASSERT_NE(doc, nullptr);
  auto* view = dynamic_cast<CStockView*>(doc->GetViews()[0]);
  auto* child = dynamic_cast<CChildFrame*>(view->GetParentFrame());
  const std::int32_t stock = 600000;
  CBoard board;
  board.SetSystemType(10);
  ASSERT_EQ(view->LoadPage(GetStockPagePath(stock, 0), 1, &stock, &board), 0);
  child->m_nPageNumber = view->m_nPageNumber;
  doc->SetTitle(GetPageGroupName(view->m_nPageNumber));
  uitest::Pump();
  const QImage shot = GrabWindow(*frame);
  std::filesystem::create_directories("/tmp/pages");
  shot.save("/tmp/pages/intraday-page-in-frame.png");
  EXPECT_TRUE(child->IsZoomed());
  EXPECT_EQ(view->m_nPageNumber, 444);
  EXPECT_EQ(view->m_pActivePanel, view->GetPageRoot()->FirstLeaf()->GetPanel());
  CRect viewRect, clientRect;
  view->GetClientRect(&viewRect);
  frame->GetMDIClient()->GetClientRect(&clientRect);
  EXPECT_EQ(viewRect, clientRect);
  // The order-book column keeps 320 of every 1000 pixels on the right.
  CRect right = view->GetPageRoot()->GetRight()->GetRect();
  EXPECT_NEAR(right.Width(), viewRect.Width() * 320 / 1000, 1);
  pages->CloseAllDocuments(TRUE);
  frame->DestroyWindow();
  FreeSkinManager();
}

}  // namespace
}  // namespace quotarium::test
