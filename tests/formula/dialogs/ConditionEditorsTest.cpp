// The condition editor and the combined-condition dialog, driven as the user drives them through
// their controls, each modal run answered by the scripted runner.
#include "formula/dialogs/conditions/DlgCombineCond.h"
#include "formula/dialogs/conditions/DlgEditCond.h"

#include "platform/sys/Profile.h"
#include "tests/formula/dialogs/FormulaDialogFixture.h"

namespace {

using namespace formuladialogs;
using Texts = std::vector<std::string>;

// Entries are read back in index order, so comparing the result with a whole list checks the order
// as well as the texts.
Texts Items(const CComboBox& box) {
  Texts texts;
  for (int i = 0; i < box.GetCount(); ++i) texts.push_back(box.GetLBText(i));
  return texts;
}

// Each test starts with one indicator (class 0) and one trading system (class 2) in the library. A
// test queues what the user does with RunEditor, reaches the tree and operator box through Choose
// and ChooseOperator, and reads the outcome from the editor's m_condition after DoModal.
struct ConditionEditorsTest : FormulaDialogTest {
  void SetUp() override {
    FormulaDialogTest::SetUp();
    // In a parameter such as SHORT(2,200,12) the third number is the value in use: the indicator
    // test finds 12 in the first parameter edit.
    AddFormula(0, "MACD", "趋势型", 1, "SHORT(2,200,12);LONG(2,200,26)",
               "DIF:EMA(CLOSE,SHORT)-EMA(CLOSE,LONG);DEA:EMA(DIF,9);");
    AddFormula(2, "MA交易系统", "其他", 1, "",
               "ENTERLONG:CROSS(MA(CLOSE,5),MA(CLOSE,20));EXITLONG:CROSS(MA(CLOSE,20),MA(CLOSE,5));");
    // The editor opens on the formula named under this key, and OK writes it, so the key is set
    // here before a test chooses for itself.
    WriteProfileString("SetTJ", "Ind", "");
  }

