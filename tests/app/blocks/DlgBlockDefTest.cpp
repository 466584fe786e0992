/*
 * Drives the block definition dialog through export and import, moving, set operations, typing,
 * reordering and label editing. Most tests seed boards in the store, then act inside Run, whose
 * body plays the user while DoModal is active. File dialogs, message boxes and board pickers need
 * their answers queued before the click that opens them. Results are checked twice where it
 * matters: in the dialog's controls and in the stored boards.
 */
#include "app/blocks/DlgBlockDef.h"

#include <QFileDialog>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/navigation/KeyboardWizard.h"
#include "core/goods/Goods.h"
#include "platform/ui/controls/FileDialog.h"
#include "tests/app/blocks/BlocksFixture.h"
#include "tests/support/FakeBoardPickers.h"

namespace {

using blockstest::Texts;
using Ids = std::vector<std::uint32_t>;

// Loads the board from the store, so it shows what the dialog has saved rather than what its list
// displays. The stored order is kept.
Ids BlockIds(const std::string& cls, const std::string& name) {
  std::vector<CGoods*> goods;
  LoadBoardGoods(cls, name, goods);
  Ids ids;
  for (CGoods* g : goods) ids.push_back(g->GetId());
  return ids;
}

// Read as binary so that the carriage returns of the exported lines survive for the comparison.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct BlockDefTest : blockstest::BlocksFixture {
  CDlgBlockDef dlg;

  // Runs the dialog; body drives it and the dialog is cancelled afterwards unless body closed it.
  void Run(const std::function<void(CDlgBlockDef&)>& body) {
    // The body returns void, so ASSERT macros may be used in it; a failed one leaves only the
    // body, and the dialog is still cancelled.
    runner.OnNextModal([&](CWnd&) -> INT_PTR {
      Deliver();
      body(dlg);
      return IDCANCEL;
    });
    dlg.DoModal();
    EXPECT_TRUE(runner.Failures().empty()) << (runner.Failures().empty() ? "" : runner.Failures().front());
  }
  void SelectBlocks(const std::vector<std::pair<std::string, std::string>>& blocks) {
    // The first block is selected as a plain click would do, dropping an earlier selection; the
    // others are then added by setting their selected state. The list must hold at least one
    // block, and a name not found under its class is passed over silently.
    dlg.m_tree.SelectBlock(blocks.front().first, blocks.front().second);
    Deliver();  // as the user's first click is handled before the next
    for (std::size_t i = 1; i < blocks.size(); ++i) {
      CBlockTree& t = dlg.m_tree;
      HTREEITEM node = t.FindClassNode(blocks[i].first);
      t.Expand(node, TVE_EXPAND);
      for (HTREEITEM c = t.GetChildItem(node); c != nullptr; c = t.GetNextSiblingItem(c))
        if (t.GetItemText(c) == blocks[i].second) t.SetItemStateEx(c, TVIS_SELECTED, TVIS_SELECTED);
    }
    Deliver();
  }
  // The next file dialog chooses path.
  void ChooseFile(const std::string& path) {
    runner.OnNextModal([path](CWnd& w) -> INT_PTR {
      // The reference cast throws if some other window opens first, so a wrong order of dialogs
      // cannot go unnoticed.
      dynamic_cast<CFileDialog&>(w).GetQFileDialog()->selectFile(QString::fromStdString(path));
      return IDOK;
    });
  }
  // The next board picker picks (cls, name), the board empty for a class.
  void Pick(const std::string& cls, const std::string& name) { pickers.Answer({CBoardRef{cls, name}}); }
  quotarium::test::FakeBoardPickers pickers;
};

TEST(ImportedLines, ReadTheLeadingNumberAndTryTheOtherMarketOnlyWhenTheRuleFindsNothing) {
  quotarium::test::ProgramFolderScope folder;
  quotarium::test::AddGoods(1000001);
  quotarium::test::AddGoods(1);  // Shanghai 000001, the index
  quotarium::test::AddGoods(600000);
  quotarium::test::AddGoods(1300750);
  quotarium::test::AddGoods(2);
  // Shenzhen ids are the code plus 1000000, Shanghai ids the bare code: 300750 becomes 1300750,
  // while 000002 falls back to 2 because 1000002 was not added.
  const std::vector<std::pair<std::string, std::uint32_t>> cases = {
      {"000001", 1000001},       // Shenzhen by the rule, although Shanghai has 000001 too
      {"600000 浦发银行", 600000},  // a blank and a name after the code
      {"300750\r", 1300750},     // a Shenzhen code from 100000 up, written as six digits
      {"000002", 2},             // Shenzhen lacks it: the same code in Shanghai
      {"", 0},                   // no number
      {"名称", 0},
      {"699999", 0},             // neither market has it
  };
  for (const auto& [line, id] : cases) EXPECT_EQ(ImportedSecurityId(line), id) << line;
}

