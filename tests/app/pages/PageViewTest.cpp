// The page view's replay clock, the key-binding file and the split view's cells.
#include <gtest/gtest.h>

#include "app/pages/view/KeyBindings.h"
#include "app/pages/view/SplitView.h"
#include "skin/fonts/SharedFonts.h"
#include "core/streams/Buffer.h"
#include "platform/ui/CmdTarget.h"
#include "tests/app/pages/PageFixture.h"

namespace quotarium::test {
namespace {

TEST_F(PageTest, ReplayClockClampsToTheSessions) {
  struct Case {
    int from, step, to;
  };
  const Case cases[] = {{112500, 600, 130000}, {130500, -600, 113000}, {112930, 30, 130000},  {113000, 0, 113000},
                        {93010, -30, 93000},   {145900, 600, 150000},  {100000, 600, 101000}, {0, -600, 93000}};
  for (const Case& c : cases) {
    view->m_nReplayTime = c.from;
    view->StepReplayTime(c.step);
    EXPECT_EQ(view->m_nReplayTime, c.to) << c.from << " " << c.step;
  }
  for (auto [pos, step] : {std::pair{0, 10}, {1, 30}, {10, 300}, {11, 10}}) {
    view->m_nReplaySpeedPos = pos;
    view->SetScrollStep();
    EXPECT_EQ(view->m_nReplayStep, step) << pos;
  }
  // Start, then only stop running: the page stays in replay until it is left.
  view->SendMessage(UM_REPLAY, 0);
  EXPECT_EQ(view->m_bReplayRunning, 1);
  EXPECT_EQ(view->m_bReplayMode, 1);
  view->SendMessage(UM_REPLAY, 0);
  EXPECT_EQ(view->m_bReplayRunning, 0);
  EXPECT_EQ(view->m_bReplayMode, 1);
  view->SendMessage(UM_REPLAY, 3);
  view->SendMessage(UM_REPLAY, 1);
  EXPECT_EQ(view->m_nReplayTime, 93000);
  view->SendMessage(UM_REPLAY, 9);
  EXPECT_EQ(view->m_nReplayTime, 150000);
  view->ResetPageFlags(false);
  EXPECT_EQ(view->m_bReplayMode, 1);
  view->ResetPageFlags(true);
  EXPECT_EQ(view->m_bReplayMode, 0);
}

TEST(KeyBindings, FileRoundTripHandBytesAndShortFiles) {
  AppFixture fx;
  const std::string record = U32(3) + U32(1) + U32(static_cast<unsigned>(-455)) + U32(0x74) + U32(1) + U32(600000) +
                             Str16(Utf8ToGbk("自定义板块")) + Str16(Utf8ToGbk("自选股"));
  const std::string second =
      U32(3) + U32(1) + U32(static_cast<unsigned>(-111)) + U32(0x70) + U32(4) + U32(0) + Str16("") + Str16("");
  AppFixture::WriteFile(fx.Program("Data/Key.zt"), U32(2) + record + second);
  LoadKeyBindings();
  ASSERT_EQ(KeyBindings().size(), 2u);
  const CKeyboardItem& a = KeyBindings()[0];
  EXPECT_EQ(a.event.target, -455);
  EXPECT_EQ(a.event.reserved1, 0x74);
  EXPECT_EQ(a.event.reserved2, 1);
  EXPECT_EQ(a.stockId, 600000);
  EXPECT_EQ(a.boardName, "自选股");
  EXPECT_EQ(KeyBindings()[1].event.reserved2, 4);
  // Saved back byte for byte.
  SaveKeyBindings();
  EXPECT_EQ(AppFixture::ReadFile(fx.Program("Data/Key.zt")), U32(2) + record + second);
  // A short file keeps the records read; a file of 4 bytes or none leaves the list empty.
  AppFixture::WriteFile(fx.Program("Data/Key.zt"), U32(3) + record + second.substr(0, 10));
  LoadKeyBindings();
  EXPECT_EQ(KeyBindings().size(), 1u);
  AppFixture::WriteFile(fx.Program("Data/Key.zt"), U32(1));
  LoadKeyBindings();
  EXPECT_TRUE(KeyBindings().empty());
  std::filesystem::remove(fx.Program("Data/Key.zt"));
  LoadKeyBindings();
  EXPECT_TRUE(KeyBindings().empty());
}

// A child window for a split view's cells.
class Cell : public CWnd {};

class SplitViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_bLayoutEdit = TRUE;
    g_nSplitterWidth = 1;
    view = new CSplitView;
    ASSERT_TRUE(view->CreateEx(0, nullptr, "split", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 600), nullptr, 0));
    for (Cell* c : {&a, &b}) c->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(), view, 1);
    view->m_pRoot = std::make_unique<CSplitNode>(view, nullptr);
    view->m_pRoot->m_pWindow = &a;
    view->m_pRoot->Layout(0, 0, 1000, 600);
  }
  void TearDown() override {
    view->m_pRoot.reset();
    a.DestroyWindow();
    b.DestroyWindow();
    view->DestroyWindow();
    g_bLayoutEdit = FALSE;
  }
  static CRect RectOf(CWnd& w, CWnd& parent) {
    CRect r;
    w.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
  }
  CSplitView* view = nullptr;
  Cell a, b;
};

