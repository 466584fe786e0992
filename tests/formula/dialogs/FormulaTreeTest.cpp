// The formula tree: what each fill mode lists and where, the menus by item, and the group
// commands' refusals.
#include "formula/dialogs/tree/FormulaTree.h"

#include "platform/ui/Menu.h"
#include "tests/formula/dialogs/FormulaDialogFixture.h"

namespace {

using namespace formuladialogs;
using Texts = std::vector<std::string>;

// Every test gets a real tree window over a library that holds just the entries SetUp adds, so the
// lists the tests expect can be worked out from those rows. Commands are sent straight to the tree
// with m_hCommandItem as their target, and menus and boxes are answered by the scripted runner.
struct FormulaTreeTest : FormulaDialogTest {
  CFormulaTree tree;

  void SetUp() override {
    FormulaDialogTest::SetUp();
    AddFormula(0, "MACD", "趋势型", 1);
    AddFormula(0, "自编线", "其他", 2);
    AddFormula(5, "五类", "其他", 2);
    // Its group is one that class 0 does not have. The exact list expected after Fill(1) fails if
    // this formula turns up under the class after all.
    AddFormula(0, "无组", "不在表中", 2, "", "A:CLOSE;", false);
    AddFormula(0, "注册", "其他", 100);
    AddFormula(3, "五彩", "其他", 2);
    // The description has to be in the library before the tree is filled, because it becomes part
    // of the item's text.
    IndLibrary().m_arrInd.GetAt(IndLibrary().m_arrInd.Find(formulatest::Formula(3, "五彩", "", ""))).m_strDescribe =
        "红K线";
    AddCombined("组合一");
    AddPattern("形态一");
    tree.m_bFundamentalsNode = 1;
    ASSERT_TRUE(
        tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 500), &owner, 1009));
  }
  Texts Children(HTREEITEM node) const {
    Texts texts;
    for (HTREEITEM c = tree.GetChildItem(node); c != nullptr; c = tree.GetNextSiblingItem(c))
      texts.push_back(tree.GetItemText(c));
    return texts;
  }
  // Looks at direct children only and needs the whole item text. The tests use the nullptr result
  // as proof that an item is absent.
  HTREEITEM Child(HTREEITEM node, const std::string& text) const {
    for (HTREEITEM c = tree.GetChildItem(node); c != nullptr; c = tree.GetNextSiblingItem(c))
      if (tree.GetItemText(c) == text) return c;
    return nullptr;
  }
  // Replying 0 chooses no command, so the menu is only read. The list stays empty when there is
  // nothing to show.
  Texts MenuOf(HTREEITEM item) {
    Texts items;
    runner.OnNextMenu([&items](CMenu& menu) -> UINT {
      for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) items.push_back(menu.GetMenuString(i, MF_BYPOSITION));
      return 0;
    });
    tree.ShowContextMenu(item, CPoint(10, 10));
    return items;
  }
};

TEST_F(FormulaTreeTest, ModesListWhatTheyShowWhereItHangs) {
  tree.Fill(2);  // no formula is marked 常用
  Texts roots;
  for (HTREEITEM r = tree.GetRootItem(); r != nullptr; r = tree.GetNextSiblingItem(r)) {
    roots.push_back(tree.GetItemText(r));
    const Texts children = Children(r);
    // The 常用 mark filters formulas only: combined conditions and patterns are listed in this mode
    // without one.
    if (tree.GetItemText(r) == "组合条件")
      EXPECT_EQ(children, Texts{"组合一"});
    else if (tree.GetItemText(r) == "形态匹配")
      EXPECT_EQ(children, Texts{"形态一"});
    else
      EXPECT_TRUE(children.empty()) << tree.GetItemText(r);
  }
  EXPECT_EQ(roots, (Texts{"技术指标", "条件选股", "交易系统", "五彩K线", "组合条件", "形态匹配", "基本面条件"}));
  EXPECT_EQ(tree.GetItemData(tree.GetClassNode(0)), kTreeClassNode);

  // All by class: the class-5 formula under class 0; the one whose group is not listed nowhere.
  tree.Fill(1);
  Texts techs = Children(tree.GetClassNode(0));
  // Sorting frees the check from the order in the tree. Bytewise, MACD comes before the Chinese
  // names.
  std::sort(techs.begin(), techs.end());
  EXPECT_EQ(techs, (Texts{"MACD", "五类", "注册", "自编线"}));
  // A formula with a description shows name, separator and description as one text, so looking for
  // 五彩 alone would find nothing.
  const HTREEITEM colour = Child(tree.GetClassNode(3), "五彩\r\n-\n\r红K线");
  ASSERT_NE(colour, nullptr);
  // The index must be known to be valid before GetAt uses it on the next line.
  ASSERT_GE(tree.GetItemFormula(colour), 0);
  EXPECT_EQ(IndLibrary().m_arrInd.GetAt(tree.GetItemFormula(colour)).m_strName, "五彩");
  EXPECT_EQ(tree.GetItemData(Child(tree.GetClassNode(0), "MACD")), 10002u) << "system formula, class 0";
  EXPECT_EQ(tree.GetItemFormula(tree.GetClassNode(0)), -1);

  // By group, with the user's own only, and with 常用 set on one.
  tree.Fill(0);
  EXPECT_EQ(Children(Child(tree.GetClassNode(0), "趋势型")), Texts{"MACD"});
  tree.Fill(3);
  EXPECT_EQ(Child(tree.GetClassNode(0), "MACD"), nullptr);
  EXPECT_NE(Child(tree.GetClassNode(0), "自编线"), nullptr);
  tree.m_indCurrent = IndLibrary().m_arrInd.GetAt(tree.GetItemFormula(Child(tree.GetClassNode(0), "自编线")));
  // Called for its side effect: opening the menu leaves this item in m_hCommandItem before the
  // toggle command is sent.
  MenuOf(Child(tree.GetClassNode(0), "自编线"));
  tree.SendMessage(WM_COMMAND, kCmdToggleCommon);
  // The same mode gave empty formula classes at the start of the test, so the one entry now listed
  // comes from the toggle.
  tree.Fill(2);
  EXPECT_EQ(Children(tree.GetClassNode(0)), Texts{"自编线"});
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "自编线") << "the current formula is selected";
}

