// The formula editor: the compile test with its spans, OK with passwords and name collisions,
// the buy-rule button by class, the buy rule itself, the password box and insert function.
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "calc/model/FuncCatalogue.h"
#include "core/streams/Buffer.h"
#include "core/streams/PasswordDigest.h"
#include "core/util/ShellHelpers.h"
#include "formula/dialogs/editor/DlgFormulaEdit.h"
#include "formula/dialogs/editor/DlgFormulaPassword.h"
#include "formula/dialogs/editor/DlgIndBuyRule.h"
#include "formula/dialogs/editor/DlgInsertFunc.h"
#include "platform/ui/controls/Button.h"
#include "tests/formula/dialogs/FormulaDialogFixture.h"

namespace {

using namespace formuladialogs;

// Drives the editor through queued handlers. OnEditor only queues the editor's own handler; the
// entries for password and message boxes are added next, in the order they will open, and DoModal
// then runs it all.
struct FormulaEditor : FormulaDialogTest {
  // The next editor is driven by act as the user would; it is cancelled unless act ended it. The
  // boxes it opens are scripted after this.
  void OnEditor(std::function<void(CDlgFormulaEdit&)> act) {
    runner.OnNextModal([act](CWnd& w) -> INT_PTR {
      act(static_cast<CDlgFormulaEdit&>(w));
      return IDCANCEL;
    });
  }
  // Queues and runs in one go, for editors that open no further window. When other windows are
  // expected, use OnEditor, queue their answers, and only then call DoModal.
  INT_PTR Edit(CDlgFormulaEdit& editor, std::function<void(CDlgFormulaEdit&)> act) {
    OnEditor(std::move(act));
    return editor.DoModal();
  }
  // The id has to be a button's, as the cast result is used directly.
  static void Click(CDialog& d, UINT id) { dynamic_cast<CButton*>(d.GetDlgItem(static_cast<int>(id)))->Click(); }
  static std::string Status(CDialog& d) { return d.GetDlgItemText(CDlgFormulaEdit::kStatus); }
  // The rich edit's selected text.
  static std::string Selected(const CRichEditCtrl& edit) {
    long start = 0, end = 0;
    edit.GetSel(start, end);
    // The selection counts characters while the std::string holds UTF-8 bytes, so the text is cut
    // as a QString and converted back; cutting bytes would split Chinese text.
    return QString::fromStdString(edit.GetPlainText()).mid(static_cast<int>(start), static_cast<int>(end - start)).toStdString();
  }
};

// Three faults are present at once: X as a parameter value, the letter o in the axis text and a
// dangling + in the formula. They are corrected one at a time, and each press of Test must report
// the first one left.
TEST_F(FormulaEditor, FaultsAreFoundInParameterAxisFormulaOrderWithTheirSpansSelected) {
  CDlgFormulaEdit editor(&owner);
  editor.m_strClassCaption = "技术指标";
  editor.m_formula.m_strName = "TEST";
  Edit(editor, [&](CDlgFormulaEdit& e) {
    EXPECT_EQ(e.GetWindowText(), "技术指标公式编辑器");
    e.m_params.SetWindowText("N(1,100,5);\r\nM(1,50,X);");
    e.m_axis.SetWindowText("20;8o");
    e.m_text.SetWindowText("A:MA(C,N);\r\nB:MA(C,M)+;");
    Click(e, CDlgFormulaEdit::kTest);
    const std::string paramFault = Status(e);
    EXPECT_FALSE(paramFault.empty());
    EXPECT_NE(paramFault, "测试成功");
    EXPECT_EQ(CWnd::GetFocus(), &e.m_params);
    // The engine's span, on the second line of the window text, is what the edit selects.
    CQRIndBase probe;
    std::string message;
    int s = 0, t = 0;
    // The engine compiles the same text directly to give the expected message and span, so the
    // test does not repeat the engine's wording. A nonzero result means a fault was found.
    ASSERT_NE(probe.Str2Param("N(1,100,5);\r\nM(1,50,X);", message, s, t), 0);
    EXPECT_EQ(paramFault, message);
    // The first line has 11 characters and its \r\n two more, so the second line starts at 13. A
    // larger s puts the fault inside that line, with exactly one line break before it.
    ASSERT_GT(s, 13);
    long start = 0, end = 0;
    e.m_params.GetSel(start, end);
    // The second line starts at 13 in the string but at 12 in the edit, hence one less for the one
    // break passed.
    EXPECT_EQ(start, s - 1) << "the line break counts once in the edit";
    EXPECT_EQ(Selected(e.m_params), std::string("N(1,100,5);\r\nM(1,50,X);").substr(static_cast<std::size_t>(s),
                                                                                  static_cast<std::size_t>(t - s)));

    // The parameters are now right apart from trailing blanks and a line break. These must not
    // count as a fault, or the focus would not move on to the axis.
    e.m_params.SetWindowText("N(1,100,5);\r\nM(1,50,10);   \r\n");
    Click(e, CDlgFormulaEdit::kTest);
    EXPECT_EQ(CWnd::GetFocus(), &e.m_axis);
    int a = 0, b = 0;
    e.m_axis.GetSel(a, b);
    // A one-line edit has no breaks to correct for, so its selection indexes the window text
    // directly: 3 to 5 in 20;8o.
    EXPECT_EQ(e.m_axis.GetWindowText().substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)), "8o");

    e.m_axis.SetWindowText("20;80 ");
    Click(e, CDlgFormulaEdit::kTest);
    EXPECT_EQ(CWnd::GetFocus(), &e.m_text);
    e.m_text.GetSel(start, end);
    // The first line, A:MA(C,N);, has 10 characters and the break counts as one, so the second
    // line begins at 11.
    EXPECT_GE(start, 11) << "second line of the formula";
    EXPECT_NE(Status(e), "测试成功");

    // Trailing blanks and line breaks are not compiled but stay in the stored text.
    e.m_text.SetWindowText("A:MA(C,N);\r\nB:MA(C,M);  \r\n\r\n");
    e.OnOK();
    EXPECT_FALSE(e.ContinueModal());
  });
  // OK stores the texts as typed, trailing blanks included, along with the compiled parameters and
  // outputs counted below. The stored text can thus be longer than what was compiled.
  EXPECT_EQ(editor.m_formula.m_strExp, "A:MA(C,N);\r\nB:MA(C,M);  \r\n\r\n");
  EXPECT_EQ(editor.m_formula.m_strParam, "N(1,100,5);\r\nM(1,50,10);   \r\n");
  EXPECT_EQ(editor.m_formula.m_strAxe, "20;80 ");
  EXPECT_EQ(editor.m_formula.m_arrParam.size(), 2u);
  EXPECT_EQ(editor.m_formula.m_arrExp.size(), 2u);
  EXPECT_EQ(editor.m_formula.m_strKeyName, "TEST");
  // OK also leaves a record of the last edited formula outside the editor; the pointer is checked
  // before it is followed.
  ASSERT_NE(LastEditedFormula(), nullptr);
  EXPECT_EQ(LastEditedFormula()->m_strExp, editor.m_formula.m_strExp);
}