TEST_F(SplitViewTest, PercentagesCellsAndDrags) {
  CSplitNode& root = *view->m_pRoot;
  root.Split(true, true, 30, &b);
  EXPECT_EQ(root.m_nFirstShare, 30);
  EXPECT_EQ(root.m_nSecondShare, 70);
  EXPECT_EQ(RectOf(a, *view), CRect(0, 0, 299, 600));
  EXPECT_EQ(RectOf(b, *view), CRect(300, 0, 1000, 600));
  // A fixed left child of 10 cells keeps 10 cell widths; a drag to 100 pixels rounds up to whole
  // cells (15 of the 7-pixel cells of the normal size class).
  const int w = SharedFonts().MainCell().width;
  ASSERT_GT(w, 0);
  root.GetLeft()->m_nFixedSize = 10;
  root.Layout(0, 0, 800, 600);
  EXPECT_EQ(RectOf(a, *view).Width(), 10 * w);
  root.MoveSplitter(CRect(100, 0, 101, 600));
  const int cells = (100 + w - 1) / w;
  EXPECT_EQ(root.GetLeft()->m_nFixedSize, cells);
  EXPECT_EQ(RectOf(a, *view).Width(), cells * w);
  // Resizing the view lays the tree out again.
  view->MoveWindow(0, 0, 900, 500);
  EXPECT_EQ(RectOf(b, *view), CRect(cells * w + 1, 0, 900, 500));
}

TEST_F(SplitViewTest, NegativePercentageGivesTheLeftChildNothing) {
  CSplitNode& root = *view->m_pRoot;
  root.Split(false, false, -5, &b);
  EXPECT_EQ(root.m_nFirstShare, 0);
  EXPECT_EQ(root.m_nSecondShare, 100);
  EXPECT_EQ(RectOf(b, *view).Height(), 0);  // the new window went first
  EXPECT_EQ(RectOf(a, *view), CRect(0, 1, 1000, 600));
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

using namespace cht;

// A panel that takes one command of its own and the page-wide ones.
class CommandPanel : public CBlockWnd {
 public:
  CommandPanel() : CBlockWnd(nullptr) {}
  BOOL OnMenuCommand(UINT id, int) override {
    commands.push_back(id);
    return id == 40000 || id == 39901;
  }
  std::vector<UINT> commands;
};

TEST_F(PageTest, CommandsGoToTheActivePanelFirstAndPageCommandsToEveryPanel) {
  ASSERT_EQ(view->LoadPage(WritePage(Fixed(2002) + Header(0) + Split(true, 1, 1) + Leaf(0, 1) + Leaf(0, 2)), 0, nullptr,
                           nullptr),
            0);
  CPageNode* root = view->GetPageRoot();
  auto* left = new CommandPanel;
  auto* right = new CommandPanel;
  for (auto [node, panel] : {std::pair{root->GetLeft(), left}, std::pair{root->GetRight(), right}}) {
    panel->m_pOwnerView = view;
    panel->m_pNode = node;
    ASSERT_TRUE(panel->Create(nullptr));
    node->SetPanel(std::unique_ptr<CBlockWnd>(panel));
  }
  view->SetActivePanel(right);
  EXPECT_EQ(view->m_pCurrentNode, root->GetRight());
  EXPECT_TRUE(view->OnCmdMsg(40000, CN_COMMAND, nullptr));
  EXPECT_EQ(right->commands, std::vector<UINT>{40000});
  EXPECT_TRUE(left->commands.empty());
  // A page-wide command goes through the tree: the left subtree answers first.
  EXPECT_TRUE(view->OnCmdMsg(39901, CN_COMMAND, nullptr));
  EXPECT_EQ(left->commands, std::vector<UINT>{39901});
  EXPECT_EQ(right->commands.size(), 1u);
  EXPECT_FALSE(view->OnCmdMsg(40001, CN_COMMAND, nullptr));
}

TEST_F(PageTest, ModifiedPageIsSavedBeforeAnotherLoadsAndNewPagesTakeTheNewFilePath) {
  const std::string first = WritePage(Fixed(2002) + Header(0) + Leaf(0, 1));
  ASSERT_EQ(view->LoadPage(first, 0, nullptr, nullptr), 0);
  view->GetPageRoot()->m_nPageFlags = 2;
  view->m_bModified = 1;
  ASSERT_EQ(view->LoadPage(WritePage(Fixed(2002) + Header(0) + Leaf(48, 1), "L2Charts/901.CHT"), 0, nullptr, nullptr),
            0);
  EXPECT_EQ(view->m_bModified, 0);
  EXPECT_EQ(AppFixture::ReadFile(first), Fixed(2002) + Header(2) + Leaf(0, 1));
  ASSERT_EQ(view->LoadPage("", 0, nullptr, nullptr), 0);
  EXPECT_EQ(view->m_nPageNumber, 0);
  EXPECT_EQ(view->m_strPagePath, fx.Program("L2Charts/NewFile.CHT").string());
  ASSERT_TRUE(view->GetPageRoot()->IsLeaf());
  EXPECT_EQ(view->m_pActivePanel, view->GetPageRoot()->GetPanel());
  view->m_bModified = 1;
  view->DestroyWindow();  // a modified page saves itself as its window goes
  view = nullptr;
  EXPECT_EQ(AppFixture::ReadFile(fx.Program("L2Charts/NewFile.CHT")).substr(0, 13), "KV_CHART_FILE");
}

}  // namespace
}  // namespace quotarium::test
