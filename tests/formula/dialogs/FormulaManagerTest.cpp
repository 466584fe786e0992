// The formula manager: its buttons by item, new formulas and their groups, deleting, system and
// user formulas, dragging into another group, importing a formula file, and changing a protected
// formula with an older digest through the tree's command.
#include <QApplication>
#include <QFileDialog>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include "core/goods/Folders.h"
#include "core/streams/PasswordDigest.h"
#include "core/util/ShellHelpers.h"
#include "formula/dialogs/editor/DlgFormulaEdit.h"
#include "formula/dialogs/editor/DlgFormulaPassword.h"
#include "formula/dialogs/editor/FormulaEditorWindows.h"
#include "formula/dialogs/exchange/DlgFormulaImport.h"
#include "formula/dialogs/manager/DlgFormulaManager.h"
#include "platform/sys/Profile.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/FileDialog.h"
#include "tests/formula/dialogs/FormulaDialogFixture.h"

namespace {

using namespace formuladialogs;
using Texts = std::vector<std::string>;

// The tests open the formula manager over a small library and work its buttons, tree and tabs from
// a handler that runs inside DoModal. A test first queues the handler, then the editors, password
// prompts, file choosers and boxes which the handler's clicks will open, and last runs the
// manager. SetUp registers the editor windows that the formula tree opens its dialogs through, and
// TearDown takes them away again. Results are read from the library after the manager has closed,
// and in places from the files on disk.
struct FormulaManager : FormulaDialogTest {
  CFormulaEditorWindows windows;
  void SetUp() override {
    FormulaDialogTest::SetUp();
    SetFormulaTreeDialogs(&windows);
    AddFormula(0, "MACD", "趋势型", 1);
    AddFormula(0, "MINE", "趋势型", 2);
    AddFormula(0, "REG", "其他", 100);
    AddFormula(0, "OTHER", "摆动型", 2);
    AddFormula(2, "SYS", "其他", 2);
    // Classes 0 to 3 each get the group 其他 in the library, where a new formula lands when the
    // selected item offers no group of its own.
    for (int16_t cls = 0; cls < 4; ++cls) {
      auto& groups = IndLibrary().m_arrGroup;
      groups.InsertSorted(CQRIndGroup{cls, "其他"});
    }
  }
  // The registered pointer leads to a member of this fixture, so it has to be cleared before the
  // fixture is destroyed.
  void TearDown() override { SetFormulaTreeDialogs(nullptr); }
  // The search key has only class and name, its text being empty, so the formula's text plays no
  // part in the match. The result is null when nothing matches, and otherwise points into the
  // array. Fetch it again after a step that may add or delete formulas.
  static CStockInd* Library(int16_t cls, const std::string& name) {
    CQRIndArray& all = IndLibrary().m_arrInd;
    const int at = all.Find(formulatest::Formula(cls, name, "", ""));
    return at >= 0 ? &all.GetAt(at) : nullptr;
  }
  static HTREEITEM Find(CTreeCtrl& tree, const std::string& text) { return FindTreeItem(tree, tree.GetRootItem(), text); }
  static bool Enabled(CDialog& d, UINT id) { return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != 0; }
  static void Click(CDialog& d, UINT id) { dynamic_cast<CButton*>(d.GetDlgItem(static_cast<int>(id)))->Click(); }
  // The next manager is driven by act and closed afterwards; the boxes it opens are scripted
  // after this, then RunManager opens it.
  void OnManager(std::function<void(CDlgFormulaManager&)> act) {
    // The function is captured by value because it runs long after OnManager has returned. What it
    // captured by reference itself must live until RunManager is done.
    runner.OnNextModal([act](CWnd& w) -> INT_PTR {
      act(static_cast<CDlgFormulaManager&>(w));
      return IDOK;
    });
  }
  // With 0 the manager hides its system button, with 1 it shows it.
  void RunManager(int systemUsers = 0) {
    CDlgFormulaManager manager(&owner);
    manager.m_bSystemUsers = systemUsers;
    manager.DoModal();
  }
  // Opens the manager straight after queueing the handler, which leaves no place to script boxes.
  // A test whose clicks ask something uses OnManager and RunManager separately.
  void Manage(std::function<void(CDlgFormulaManager&)> act) {
    OnManager(std::move(act));
    RunManager();
  }
  // The next editor gets name and text and OK.
  void EditorTakes(const std::string& name, const std::string& text, std::string* caption = nullptr) {
    // The strings are copied into the handler, but caption stays a pointer, so its target must
    // outlive the editor. An empty name or text leaves that field as the editor opened it.
    // Returning -1 leaves the result to OnOK.
    runner.OnNextModal([=](CWnd& w) -> INT_PTR {
      auto& e = static_cast<CDlgFormulaEdit&>(w);
      if (caption != nullptr) *caption = e.GetWindowText();
      if (!name.empty()) e.m_name.SetWindowText(name);
      if (!text.empty()) e.m_text.SetWindowText(text);
      e.OnOK();
      return -1;
    });
  }
};

TEST_F(FormulaManager, ButtonsFollowTheItemAndRegisteredFormulasAreLocked) {
  bool systemShown = true;
  struct Seen {
    bool modify, remove, common;
  };
  std::vector<Seen> seen;
  Manage([&](CDlgFormulaManager& m) {
    systemShown = m.GetDlgItem(CDlgFormulaManager::kSystem)->IsWindowVisible() != 0;
    // The order matters: seen[0] is the class node, seen[1] a group, seen[2] a user formula and
    // seen[3] the registered one. REG comes last so that it is still selected for the clicks after
    // the loop.
    for (HTREEITEM item : {m.m_tree.GetClassNode(0), Find(m.m_tree, "趋势型"), Find(m.m_tree, "MINE"), Find(m.m_tree, "REG")}) {
      m.m_tree.SelectItem(item);
      seen.push_back({Enabled(m, CDlgFormulaManager::kModify), Enabled(m, CDlgFormulaManager::kDelete),
                      Enabled(m, CDlgFormulaManager::kCommon)});
    }
    // Modify and delete do nothing on the locked one, without a word.
    Click(m, CDlgFormulaManager::kDelete);
    Click(m, CDlgFormulaManager::kModify);
    // Lets a command that was only posted run while the manager is open; otherwise an editor
    // opened by mistake could go unnoticed.
    QCoreApplication::processEvents();
  });
  EXPECT_FALSE(systemShown) << "System/SysUser 0";
  // Must stop the test on a wrong count, as the lines below index up to seen[3].
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FALSE(seen[0].modify || seen[0].remove || seen[0].common);
  EXPECT_FALSE(seen[1].modify || seen[1].remove || seen[1].common);
  EXPECT_TRUE(seen[2].modify && seen[2].remove && seen[2].common);
  EXPECT_FALSE(seen[3].modify || seen[3].remove);
  // The number 100 locks changing and deleting only; marking the formula as common stays possible.
  EXPECT_TRUE(seen[3].common);
  EXPECT_NE(Library(0, "REG"), nullptr);
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(FormulaManager, NewFormulasGoToTheGroupOfTheItemOrToOther) {
  std::string caption;
  OnManager([&](CDlgFormulaManager& m) {
    m.m_tree.SelectItem(Find(m.m_tree, "MINE"));  // grouped view: the formula's group
    Click(m, CDlgFormulaManager::kNew);
    m.m_tabs.SetCurSel(1);
    // As in Win32, choosing a tab by code sends no notification, so the tree is filled by hand for
    // the new tab. This gives new items, and handles found before it must not be used again.
    m.m_tree.Fill(1);
    m.m_tree.SelectItem(Find(m.m_tree, "SYS"));  // all by class: "其他" of its class
    Click(m, CDlgFormulaManager::kNew);
  });
  // The editors are taken in the order of the two clicks on New, so NEW1 belongs to MINE's group
  // and NEW2 to the class of SYS.
  EditorTakes("NEW1", "A:C;", &caption);
  EditorTakes("NEW2", "ENTERLONG:C>O;");
  RunManager();
  EXPECT_EQ(caption, "技术指标公式编辑器");
  ASSERT_NE(Library(0, "NEW1"), nullptr);
  EXPECT_EQ(Library(0, "NEW1")->m_group.m_strName, "趋势型");
  EXPECT_EQ(Library(0, "NEW1")->m_nIndID, 2u);
  ASSERT_NE(Library(2, "NEW2"), nullptr);
  EXPECT_EQ(Library(2, "NEW2")->m_group.m_strName, "其他");
}

TEST_F(FormulaManager, DeleteAsksAndSystemSwapsSystemAndUserFormulas) {
  OnManager([&](CDlgFormulaManager& m) {
        EXPECT_TRUE(m.GetDlgItem(CDlgFormulaManager::kSystem)->IsWindowVisible());
        m.m_tree.SelectItem(Find(m.m_tree, "OTHER"));
        Click(m, CDlgFormulaManager::kDelete);  // No
        // No has left both the formula and the selection in place, so the same click asks again
        // without selecting anew.
        Click(m, CDlgFormulaManager::kDelete);  // Yes
        EXPECT_EQ(Find(m.m_tree, "OTHER"), nullptr);
        m.m_tabs.SetCurSel(3);
        m.m_tree.Fill(3);
        const HTREEITEM mine = Find(m.m_tree, "MINE");
        // Inside the handler a failed assertion leaves only this function; the manager is still
        // closed by the wrapper in OnManager.
        ASSERT_NE(mine, nullptr);
        m.m_tree.SelectItem(mine);
        Click(m, CDlgFormulaManager::kSystem);  // becomes a system formula: gone from 自编
        EXPECT_EQ(Find(m.m_tree, "MINE"), nullptr);
        m.m_tabs.SetCurSel(1);
        m.m_tree.Fill(1);
        const HTREEITEM macd = Find(m.m_tree, "MACD");
        m.m_tree.SelectItem(macd);
        Click(m, CDlgFormulaManager::kSystem);
        // This view keeps the formula after the swap, unlike 自编 above, so the handle found before
        // the click still names its item.
        EXPECT_EQ(m.m_tree.GetItemData(macd), 20002u) << "a user formula now";
  });
  Answer(IDNO);
  Answer(IDYES);
  RunManager(1);
  EXPECT_EQ(boxes, (Texts{"是否真的删除该指标？", "是否真的删除该指标？"}));
  EXPECT_EQ(Library(0, "OTHER"), nullptr);
  // The two have changed places: MINE went from 2 to 1 and MACD from 1 to 2.
  EXPECT_EQ(Library(0, "MINE")->m_nIndID, 1u);
  EXPECT_EQ(Library(0, "MACD")->m_nIndID, 2u);
}

TEST_F(FormulaManager, AFormulaIsDroppedOnlyOnAnotherGroupOfItsClass) {
  // Gives class 2 a group whose name class 0 does not have, so that a drop can be refused because
  // of the class.
  AddFormula(2, "SYS2", "交易组", 2);
  std::vector<std::string> groupsAfter;
  Manage([&](CDlgFormulaManager& m) {
    // Press on the formula, move past the drag distance with the button held: the drag begins.
    auto* viewport = static_cast<QTreeWidget*>(m.m_tree.GetWidget())->viewport();
    // Worked out anew for each use, since scrolling, expanding and moving shift the items. The
    // point is eight pixels in from the left and half way down: left 40, top 100 and height 18
    // give (48, 109).
    auto centre = [&](HTREEITEM item) {
      m.m_tree.EnsureVisible(item);
      CRect r;
      m.m_tree.GetItemRect(item, &r, TRUE);
      return QPoint(r.left + 8, r.top + r.Height() / 2);
    };
    auto dropOn = [&](HTREEITEM target) {
      const QPoint from = centre(Find(m.m_tree, "MINE"));
      QTest::mousePress(viewport, Qt::LeftButton, {}, from);
      // Built by hand so that the event reports the left button as held. The twelve pixels down
      // exceed Qt's default drag distance of ten; a shorter move would count as a click and start
      // no drag.
      QMouseEvent move(QEvent::MouseMove, from + QPoint(0, 12), viewport->mapToGlobal(from + QPoint(0, 12)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &move);
      // Once the drag has begun, the mouse is followed by the manager's window and not by the
      // tree, so the target is converted to that window's coordinates. Move and release go there
      // too.
      const QPoint at = viewport->mapTo(m.GetWidget(), centre(target));
      QTest::mouseMove(m.GetWidget(), at);
      QTest::mouseRelease(m.GetWidget(), Qt::LeftButton, {}, at);
      groupsAfter.push_back(Library(0, "MINE")->m_group.m_strName);
    };
    // Refused in turn: the formula's own group, a class node, and another formula.
    for (const char* refused : {"趋势型", "技术指标", "MACD"}) dropOn(Find(m.m_tree, refused));
    // A group inside a collapsed class has no place on the screen to drop on.
    m.m_tree.Expand(m.m_tree.GetClassNode(2), TVE_EXPAND);
    dropOn(Find(m.m_tree, "交易组"));
    dropOn(Find(m.m_tree, "摆动型"));
    // Looked up again, because the move puts the formula under another parent.
    const HTREEITEM moved = Find(m.m_tree, "MINE");
    EXPECT_EQ(m.m_tree.GetItemText(m.m_tree.GetParentItem(moved)), "摆动型");
    EXPECT_EQ(m.m_tree.GetSelectedItem(), moved);
  });
  // An entry for each drop: four refusals leave 趋势型, and only the last one, on another group of
  // class 0, changes it.
  EXPECT_EQ(groupsAfter, (Texts{"趋势型", "趋势型", "趋势型", "趋势型", "摆动型"}));
}

TEST_F(FormulaManager, ImportKeepsWhatTheLibraryHasWhenAskedAndRenumbersTheFile) {
  // A protected file numbered 1 with a formula the library has and a new one in a new group.
  CIndLibrary file;
  CStockInd known = *Library(0, "MINE");
  // The text differs from the library's, so the checks can tell which of the two versions was
  // kept.
  known.m_strExp = "X:O;";
  CStockInd fresh = formulatest::Formula(0, "FRESH", "", "X:H;");
  fresh.m_group.m_strName = "新组";
  known.SetIndID(1, "");
  fresh.SetIndID(1, "");
  file.m_arrInd.InsertSorted(known);
  file.m_arrInd.InsertSorted(fresh);
  file.m_strPassword = MD5Hex("文件");
  const std::string path = folder.str() + "/in.DAF";
  ASSERT_TRUE(file.SaveDaf(path, 1, ""));
  bool groupShown = false;
  OnManager([&](CDlgFormulaManager& m) {
    // Does not return until the whole import is over, with its file chooser, password, choice and
    // question, so the tree can be checked right after it.
    Click(m, CDlgFormulaManager::kImport);
    groupShown = Find(m.m_tree, "新组") != nullptr && Find(m.m_tree, "FRESH") != nullptr;
  });
  ChooseFile(path);
  TypePasswords({"文件"});
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgFormulaImport&>(w);
    for (HTREEITEM node : d.m_hClassNodes)
      for (HTREEITEM c = d.m_tree.GetChildItem(node); c != nullptr; c = d.m_tree.GetNextSiblingItem(c)) d.m_tree.SetCheck(c);
    d.OnOK();
    return -1;
  });
  // One answer is enough: of the two ticked formulas only MINE is in the library already.
  Answer(IDNO);
  RunManager();

  EXPECT_TRUE(groupShown);
  EXPECT_EQ(boxes, Texts{"系统存在同名公式,是否覆盖?"});
  EXPECT_EQ(Library(0, "MINE")->m_strExp, "A:CLOSE;") << "No keeps the library's";
  ASSERT_NE(Library(0, "FRESH"), nullptr);
  EXPECT_EQ(Library(0, "FRESH")->m_nIndID, 2u) << "a file numbered 1 imports user formulas";
  // The group came with the formula and was not in the library before, so importing has to add it
  // as well.
  EXPECT_GE(IndLibrary().m_arrGroup.Find(CQRIndGroup{0, "新组"}), 0);

  // A registered file: its formulas stay numbered and locked; Yes replaces the one present.
  CIndLibrary registered;
  // Taken from the library after the first import, so class and name match and the overwrite
  // question comes up. The new text and the number 100 show whether Yes really replaced it.
  CStockInd again = *Library(0, "FRESH");
  again.m_strExp = "X:L;";
  again.SetIndID(100, "注册");
  registered.m_arrInd.InsertSorted(again);
  ASSERT_TRUE(registered.SaveDaf(path, 100, "注册"));
  boxes.clear();
  OnManager([&](CDlgFormulaManager& m) { Click(m, CDlgFormulaManager::kImport); });
  ChooseFile(path);
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    auto& d = static_cast<CDlgFormulaImport&>(w);
    // The file holds a single formula, so the first child of class 0 is the one to tick.
    d.m_tree.SetCheck(d.m_tree.GetChildItem(d.m_hClassNodes[0]));
    d.OnOK();
    return -1;
  });
  Answer(IDYES);
  RunManager();
  EXPECT_EQ(Library(0, "FRESH")->m_strExp, "X:L;");
  EXPECT_EQ(Library(0, "FRESH")->m_nIndID, 100u);
  EXPECT_EQ(GetProfileString("IndIn", "File"), path);
}

