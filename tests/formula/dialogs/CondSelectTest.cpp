// Condition screening over the generated market's bars in the real caches: the dialog driven
// through its controls, its worker's scans against the hand loop, and the result list with its
// file.
#include "formula/dialogs/screening/DlgCondSelect.h"

#include <QApplication>
#include <QElapsedTimer>

#include <filesystem>

#include "core/boards/BoardStore.h"
#include "core/streams/Buffer.h"
#include "formula/dialogs/screening/DlgCondSelectResult.h"
#include "formula/match/MatchPatternList.h"
#include "formula/screen/ScreeningHits.h"
#include "formula/screen/SignalTestInput.h"
#include "net/series/BarSeries.h"
#include "platform/sys/Profile.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/core/boards/GoodsFixture.h"
#include "tests/formula/HandScreen.h"
#include "tests/formula/MarketFixture.h"
#include "tests/formula/dialogs/FormulaDialogFixture.h"

namespace {

using Texts = std::vector<std::string>;
constexpr const char* kUserClass = "自定义板块";

// Stands in for the dialogs' host and records what they ask of it. Picking a board succeeds at
// once with whatever the test put into picked, and hits and signalTests show which calls arrived.
class FakeScreeningHost : public IScreeningHost {
 public:
  bool PickResultBoard(CWnd*, BoardRef& board) override {
    board = picked;
    return true;
  }
  void ShowHit(const CIdValueRecord& record) override { hits.push_back(record); }
  CSignalTestInput* SignalTestInput() override { return &input; }
  void ShowSignalTest() override { ++signalTests; }

  BoardRef picked;
  std::vector<CIdValueRecord> hits;
  CSignalTestInput input;
  int signalTests = 0;
};

struct CondSelectTest : formulatest::MarketFixture {
  quotarium::test::ProgramFolderScope folder;
  formulatest::LibraryScope library;  // the shipped formulas only while the test runs
  CScriptedUiRunner runner;
  FakeScreeningHost host;
  CWnd owner;
  std::vector<CGoods*> shares;
  // The dialog is built on a reference to the result list, so the list has to exist first and be
  // destroyed last.
  std::unique_ptr<CDlgCondSelectResult> results;
  std::unique_ptr<CDlgCondSelect> dialog;
  Texts boxes;