TEST_F(BlockDefTest, ExportWritesTheFileAnewAndImportBringsTheCodesBack) {
  // The ids are deliberately out of code order, so the checks also prove that export and import
  // keep the block's order.
  ASSERT_EQ(SaveBoardIds("自定义板块", "源", {1300750, 600000, 1000001}), 1);
  ASSERT_EQ(CreateBoard("自定义板块", "目标"), 1);
  const std::string path = folder.str() + "/codes.txt";
  // The old content is far longer than the 24 bytes of the export, three lines of 8, so a file not
  // truncated would show its tail.
  std::ofstream(path) << std::string(200, 'x') << "\n";
  Run([&](CDlgBlockDef& d) {
    d.m_tree.SelectBlock("自定义板块", "源");
    Deliver();
    EXPECT_EQ(d.m_list.GetText(0), "(300750)宁德时代");
    EXPECT_EQ(d.m_stockGroup.GetWindowText(), "3支股票");
    // Three windows follow one click: the file dialog, the overwrite question and the success
    // message. They are answered in the order queued.
    ChooseFile(path);
    AnswerBox(IDYES);  // the file dialog's question about the existing file
    AnswerBox();
    Click(d, CDlgBlockDef::kExport);
    EXPECT_EQ(FileText(path), "300750\r\n600000\r\n000001\r\n");  // no old tail

    d.m_tree.SelectBlock("自定义板块", "目标");
    Deliver();
    EXPECT_TRUE(Enabled(d, CDlgBlockDef::kImport));
    EXPECT_FALSE(Enabled(d, CDlgBlockDef::kExport));  // an empty block
    ChooseFile(path);
    AnswerBox();
    Click(d, CDlgBlockDef::kImport);
    EXPECT_EQ(d.m_list.GetCount(), 3);
  });
  // The first text is the overwrite question, which is counted but not compared.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1], "板块数据导出成功！");
  EXPECT_EQ(boxes[2], "导入成功！");
  EXPECT_EQ(BlockIds("自定义板块", "目标"), (Ids{1300750, 600000, 1000001}));
}

TEST_F(BlockDefTest, AMovedBlockLeavesItsSourceClass) {
  ASSERT_EQ(SaveBoardIds("自定义板块", "甲", {600000}), 1);
  ASSERT_EQ(CreateBoardClass("乙类"), 1);
  Run([&](CDlgBlockDef& d) {
    d.m_tree.SelectBlock("自定义板块", "甲");
    Deliver();
    ASSERT_TRUE(Enabled(d, CDlgBlockDef::kMove));
    // An empty board name stands for picking the class itself as the target.
    Pick("乙类", "");
    Click(d, CDlgBlockDef::kMove);
    ASSERT_EQ(pickers.requests.size(), 1u);
    EXPECT_EQ(pickers.requests[0].mode, 5);
    HTREEITEM target = d.m_tree.FindClassNode("乙类");
    EXPECT_EQ(d.m_tree.GetItemText(d.m_tree.GetChildItem(target)), "甲");
    // The block was the only one in its old class, so that class now has no child.
    EXPECT_EQ(d.m_tree.GetChildItem(d.m_tree.FindClassNode("自定义板块")), nullptr);
  });
  EXPECT_FALSE(BoardExists("自定义板块", "甲"));
  EXPECT_EQ(BlockIds("乙类", "甲"), Ids{600000});
}