TEST_F(FormulaManager, AnOlderDigestOpensWithItsPasswordAndIsSavedInTheNewForm) {
  Library(0, "MINE")->m_strPassword = MD5Hex("旧码");
  OnManager([&](CDlgFormulaManager& m) {
    m.m_tree.SelectItem(Find(m.m_tree, "MINE"));
    Click(m, CDlgFormulaManager::kModify);
    // Delivers a posted command while the manager still lives, so that the password prompt and the
    // editor open within this handler.
    QCoreApplication::processEvents();
  });
  // The wrong password brings up a box and the prompt then takes the next one, so a single opening
  // uses both.
  TypePasswords({"错的", "旧码"});
  Answer();  // 密码错误! for the wrong one
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    auto& e = static_cast<CDlgFormulaEdit&>(w);
    e.m_password.SetWindowText("新码");
    e.OnOK();
    return -1;
  });
  // Changing the password in the editor makes its OK ask for the new one once more.
  TypePasswords({"新码"});
  RunManager();
  EXPECT_TRUE(runner.Failures().empty());
  const CStockInd* saved = Library(0, "MINE");
  ASSERT_NE(saved, nullptr);
  EXPECT_FALSE(IsLegacyPasswordDigest(saved->m_strPassword));
  EXPECT_TRUE(CheckPasswordDigest("新码", saved->m_strPassword));
  CIndLibrary file;
  // The change must reach the disk too: the user's formula file is loaded afresh and the formula
  // found in it by class and name.
  file.LoadDaf(ProgramFile("Self\\Self.daf"));
  const int at = file.m_arrInd.Find(*saved);
  ASSERT_GE(at, 0);
  EXPECT_TRUE(CheckPasswordDigest("新码", file.m_arrInd.GetAt(at).m_strPassword));
}

}  // namespace
