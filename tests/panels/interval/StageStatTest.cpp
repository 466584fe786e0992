// The interval statistics dialog: its rows and their texts from bars written by hand, and the
// dialog over the generated market's day bars in the real caches: checks, run, stop, sort, save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <atomic>
#include <thread>

#include "core/boards/BoardStore.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "tests/support/FakeBoardPickers.h"
#include "net/series/BarSeries.h"
#include "panels/interval/DlgStageStat.h"
#include "platform/sys/Profile.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/formula/MarketFixture.h"
#include "tests/panels/frame/FrameFixtures.h"

namespace quotarium::test {
namespace {

CKLineBar StageBar(std::uint32_t date, double o, double h, double l, double c, double volume) {
  CKLineBar b;
  b.time = date;
  b.open = o;
  b.high = h;
  b.low = l;
  b.close = c;
  b.volume = volume;
  b.amount = volume * c;
  return b;
}

const std::vector<CKLineBar> kStageBars = {
    StageBar(20250102, 10.0, 11.0, 9.0, 10.5, 100),
    StageBar(20250103, 10.5, 12.0, 10.0, 11.5, 200),
    StageBar(20250106, 11.5, 11.8, 10.8, 11.0, 100),
};

TEST(StageRows, SpanEdgesTextsAndIndexShares) {
  CGoods* share = GoodsFindOrAdd(600200);
  share->floatShares = CompactNumber(1000000);
  CStageRow row;
  // From = to: that day against the previous close; the reference change of the market's index.
  ASSERT_TRUE(BuildStageRow(*share, kStageBars.data(), 3, 20250103, 20250103, 0.02, 0.5, row));
  EXPECT_EQ(row.base, 10.5);
  EXPECT_EQ(row.close, 11.5);
  EXPECT_EQ(StageRowText(row, 0), "600200");
  EXPECT_EQ(StageRowText(row, 4), "9.52");
  EXPECT_EQ(StageRowText(row, 5), "2.00") << "turnover by the stored shares";
  EXPECT_EQ(StageRowText(row, 6), "7.52") << "against the Shanghai change";
  EXPECT_EQ(StageRowText(row, 7), "20.00");
  EXPECT_EQ(StageRowText(row, 12), "14.29");
  EXPECT_EQ(StageRowText(row, 13), "-4.76");
  // A span that begins before the first bar: its open is the base.
  ASSERT_TRUE(BuildStageRow(*share, kStageBars.data(), 3, 20241201, 20250106, 0, 0, row));
  EXPECT_EQ(row.base, 10.0);
  EXPECT_EQ(row.volume, 400);
  EXPECT_EQ(row.high, 12.0);
  EXPECT_EQ(row.low, 9.0);
  EXPECT_FALSE(BuildStageRow(*share, kStageBars.data(), 3, 20250107, 20250110, 0, 0, row)) << "after the bars";
  EXPECT_FALSE(BuildStageRow(*share, kStageBars.data(), 3, 20250104, 20250105, 0, 0, row)) << "between two bars";

  // An index's stored share figure counts a hundred times.
  CGoods* index = GoodsFindOrAdd(1);
  ASSERT_TRUE(index->IsIndex());
  index->floatShares = CompactNumber(10000);
  ASSERT_TRUE(BuildStageRow(*index, kStageBars.data(), 3, 20250102, 20250106, 0, 0, row));
  EXPECT_EQ(row.shares, 1000000);
  EXPECT_EQ(StageRowText(row, 5), "4.00");

  // No shares, a zero base.
  CStageRow empty;
  empty.id = 600201;
  empty.close = 5;
  EXPECT_EQ(StageRowText(empty, 4), "0.00");
  for (int c : {5, 7, 8, 12, 13}) EXPECT_EQ(StageRowText(empty, c), "") << c;

  EXPECT_NEAR(StageReferenceChange(kStageBars.data(), 3, 20250103, 20250106), 11.0 / 10.5 - 1, 1e-12);
  EXPECT_EQ(StageReferenceChange(kStageBars.data(), 3, 20250107, 20250108), 0) << "no base";
}

TEST(StageRows, OrderOfTwoTextsAndTies) {
  EXPECT_LT(CompareStageTexts("5.00", "3.00", 4, 1), 0) << "larger first";
  EXPECT_GT(CompareStageTexts("5.00", "3.00", 4, 3), 0);
  EXPECT_EQ(CompareStageTexts("5.00", "5.00", 4, 1), 0);
  EXPECT_EQ(CompareStageTexts("", "0.00", 12, 3), 0) << "an empty cell counts 0";
  EXPECT_GT(CompareStageTexts("000100", "600000", 0, 1), 0) << "codes as text";
  EXPECT_EQ(CompareStageTexts("甲", "甲", 1, 3), 0);
}

struct StageStatDialog : formulatest::MarketFixture {
  StandInShell shell;
  CScriptedUiRunner runner;
  quotarium::test::FakeBoardPickers pickers;
  std::vector<CGoods*> shares;
  std::unique_ptr<CDlgStageStat> dialog;