  // Runs the editor; inside, act works on the open dialog and says how it ends. The message boxes
  // it opens are answered in turn.
  INT_PTR RunEditor(CDlgEditCond& editor, std::function<INT_PTR(CDlgEditCond&)> act, int messages = 0) {
    // The queue is taken in order, so the editor's own handler goes in before the answers to the
    // boxes it opens. If act calls OnOK and returns -1, DoModal gives the IDOK that OnOK has set.
    // The reference cast throws if another window comes up first.
    runner.OnNextModal([act](CWnd& w) { return act(dynamic_cast<CDlgEditCond&>(w)); });
    for (int i = 0; i < messages; ++i) Answer();
    return editor.DoModal();
  }
  static void Choose(CDlgEditCond& d, const std::string& text) {
    const HTREEITEM item = formuladialogs::FindTreeItem(d.m_tree, d.m_tree.GetRootItem(), text);
    // ASSERT_NE leaves this helper only; the calling test goes on with the former selection.
    ASSERT_NE(item, nullptr) << text;
    d.m_tree.SelectItem(item);
  }
  static void ChooseOperator(CDlgEditCond& d, int code) {
    // SetCurSel sends no notification, so the CBN_SELCHANGE that a user's choice would cause
    // follows by hand, with the control id in the low word and the notification in the high word.
    // The list index doubles as the operator code, which is why code goes in as the selection.
    d.m_compare.m_operator.SetCurSel(code);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(CComparisonControls::kOperator, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(d.m_compare.m_operator.GetSafeHwnd()));
  }
};

TEST_F(ConditionEditorsTest, TheFundamentalsNodeGivesItsDefaultsAndFourOperators) {
  CDlgEditCond editor(&owner);
  EXPECT_EQ(RunEditor(editor,
                      [](CDlgEditCond& d) -> INT_PTR {
                        Choose(d, "基本面条件");
                        EXPECT_FALSE(d.m_period.IsWindowVisible());
                        EXPECT_EQ(Items(d.m_compare.m_operator), (Texts{"大于", "小于", "等于", "介于"}));
                        EXPECT_EQ(d.m_compare.m_line.GetCount(), 38);
                        EXPECT_EQ(d.m_compare.m_line.GetLBText(d.m_compare.m_line.GetCurSel()), "总股本");
                        d.OnOK();
                        return -1;
                      }),
            IDOK);
  // Nothing was typed, so this is what the node itself supplies: the first line, code 0 for 大于,
  // the two preset values and period 0 to go with the hidden period box.
  const CIndCondition& c = editor.m_condition;
  EXPECT_EQ(c.m_nPeriod, 0);
  EXPECT_EQ(c.m_comparison.m_strLine, "总股本");
  EXPECT_EQ(c.m_comparison.m_nCode, 0);
  EXPECT_EQ(c.m_comparison.m_strValue1, "5");
  EXPECT_EQ(c.m_comparison.m_strValue2, "10");
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(ConditionEditorsTest, AnIndicatorGetsAnEditAndSpinPerParameterAndItsLines) {
  // Both keys must be written before the editor opens, because the handler finds MACD already
  // chosen without touching the tree.
  WriteProfileInt("SetTJ", "Class", 0);
  WriteProfileString("SetTJ", "Ind", "MACD");
  CDlgEditCond editor(&owner);
  RunEditor(editor, [](CDlgEditCond& d) -> INT_PTR {
    EXPECT_EQ(d.m_condition.m_ind.m_strName, "MACD") << "the formula chosen last";
    CParamBoxInner& inner = d.m_params.m_box.Inner();
    // Control ids run in pairs from 2000: 2000 and 2001 serve SHORT, 2002 and 2003 serve LONG.
    // With two parameters the next pair would begin at 2004, so that id must be absent.
    for (const int id : {2000, 2001, 2002, 2003}) EXPECT_NE(inner.GetDlgItem(id), nullptr) << id;
    EXPECT_EQ(inner.GetDlgItem(2004), nullptr);
    EXPECT_EQ(inner.GetDlgItem(2000)->GetWindowText(), "12");
    EXPECT_TRUE(inner.GetDlgItem(2000)->IsWindowEnabled());
    EXPECT_TRUE(inner.GetDlgItem(2000)->IsWindowVisible());
    EXPECT_TRUE(d.m_period.IsWindowVisible());
    EXPECT_EQ(Items(d.m_compare.m_line), (Texts{"DIF", "DEA"}));
    EXPECT_EQ(d.m_compare.m_operator.GetCount(), 8);
    // A parameter edited becomes the condition's own value.
    inner.GetDlgItem(2002)->SetWindowText("30");
    // The edit writes through to the condition at once, without OK. Id 2002 is 2000 + 2 * 1, hence
    // value index 1, LONG, which goes from 26 to 30.
    EXPECT_EQ(d.m_condition.GetParamValue(1), 30);
    // "维持" sets value 1 to 5 whatever it held; value 2 keeps its text or takes 10.
    d.m_compare.m_value1.SetWindowText("8");
    ChooseOperator(d, 6);
    EXPECT_EQ(d.m_compare.m_value1.GetWindowText(), "5");
    EXPECT_EQ(d.m_compare.m_value2.GetWindowText(), "10");
    EXPECT_EQ(d.m_compare.m_between.GetWindowText(), "周期后上穿");
    ChooseOperator(d, 3);
    EXPECT_TRUE(d.m_compare.m_betweenEnd.IsWindowVisible());
    // A mark followed by the digit 0 gets no edit.
    d.m_params.Show(&d, "A PARAM#0 B PARAM#1", d.m_condition);
    // PARAM#1 takes the first pair, so 2000 exists although PARAM#0 got nothing. 2002 was there a
    // moment ago for LONG; its absence shows that Show also clears away the controls of the
    // previous text.
    EXPECT_EQ(inner.GetDlgItem(2000) != nullptr, true);
    EXPECT_EQ(inner.GetDlgItem(2002), nullptr);
    // A trading system says "发出" and offers its three signals only.
    Choose(d, "MA交易系统");
    EXPECT_EQ(d.m_compare.m_lineLabel.GetWindowText(), "发出");
    // The formula's own outputs, ENTERLONG and EXITLONG, are not listed; fixed signal names take
    // their place, and no operator is needed to compare them.
    EXPECT_EQ(Items(d.m_compare.m_line), (Texts{"任意交易信号", "多头买入信号", "多头卖出信号"}));
    EXPECT_FALSE(d.m_compare.m_operator.IsWindowVisible());
    return IDCANCEL;
  });
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(ConditionEditorsTest, OkWithoutAFormulaIsRefusedAndAFixedPeriodHidesPeriodAndFundamentals) {
  CDlgEditCond editor(&owner);
  RunEditor(
      editor,
      [](CDlgEditCond& d) -> INT_PTR {
        // This is a heading of the tree and not a formula, so OK has nothing to store and raises
        // the one box that the final argument 1 provides an answer for.
        Choose(d, "技术指标");
        d.OnOK();
        return IDCANCEL;
      },
      1);
  EXPECT_EQ(boxes, Texts{"请选择指标！"});

  CDlgEditCond fixed(&owner);
  // The caller's period and multiplier go in before the run and must come out untouched, since the
  // user is shown no control to change them.
  fixed.m_bFixedPeriod = 1;
  fixed.m_strTitle = "系统指示";
  fixed.m_condition.m_nPeriod = 3;
  fixed.m_condition.m_nMultiplier = 5;
  EXPECT_EQ(RunEditor(fixed,
                      [](CDlgEditCond& d) -> INT_PTR {
                        EXPECT_EQ(d.GetWindowText(), "系统指示");
                        EXPECT_EQ(formuladialogs::FindTreeItem(d.m_tree, d.m_tree.GetRootItem(), "基本面条件"),
                                  nullptr);
                        Choose(d, "MACD");
                        EXPECT_FALSE(d.m_period.IsWindowVisible());
                        d.OnOK();
                        return -1;
                      }),
            IDOK);
  EXPECT_EQ(fixed.m_condition.m_nPeriod, 3);
  EXPECT_EQ(fixed.m_condition.m_nMultiplier, 5);
  EXPECT_EQ(fixed.m_condition.m_ind.m_bAltParam, 1);
  // OK also remembers the chosen formula, under the key from which the next editor takes its first
  // selection.
  EXPECT_EQ(GetProfileString("SetTJ", "Ind"), "MACD");
}

TEST_F(ConditionEditorsTest, TheCombinedDialogChecksItsNameAndBuildsItsConditions) {
  AddCombined("已有");
  // This group is separate from the library entry of the same name added below. The exemption for
  // a group's own name therefore goes by the name it had on opening, not by being the same object.
  CIndConditionGroup group;
  group.m_strName = "我的";
  AddCombined("我的");
  // One run types a name and presses OK. A refused OK leaves the dialog open, so IDCANCEL ends it
  // and EditModal gives false; an accepted OK has already ended it, and the IDCANCEL returned
  // afterwards changes nothing.
  const auto run = [&](const std::string& name, bool refused) {
    runner.OnNextModal([&, name](CWnd& w) -> INT_PTR {
      auto& d = dynamic_cast<CDlgCombineCond&>(w);
      d.SetDlgItemText(CDlgCombineCond::kName, name);
      d.OnOK();
      return IDCANCEL;
    });
    if (refused) Answer();
    return CDlgCombineCond::EditModal(group, &owner);
  };
  EXPECT_FALSE(run("", true));
  EXPECT_FALSE(run("已有", true));
  EXPECT_EQ(boxes, (Texts{"请填写名称!", "已有组合条件已存在, 不能保存!"}));
  EXPECT_TRUE(run("我的", false)) << "its own name, though the library has it";

  // OR, and a fundamentals condition added through the editor.
  runner.OnNextModal([this](CWnd& w) -> INT_PTR {
    auto& d = dynamic_cast<CDlgCombineCond&>(w);
    // The high word is 0, which is BN_CLICKED, so the bare id stands for a click.
    d.SendMessage(WM_COMMAND, CDlgCombineCond::kOr);
    EXPECT_EQ(d.m_tree.GetItemText(d.m_tree.GetRootItem()), "下列条件之一成立");
    // Queued from inside the running handler and before kAdd: SendMessage returns only after the
    // nested editor has closed, so its handler must be waiting by then and the new child can be
    // looked up right after.
    runner.OnNextModal([](CWnd& e) -> INT_PTR {
      auto& editor = dynamic_cast<CDlgEditCond&>(e);
      Choose(editor, "基本面条件");
      editor.OnOK();
      return -1;
    });
    d.SendMessage(WM_COMMAND, CDlgCombineCond::kAdd);
    const HTREEITEM child = d.m_tree.GetChildItem(d.m_tree.GetRootItem());
    EXPECT_NE(child, nullptr);
    EXPECT_EQ(d.m_tree.GetItemData(child), CDlgCombineCond::kConditionData);
    d.OnOK();
    return -1;
  });
  ASSERT_TRUE(CDlgCombineCond::EditModal(group, &owner));
  EXPECT_EQ(group.m_bAllMustHold, 0);
  // Stops here on a wrong count, because the next line indexes the first element.
  ASSERT_EQ(group.m_arrConditions.size(), 1u);
  EXPECT_EQ(group.m_arrConditions[0].m_comparison.m_strLine, "总股本");
  EXPECT_TRUE(runner.Failures().empty());
}

}  // namespace
