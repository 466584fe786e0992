// Formula files: the export dialog with its ticks, passwords and numbers, and the import
// dialog's choice of formulas with the overwrite question.
#include <QFileDialog>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

#include "core/streams/PasswordDigest.h"
#include "core/util/ShellHelpers.h"
#include "formula/dialogs/exchange/DlgFormulaExport.h"
#include "formula/dialogs/exchange/DlgFormulaImport.h"
#include "formula/dialogs/editor/DlgFormulaPassword.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/FileDialog.h"
#include "tests/formula/dialogs/FormulaDialogFixture.h"

namespace {

using namespace formuladialogs;
using Texts = std::vector<std::string>;

// The tests open the real export and import dialogs over a library filled with four formulas, one
// of them under a password. A handler queued for the next modal dialog ticks items and presses OK
// from inside DoModal, while the answers queued below it serve the questions, password prompts and
// file choosers that those presses raise. The answers therefore have to be queued in the order in
// which the handler's steps ask for them. The texts of the message boxes gather in boxes and are
// compared afterwards, and an exported file is loaded back to check its content.
struct FormulaExchange : FormulaDialogTest {
  void SetUp() override {
    FormulaDialogTest::SetUp();
    AddFormula(0, "A", "其他", 2);
    AddFormula(0, "P", "其他", 2);
    AddFormula(2, "S", "其他", 1);
    AddFormula(5, "F5", "其他", 2);
    // The digest must be in the older form here: the first test checks that giving the password
    // renews it, and that check would prove nothing if a new digest were stored.
    Library("P").m_strPassword = MD5Hex("pw");
    Library("P").m_strDescribe = "受保护";
  }
  // Gives a reference into the library's own array, so writing through it changes what the dialogs
  // see. It goes by name alone and takes the first match whatever the class; a missing name
  // throws, which fails the test at once.
  static CStockInd& Library(const std::string& name) {
    CQRIndArray& all = IndLibrary().m_arrInd;
    for (int i = 0; i < all.GetSize(); ++i)
      if (all.GetAt(i).m_strName == name) return all.GetAt(i);
    throw std::runtime_error(name);
  }
  // Only the direct children are read, in tree order, so a node without children gives an empty
  // list.
  static Texts Children(const CTreeCtrl& tree, HTREEITEM node) {
    Texts texts;
    for (HTREEITEM c = tree.GetChildItem(node); c != nullptr; c = tree.GetNextSiblingItem(c)) texts.push_back(tree.GetItemText(c));
    return texts;
  }
  // A real click on the item's check box; the posted check of a class node is delivered.
  static void ClickBox(CTreeCtrl& tree, HTREEITEM item) {
    // The click goes to a position in the viewport, so an item scrolled out of view has to be
    // brought in before its rectangle is taken.
    tree.EnsureVisible(item);
    CRect r;
    // A failed assertion returns from this helper only; the calling test runs on and fails at its
    // own checks.
    ASSERT_TRUE(tree.GetItemRect(item, &r, TRUE));
    // The point lies six pixels in from the left edge and half way down: a rectangle with left 20,
    // top 40 and height 16 is clicked at (26, 48).
    QTest::mouseClick(static_cast<QTreeWidget*>(tree.GetWidget())->viewport(), Qt::LeftButton, {},
                      QPoint(r.left + 6, r.top + r.Height() / 2));
    QCoreApplication::processEvents();
  }
};

TEST_F(FormulaExchange, ExportTicksAskProtectedPasswordsAndWriteTheNumberAndDigest) {
  CDlgFormulaExport dialog(&owner);
  const std::string target = folder.str() + "/out.DAF";
  // Nothing in this handler runs before DoModal below, so the locals it captures by reference must
  // live until then.
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgFormulaExport&>(w);
    Texts roots;
    for (HTREEITEM r = d.m_tree.GetRootItem(); r != nullptr; r = d.m_tree.GetNextSiblingItem(r))
      roots.push_back(d.m_tree.GetItemText(r));
    // There is a root for classes 0 to 3 only, so F5, which was added with class 5, appears under
    // none of them.
    EXPECT_EQ(roots, (Texts{"技术指标", "条件选股", "交易系统", "五彩K线"}));
    EXPECT_EQ(Children(d.m_tree, d.m_hClassNodes[0]), (Texts{"A", "P"}));
    EXPECT_EQ(Children(d.m_tree, d.m_hClassNodes[2]), Texts{"S"});
    const HTREEITEM p = FindTreeItem(d.m_tree, d.m_tree.GetRootItem(), "P");
    d.m_tree.SelectItem(p);
    EXPECT_EQ(d.m_text.GetWindowText(), "密码保护!");
    EXPECT_EQ(d.m_describe.GetWindowText(), "受保护");
    // Ticked directly: its password; given up, the box is clear again; given, it stays ticked.
    ClickBox(d.m_tree, p);
    EXPECT_FALSE(d.m_tree.GetCheck(p));
    ClickBox(d.m_tree, p);
    EXPECT_TRUE(d.m_tree.GetCheck(p));
    // Through its class node: the other formula follows, the ticked one asks no more.
    ClickBox(d.m_tree, d.m_hClassNodes[0]);
    EXPECT_TRUE(d.m_tree.GetCheck(FindTreeItem(d.m_tree, d.m_tree.GetRootItem(), "A")));
    EXPECT_TRUE(d.m_tree.GetCheck(p));
    // Registered: 99 and a number without digits are refused, 100 is taken.
    d.CheckDlgButton(CDlgFormulaExport::kRegistered, BST_CHECKED);
    // As in Win32, setting the check state sends no notification, so the command is sent by hand
    // to let the dialog react as to a click.
    d.SendMessage(WM_COMMAND, CDlgFormulaExport::kRegistered, 0);
    // Each refusal leaves the dialog open, so the next number can be tried in the same run; the
    // two passes raise two boxes and use two answers.
    for (const char* number : {"99", "abc"}) {
      d.SetDlgItemText(CDlgFormulaExport::kNumber, number);
      d.OnOK();
    }
    d.SetDlgItemText(CDlgFormulaExport::kNumber, "100");
    d.SetDlgItemText(CDlgFormulaExport::kName, "注册名");
    d.CheckDlgButton(CDlgFormulaExport::kProtect, BST_CHECKED);
    d.SendMessage(WM_COMMAND, CDlgFormulaExport::kProtect, 0);
    d.SetDlgItemText(CDlgFormulaExport::kPassword, "文件码");
    d.OnOK();
    // This value ends a dialog that has not ended itself. DoModal returning IDCANCEL below thus
    // shows that a successful export keeps the dialog open.
    return IDCANCEL;
  });
  TypePasswords({});          // P ticked: given up
  TypePasswords({"pw"});      // P ticked again
  Answer();                   // 99
  Answer();                   // abc
  TypePasswords({"文件码"});  // the file password confirmed
  ChooseFile(target);
  Answer();                   // the count
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(runner.Failures().empty());
  EXPECT_EQ(boxes, (Texts{"编号必须大于100!", "编号必须大于100!", "共输出2个公式!"}));
  EXPECT_EQ(GetProfileString("IndOut", "File"), target);
  CIndLibrary written;
  written.LoadDaf(target);
  EXPECT_EQ(written.m_nID, 100u);
  EXPECT_EQ(written.m_strText, "注册名");
  EXPECT_TRUE(CheckPasswordDigest("文件码", written.m_strPassword));
  ASSERT_EQ(written.m_arrInd.GetSize(), 2);
  // The file's number is written into its formulas too: both have 2 in the library and 100 in the
  // file.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(written.m_arrInd.GetAt(i).m_nIndID, 100u);
  // The password given renewed the library's older digest, and the file has the new one.
  EXPECT_FALSE(IsLegacyPasswordDigest(Library("P").m_strPassword));
  EXPECT_TRUE(CheckPasswordDigest("pw", written.m_arrInd.GetAt(1).m_strPassword));
}