  void SetUp() override {
    MarketFixture::SetUp();
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 8; ++i) {
      shares.push_back(Share(i));
      ids.push_back(shares.back()->GetId());
    }
    CreateBoard("自定义板块", "统计");
    CreateBoard("自定义板块", "目标");
    SaveBoardIds("自定义板块", "统计", ids);
    WriteProfileString("TJ", "ClassSrc", "自定义板块");
    WriteProfileString("TJ", "GroupSrc", "统计");
    dialog = std::make_unique<CDlgStageStat>(nullptr);
    dialog->ShowStat();
    ASSERT_NE(dialog->GetSafeHwnd(), nullptr);
    SetDates(20000101, Market().TradingDate());
  }
  void TearDown() override {
    if (dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();
    dialog.reset();
    MarketFixture::TearDown();
  }
  void SetDates(int from, int to) {
    dynamic_cast<CDateTimeCtrl*>(dialog->GetDlgItem(CDlgStageStat::kFromDate))->SetDate(from);
    dynamic_cast<CDateTimeCtrl*>(dialog->GetDlgItem(CDlgStageStat::kToDate))->SetDate(to);
  }
  CListCtrl& List() { return *dynamic_cast<CListCtrl*>(dialog->GetDlgItem(CDlgStageStat::kList)); }
  void WaitForRun() {
    QElapsedTimer timer;
    timer.start();
    while ((dialog->IsRunning() || dialog->m_nTimer != 0) && timer.elapsed() < 120000)
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_FALSE(dialog->IsRunning());
  }
  std::string ExpectMessage() {
    auto text = std::make_shared<std::string>();
    runner.OnNextModal([text](CWnd& w) -> INT_PTR {
      *text = dynamic_cast<CMessageBox&>(w).GetText();
      return IDOK;
    });
    dialog->OnStart();
    return *text;
  }
  std::vector<std::string> Column(int c) {
    std::vector<std::string> texts;
    for (int i = 0; i < List().GetItemCount(); ++i) texts.push_back(List().GetItemText(i, c));
    return texts;
  }
};

TEST_F(StageStatDialog, AnInvalidSpanOrAnEmptyBoardStartsNothing) {
  SetDates(20250110, 20250101);
  EXPECT_EQ(ExpectMessage(), "结束日期必须大于起始日期！");
  EXPECT_FALSE(dialog->IsRunning());
  SetDates(20250101, 20250110);
  dialog->m_source.members.clear();
  EXPECT_EQ(ExpectMessage(), "没有任何要统计股票!");
  EXPECT_FALSE(dialog->IsRunning());
}

TEST_F(StageStatDialog, TheSourceIsTheUnionOfSeveralBoardsAndTheFirstIsRemembered) {
  CreateBoard("自定义板块", "另一");
  const std::vector<std::uint32_t> other = {shares[0]->GetId(), 600999};
  GoodsFindOrAdd(600999);
  SaveBoardIds("自定义板块", "另一", other);
  pickers.Answer({CBoardRef{"自定义板块", "另一"}, CBoardRef{"自定义板块", "统计"}});
  dialog->SendMessage(WM_COMMAND, CDlgStageStat::kSelectBoard, 0);
  ASSERT_EQ(pickers.requests.size(), 1u);
  EXPECT_EQ(pickers.requests[0].mode, 2) << "several boards";
  EXPECT_EQ(dialog->m_source.members.size(), shares.size() + 1) << "each stock once";
  EXPECT_EQ(GetProfileString("TJ", "ClassSrc"), "自定义板块");
  EXPECT_EQ(GetProfileString("TJ", "GroupSrc"), "另一");
}

TEST_F(StageStatDialog, ARunListsEveryStockAndColumnsSortAndSave) {
  dialog->OnStart();
  WaitForRun();
  ASSERT_EQ(List().GetItemCount(), 8);
  for (int i = 0; i < 8; ++i) {
    const CStageRow* row = dialog->FindRow(static_cast<std::uint32_t>(List().GetItemData(i)));
    ASSERT_NE(row, nullptr);
    for (int c = 0; c < kStageColumns; ++c) EXPECT_EQ(List().GetItemText(i, c), StageRowText(*row, c));
  }
  // Column 0 keeps the direction (larger first) on the first click and flips on the second.
  dialog->OnColumnClick(0);
  std::vector<std::string> codes = Column(0);
  EXPECT_TRUE(std::is_sorted(codes.rbegin(), codes.rend()));
  dialog->OnColumnClick(0);
  codes = Column(0);
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));

