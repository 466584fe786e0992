/*
 * Runs the block tree in a real owner window against board files and profile values in a folder of
 * the test's own. A test first puts boards and profile values in place, then creates the tree,
 * fills it, and edits, deletes or clicks; the results are read from the nodes, the store, the
 * message box texts and the messages posted to the owner. The order matters: the default class is
 * read from the profile at creation, the tree shows changes made directly in the store only after
 * another fill, and the answer to a message box must be queued before the call that opens it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "core/boards/BoardStore.h"
#include "platform/sys/Profile.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/core/boards/GoodsFixture.h"
#include "watch/tree/BlockTree.h"

namespace {

using quotarium::test::AddGoods;
using quotarium::test::ProgramFolderScope;
using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

// The owner of the tree: notes the tree's posted messages.
class BlockTreeOwner : public CWnd {
 public:
  BlockTreeOwner() {
    // The tests see 0 here after a new class and after a block that could not be created, and 1
    // after a block that was.
    OnMessage(UM_BLOCKTREE_EDIT_DONE, [this](WPARAM w, LPARAM) {
      done.push_back(static_cast<int>(w));
      return LRESULT(0);
    });
    OnMessage(UM_BLOCKTREE_SELCHANGE, [this](WPARAM, LPARAM) {
      ++selChanges;
      return LRESULT(0);
    });
  }
  std::vector<int> done;
  int selChanges = 0;
};

// The folder comes first so that it is there before anything reads or writes in it, and the tree
// comes after its owner so that it is destroyed first.
struct BlockTreeTest : ::testing::Test {
  ProgramFolderScope folder;
  CScriptedUiRunner runner;
  BlockTreeOwner owner;
  CBlockTree tree;
  Texts boxes;  // texts of the message boxes, answered in turn

  void SetUp() override {
    WriteProfileString("GroupSet", "DefaultClass", "自定义板块");
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 500), nullptr, 0));
  }
  void Create() {
    // Read here and not in SetUp, so a test can write another default class to the profile before
    // it calls Create.
    tree.m_strDefaultClass = GetProfileString("GroupSet", "DefaultClass", "自定义板块");
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS,
                            CRect(0, 0, 300, 500), &owner, 1034));
  }
  // The next message box is answered with answer.
  void Answer(INT_PTR answer = IDOK) {
    runner.OnNextModal([this, answer](CWnd& w) -> INT_PTR {
      // A window that is not a message box still gets the answer but leaves no text, so a
      // comparison of boxes would show it as missing.
      if (auto* box = dynamic_cast<CMessageBox*>(&w)) boxes.push_back(box->GetText());
      return answer;
    });
  }
  void Deliver() {
    // Posted messages reach the owner only when events are processed. Several rounds also cover
    // messages posted while earlier ones are handled.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // Types name into the open editor and ends the edit as the owner's Enter does.
  void Type(const std::string& name) {
    ASSERT_NE(tree.GetEditControl(), nullptr);
    tree.GetEditControl()->SetWindowText(name);
    // The result is 0 for a refused name too, so a caller has to look at the editor, the boxes or
    // the store to learn whether the name was taken.
    EXPECT_EQ(tree.EndPendingEdit(), 0);
    Deliver();
  }
  Texts Roots() {
    Texts out;
    for (HTREEITEM i = tree.GetRootItem(); i != nullptr; i = tree.GetNextSiblingItem(i)) out.push_back(tree.GetItemText(i));
    return out;
  }
  Texts Blocks(const std::string& cls) {
    Texts out;
    for (HTREEITEM c = tree.GetChildItem(tree.FindClassNode(cls)); c != nullptr; c = tree.GetNextSiblingItem(c))
      out.push_back(tree.GetItemText(c));
    return out;
  }
  // Gives null when the class has no block of that name.
  HTREEITEM Block(const std::string& cls, const std::string& name) {
    for (HTREEITEM c = tree.GetChildItem(tree.FindClassNode(cls)); c != nullptr; c = tree.GetNextSiblingItem(c))
      if (tree.GetItemText(c) == name) return c;
    return nullptr;
  }
};

TEST_F(BlockTreeTest, AnEmptyStoreGetsTheDefaultClassSelectedAndHidesTheTwoIndexBlocks) {
  Create();
  tree.Fill();
  // Filling an empty store creates the default class, as a node and as a folder on the disk, and
  // selects it.
  EXPECT_EQ(Roots(), (Texts{"系统板块类", "自定义板块"}));
  EXPECT_TRUE(fs::is_directory(folder.str() + "/Group/自定义板块"));
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "自定义板块");
  EXPECT_EQ(tree.GetItemData(tree.GetRootItem()), CBlockTree::kClassData);
  EXPECT_EQ(Blocks("系统板块类").size(), GetSystemBoardNames().size());

  // All three boards exist in the store, but the tree leaves out the two index boards and lists
  // only the third. The tree is filled again because the boards were created past it.
  for (const char* b : {"常用指数", "重点指数", "自选股"}) ASSERT_EQ(CreateBoard("自定义板块", b), 1);
  tree.Fill();
  EXPECT_EQ(Blocks("自定义板块"), Texts{"自选股"});
}

TEST_F(BlockTreeTest, NewClassesAndBlocksTakeTheNextFreeName) {
  Create();
  tree.Fill();
  tree.AddClass();
  EXPECT_EQ(tree.GetPendingEdit(), 1);
  EXPECT_EQ(tree.GetEditControl()->GetWindowText(), "新建板块类");
  EXPECT_FALSE(BoardClassExists("新建板块类"));  // nothing reaches the store before the edit ends
  Type("新建板块类");
  tree.AddClass();
  // Accepts the name the editor proposes. The plain name was taken by the first class, so the
  // proposal carries (2).
  Type(tree.GetEditControl()->GetWindowText());
  EXPECT_TRUE(BoardClassExists("新建板块类(2)"));
  EXPECT_EQ(owner.done, (std::vector<int>{0, 0}));

  ASSERT_EQ(CreateBoard("自定义板块", "自选股"), 1);
  ASSERT_TRUE(tree.AddBlock("自定义板块", ""));
  EXPECT_EQ(tree.GetEditControl()->GetWindowText(), "新建板块");
  Type("新建板块");
  ASSERT_TRUE(tree.AddBlock("自定义板块", "自选股"));  // a taken name falls back to the numbered names
  EXPECT_EQ(tree.GetEditControl()->GetWindowText(), "新建板块(2)");
  Type("新建板块(2)");
  ASSERT_TRUE(tree.AddBlock("自定义板块", ""));
  EXPECT_EQ(tree.GetEditControl()->GetWindowText(), "新建板块(3)");
  Type("新建板块(3)");
  EXPECT_TRUE(BoardExists("自定义板块", "新建板块(2)"));
  EXPECT_EQ(owner.done, (std::vector<int>{0, 0, 1, 1, 1}));
  EXPECT_EQ(tree.GetItemData(Block("自定义板块", "新建板块(2)")), CBlockTree::kBlockData);

  // An empty class name stands for the selected class, which here is the system class. AddBlock
  // refuses it with a message and opens no editor.
  tree.SelectClass("系统板块类");
  Answer();
  EXPECT_FALSE(tree.AddBlock("", ""));
  EXPECT_EQ(boxes, Texts{"不能修改系统板块类!"});
}

TEST_F(BlockTreeTest, ABadOrTakenNameShowsItsMessageAndReopensTheEditorOnTheTypedText) {
  ASSERT_EQ(CreateBoard("自定义板块", "自选股"), 1);
  Create();
  tree.Fill();
  ASSERT_TRUE(tree.AddBlock("", ""));
  const HTREEITEM node = tree.GetSelectedItem();
  // The names fail in three ways: a forbidden character, no text, and a name already in the class.
  // Each round types into the editor that the round before reopened, so the edit stays pending
  // throughout and the owner hears nothing.
  for (const std::string& bad : {std::string("a/b"), std::string(), std::string("自选股")}) {
    Answer();
    Type(bad);
    ASSERT_NE(tree.GetEditControl(), nullptr) << bad;
    EXPECT_EQ(tree.GetEditControl()->GetWindowText(), bad);
    EXPECT_EQ(tree.GetItemText(node), bad);
    EXPECT_EQ(tree.GetPendingEdit(), 1);
  }
  EXPECT_EQ(boxes, (Texts{"名称不能包括以下字符\n\t\\ / : * ? \" < > |", "请输入名称！", "该板块已存在！"}));
  EXPECT_TRUE(owner.done.empty());
  // Cancelling removes the node of the unfinished block, so only the stored one is left. The
  // second call finds no edit pending and returns false.
  EXPECT_TRUE(tree.CancelPendingEdit());
  EXPECT_EQ(Blocks("自定义板块"), Texts{"自选股"});
  EXPECT_FALSE(tree.CancelPendingEdit());
}

TEST_F(BlockTreeTest, RenamingOrDeletingTheDefaultClassMovesTheProfileValue) {
  ASSERT_EQ(CreateBoardClass("我的"), 1);
  // Written before Create, which copies the value into the tree; otherwise the tree would start
  // with the class set in SetUp.
  WriteProfileString("GroupSet", "DefaultClass", "我的");
  Create();
  tree.Fill();
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "我的");
  // The renamed class is the default one, so the new name has to reach both the profile and the
  // tree's own copy.
  ASSERT_TRUE(tree.RenameSelected());
  Type("他的");
  EXPECT_TRUE(BoardClassExists("他的"));
  EXPECT_EQ(GetProfileString("GroupSet", "DefaultClass", ""), "他的");
  EXPECT_EQ(tree.m_strDefaultClass, "他的");

  tree.SelectClass("他的");
  Answer(IDYES);
  EXPECT_TRUE(tree.DeleteSelected());
  EXPECT_FALSE(BoardClassExists("他的"));
  // The profile goes back to the built-in default name, but deleting does not create that class:
  // the roots show the system class alone.
  EXPECT_EQ(GetProfileString("GroupSet", "DefaultClass", ""), "自定义板块");
  EXPECT_EQ(Roots(), Texts{"系统板块类"});
}

TEST_F(BlockTreeTest, AFilterIdListsOnlyTheBlocksAndClassesHoldingTheSecurity) {
  AddGoods(600000);
  AddGoods(1000001);
  ASSERT_EQ(SaveBoardIds("自定义板块", "有", {600000}), 1);
  ASSERT_EQ(SaveBoardIds("自定义板块", "无", {1000001}), 1);
  // This class holds only the other security, so under the filter the whole class disappears and
  // not just its block.
  ASSERT_EQ(SaveBoardIds("别类", "无", {1000001}), 1);
  Create();
  // Filter and system class switch are set before Fill, which builds the nodes by them.
  tree.m_nFilterId = 600000;
  tree.m_bShowSystemClasses = 0;
  tree.Fill();
  EXPECT_EQ(Roots(), Texts{"自定义板块"});
  EXPECT_EQ(Blocks("自定义板块"), Texts{"有"});
}

TEST_F(BlockTreeTest, ABlockTheStoreCannotCreateLeavesNoNode) {
  Create();
  tree.Fill();
  ASSERT_TRUE(tree.AddBlock("自定义板块", ""));
  Answer();
  // The name passes the checks made on typed text and fails only when the store creates the board.
  // Unlike a refused name, this ends the edit: the node is removed, no editor reopens and the
  // owner gets 0.
  Type(std::string(130, 'x'));  // longer than a board file name may be
  EXPECT_EQ(boxes, Texts{"创建板块失败！"});
  EXPECT_TRUE(Blocks("自定义板块").empty());
  EXPECT_EQ(tree.GetEditControl(), nullptr);
  EXPECT_EQ(tree.GetPendingEdit(), 0);
  EXPECT_EQ(owner.done, std::vector<int>{0});
}

TEST_F(BlockTreeTest, ADeleteWalkStopsAtTheSystemClassAndKeepsWhatItDeleted) {
  ASSERT_EQ(CreateBoard("乙类", "乙"), 1);
  ASSERT_EQ(CreateBoard("自定义板块", "甲"), 1);
  Create();
  tree.Fill();
  tree.Expand(tree.FindClassNode("乙类"), TVE_EXPAND);
  // A walk in tree order: 系统板块类's first block, then 甲 and 乙.
  tree.Expand(tree.FindClassNode("系统板块类"), TVE_EXPAND);
  tree.SelectOnly(Block("自定义板块", "甲"));
  // Adds the second block to the selection that SelectOnly has just reduced to the first.
  tree.SetItemStateEx(Block("乙类", "乙"), TVIS_SELECTED, TVIS_SELECTED);
  EXPECT_EQ(tree.GetSelectedCount(), 2u);
  Answer(IDYES);
  EXPECT_TRUE(tree.DeleteSelected());
  EXPECT_FALSE(BoardExists("自定义板块", "甲"));
  EXPECT_FALSE(BoardExists("乙类", "乙"));
  EXPECT_TRUE(Blocks("乙类").empty());

  ASSERT_EQ(CreateBoard("自定义板块", "丙"), 1);
  tree.Fill();
  tree.Expand(tree.FindClassNode("系统板块类"), TVE_EXPAND);
  tree.SelectOnly(Block("自定义板块", "丙"));
  // Selects a system block as well. It comes before "丙" in tree order, so the walk stops there
  // before it deletes anything.
  tree.SetItemStateEx(tree.GetChildItem(tree.FindClassNode("系统板块类")), TVIS_SELECTED, TVIS_SELECTED);
  // Two boxes come in turn: the question, answered with yes, and then the refusal.
  Answer(IDYES);
  Answer();
  EXPECT_FALSE(tree.DeleteSelected());
  EXPECT_EQ(boxes.back(), "不能删除系统板块类!");
  EXPECT_TRUE(BoardExists("自定义板块", "丙"));  // the walk met the system class first

  // A class and its selected block go in one walk; the block is not deleted twice.
  ASSERT_EQ(CreateBoard("丁类", "丁"), 1);
  tree.Fill();
  tree.Expand(tree.FindClassNode("丁类"), TVE_EXPAND);
  // Selects "丙" alone and then adds "丁". One yes is queued and covers both blocks.
  tree.SelectOnly(Block("自定义板块", "丙"));
  tree.SetItemStateEx(Block("丁类", "丁"), TVIS_SELECTED, TVIS_SELECTED);
  Answer(IDYES);
  EXPECT_TRUE(tree.DeleteSelected());
  EXPECT_FALSE(BoardExists("自定义板块", "丙"));
  EXPECT_FALSE(BoardExists("丁类", "丁"));
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(BlockTreeTest, BlocksOfSeveralClassesGoTogetherWhileAClassIsSelectedAlone) {
  ASSERT_EQ(CreateBoard("自定义板块", "甲"), 1);
  ASSERT_EQ(CreateBoard("乙类", "乙"), 1);
  Create();
  tree.Fill();
  tree.Expand(tree.FindClassNode("乙类"), TVE_EXPAND);
  // The tree widget receives its mouse events on the viewport, so the clicks are sent there in the
  // viewport's coordinates.
  QWidget* area = static_cast<QTreeWidget*>(tree.GetWidget())->viewport();
  const auto click = [&](HTREEITEM item, Qt::KeyboardModifiers mods) {
    CRect r;
    tree.GetItemRect(item, &r, TRUE);
    // Eight pixels into the item's text and halfway down its row, which keeps the click off the
    // expand button.
    QTest::mouseClick(area, Qt::LeftButton, mods, QPoint(r.left + 8, (r.top + r.bottom) / 2));
    Deliver();
  };
  click(Block("自定义板块", "甲"), {});
  click(Block("乙类", "乙"), Qt::ControlModifier);
  EXPECT_EQ(tree.GetSelectedCount(), 2u);
  // Ctrl would normally add to the selection, but a class does not share it with blocks, so both
  // blocks drop out and one item is left.
  click(tree.FindClassNode("乙类"), Qt::ControlModifier);
  EXPECT_EQ(tree.GetSelectedCount(), 1u);
  EXPECT_EQ(tree.GetItemText(tree.GetFirstSelectedItem()), "乙类");
  click(Block("自定义板块", "甲"), Qt::ControlModifier);  // a block beside the class: the block alone
  EXPECT_EQ(tree.GetSelectedCount(), 1u);
  EXPECT_EQ(tree.GetItemText(tree.GetFirstSelectedItem()), "甲");
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "甲");
  EXPECT_GT(owner.selChanges, 0);
}

}  // namespace
