// The board picker over the board tree in its modes, and the stock picker with the board's stocks
// and the keyboard wizard.
#include <algorithm>
#include <filesystem>

#include "app/navigation/KeyboardWizard.h"
#include "app/pickers/BoardPickerDialogs.h"
#include "app/pickers/DlgSelectBlock.h"
#include "app/pickers/DlgSelectStock.h"
#include "tests/app/blocks/BlocksFixture.h"

namespace {

using blockstest::Texts;

// A picker over the board store of the fixture.
template <class Dialog>
struct PickerFixture : blockstest::BlocksFixture {
  // Built afresh for each test. Tests set its mode and preset fields before Run and read m_result
  // after it, which works because the dialog object outlives its modal loop.
  Dialog picker;

  // Runs the picker; body drives it, and unless it closed the picker it is cancelled.
  INT_PTR Run(const std::function<void(Dialog&, CWnd&)>& body) {
    // The handler has to be queued before DoModal, since it runs inside that call. Its IDCANCEL
    // counts only while the picker is still open: when body has called OnOK successfully, DoModal
    // returns IDOK all the same.
    this->runner.OnNextModal([&](CWnd& w) -> INT_PTR {
      this->Deliver();
      body(picker, w);
      return IDCANCEL;
    });
    const INT_PTR result = picker.DoModal();
    // Failures the runner gathered during the modal loop would otherwise pass unnoticed, so they
    // are turned into a test failure here; only the first is printed.
    const auto& failures = this->runner.Failures();
    EXPECT_TRUE(failures.empty()) << (failures.empty() ? "" : failures.front());
    return result;
  }
};

struct PickerTest : PickerFixture<CDlgSelectBlock> {
  // Names the node in label editing and ends the edit with Enter.
  static void Name(CDlgSelectBlock& d, const std::string& name) {
    // The assertion leaves only this helper, not the test, so the calling body goes on after a
    // missing editor.
    ASSERT_NE(d.m_tree.GetEditControl(), nullptr) << "no label editor";
    d.m_tree.GetEditControl()->SetWindowText(name);
    // The key goes to the editor's own widget, so the edit ends through the same path as a user's
    // Enter; Deliver then lets the consequences run before the caller checks the tree.
    QTest::keyClick(d.m_tree.GetEditControl()->GetWidget(), Qt::Key_Return);
    Deliver();
  }
  // Searches only the direct children of the class node and compares their whole text. Null means
  // that the tree does not show the board, which the mode 4 test relies on.
  static HTREEITEM Child(CBlockTree& t, const std::string& cls, const std::string& name) {
    for (HTREEITEM c = t.GetChildItem(t.FindClassNode(cls)); c != nullptr; c = t.GetNextSiblingItem(c))
      if (t.GetItemText(c) == name) return c;
    return nullptr;
  }
};

TEST_F(PickerTest, AResultBoardThatIsMissingOpensInLabelEditingAndNamingItCreatesTheEmptyFile) {
  // Mode 0 asks for the board that is to receive a result. The preset board is not created
  // beforehand, and that is what puts its node into label editing.
  picker.m_nMode = 0;
  picker.m_strClass = "自定义板块";
  picker.m_strBoard = "结果";
  const INT_PTR result = Run([&](CDlgSelectBlock& d, CWnd&) {
    EXPECT_EQ(d.GetWindowText(), "请选择结果板块");
    EXPECT_EQ(d.m_tree.GetPendingEdit(), 1) << "the offered board waits for its name";
    EXPECT_FALSE(Enabled(d, CDlgSelectBlock::kNewClass));
    Name(d, "结果");
    EXPECT_TRUE(Enabled(d, CDlgSelectBlock::kNewClass)) << "the edit ended";
    d.OnOK();
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(picker.m_bChanged, 1);
  ASSERT_EQ(picker.m_result.size(), 1u);
  EXPECT_EQ(picker.m_result[0].className, "自定义板块");
  EXPECT_EQ(picker.m_result[0].boardName, "结果");
  EXPECT_TRUE(BoardExists("自定义板块", "结果"));
  // Existence and emptiness are checked apart: the board has to be stored, and naming it must put
  // no stocks into it.
  EXPECT_TRUE(IsBoardEmpty("自定义板块", "结果"));
}

TEST_F(PickerTest, ANameThatLeavesTheFolderIsRefusedAndNothingIsWrittenOutsideGroup) {
  picker.m_nMode = 0;
  picker.m_strClass = "自定义板块";
  picker.m_strBoard = "甲";
  Run([&](CDlgSelectBlock& d, CWnd&) {
    // A separator: the name is refused and the user corrects it in place (the editor may close
    // once more as the message goes).
    for (int i = 0; i < 3; ++i) AnswerBox();
    Name(d, "../x");
    Deliver();
    EXPECT_EQ(d.m_tree.GetPendingEdit(), 1);
    // The number of refusals may vary, so each recorded text is checked for its beginning instead
    // of comparing the list with a fixed one.
    EXPECT_TRUE(std::all_of(boxes.begin(), boxes.end(), [](const std::string& t) { return t.rfind("名称不能包括", 0) == 0; }));
    // Emptied so that the comparison after the run sees only the message caused by the second
    // name.
    boxes.clear();
    // No separator, but no file name either: the store refuses it and the node goes.
    if (d.m_tree.GetEditControl() == nullptr) d.m_tree.EditLabel(d.m_tree.GetSelectedItem());
    // Two dots hold no separator and so get past the check that stopped "../x"; the refusal now
    // comes when the board is created, and no edit stays pending.
    Name(d, "..");
    Deliver();
    EXPECT_EQ(d.m_tree.GetPendingEdit(), 0);
  });
  EXPECT_EQ(boxes, (Texts{"创建板块失败！"}));
  const std::filesystem::path program(folder.str());
  // Taken from a folder below Group, "../x" would end here; taken from Group itself, it would end
  // beside Group, which the last check covers.
  EXPECT_FALSE(std::filesystem::exists(program / "Group" / "x.BLK"));
  EXPECT_FALSE(std::filesystem::exists(program / "Group" / "..BLK"));
  EXPECT_FALSE(std::filesystem::exists(program / "x.BLK"));
}

TEST_F(PickerTest, AFullResultBoardIsOverwrittenOnlyAfterYesUnlessTheCallerAsksNothing) {
  // One stock is enough to make the board non-empty, so that choosing it raises the overwrite
  // question.
  ASSERT_EQ(SaveBoardIds("自定义板块", "满", {600000}), 1);
  picker.m_nMode = 0;
  picker.m_strBoard = "满";
  Run([&](CDlgSelectBlock& d, CWnd& w) {
    EXPECT_EQ(d.m_tree.GetItemText(d.m_tree.GetSelectedItem()), "满") << "an existing preset is selected";
    // The answer must be queued before OnOK, because the box opens and is answered within that
    // call.
    AnswerBox(IDNO);
    d.OnOK();
    EXPECT_TRUE(w.ContinueModal()) << "No keeps the picker open";
  });
  EXPECT_EQ(boxes, (Texts{"是否覆盖原有板块内容？"}));

  // A second dialog is driven by hand, since Run always shows the fixture's own picker.
  CDlgSelectBlock quiet;
  quiet.m_nMode = 0;
  quiet.m_strBoard = "满";
  quiet.m_bAskOverwrite = 0;
  runner.OnNextModal([&](CWnd&) -> INT_PTR {
    Deliver();
    quiet.OnOK();
    return IDCANCEL;
  });
  EXPECT_EQ(quiet.DoModal(), IDOK);
  // The list was not cleared, so the count of one is the question from the first picker; a second
  // question would make it two.
  EXPECT_EQ(boxes.size(), 1u) << "no question";
}

TEST_F(PickerTest, SeveralBoardsNeedABoardFirstAndComeInTreeOrder) {
  for (const char* name : {"a", "b", "c"}) ASSERT_EQ(CreateBoard("自定义板块", name), 1);
  picker.m_nMode = 2;
  const INT_PTR result = Run([&](CDlgSelectBlock& d, CWnd&) {
    EXPECT_TRUE(d.m_tree.IsMultiSelect());
    d.m_tree.SelectClass("自定义板块");
    // With only a class selected, OK reports that a board is needed and the picker stays open for
    // the next attempt.
    AnswerBox();
    d.OnOK();
    d.m_tree.SelectBlock("自定义板块", "c");
    // Adds "a" to the selection that already holds "c". Selecting them in reverse shows that the
    // result a, c follows the tree and not the order of selection.
    d.m_tree.SetItemStateEx(Child(d.m_tree, "自定义板块", "a"), TVIS_SELECTED, TVIS_SELECTED);
    d.OnOK();
  });
  EXPECT_EQ(boxes, (Texts{"请选择板块!"}));
  ASSERT_EQ(result, IDOK);
  ASSERT_EQ(picker.m_result.size(), 2u);
  EXPECT_EQ(picker.m_result[0].boardName, "a");
  EXPECT_EQ(picker.m_result[1].boardName, "c");
}

TEST_F(PickerTest, AClassPickGivesABoardNodesNameAsTheClass) {
  ASSERT_EQ(CreateBoard("自定义板块", "甲"), 1);
  // Mode 5 asks for a class. With a board node selected, the node's text is returned in className
  // and boardName stays empty, so the result here is "甲" and not "自定义板块".
  picker.m_nMode = 5;
  const INT_PTR result = Run([&](CDlgSelectBlock& d, CWnd&) {
    EXPECT_EQ(d.GetWindowText(), "请选择目标板块类");
    EXPECT_EQ(d.m_tree.FindClassNode("系统板块类"), nullptr) << "no system classes";
    d.m_tree.SelectBlock("自定义板块", "甲");
    d.OnOK();
  });
  ASSERT_EQ(result, IDOK);
  ASSERT_EQ(picker.m_result.size(), 1u);
  EXPECT_EQ(picker.m_result[0].className, "甲");
  EXPECT_EQ(picker.m_result[0].boardName, "");
}

TEST_F(PickerTest, OneBoardBecomesTheDefaultClassAndSystemClassesLockTheEditButtons) {
  ASSERT_EQ(CreateBoardClass("我的类"), 1);
  ASSERT_EQ(CreateBoard("我的类", "甲"), 1);
  const INT_PTR result = Run([&](CDlgSelectBlock& d, CWnd&) {
    EXPECT_EQ(d.GetWindowText(), "选择板块");
    d.m_tree.SelectBlock("系统板块类", GetSystemBoardNames().front());
    // The buttons are checked only after Deliver, once the change of selection has been handled.
    Deliver();
    for (UINT id : {CDlgSelectBlock::kRename, CDlgSelectBlock::kNewBoard, CDlgSelectBlock::kDelete})
      EXPECT_FALSE(Enabled(d, id)) << id;
    d.m_tree.SelectClass("我的类");
    Deliver();
    for (UINT id : {CDlgSelectBlock::kRename, CDlgSelectBlock::kNewBoard, CDlgSelectBlock::kDelete})
      EXPECT_TRUE(Enabled(d, id)) << id << ": a user class, also in this mode";
    AnswerBox();
    d.OnOK();  // a class is no board
    d.m_tree.SelectBlock("我的类", "甲");
    d.OnOK();
  });
  EXPECT_EQ(boxes, (Texts{"请选择板块!"}));
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(GetProfileString("GroupSet", "DefaultClass"), "我的类");
  // No window is created for this tree: the stored class is already in the field after
  // construction.
  CBlockTree next;
  EXPECT_EQ(next.m_strDefaultClass, "我的类") << "the next picker opens there";
}

TEST_F(PickerTest, TheBoardsOfAStockAreTheOnesThatHoldIt) {
  ASSERT_EQ(SaveBoardIds("自定义板块", "有", {600000}), 1);
  ASSERT_EQ(SaveBoardIds("自定义板块", "无", {600036}), 1);
  // Mode 4 limits the tree to boards holding m_nStockKey. Both boards have one stock, so
  // membership alone decides which is shown.
  picker.m_nMode = 4;
  picker.m_nStockKey = 600000;
  Run([&](CDlgSelectBlock& d, CWnd&) {
    EXPECT_EQ(d.GetWindowText(), "板块联想[600000 浦发银行]");
    EXPECT_NE(Child(d.m_tree, "自定义板块", "有"), nullptr);
    EXPECT_EQ(Child(d.m_tree, "自定义板块", "无"), nullptr);
  });
}

TEST_F(PickerTest, CancelUndoesAPendingEditBeforeItCloses) {
  picker.m_nMode = 0;
  Run([&](CDlgSelectBlock& d, CWnd& w) {
    Click(d, CDlgSelectBlock::kNewClass);
    ASSERT_EQ(d.m_tree.GetPendingEdit(), 1);
    // The first cancel only drops the pending edit and enables the buttons again; with no edit
    // left, the second one closes the picker.
    d.OnCancel();
    EXPECT_TRUE(w.ContinueModal());
    EXPECT_EQ(d.m_tree.GetPendingEdit(), 0);
    EXPECT_TRUE(Enabled(d, CDlgSelectBlock::kNewClass));
    d.OnCancel();
    EXPECT_FALSE(w.ContinueModal());
  });
  EXPECT_FALSE(BoardClassExists("新建板块类"));
}

using StockPickerTest = PickerFixture<CDlgSelectStock>;

TEST_F(StockPickerTest, TheBoardsStocksAreListedAndOkWantsOneSelected) {
  ASSERT_EQ(CreateBoard("自定义板块", "空"), 1);
  ASSERT_EQ(SaveBoardIds("自定义板块", "银行", {600036, 1000001}), 1);
  const INT_PTR result = Run([&](CDlgSelectStock& d, CWnd& w) {
    EXPECT_FALSE(d.GetDlgItem(CDlgSelectStock::kSelectAll)->IsWindowVisible()) << "one stock: no 全选";
    // The empty board comes first, so the later count of two must come from the change of
    // selection.
    d.m_tree.SelectBlock("自定义板块", "空");
    Deliver();
    EXPECT_EQ(d.m_group.GetWindowText(), "0支股票");
    d.m_tree.SelectBlock("自定义板块", "银行");
    Deliver();
    EXPECT_EQ(d.m_group.GetWindowText(), "2支股票");
    ASSERT_EQ(d.m_list.GetItemCount(), 2);
    EXPECT_EQ(d.m_list.GetItemText(0, 0), "(600036)招商银行");
    d.OnOK();
    EXPECT_TRUE(w.ContinueModal()) << "nothing selected";
    // Row 1 is the second saved id, so the result must be 1000001; a mix-up of rows would give
    // 600036.
    d.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    d.OnOK();
  });
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(picker.m_result, (std::vector<std::uint32_t>{1000001}));
}

TEST_F(StockPickerTest, SeveralStocksAllAtOnceAndATypedDigitAsksTheWizard) {
  ASSERT_EQ(SaveBoardIds("自定义板块", "银行", {600036, 1000001, 600000}), 1);
  picker.m_bMultiSelect = 1;
  INT_PTR result = Run([&](CDlgSelectStock& d, CWnd&) {
    d.m_tree.SelectBlock("自定义板块", "银行");
    Deliver();
    Click(d, CDlgSelectStock::kSelectAll);
    d.OnOK();
  });
  ASSERT_EQ(result, IDOK);
  // The ids come back as they were saved, not sorted by number: 600000 is the smallest and still
  // comes last.
  EXPECT_EQ(picker.m_result, (std::vector<std::uint32_t>{600036, 1000001, 600000}));

  CDlgSelectStock typed;
  runner.OnNextModal([&](CWnd&) -> INT_PTR {
    Deliver();
    // Queued from inside the picker's own handler, so that it serves the next modal window, the
    // wizard which the typed digit opens.
    runner.OnNextModal([](CWnd& w) -> INT_PTR {
      // The cast to a reference throws if some other dialog opened instead.
      auto& wizard = dynamic_cast<CDlgKeyboard&>(w);
      EXPECT_EQ(wizard.m_nFirstChar, '6');
      EXPECT_EQ(wizard.m_bStockOnly, 1);
      // Stands in for the user's choice: the picker takes the stock from m_chosen once the wizard
      // ends with IDOK.
      wizard.m_chosen = KeyWizardEntry{kEntryStock, "600000", "浦发银行"};
      return IDOK;
    });
    QTest::keyClick(typed.m_tree.GetWidget(), Qt::Key_6);
    Deliver();
    return IDCANCEL;
  });
  // No row was selected and OnOK was not called here, so IDOK shows that the wizard's stock alone
  // completes the picker.
  EXPECT_EQ(typed.DoModal(), IDOK);
  EXPECT_EQ(typed.m_result, (std::vector<std::uint32_t>{600000}));
}

TEST_F(StockPickerTest, TheInstalledPickersAnswerThroughTheInterface) {
  ASSERT_EQ(SaveBoardIds("自定义板块", "银行", {600036}), 1);
  CBoardPickerDialogs pickers;
  // PickBoards makes its dialog itself, so the test can reach it only through the window handed to
  // the handler.
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    Deliver();
    auto& d = dynamic_cast<CDlgSelectBlock&>(w);
    d.m_tree.SelectBlock("自定义板块", "银行");
    d.OnOK();
    return IDCANCEL;
  });
  CBoardPickRequest request;
  CBoardPickResult result;
  ASSERT_EQ(pickers.PickBoards(nullptr, request, result), IDOK);
  ASSERT_EQ(result.boards.size(), 1u);
  EXPECT_EQ(result.boards[0].boardName, "银行");

  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    Deliver();
    auto& d = dynamic_cast<CDlgSelectStock&>(w);
    d.m_tree.SelectBlock("自定义板块", "银行");
    // The list is touched only after this, when it shows the stocks of the newly selected board.
    Deliver();
    d.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    d.OnOK();
    return IDCANCEL;
  });
  std::vector<std::uint32_t> ids;
  EXPECT_EQ(pickers.PickStocks(nullptr, false, ids), IDOK);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{600036}));
}

}  // namespace