TEST_F(FormulaEditor, ProtectionIsConfirmedAndAWrongConfirmationKeepsTheEditorOpen) {
  CDlgFormulaEdit editor(&owner);
  editor.m_formula.m_strName = "P";
  editor.m_formula.m_strExp = "A:C;";
  editor.m_formula.m_strPassword = MakePasswordDigest("old");
  bool checked = false, enabled = false;
  // Starts as a text the password box is not expected to show, so the later check cannot pass
  // unless the handler really read the box.
  std::string shown = "x";
  // OK without typing: the empty password, once confirmed (a wrong entry first).
  OnEditor([&](CDlgFormulaEdit& e) {
    checked = e.IsDlgButtonChecked(CDlgFormulaEdit::kProtect) != 0;
    enabled = e.m_password.IsWindowEnabled() != 0;
    shown = e.m_password.GetWindowText();
    e.OnOK();
  });
  // The confirmation is compared with what the password box holds now, not with the former
  // password: old is therefore the wrong entry, and the empty one matches.
  TypePasswords({"old", ""});
  Answer();  // 密码错误! of the box
  editor.DoModal();
  EXPECT_TRUE(checked);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(shown, "");
  EXPECT_EQ(boxes, std::vector<std::string>{"密码错误!"});
  EXPECT_TRUE(CheckPasswordDigest("", editor.m_formula.m_strPassword));
  EXPECT_FALSE(IsLegacyPasswordDigest(editor.m_formula.m_strPassword));

  // A new password given up at the confirmation: the editor says so and stays open; then the
  // box unchecked removes the protection.
  boxes.clear();
  bool openAfter = false;
  OnEditor([&](CDlgFormulaEdit& e) {
    e.m_password.SetWindowText("新密码");
    e.OnOK();
    // Taken between the two presses of OK, because the second one closes the editor and the result
    // would then be false either way.
    openAfter = e.ContinueModal() != 0;
    Click(e, CDlgFormulaEdit::kProtect);
    EXPECT_FALSE(e.m_password.IsWindowEnabled());
    e.OnOK();
  });
  // No entry at all means that the confirmation is given up. Only one answer follows, as the
  // second OK, with protection off, asks for nothing.
  TypePasswords({});
  Answer();
  editor.DoModal();
  EXPECT_TRUE(openAfter);
  EXPECT_EQ(boxes, std::vector<std::string>{"密码错误!"});
  EXPECT_EQ(editor.m_formula.m_strPassword, "");
}