  // Equal texts keep their order.
  for (CStageRow& row : dialog->m_rows) row.name = "同名";
  dialog->FillList();
  const std::vector<std::string> before = Column(0);
  dialog->OnColumnClick(1);
  EXPECT_EQ(Column(0), before);

  // "保存到板块..." is shown after the run and enabled while a row is selected.
  CWnd* save = dialog->GetDlgItem(CDlgStageStat::kSave);
  EXPECT_TRUE(save->IsWindowVisible());
  EXPECT_FALSE(save->IsWindowEnabled()) << "nothing selected yet";
  List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(save->IsWindowEnabled());
  List().SetItemState(1, 0, LVIS_SELECTED);
  EXPECT_FALSE(save->IsWindowEnabled());

  // The system class takes no ids: that is said, and nothing is remembered.
  List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  pickers.Answer({CBoardRef{"系统板块类", "全部股票"}});
  auto said = std::make_shared<std::string>();
  runner.OnNextModal([said](CWnd& w) -> INT_PTR {
    *said = dynamic_cast<CMessageBox&>(w).GetText();
    return IDOK;
  });
  dialog->OnSaveToBoard();
  EXPECT_EQ(*said, "不能保存到板块\"全部股票\"！");
  EXPECT_EQ(GetProfileString("TJ", "DestClass"), "");

  // Saving writes the selected ids in list order and remembers the board; the results board
  // was offered though it did not exist before.
  EXPECT_EQ(BoardExists("选股结果板块", "阶段统计"), 1);
  List().SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
  const std::vector<std::uint32_t> chosen = {static_cast<std::uint32_t>(List().GetItemData(1)),
                                             static_cast<std::uint32_t>(List().GetItemData(4))};
  pickers.Answer({CBoardRef{"自定义板块", "目标"}});
  dialog->OnSaveToBoard();
  // The result board is offered: chosen, or another one, with a question before one that holds stocks.
  EXPECT_EQ(pickers.requests.back().mode, 0);
  EXPECT_EQ(pickers.requests.back().className, "选股结果板块");
  EXPECT_EQ(pickers.requests.back().boardName, "阶段统计");
  EXPECT_EQ(ReadBoardFileIds("自定义板块", "目标"), chosen);
  EXPECT_EQ(GetProfileString("TJ", "DestClass"), "自定义板块");
  EXPECT_EQ(GetProfileString("TJ", "DestGroup"), "目标");
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(StageStatDialog, AStopListsTheRowsSoFarAndAStartClearsThem) {
  // A helper holds the fourth stock's record until the stop has been asked for, so that the
  // worker ends after the third or the fourth stock, whichever it was at.
  std::atomic<int> phase{0};
  std::thread holder([&] {
    std::lock_guard held(shares[3]->lock);
    phase = 1;
    while (phase.load() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  while (phase.load() < 1) std::this_thread::yield();
  dialog->OnStart();
  EXPECT_TRUE(dialog->IsRunning()) << "active before the worker runs";
  QElapsedTimer timer;
  timer.start();
  bool third = false;
  while (!third && timer.elapsed() < 120000) {
    std::lock_guard guard(dialog->m_statusLock);
    third = dialog->m_nProgressPos == 2;
  }
  dialog->OnStart();  // "中止统计": asks for the stop and waits a while for the worker
  phase = 2;
  holder.join();
  ASSERT_TRUE(third) << "the worker did not reach the third stock";
  WaitForRun();
  const int listed = List().GetItemCount();
  EXPECT_TRUE(listed == 3 || listed == 4) << listed;
  EXPECT_EQ(listed, dialog->m_nProgressPos + 1) << "the rows of the stocks done, no more";

  dialog->OnStart();
  EXPECT_EQ(List().GetItemCount(), 0) << "the rows of the last run are gone";
  WaitForRun();
  EXPECT_EQ(List().GetItemCount(), 8);
}

TEST_F(StageStatDialog, ClosingOrDestroyingDuringARunWaitsForTheWorker) {
  dialog->OnStart();
  dialog->OnOK();
  EXPECT_NE(dialog->GetSafeHwnd(), nullptr);
  WaitForRun();
  dialog->OnStart();
  dialog->DestroyWindow();
  EXPECT_FALSE(dialog->IsRunning());
  dialog.reset();
  dialog = std::make_unique<CDlgStageStat>(nullptr);
}

}  // namespace
}  // namespace quotarium::test