TEST_F(FormulaExchange, OrdinaryExportWritesUserNumberAndReportsAnUnwritableFile) {
  // The temporary stream closes at the end of the statement and leaves an ordinary file. A path
  // that uses this file as a folder cannot be created, which makes the first save fail.
  std::ofstream(folder.str() + "/blocker") << "x";
  const std::string bad = folder.str() + "/blocker/x.DAF", good = folder.str() + "/plain.DAF";
  CDlgFormulaExport dialog(&owner);
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgFormulaExport&>(w);
    d.OnOK();  // nothing ticked
    // Ticked with the space bar.
    const HTREEITEM system = FindTreeItem(d.m_tree, d.m_tree.GetRootItem(), "S");
    d.m_tree.SelectItem(system);
    d.m_tree.SetFocus();
    // The key acts on the current item, which is why the item is selected and the tree focused
    // first.
    QTest::keyClick(d.m_tree.GetWidget(), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.m_tree.GetCheck(system));
    const HTREEITEM locked = FindTreeItem(d.m_tree, d.m_tree.GetRootItem(), "P");
    d.m_tree.SelectItem(locked);
    QTest::keyClick(d.m_tree.GetWidget(), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.m_tree.GetCheck(locked)) << "its password was not given";
    // The first press meets the unwritable path and the second the good one. The tick on S
    // outlives the failure, so nothing is ticked again in between.
    d.OnOK();
    d.OnOK();
    return IDCANCEL;
  });
  // The queue in order: the box for nothing ticked, P's password given up, the bad path, its
  // failure box, the good path, the count.
  Answer();
  TypePasswords({});
  ChooseFile(bad);
  Answer();
  ChooseFile(good);
  Answer();
  dialog.DoModal();
  EXPECT_EQ(boxes, (Texts{"请选择要输出的公式!", "公式文件" + bad + "保存失败!", "共输出1个公式!"}));
  CIndLibrary written;
  written.LoadDaf(good);
  // An export that is not registered gives the file and its formulas the user number: S has 1 in
  // the library and 2 in the file.
  EXPECT_EQ(written.m_nID, 2u);
  EXPECT_EQ(written.m_strText, "");
  EXPECT_EQ(written.m_strPassword, "");
  ASSERT_EQ(written.m_arrInd.GetSize(), 1);
  EXPECT_EQ(written.m_arrInd.GetAt(0).m_nIndID, 2u);
}

