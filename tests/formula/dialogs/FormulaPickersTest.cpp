// The pickers over the formula tree: a formula, an indicator line with its parameters, and the
// quote list's indicator dialog, which keeps the chosen line where evaluating looks for it.
#include <QComboBox>

#include "calc/BarRecords.h"
#include "formula/dialogs/pickers/DlgSelectInd.h"
#include "formula/dialogs/pickers/DlgSelectIndLine.h"
#include "formula/dialogs/small/DlgIndSelect.h"
#include "tests/formula/dialogs/FormulaDialogFixture.h"

namespace {

using namespace formuladialogs;
using Texts = std::vector<std::string>;

// The tests open three pickers that share the formula tree and compare what each hands back with
// what was chosen in it. A queued handler selects items, lines and parameters inside DoModal, and
// the members of the dialog object are read after it has closed. The formulas added in SetUp cover
// the cases that matter for lines: two named lines, one line, no drawn line, and drawn lines
// without names behind an undrawn one.
struct FormulaPickers : FormulaDialogTest {
  void SetUp() override {
    FormulaDialogTest::SetUp();
    // The order counts in the tests: parameter 0 is SHORT and 1 is LONG, and the drawn lines are
    // DIF and then DEA.
    AddFormula(0, "MACD", "趋势型", 1, "SHORT(2,200,12);LONG(2,200,26);", "DIF:EMA(C,SHORT)-EMA(C,LONG);DEA:EMA(DIF,9);");
    AddFormula(0, "ONE", "其他", 2, "N(1,100,5);", "A:MA(C,N);");
    AddFormula(0, "HIDDEN", "其他", 2, "", "A:C,NODRAW;");
    // An undrawn line first, then two drawn lines without names.
    AddFormula(0, "UNNAMED", "其他", 2, "", "C,NODRAW;C*2;C*3;");
    AddFormula(1, "SEL", "其他", 2, "", "X:C>O;");
  }
  HTREEITEM Find(CTreeCtrl& tree, const std::string& text) { return FindTreeItem(tree, tree.GetRootItem(), text); }
  static Texts Roots(const CTreeCtrl& tree) {
    Texts texts;
    for (HTREEITEM r = tree.GetRootItem(); r != nullptr; r = tree.GetNextSiblingItem(r)) texts.push_back(tree.GetItemText(r));
    return texts;
  }
  static Texts Entries(const CComboBox& box) {
    Texts texts;
    for (int i = 0; i < box.GetCount(); ++i) texts.push_back(box.GetLBText(i));
    return texts;
  }
  // An edited parameter value as the parameter box reports it.
  static void EditParam(CDialog& d, CParamBoxControls& params, int index, const char* text) {
    // The message has only the index, so the new text has to be in the box's buffer before it is
    // sent.
    params.m_box.Inner().m_strBuffer = text;
    d.SendMessage(UM_PARAMBOX_CHANGED, static_cast<WPARAM>(index), 0);
  }
};

TEST_F(FormulaPickers, FormulaPickerTakesAFormulaAndAsksOnANode) {
  CDlgSelectInd picker(&owner);
  picker.m_nClassMask = 1;
  Texts roots;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgSelectInd&>(w);
    roots = Roots(d.m_tree);
    d.m_tree.SelectItem(d.m_tree.GetClassNode(0));
    // A class node is no formula, so OK asks. Yes keeps the dialog open, which lets the handler go
    // on and select ONE.
    d.OnOK();  // Yes: stays
    d.m_tree.SelectItem(Find(d.m_tree, "ONE"));
    d.OnOK();
    return -1;
  });
  Answer(IDYES);
  ASSERT_EQ(picker.DoModal(), IDOK);
  EXPECT_EQ(roots, Texts{"技术指标"}) << "class mask 1: the technical indicators only";
  EXPECT_EQ(boxes, Texts{"请选择指标?"});
  EXPECT_EQ(picker.m_formula.m_strName, "ONE");
  EXPECT_EQ(picker.m_formula.m_strExp, "A:MA(C,N);");

  // No to the question closes as Cancel.
  CDlgSelectInd again(&owner);
  // OK is pressed at once, with no formula chosen, so the same question comes up.
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    static_cast<CDlgSelectInd&>(w).OnOK();
    return -1;
  });
  Answer(IDNO);
  EXPECT_EQ(again.DoModal(), IDCANCEL);
}