TEST_F(FormulaTreeTest, MenusByItem) {
  tree.Fill(0);
  const HTREEITEM other = Child(tree.GetClassNode(0), "其他");
  EXPECT_EQ(MenuOf(Child(other, "自编线")), (Texts{"设为常用", "修改公式", "公式用法"}));
  // Same class and group as 自编线, but added with 100 instead of 2, and 修改公式 is gone from the menu.
  EXPECT_EQ(MenuOf(Child(other, "注册")), (Texts{"设为常用", "公式用法"})) << "an imported formula numbered 100";
  EXPECT_EQ(tree.m_hCommandItem, Child(other, "注册"));
  EXPECT_EQ(MenuOf(other), (Texts{"修改公式组", "删除公式组"}));
  EXPECT_EQ(MenuOf(tree.GetClassNode(0)), (Texts{"新建公式组", "完全展开", "完全缩进"}));
  EXPECT_EQ(MenuOf(tree.GetClassNode(4)), Texts{"新增组合条件"});
  // The menu of class 4 was opened last, yet the item is still class 0 from the call before it.
  EXPECT_EQ(tree.m_hCommandItem, tree.GetClassNode(0)) << "the two class nodes keep the command item";
  EXPECT_EQ(MenuOf(Child(tree.GetClassNode(4), "组合一")), (Texts{"新增组合条件", "编辑组合条件", "删除组合条件"}));
  EXPECT_EQ(MenuOf(Child(tree.GetClassNode(5), "形态一")), (Texts{"新增形态匹配", "编辑形态匹配", "删除形态匹配"}));
  tree.Fill(1);
  EXPECT_TRUE(MenuOf(tree.GetClassNode(0)).empty()) << "no group commands without groups";
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(FormulaTreeTest, GroupCommandsRefuseTakenNamesAndTheOtherGroup) {
  tree.Fill(0);
  const HTREEITEM trend = Child(tree.GetClassNode(0), "趋势型");
  // SendMessage returns only after the command's dialogs have closed, so the typed name and, for a
  // refusal, the answer to the box must be queued before it.
  const auto rename = [&](HTREEITEM group, const std::string& name, bool refused) {
    TypeLine(name);
    if (refused) Answer();
    tree.m_hCommandItem = group;
    tree.SendMessage(WM_COMMAND, kCmdRenameGroup);
  };
  rename(trend, "其他", true);
  // No name is queued here: 其他 is refused before any name is asked for, so one box is all that
  // appears.
  Answer();
  tree.m_hCommandItem = Child(tree.GetClassNode(0), "其他");
  tree.SendMessage(WM_COMMAND, kCmdRenameGroup);
  EXPECT_EQ(boxes, (Texts{"在'技术指标'下的公式组'其他'已存在,操作取消!", "不能修改'其他'公式组"}));
  EXPECT_EQ(tree.GetItemText(trend), "趋势型");

  rename(trend, "趋势", false);
  EXPECT_EQ(tree.GetItemText(trend), "趋势");
  // The rename must reach the formulas too: MACD stores its group's name, and a changed node text
  // alone would leave it in a group that no longer exists.
  EXPECT_EQ(IndLibrary()
                .m_arrInd.GetAt(IndLibrary().m_arrInd.Find(formulatest::Formula(0, "MACD", "", "")))
                .m_group.m_strName,
            "趋势");

  // Deleting a group moves its formulas to 其他.
  Answer(IDYES);
  // The handle from the start of the test still serves, since the rename changed the text of the
  // node in place.
  tree.m_hCommandItem = trend;
  tree.SendMessage(WM_COMMAND, kCmdDeleteGroup);
  // Looks for the new name 趋势, because the group stopped being 趋势型 above.
  EXPECT_EQ(Child(tree.GetClassNode(0), "趋势"), nullptr);
  EXPECT_NE(Child(Child(tree.GetClassNode(0), "其他"), "MACD"), nullptr);
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(FormulaTreeTest, DeletingACombinedConditionAsksFirstAndSaves) {
  tree.Fill(0);
  const HTREEITEM item = Child(tree.GetClassNode(4), "组合一");
  // Set once for both commands: after No the item is still there, so the second command acts on
  // the same one.
  tree.m_hCommandItem = item;
  Answer(IDNO);
  tree.SendMessage(WM_COMMAND, kCmdDeleteCombined);
  EXPECT_NE(IndLibrary().FindConditionGroup("组合一"), nullptr);
  Answer(IDYES);
  tree.SendMessage(WM_COMMAND, kCmdDeleteCombined);
  EXPECT_EQ(IndLibrary().FindConditionGroup("组合一"), nullptr);
  EXPECT_TRUE(Children(tree.GetClassNode(4)).empty());
  EXPECT_EQ(boxes, (Texts{"是否真的删除该组合条件？", "是否真的删除该组合条件？"}));
  EXPECT_TRUE(std::filesystem::exists(ProgramFile("Self\\XG_Ind_ZH20.dat")));
}

}  // namespace