TEST_F(FormulaExchange, ImportChoosesTickedFormulasAndAsksAboutThoseTheLibraryHas) {
  CDlgFormulaImport dialog(&owner);
  // A copy, so the changed text stays out of the library; class and name still match the library's
  // A, and that makes it a known formula.
  CStockInd known = Library("A");
  known.m_strExp = "X:O;";
  CStockInd fresh = formulatest::Formula(1, "新的", "", "X:C>O;");
  fresh.m_strPassword = MakePasswordDigest("k");
  dialog.m_arrInd.InsertSorted(known);
  dialog.m_arrInd.InsertSorted(fresh);
  // Both flags start opposite to the values expected, so a handler that never ran would fail the
  // test.
  bool shownOnKnown = false, shownOnFresh = true;
  std::string freshText;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgFormulaImport&>(w);
    CWnd* exists = d.GetDlgItem(CDlgFormulaImport::kExists);
    d.m_tree.SelectItem(FindTreeItem(d.m_tree, d.m_tree.GetRootItem(), "A"));
    shownOnKnown = exists->IsWindowVisible() != 0;
    d.m_tree.SelectItem(FindTreeItem(d.m_tree, d.m_tree.GetRootItem(), "新的"));
    shownOnFresh = exists->IsWindowVisible() != 0;
    freshText = d.m_text.GetWindowText();
    d.OnOK();  // none ticked
    // A class node's box ticks its formulas.
    ClickBox(d.m_tree, d.m_hClassNodes[0]);
    EXPECT_TRUE(d.m_tree.GetCheck(FindTreeItem(d.m_tree, d.m_tree.GetRootItem(), "A")));
    // Ticked by code and with no password queued: importing the protected formula asks for none
    // here.
    d.m_tree.SetCheck(FindTreeItem(d.m_tree, d.m_tree.GetRootItem(), "新的"), TRUE);
    d.OnOK();  // Cancel: stays
    d.OnOK();  // No
    return -1;
  });
  Answer();
  Answer(IDCANCEL);
  Answer(IDNO);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(shownOnKnown);
  EXPECT_FALSE(shownOnFresh);
  EXPECT_EQ(freshText, "密码保护!");
  EXPECT_EQ(boxes, (Texts{"请选择要引入的公式!", "系统存在同名公式,是否覆盖?", "系统存在同名公式,是否覆盖?"}));
  // No still ends the dialog with OK and leaves both formulas in the array. Leaving out the one
  // already present is up to the caller, who reads this flag.
  EXPECT_EQ(dialog.m_bOverwrite, 0);
  EXPECT_EQ(dialog.m_arrInd.GetSize(), 2);
}

}  // namespace