TEST_F(FormulaEditor, ANameTakenInTheClassKeepsTheEditorOpen) {
  AddFormula(0, "MA", "其他", 1);
  CDlgFormulaEdit editor(&owner);
  editor.m_strClassCaption = "技术指标";
  int a = -1, b = -1;
  bool open = false;
  OnEditor([&](CDlgFormulaEdit& e) {
    // The leading blank and the lower case are both set aside for the comparison: the name
    // collides with MA, and the message quotes it as MA.
    e.m_name.SetWindowText(" ma");
    e.m_text.SetWindowText("X:C;");
    e.OnOK();
    open = e.ContinueModal() != 0;
    e.m_name.GetSel(a, b);
  });
  Answer();
  editor.DoModal();
  EXPECT_TRUE(open);
  EXPECT_EQ(boxes, std::vector<std::string>{"在'技术指标'下的公式'MA'已存在,请换个名称!"});
  EXPECT_EQ(a, 0);
  // The whole name as typed is selected, blank included, which makes 3 characters, so that the
  // user can type over it.
  EXPECT_EQ(b, 3);
  // Another class is no collision.
  editor.m_formula = CStockInd();
  // The class must be set before the editor opens, since the name check looks only within the
  // formula's own class.
  editor.m_formula.m_group.m_nClass = 1;
  Edit(editor, [&](CDlgFormulaEdit& e) {
    e.m_name.SetWindowText("MA");
    e.m_text.SetWindowText("X:C>O;");
    e.OnOK();
  });
  // Still the one box from the first run, so the second OK raised none.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(editor.m_formula.m_strKeyName, "MA");
}