TEST_F(BlockDefTest, IntersectionAndUnionSuggestTheirNamesAndSaveOnlyAResult) {
  ASSERT_EQ(SaveBoardIds("自定义板块", "A", {600000, 600036, 1000001}), 1);
  ASSERT_EQ(SaveBoardIds("自定义板块", "B", {1000001, 600000}), 1);
  ASSERT_EQ(SaveBoardIds("自定义板块", "C∪D", {600000, 1300750}), 1);
  ASSERT_EQ(SaveBoardIds("自定义板块", "B∩C", {1300750}), 1);
  ASSERT_EQ(SaveBoardIds("自定义板块", "E", {1300750}), 1);
  Run([&](CDlgBlockDef& d) {
    // A and B share 600000 and 1000001; of these C∪D holds only 600000, which is the expected
    // result.
    SelectBlocks({{"自定义板块", "A"}, {"自定义板块", "B"}, {"自定义板块", "C∪D"}});
    EXPECT_EQ(d.m_stockGroup.GetWindowText(), "股票");  // several blocks: no list
    Pick("自定义板块", "结果");
    Click(d, CDlgBlockDef::kIntersect);

    ASSERT_EQ(pickers.requests.size(), 1u);
    EXPECT_EQ(pickers.requests[0].mode, 0);
    // A name that already contains an operator is put in brackets, so the combined name stays
    // unambiguous.
    EXPECT_EQ(pickers.requests[0].boardName, "A∩B∩(C∪D)");
    EXPECT_EQ(pickers.requests[0].className, "自定义板块");
    EXPECT_EQ(BlockIds("自定义板块", "结果"), Ids{600000});
    EXPECT_EQ(d.m_tree.GetItemText(d.m_tree.GetSelectedItem()), "结果");

    // A cancelled picker takes back the block it started.
    SelectBlocks({{"自定义板块", "A"}, {"自定义板块", "B∩C"}});
    // Stands in for a picker that has already created the offered board when the user cancels,
    // with changed reporting it.
    pickers.onBoards = [](const CBoardPickRequest& request, CBoardPickResult& result) -> INT_PTR {
      // The picker named the board it offered, and then the user cancelled.
      CreateBoard(request.className, request.boardName);
      result.changed = 1;
      return IDCANCEL;
    };
    Click(d, CDlgBlockDef::kUnite);
    EXPECT_EQ(pickers.requests.back().boardName, "A∪(B∩C)");
    // The dialog has to delete that board again, or a cancelled union would leave an empty block
    // behind.
    EXPECT_FALSE(BoardExists("自定义板块", "A∪(B∩C)"));

    // B and E have no stock in common, so a message appears in place of the picker and nothing is
    // saved.
    SelectBlocks({{"自定义板块", "B"}, {"自定义板块", "E"}});
    AnswerBox();
    Click(d, CDlgBlockDef::kIntersect);
    // A single selected block is not enough for a union and brings the second message.
    d.m_tree.SelectBlock("自定义板块", "A");
    Deliver();
    AnswerBox();
    Click(d, CDlgBlockDef::kUnite);
  });
  EXPECT_EQ(boxes, (Texts{"交集为空!", "请选择两个以上板块!"}));
  EXPECT_FALSE(BoardExists("自定义板块", "B∩E"));
}

TEST_F(BlockDefTest, TypingAddsAStockOnceToAUserBlockAndOpensNoWizardOnASystemBlock) {
  ASSERT_EQ(CreateBoard("自定义板块", "自选股"), 1);
  Run([&](CDlgBlockDef& d) {
    d.m_tree.SelectBlock("系统板块类", GetSystemBoardNames().front());
    Deliver();
    // Comparing the count before and after the key shows that no window opened on the system
    // block.
    const int modals = runner.ModalCount();
    QTest::keyClick(d.m_list.GetWidget(), Qt::Key_6);
    EXPECT_EQ(runner.ModalCount(), modals);

    d.m_tree.SelectBlock("自定义板块", "自选股");
    Deliver();
    // The wizard opens both times and chooses the same stock; the list still ends with one entry.
    for (int i = 0; i < 2; ++i) {
      runner.OnNextModal([](CWnd& w) -> INT_PTR {
        auto& wizard = dynamic_cast<CDlgKeyboard&>(w);
        // The key that opened the wizard is passed on as its first character.
        EXPECT_EQ(wizard.m_nFirstChar, '6');
        EXPECT_EQ(wizard.m_bStockOnly, 1);
        wizard.m_chosen = KeyWizardEntry{kEntryStock, "600036", "招商银行"};
        return IDOK;
      });
      QTest::keyClick(d.m_list.GetWidget(), Qt::Key_6);
    }
    EXPECT_EQ(d.m_list.GetCount(), 1);
    EXPECT_EQ(d.m_list.GetText(0), "(600036)招商银行");
  });
  EXPECT_EQ(BlockIds("自定义板块", "自选股"), Ids{600036});
}