TEST_F(FormulaPickers, LinePickerNeedsADrawnLineAndTitlesByTheLineCount) {
  struct Case {
    const char* formula;
    const char* title;  // null: refused with "请选择指标线!"
  };
  // With one drawn line the title is the formula's name alone; with two, the line's name follows
  // after a dot.
  const Case cases[] = {{"HIDDEN", nullptr}, {"ONE", "ONE"}, {"MACD", "MACD.DEA"}};
  for (const Case& c : cases) {
    CDlgSelectIndLine picker(&owner);
    picker.m_ind.m_nPeriod = 4;
    picker.m_ind.m_nSubPeriod = 1;
    picker.m_ind.m_nLine = 1;
    boxes.clear();
    Texts lines;
    runner.OnNextModal([&](CWnd& w) -> INT_PTR {
      auto& d = static_cast<CDlgSelectIndLine&>(w);
      d.m_tree.SelectItem(Find(d.m_tree, c.formula));
      lines = Entries(d.m_line);
      // Takes the last line, which for MACD is DEA at index 1. HIDDEN offers no lines, hence the
      // test of the count.
      if (d.m_line.GetCount() > 0) d.m_line.SetCurSel(d.m_line.GetCount() - 1);
      // A parameter changed twice keeps one override, of the last value.
      EditParam(d, d.m_params, 0, "7");
      EditParam(d, d.m_params, 0, "9");
      EditParam(d, d.m_params, 5, "1");  // no such parameter
      d.OnOK();
      // Counts only when OnOK has not closed the dialog: HIDDEN ends with this value, the other
      // two with IDOK.
      return IDCANCEL;
    });
    if (c.title == nullptr) Answer();
    const INT_PTR result = picker.DoModal();
    if (c.title == nullptr) {
      EXPECT_EQ(result, IDCANCEL);
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(boxes, Texts{"请选择指标线!"});
      continue;
    }
    EXPECT_EQ(result, IDOK) << c.formula;
    EXPECT_EQ(picker.m_ind.m_strTitle, c.title);
    EXPECT_EQ(picker.m_ind.m_ind.m_strName, c.formula);
    // One entry remains: 9 replaced 7, and the edit at index 5 added nothing.
    ASSERT_EQ(picker.m_ind.m_arrOverrides.GetSize(), 1) << c.formula;
    EXPECT_EQ(picker.m_ind.m_arrOverrides[0].value, 9);
  }
}

TEST_F(FormulaPickers, IndicatorDialogKeepsTheChosenLineAmongAllLines) {
  CDlgIndSelect dialog(&owner);
  bool shownOnNode = true;
  std::string nodeFormula = "x";
  Texts lines;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgIndSelect&>(w);
    d.m_tree.SelectItem(d.m_tree.GetClassNode(0));
    // True if either control is visible, so the check below needs both to be hidden on a class
    // node.
    shownOnNode = d.m_line.IsWindowVisible() != 0 || d.m_period.IsWindowVisible() != 0;
    nodeFormula = d.m_desc.m_ind.m_strName;
    d.m_tree.SelectItem(Find(d.m_tree, "UNNAMED"));
    lines = Entries(d.m_line);
    // Set on the Qt widget because this emits the change signal, as a user's choice would.
    static_cast<QComboBox*>(d.m_line.GetWidget())->setCurrentIndex(1);  // the second drawn line
    d.OnOK();
    return -1;
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(shownOnNode);
  EXPECT_EQ(nodeFormula, "");
  EXPECT_EQ(lines, (Texts{"@第1条指标线", "@第2条指标线"}));
  EXPECT_EQ(dialog.m_desc.m_strLine, "");
  EXPECT_EQ(dialog.m_desc.m_nLine, 2) << "the third output line: the undrawn one counts";
  // Evaluated, the description gives the chosen line, C*3.
  std::vector<CKLineBar> bars(3);
  for (int i = 0; i < 3; ++i) bars[static_cast<std::size_t>(i)].close = 10.0 + i;
  CIndLineDesc desc = dialog.m_desc;
  desc.Prepare();
  double value = 0;
  ASSERT_EQ(desc.EvalLast(&value, nullptr, bars.data(), 3), 1);
  EXPECT_DOUBLE_EQ(value, 36.0);

  // A named line is kept by its name; the dialog opens on it.
  CDlgIndSelect named(&owner);
  named.m_desc.m_ind = IndLibrary().m_arrInd.GetAt(IndLibrary().m_arrInd.Find(formulatest::Formula(0, "MACD", "", "")));
  named.m_desc.m_strLine = "DEA";
  std::string shown;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgIndSelect&>(w);
    // Read before anything is changed, so it shows the line the dialog selected on opening.
    shown = d.m_line.GetLBText(d.m_line.GetCurSel());
    EditParam(d, d.m_params, 1, "30");
    d.OnOK();
    return -1;
  });
  ASSERT_EQ(named.DoModal(), IDOK);
  EXPECT_EQ(shown, "DEA");
  EXPECT_EQ(named.m_desc.m_strLine, "DEA");
  // A named line is found by its name and has no index; an unnamed one, as above, has an empty
  // name and an index.
  EXPECT_EQ(named.m_desc.m_nLine, -1);
  ASSERT_EQ(named.m_desc.m_arrOverrides.GetSize(), 1);
  EXPECT_EQ(named.m_desc.m_arrOverrides[0].name, "LONG");
  EXPECT_EQ(named.m_desc.m_arrOverrides[0].value, 30);
}

}  // namespace