TEST_F(FormulaEditor, RuleButtonFollowsTheClassAndTestsFirst) {
  // A null caption marks a class whose rule button is hidden; for the others it is the text the
  // button must bear.
  const std::pair<int, const char*> classes[] = {{0, "买入规则"}, {1, nullptr}, {2, "止损条件"}, {3, nullptr}};
  for (const auto& [cls, text] : classes) {
    CDlgFormulaEdit editor(&owner);
    editor.m_formula.m_group.m_nClass = static_cast<int16_t>(cls);
    editor.m_formula.m_strExp = "X:C;";
    std::string caption;
    bool visible = false;
    Edit(editor, [&](CDlgFormulaEdit& e) {
      CWnd* rule = e.GetDlgItem(CDlgFormulaEdit::kRule);
      caption = rule->GetWindowText();
      visible = rule->IsWindowVisible() != 0;
    });
    EXPECT_EQ(visible, text != nullptr) << cls;
    if (text != nullptr) EXPECT_EQ(caption, text);
  }
  // A formula that does not compile opens no rule dialog.
  CDlgFormulaEdit editor(&owner);
  editor.m_formula.m_strExp = "X:C+;";
  std::string status;
  Edit(editor, [&](CDlgFormulaEdit& e) {
    // Nothing is queued for a rule dialog here. The fault in the status text and the runner's
    // empty failure list are what show that none opened.
    Click(e, CDlgFormulaEdit::kRule);
    status = Status(e);
  });
  EXPECT_FALSE(status.empty());
  EXPECT_NE(status, "测试成功");
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(FormulaEditor, BuyRuleShowsItsSentenceAndKeepsTypedValues) {
  CDlgFormulaEdit editor(&owner);
  // X uses := and so is an intermediate value and not an output line. It takes part in the
  // calculation but must be missing from every list in the rule dialog.
  editor.m_formula.m_strExp = "DIF:EMA(C,12)-EMA(C,26);\r\nDEA:EMA(DIF,9);\r\nX:=DIF*2;\r\nMACD:(DIF-DEA)*2,COLORSTICK;";
  // The stored line XX is no output of this formula, so the dialog falls back to the first line,
  // DIF. Code 6 with 8 stored shows that the stored first value gives way to 5.
  editor.m_formula.m_mrtj = {"XX", 6, "8", ""};
  std::vector<std::string> lines, values1, values2;
  std::string shown1, shown2, join;
  bool secondShown = false;
  // Click does not return until the rule dialog closes; the handler queued next serves that dialog
  // while this one is still running.
  OnEditor([&](CDlgFormulaEdit& e) { Click(e, CDlgFormulaEdit::kRule); });
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgIndBuyRule&>(w);
    for (int i = 0; i < d.m_line.GetCount(); ++i) lines.push_back(d.m_line.GetLBText(i));
    shown1 = d.m_value1.GetWindowText();
    shown2 = d.m_value2.GetWindowText();
    join = d.m_join.GetWindowText();
    secondShown = d.m_value2.IsWindowVisible() != 0;
    // Read before the operator changes. The chosen line, DIF, is left out of the value lists, as a
    // line is not compared with itself.
    for (int i = 0; i < d.m_value2.GetCount(); ++i) values2.push_back(d.m_value2.GetLBText(i));
    EXPECT_EQ(d.m_value1.GetCount(), 0);
    EXPECT_EQ(d.m_line.GetCurSel(), 0);
    // The user picks 大于 and types a value; 介于 keeps it and offers the second.
    static_cast<QComboBox*>(d.m_operator.GetWidget())->setCurrentIndex(0);
    // The combo box is driven through its Qt widget: setCurrentIndex emits a change signal by
    // itself, so the dialog reacts with no message sent by hand.
    static_cast<QComboBox*>(d.m_value1.GetWidget())->setEditText("3.5");
    static_cast<QComboBox*>(d.m_operator.GetWidget())->setCurrentIndex(3);
    // Under code 6 this list was empty; switching to 介于 has filled it with the other lines while
    // the typed 3.5 stayed in the edit part.
    for (int i = 0; i < d.m_value1.GetCount(); ++i) values1.push_back(d.m_value1.GetLBText(i));
    EXPECT_EQ(d.m_value1.GetWindowText(), "3.5");
    EXPECT_EQ(d.m_join.GetWindowText(), "与");
    EXPECT_TRUE(d.m_between.IsWindowVisible());
    return IDCANCEL;
  });
  editor.DoModal();
  EXPECT_EQ(lines, (std::vector<std::string>{"DIF", "DEA", "MACD"}));
  EXPECT_EQ(shown1, "5") << "codes 6 and 7 show 5 whatever was stored";
  EXPECT_EQ(shown2, "10");
  EXPECT_EQ(join, "周期后上穿");
  EXPECT_TRUE(secondShown);
  EXPECT_EQ(values2, (std::vector<std::string>{"DEA", "MACD"}));
  EXPECT_EQ(values1, (std::vector<std::string>{"DEA", "MACD"}));

  // Cancel leaves the rule; OK stores what the sentence says.
  CQRIndBase formula = editor.m_formula;
  std::string message;
  int s = 0, t = 0;
  // In the editor, the rule button compiles the formula before it opens the dialog. Built
  // directly, the dialog is given a formula compiled here.
  ASSERT_EQ(formula.Str2Exp(formula.m_strExp, "M", message, s, t), 0);
  const CInd_MRTJ before = formula.m_mrtj;
  {
    // The dialog works on the caller's formula, so the rule is compared with the copy taken above:
    // changing the operator and then cancelling must leave it as it was.
    CDlgIndBuyRule rule(&owner, formula);
    runner.OnNextModal([](CWnd& w) -> INT_PTR {
      static_cast<QComboBox*>(static_cast<CDlgIndBuyRule&>(w).m_operator.GetWidget())->setCurrentIndex(1);
      return IDCANCEL;
    });
    rule.DoModal();
    EXPECT_EQ(formula.m_mrtj, before);
  }
  CDlgIndBuyRule rule(&owner, formula);
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgIndBuyRule&>(w);
    static_cast<QComboBox*>(d.m_line.GetWidget())->setCurrentIndex(1);
    static_cast<QComboBox*>(d.m_operator.GetWidget())->setCurrentIndex(4);
    // The line has to be chosen first, because it decides what the value list holds. With DEA
    // chosen from DIF, DEA, MACD, the list is DIF, MACD, and index 0 is DIF.
    d.m_value1.SetCurSel(0);
    d.OnOK();
    return -1;
  });
  EXPECT_EQ(rule.DoModal(), IDOK);
  EXPECT_EQ(formula.m_mrtj.m_strLine, "DEA");
  EXPECT_EQ(formula.m_mrtj.m_nCode, 4);
  EXPECT_EQ(formula.m_mrtj.m_strValue1, "DIF");
}