TEST_F(BlockDefTest, StocksAreRemovedMovedAndSortedAndEverySaved) {
  ASSERT_EQ(SaveBoardIds("自定义板块", "自选股", {1300750, 600036, 600000}), 1);
  Run([&](CDlgBlockDef& d) {
    d.m_tree.SelectBlock("自定义板块", "自选股");
    Deliver();
    // Index 2 is 600000, the last of the three.
    d.m_list.SetCurSel(2);
    Click(d, CDlgBlockDef::kDelete);
    EXPECT_EQ(d.m_list.GetCurSel(), 0);  // the last went: the first is current
    EXPECT_EQ(BlockIds("自定义板块", "自选股"), (Ids{1300750, 600036}));
    EXPECT_FALSE(Enabled(d, CDlgBlockDef::kUp));
    // Moving 1300750 down swaps it with 600036, and the selection follows it to index 1, so the
    // Delete key below removes 1300750.
    Click(d, CDlgBlockDef::kDown);
    EXPECT_EQ(d.m_list.GetCurSel(), 1);
    EXPECT_EQ(BlockIds("自定义板块", "自选股"), (Ids{600036, 1300750}));
    QTest::keyClick(d.m_list.GetWidget(), Qt::Key_Delete);
    EXPECT_EQ(BlockIds("自定义板块", "自选股"), Ids{600036});
  });
  // Puts the unsorted order back for the sort, which runs in a second dialog object.
  ASSERT_EQ(SaveBoardIds("自定义板块", "自选股", {1300750, 600036, 600000}), 1);
  CDlgBlockDef again;
  runner.OnNextModal([&](CWnd&) -> INT_PTR {
    Deliver();
    again.m_tree.SelectBlock("自定义板块", "自选股");
    Deliver();
    Click(again, CDlgBlockDef::kSort);
    return IDCANCEL;
  });
  again.DoModal();
  EXPECT_EQ(BlockIds("自定义板块", "自选股"), (Ids{600000, 600036, 1300750}));  // Shanghai first, by code
}

TEST_F(BlockDefTest, EnterEndsALabelEditAndEscCancelsItBeforeClosing) {
  INT_PTR result = 0;
  runner.OnNextModal([&](CWnd& w) -> INT_PTR {
    Deliver();
    Click(dlg, CDlgBlockDef::kNewClass);
    // ASSERT macros return without a value and so cannot be used in a handler that returns
    // INT_PTR; the failure is added by hand before leaving.
    if (dlg.m_tree.GetEditControl() == nullptr) {
      ADD_FAILURE() << "no label editor";
      return IDCANCEL;
    }
    EXPECT_FALSE(Enabled(dlg, CDlgBlockDef::kNewBlock));
    dlg.m_tree.GetEditControl()->SetWindowText("我的类");
    QTest::keyClick(dlg.m_tree.GetEditControl()->GetWidget(), Qt::Key_Return);
    Deliver();
    // Enter ended the label edit alone: the dialog is still running and the class exists under the
    // typed name.
    EXPECT_TRUE(w.ContinueModal());
    EXPECT_TRUE(BoardClassExists("我的类"));
    EXPECT_TRUE(Enabled(dlg, CDlgBlockDef::kNewBlock));

    Click(dlg, CDlgBlockDef::kRename);
    if (dlg.m_tree.GetEditControl() == nullptr) {
      ADD_FAILURE() << "no label editor";
      return IDCANCEL;
    }
    dlg.m_tree.GetEditControl()->SetWindowText("别的类");
    QTest::keyClick(dlg.m_tree.GetEditControl()->GetWidget(), Qt::Key_Escape);
    Deliver();
    // While a label is being edited Esc only drops the new text; the second Esc, sent to the tree
    // with no editor open, closes the dialog.
    EXPECT_TRUE(w.ContinueModal());
    EXPECT_EQ(dlg.m_tree.GetItemText(dlg.m_tree.GetSelectedItem()), "我的类");
    QTest::keyClick(dlg.m_tree.GetWidget(), Qt::Key_Escape);
    Deliver();
    EXPECT_FALSE(w.ContinueModal());
    // Differs on purpose from the expected IDCANCEL, so the final check proves that the result
    // came from Esc and not from this handler.
    return IDOK;
  });
  result = dlg.DoModal();
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(BoardClassExists("我的类"));
  EXPECT_FALSE(BoardClassExists("别的类"));
}

}  // namespace