  void SetUp() override {
    MarketFixture::SetUp();
    IndLibrary().LoadDaf(QUOTARIUM_SYS_DAF);
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 10; ++i) {
      shares.push_back(Share(i));
      ids.push_back(shares.back()->GetId());
    }
    // One board holds the ten shares and one stays empty. The result board named in the profile is
    // not created here, so a scan has to make it when it is missing.
    CreateBoard(kUserClass, "源");
    SaveBoardIds(kUserClass, "源", ids);
    CreateBoard(kUserClass, "空");
    // The settings are written before the dialog is constructed and shown, so that it opens with
    // this source, this result board and MACD.
    WriteProfileString("XG", "SrcClass1", kUserClass);
    WriteProfileString("XG", "SrcGroup1", "源");
    WriteProfileString("XG", "DestClass", kUserClass);
    WriteProfileString("XG", "DestGroup", "结果");
    WriteProfileInt("XG", "Class", 0);
    WriteProfileString("XG", "Ind", "MACD");
    results = std::make_unique<CDlgCondSelectResult>(&owner);
    results->m_strFile = ScreeningHitsPath();
    results->m_pHost = &host;
    dialog = std::make_unique<CDlgCondSelect>(*results, &owner);
    dialog->m_pHost = &host;
    dialog->ShowDialog();
    ASSERT_NE(dialog->GetSafeHwnd(), nullptr);
  }
  // The window is closed before its object is deleted, and the check allows for tests that have
  // closed it already. The dialog goes before the results it refers to.
  void TearDown() override {
    if (dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();
    dialog.reset();
    results.reset();
    MarketFixture::TearDown();
  }

  // Queues the reply to the next modal window, so it must be called before the action that opens
  // one. The box's text is kept in boxes for the test to compare; another kind of window leaves a
  // text there that matches no expected message.
  void Answer(INT_PTR answer = IDOK) {
    runner.OnNextModal([this, answer](CWnd& w) -> INT_PTR {
      auto* box = dynamic_cast<CMessageBox*>(&w);
      boxes.push_back(box != nullptr ? box->GetText() : "not a message box");
      return answer;
    });
  }
  void Choose(const std::string& text) {
    const HTREEITEM item = formuladialogs::FindTreeItem(dialog->m_tree, dialog->m_tree.GetRootItem(), text);
    ASSERT_NE(item, nullptr) << text;
    dialog->m_tree.SelectItem(item);
  }
  // MACD with DIF 上穿 DEA over every bar.
  void ChooseMacdCross() {
    Choose("MACD");
    CComparisonControls& c = dialog->m_compare;
    c.m_line.SetCurSel(c.m_line.FindStringExact(-1, "DIF"));
    c.m_operator.SetCurSel(4);
    // Setting a combo box's selection in code sends no notification, so the change is announced by
    // hand, as a user's choice would be. The second operand is filled in only after that.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CComparisonControls::kOperator, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(c.m_operator.GetSafeHwnd()));
    c.m_value1.SetWindowText("DEA");
    dialog->m_history.Click();
    // The range is far wider than the bars, and HandHits uses the same two dates, so both sides
    // look at the same bars.
    dialog->m_from.SetDate(19900101);
    dialog->m_to.SetDate(20991231);
  }
  // The same command starts a scan and, while one is running, stops it.
  void Start() { dialog->SendMessage(WM_COMMAND, CDlgCondSelect::kStart); }
  // The wait has to process events, because the dialog finishes a scan through its timer on this
  // thread: the worker may be done while m_nTimer is still set. After two minutes the loop gives
  // up and the assertion fails.
  void WaitForScan() {
    QElapsedTimer timer;
    timer.start();
    while ((dialog->IsRunning() || dialog->m_nTimer != 0) && timer.elapsed() < 120000)
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_FALSE(dialog->IsRunning());
    QApplication::processEvents();
  }
  // The crosses of the board's stocks as the hand loop finds them, and the stocks that have one.
  CIdValueArray HandHits(std::vector<std::uint32_t>& ids) {
    CIdValueArray hits;
    for (CGoods* g : shares) {
      std::unique_ptr<CBarSeries> series;
      int first = 0, last = 0;
      if (GetBarRange(*g, 4, 1, 19900101, 20991231, series, first, last) == 0) continue;
      // The bars belong to the series, so this reference is valid only while series lives, to the
      // end of this round of the loop.
      const auto& bars = series->Display();
      const int before = hits.GetSize();
      handscreen::AddHandHits(hits, g->GetId(), bars.data(), static_cast<int>(bars.size()), first, last);
      if (hits.GetSize() > before) ids.push_back(g->GetId());
    }
    return hits;
  }
  // Only the stock and the time key are compared, place by place, so both lists must also be in
  // the same order.
  static void ExpectSameHits(const CIdValueArray& a, const CIdValueArray& b) {
    ASSERT_EQ(a.GetSize(), b.GetSize());
    for (int i = 0; i < a.GetSize(); ++i) {
      EXPECT_EQ(a[i].id, b[i].id);
      EXPECT_EQ(a[i].key, b[i].key);
    }
  }
};

TEST_F(CondSelectTest, ADateRangeScanGivesTheHandLoopsHitsToTheBoardTheListAndTheFile) {
  results->ShowList();
  ChooseMacdCross();
  Start();
  // Checked before any events are processed, so these are the states Start itself sets. The start
  // button turns into the stop button, and the exit button is locked until the scan ends.
  EXPECT_EQ(dialog->m_start.GetWindowText(), "中止选股");
  EXPECT_FALSE(dialog->m_exit.IsWindowEnabled());
  WaitForScan();
  std::vector<std::uint32_t> ids;
  const CIdValueArray hand = HandHits(ids);
  // Guards against a comparison of two nearly empty lists, which would prove little.
  ASSERT_GT(hand.GetSize(), 10);
  ExpectSameHits(results->m_records, hand);
  // The board receives each stock once, while the list and the file keep every hit.
  EXPECT_EQ(ReadBoardFileIds(kUserClass, "结果"), ids);
  CIdValueArray stored;
  LoadScreeningHits(ScreeningHitsPath(), stored);
  ExpectSameHits(stored, hand);
  EXPECT_EQ(results->m_list.GetItemCount(), hand.GetSize());
  EXPECT_TRUE(results->IsWindowVisible()) << "restored after the scan";
  EXPECT_EQ(dialog->m_progressText.GetWindowText(), ScreenProgressText(10, 10, static_cast<int>(ids.size())));
  EXPECT_EQ(dialog->m_start.GetWindowText(), "执行选股");
  EXPECT_TRUE(dialog->m_exit.IsWindowEnabled());
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(CondSelectTest, AnEmptySourceGivesAnEmptyListFileAndBoard) {
  std::string joined;
  dialog->m_source.LoadUnion(joined, {{kUserClass, "空"}});
  // A leftover record is placed in the list first, so that the empty result must be seen to
  // replace it.
  results->m_records.InsertSorted({1, 0, 20240102, 20240102, 0});
  ChooseMacdCross();
  Start();
  WaitForScan();
  EXPECT_EQ(results->m_records.GetSize(), 0);
  EXPECT_EQ(results->m_bLoadFromFile, 0);
  CBuffer file;
  file.LoadFile(ScreeningHitsPath());
  EXPECT_EQ(file.GetSize(), 2u + 14 + 2) << "the tag and a count of 0";
  EXPECT_TRUE(BoardExists(kUserClass, "结果"));
  EXPECT_TRUE(ReadBoardFileIds(kUserClass, "结果").empty());
}

TEST_F(CondSelectTest, AddRefusesCombinedAndPatternsWhichTheScanTakes) {
  // The group holds just the MACD cross, so scanning it must give the same hits as HandHits.
  CIndConditionGroup group;
  group.m_strName = "均线组合";
  group.m_arrConditions = {handscreen::MacdCross()};
  IndLibrary().m_arrConditionGroups.push_back(std::make_unique<CIndConditionGroup>(group));
  // The tree does not follow the library by itself; without the refresh Choose would not find the
  // new entry.
  dialog->RefreshFormulaTree();
  Choose("均线组合");
  EXPECT_FALSE(dialog->m_matchChart.IsWindowVisible());
  // The reply is queued first because SendMessage returns only after the message box has been
  // closed.
  Answer();
  dialog->SendMessage(WM_COMMAND, CDlgCondSelect::kAdd);
  EXPECT_EQ(dialog->m_heading.GetWindowText(), "选出满足下列组合条件的股票");
  CMatchPattern pattern;
  pattern.m_strName = "双底";
  pattern.m_nKind = CMatchPattern::kDrawnTrend;
  pattern.ResetTrend();
  MatchPatternList().InsertSorted(pattern);
  dialog->RefreshFormulaTree();
  Choose("双底");
  EXPECT_TRUE(dialog->m_matchChart.IsWindowVisible()) << "the pattern's picture";
  EXPECT_EQ(dialog->m_heading.GetWindowText(), "选出模式匹配满足下列条件的股票");
  Answer();
  dialog->SendMessage(WM_COMMAND, CDlgCondSelect::kAdd);
  // The pattern list is kept apart from the formula library, so the pattern is taken out by hand,
  // and before the checks.
  MatchPatternList().Remove("双底");
  EXPECT_EQ(boxes, (Texts{"不能加入组合条件!", "不能加入形态匹配条件!"}));
  EXPECT_TRUE(dialog->m_combination.m_arrConditions.empty());
  dialog->RefreshFormulaTree();
  Choose("均线组合");
  EXPECT_FALSE(dialog->m_matchChart.IsWindowVisible());

  // Deleting it in the tree while it is screened changes nothing of the scan.
  dialog->m_history.Click();
  dialog->m_from.SetDate(19900101);
  dialog->m_to.SetDate(20991231);
  Start();
  // The deletion below tests something only while the worker is still busy, so the scan must not
  // have ended yet.
  ASSERT_TRUE(dialog->IsRunning());
  dialog->m_tree.m_hCommandItem = dialog->m_tree.GetSelectedItem();
  Answer(IDYES);
  dialog->m_tree.SendMessage(WM_COMMAND, kCmdDeleteCombined);
  EXPECT_EQ(IndLibrary().FindConditionGroup("均线组合"), nullptr);
  WaitForScan();
  std::vector<std::uint32_t> ids;
  ExpectSameHits(results->m_records, HandHits(ids));
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(CondSelectTest, TheWorkingCombinationIsScreenedWhateverTheTreeSelects) {
  ChooseMacdCross();
  dialog->SendMessage(WM_COMMAND, CDlgCondSelect::kAdd);
  ASSERT_EQ(dialog->m_combination.m_arrConditions.size(), 1u);
  EXPECT_EQ(dialog->m_combinationTree.GetCount(), 1u);
  // The tree now stands on another node that is no condition. Hits equal to the hand loop's can
  // come only from the combination.
  Choose("技术指标");
  Start();
  WaitForScan();
  std::vector<std::uint32_t> ids;
  ExpectSameHits(results->m_records, HandHits(ids));

  // A window made anew lists the kept combination again, and 删除 finds it.
  dialog->DestroyWindow();
  dialog->ShowDialog();
  ASSERT_EQ(dialog->m_combinationTree.GetCount(), 1u);
  dialog->m_combinationTree.SelectItem(dialog->m_combinationTree.GetRootItem());
  dialog->SendMessage(WM_COMMAND, CDlgCondSelect::kDelete);
  EXPECT_TRUE(dialog->m_combination.m_arrConditions.empty());
  EXPECT_EQ(dialog->m_combinationTree.GetCount(), 0u);

  // The signal test is handed the current condition and the stocks.
  ChooseMacdCross();
  dialog->SendMessage(WM_COMMAND, CDlgCondSelect::kSuccessTest);
  EXPECT_EQ(host.signalTests, 1);
  EXPECT_EQ(host.input.board.members.size(), 10u);
  EXPECT_EQ(host.input.condition.m_ind.m_strName, "MACD");
  // The group is empty because the combination was cleared just above; the condition comes from
  // the controls set again for MACD.
  EXPECT_TRUE(host.input.group.m_arrConditions.empty());
}

TEST_F(CondSelectTest, AStopSavesNothingAndKeepsTheListHidden) {
  results->ShowList();
  CreateBoard(kUserClass, "结果");
  SaveBoardIds(kUserClass, "结果", {600000});
  ChooseMacdCross();
  // A source long enough that the scan is still running when it is stopped.
  dialog->m_source.members.clear();
  // The ten shares are repeated 2000 times, which makes 20,000 members.
  for (int n = 0; n < 2000; ++n)
    dialog->m_source.members.insert(dialog->m_source.members.end(), shares.begin(), shares.end());
  Start();
  ASSERT_TRUE(dialog->IsRunning());
  Start();  // "中止选股" waits for the worker
  // Events have not been processed since the stop, so the worker must have ended inside that call.
  EXPECT_FALSE(dialog->IsRunning());
  // The worker is already gone here, but the timer may still be set, and the button gets its
  // caption back only when the dialog has finished.
  WaitForScan();
  EXPECT_FALSE(results->IsWindowVisible());
  EXPECT_FALSE(std::filesystem::exists(ScreeningHitsPath()));
  EXPECT_EQ(ReadBoardFileIds(kUserClass, "结果"), std::vector<std::uint32_t>{600000});
  EXPECT_EQ(dialog->m_start.GetWindowText(), "执行选股");
}

// Picking a board changes the name shown and the profile entry but not the board's contents. The
// next scan then replaces the contents instead of adding to them, so the old members stay only if
// they are hits.
TEST_F(CondSelectTest, AResultBoardPickedBeforeAScanIsWrittenOnlyByTheNextScan) {
  CreateBoard(kUserClass, "旧板");
  SaveBoardIds(kUserClass, "旧板", {600000, 600004});
  host.picked = {kUserClass, "旧板"};
  dialog->SendMessage(WM_COMMAND, CDlgCondSelect::kResultButton);
  EXPECT_EQ(dialog->m_resultName.GetWindowText(), "旧板");
  EXPECT_EQ(GetProfileString("XG", "DestGroup"), "旧板");
  EXPECT_EQ(ReadBoardFileIds(kUserClass, "旧板"), (std::vector<std::uint32_t>{600000, 600004}));
  ChooseMacdCross();
  Start();
  WaitForScan();
  std::vector<std::uint32_t> ids;
  HandHits(ids);
  EXPECT_EQ(ReadBoardFileIds(kUserClass, "旧板"), ids);
}

TEST_F(CondSelectTest, SavingTheCombinationNeedsAName) {
  ChooseMacdCross();
  dialog->SendMessage(WM_COMMAND, CDlgCondSelect::kAdd);
  // Queues a reply that types into the name field of the next modal dialog and confirms it through
  // OnOK.
  const auto type = [this](const std::string& text) {
    runner.OnNextModal([text](CWnd& w) -> INT_PTR {
      w.GetDlgItem(1013)->SetWindowText(text);
      static_cast<CDialog&>(w).OnOK();
      return -1;
    });
  };
  type("");
  // Replies are used in the order they are queued: the name dialog opens first, and its empty name
  // then brings up the warning.
  Answer();
  dialog->SendMessage(WM_COMMAND, CDlgCondSelect::kSave);
  EXPECT_EQ(boxes, Texts{"请填写名称!"});
  EXPECT_EQ(IndLibrary().FindConditionGroup(""), nullptr);
  type("我的组合");
  dialog->SendMessage(WM_COMMAND, CDlgCondSelect::kSave);
  ASSERT_NE(IndLibrary().FindConditionGroup("我的组合"), nullptr);
  // Node 4 of the tree lists the combinations, and the saved one must appear there without a
  // refresh by the test.
  EXPECT_NE(formuladialogs::FindTreeItem(dialog->m_tree, dialog->m_tree.GetClassNode(4), "我的组合"), nullptr);
  EXPECT_TRUE(IndLibrary().RemoveConditionGroup("我的组合"));
  EXPECT_TRUE(runner.Failures().empty());
}

// The result list without a scan.
struct ResultListTest : ::testing::Test {
  quotarium::test::ProgramFolderScope folder;
  FakeScreeningHost host;
  CWnd owner;
  CDlgCondSelectResult results;

  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    results.m_strFile = ScreeningHitsPath();
    results.m_pHost = &host;
  }
};

TEST_F(ResultListTest, CellTexts) {
  // The value is rounded to a whole number, with 86.5 going up to 87. The second field decides
  // whether there is a value at all: when it is 0 the cell stays blank, whatever number is stored.
  EXPECT_EQ(CDlgCondSelectResult::ValueText({1, 1, 20250325, 20250401, 86.5}), "87");
  EXPECT_EQ(CDlgCondSelectResult::ValueText({1, 1, 20250325, 20250401, 86.4}), "86");
  EXPECT_EQ(CDlgCondSelectResult::ValueText({1, 0, 20250325, 20250325, 86.5}), "") << "an indicator signal";
  EXPECT_EQ(CDlgCondSelectResult::TimeText({1, 0, 20250325, 20250325, 0}), "25/03/25");
  // A key of ten digits is a minute time, YYMMDDhhmm, and is shown as day, hour and minute:
  // 2503251030 becomes 25/10/30. It is larger than a signed 32-bit number can hold, hence the
  // unsigned suffix.
  EXPECT_EQ(CDlgCondSelectResult::TimeText({1, 0, 2503251030u, 2503251030u, 0}), "25/10/30");
  EXPECT_EQ(results.StockText({999998, 0, 0, 0, 0}), "999998") << "not in the goods table";
}

TEST_F(ResultListTest, ColumnsSortLargestFirstThenSmallest) {
  for (const CIdValueRecord& r : {CIdValueRecord{600000, 1, 20250102, 0, 50}, CIdValueRecord{1, 1, 20250103, 0, 90},
                                  CIdValueRecord{600000, 1, 20250101, 0, 90}})
    results.m_records.InsertSorted(r);
  results.ShowList();
  // The rows are read through RowRecord, so the order compared is the one the list shows, whatever
  // the order in m_records.
  const auto order = [&] {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> rows;
    for (int row = 0; row < results.m_list.GetItemCount(); ++row)
      rows.emplace_back(results.RowRecord(row)->id, results.RowRecord(row)->key);
    return rows;
  };
  using Rows = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  results.SortByColumn(0);
  EXPECT_EQ(order(), (Rows{{600000, 20250102}, {600000, 20250101}, {1, 20250103}}));
  // A second sort on the same column turns the direction round, here into the exact reverse, times
  // within a stock included.
  results.SortByColumn(0);
  EXPECT_EQ(order(), (Rows{{1, 20250103}, {600000, 20250101}, {600000, 20250102}}));
  results.SortByColumn(2);  // the direction stays: the smallest value first, ties by stock and time
  EXPECT_EQ(order(), (Rows{{600000, 20250102}, {1, 20250103}, {600000, 20250101}}));
  EXPECT_EQ(results.m_list.GetItemText(0, 2), "50");
}

TEST_F(ResultListTest, FortyThousandHitsAreWrittenReadBackAndOpen) {
  CIdValueArray hits;
  // Each of 2000 stocks gets 20 days. The total is beyond 32767, the largest signed 16-bit number,
  // so a count or row index cut to that size would show up. The last hit, 39999, is stock 600000 +
  // 1999 on 20200120.
  for (std::uint32_t i = 0; i < 40000; ++i)
    hits.InsertSorted({600000 + i / 20, 0, 20200101 + i % 20, 20200101 + i % 20, 0});
  results.ShowList();
  results.TakeHits(hits, false);
  // The second list shares only the file with the first, so everything it shows must have been
  // written and read back.
  CDlgCondSelectResult again(&owner);
  again.m_strFile = ScreeningHitsPath();
  again.m_pHost = &host;
  again.ShowList();  // the load-from-file flag is set: the file is read
  ASSERT_EQ(again.m_records.GetSize(), 40000);
  ASSERT_EQ(again.m_list.GetItemCount(), 40000);
  // Opening a row hands its record to the host and also makes it the current one.
  again.OpenRecord(39999);
  ASSERT_EQ(host.hits.size(), 1u);
  EXPECT_EQ(host.hits[0].id, 600000u + 1999);
  EXPECT_EQ(host.hits[0].key, 20200120u);
  EXPECT_EQ(again.m_current.key, 20200120u);
  EXPECT_EQ(again.m_list.GetItemText(39999, 1), "20/01/20");
}

}  // namespace