TEST_F(FormulaEditor, PasswordsOfBothFormsOpenAndAnOlderOneIsRenewed) {
  AddFormula(0, "OLD", "其他", 2);
  AddFormula(0, "NEW", "其他", 2);
  CQRIndArray& formulas = IndLibrary().m_arrInd;
  // The search goes by class and name, so a bare formula with just these serves as the key. The
  // result is a reference into the library, and the digest set through it is the one the library
  // holds.
  CStockInd& old = formulas.GetAt(formulas.Find(formulatest::Formula(0, "OLD", "", "")));
  old.m_strPassword = MD5Hex("旧码");
  formulas.GetAt(formulas.Find(formulatest::Formula(0, "NEW", "", ""))).m_strPassword = MakePasswordDigest("新码");
  for (const char* name : {"OLD", "NEW"}) {
    const CStockInd copy = formulas.GetAt(formulas.Find(formulatest::Formula(0, name, "", "")));
    // A wrong password fails for both forms: the box repeats its message until Cancel.
    boxes.clear();
    // Neither entry matches either formula, not even the two passwords joined. Each raises one
    // box, and with no third entry the password box is cancelled.
    TypePasswords({"x", "旧码新码"});
    Answer();
    Answer();
    EXPECT_FALSE(AskLibraryFormulaPassword(&owner, "校验密码", "该公式需要输入密码:", copy));
    EXPECT_EQ(boxes, (std::vector<std::string>{"密码错误!", "密码错误!"})) << name;
  }
  // The password is asked for with a copy, yet the renewed digest must land in the library's own
  // entry. That is why the check below looks the formula up again and does not read the copy.
  const CStockInd oldCopy = old;
  TypePasswords({"旧码"});
  std::string typed;
  ASSERT_TRUE(AskLibraryFormulaPassword(&owner, "校验密码", "该公式需要输入密码:", oldCopy, &typed));
  EXPECT_EQ(typed, "旧码");
  const std::string& renewed = formulas.GetAt(formulas.Find(oldCopy)).m_strPassword;
  EXPECT_FALSE(IsLegacyPasswordDigest(renewed));
  EXPECT_TRUE(CheckPasswordDigest("旧码", renewed));
  // A box that expects no digest takes any entry.
  TypePasswords({"anything"});
  EXPECT_TRUE(AskFormulaPassword(&owner, "输入密码", "该文件已加密!", ""));
}

TEST_F(FormulaEditor, InsertFunctionListsTheCatalogueByTypeAndInsertsAtTheCaret) {
  // The entries are unsorted, name MA twice and give ODD a type the catalogue lacks, so that
  // sorting, duplicates and unknown types are all tried.
  std::vector<CFunc> entries = {{"MA", "统计函数", "MA(X,N)", "简单移动平均"},
                                {"MA", "统计函数", "MA(X,N,M)", "again"},
                                {"ABS", "数学函数", "ABS(X)", "绝对值"},
                                {"ODD", "没有的类型", "ODD", "?"},
                                {"EMA", "统计函数", "EMA(X,N)", "指数移动平均"}};
  CBuffer buffer;
  calc::WriteFuncCatalogue(entries, buffer);
  ASSERT_TRUE(buffer.SaveFile(ProgramFile("Func.dat")));
  CDlgFormulaEdit editor(&owner);
  std::string text;
  OnEditor([&](CDlgFormulaEdit& e) {
    e.m_text.SetWindowText("A:(C);");
    // Selects the C between the brackets. The inserted text replaces a selection, so A:(C);
    // becomes A:(EMA(X,N));.
    e.m_text.SetSel(3, 4);
    Click(e, CDlgFormulaEdit::kInsert);
    text = e.m_text.GetWindowText();
  });
  std::vector<std::string> types, all, stats;
  std::string describe;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgInsertFunc&>(w);
    // Collects the top-level items only, by walking siblings from the root; nested items would not
    // be seen.
    auto children = [](CTreeCtrl& tree) {
      std::vector<std::string> texts;
      for (HTREEITEM i = tree.GetRootItem(); i != nullptr; i = tree.GetNextSiblingItem(i)) texts.push_back(tree.GetItemText(i));
      return texts;
    };
    types = children(d.m_types);
    // Selecting a type refills the function tree, so the type must be chosen before the functions
    // are read or one of them is selected.
    d.m_types.SelectItem(FindTreeItem(d.m_types, d.m_types.GetRootItem(), "所有函数"));
    all = children(d.m_functions);
    d.m_types.SelectItem(FindTreeItem(d.m_types, d.m_types.GetRootItem(), "统计函数"));
    stats = children(d.m_functions);
    d.m_functions.SelectItem(FindTreeItem(d.m_functions, d.m_functions.GetRootItem(), "EMA"));
    describe = d.m_describe.GetWindowText();
    d.OnOK();
    return -1;
  });
  editor.DoModal();
  EXPECT_EQ(types, calc::kFuncTypes);
  // Sorted by name, with MA listed once. ODD can be reached only here, since its type has no node
  // of its own.
  EXPECT_EQ(all, (std::vector<std::string>{"ABS", "EMA", "MA", "ODD"}));
  EXPECT_EQ(stats, (std::vector<std::string>{"EMA", "MA"}));
  EXPECT_EQ(describe, "指数移动平均");
  EXPECT_EQ(text, "A:(EMA(X,N));");

  // Without Func.dat every type is there and lists nothing; OK then gives no text.
  std::remove(ProgramFile("Func.dat").c_str());
  CDlgInsertFunc empty(&owner);
  // The 99 cannot be mistaken for the expected 0, so the check holds only if the handler counted
  // the list.
  std::size_t listed = 99, typeCount = 0;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgInsertFunc&>(w);
    typeCount = d.m_types.GetCount();
    d.m_types.SelectItem(d.m_types.GetRootItem());
    listed = d.m_functions.GetCount();
    d.OnOK();
    return -1;
  });
  EXPECT_EQ(empty.DoModal(), IDOK);
  EXPECT_EQ(typeCount, 14u);
  EXPECT_EQ(listed, 0u);
  EXPECT_EQ(empty.m_strResult, "");
}

}  // namespace
