// The value stock-swap screener over the generated market's shares in the real caches: its
// defaults, the formula texts it writes, the bounds it refuses, its runs against a direct
// evaluation of the same criteria, and its worker stopped by the stop button, by closing and by
// the end of the dialog.
#include "formula/dialogs/screening/DlgHGQ.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>

#include <fmt/format.h>

#include "core/boards/BoardStore.h"
#include "formula/dialogs/screening/ScreeningHost.h"
#include "net/series/BarSeries.h"
#include "platform/sys/Profile.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/core/boards/GoodsFixture.h"
#include "tests/formula/MarketFixture.h"

namespace {

using Ids = std::vector<std::uint32_t>;
constexpr const char* kUserClass = "自定义板块";

class FakeScreeningHost : public IScreeningHost {
 public:
  void ShowResultPage(const CBoard& board) override { shown.push_back(board.stockIds); }
  std::vector<Ids> shown;
};

struct ValueSwapTest : formulatest::MarketFixture {
  quotarium::test::ProgramFolderScope folder;
  formulatest::LibraryScope library;
  CScriptedUiRunner runner;
  FakeScreeningHost host;
  CWnd owner;
  std::vector<CGoods*> shares;
  std::unique_ptr<CDlgHGQ> dialog;
  std::vector<std::string> boxes;

  void SetUp() override {
    MarketFixture::SetUp();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    for (int i = 0; i < 8; ++i) shares.push_back(Trading(i));
    CreateBoard(kUserClass, "结果");
  }
  // A share with its day bars and a last price (the screen passes over stocks without one).
  CGoods* Trading(int n) {
    CGoods* goods = Share(n);
    if (std::unique_ptr<CBarSeries> series = CreateTempBarSeries(*goods, 4, 1, 2); series && !series->Display().empty())
      goods->last = static_cast<std::uint32_t>(series->Display().back().close * 1000 + 0.5);
    return goods;
  }
  void TearDown() override {
    if (dialog != nullptr && dialog->GetSafeHwnd() != nullptr) dialog->DestroyWindow();
    dialog.reset();
    MarketFixture::TearDown();
  }

  static Ids IdsOf(const std::vector<CGoods*>& goods) {
    Ids ids;
    for (CGoods* g : goods) ids.push_back(g->GetId());
    return ids;
  }
  // The source board holds the stocks; the result goes to the user board 结果.
  void UseBoard(const std::vector<CGoods*>& source) {
    CreateBoard(kUserClass, "源");
    SaveBoardIds(kUserClass, "源", IdsOf(source));
    WriteProfileInt("HGQ", "FW", 0);
    WriteProfileString("HGQ", "SrcClass", kUserClass);
    WriteProfileString("HGQ", "SrcGroup", "源");
    WriteProfileString("HGQ", "DestClass", kUserClass);
    WriteProfileString("HGQ", "DestGroup", "结果");
  }
  void Open(CGoods* current) {
    dialog = std::make_unique<CDlgHGQ>(&owner);
    dialog->m_pHost = &host;
    dialog->SetStock(current);
    ASSERT_TRUE(dialog->Create(&owner));
    dialog->ShowWindow(SW_SHOW);
  }
  // Only the row given is a criterion: the others and the activity are off.
  void OnlyRow(int row, int choice, const std::string& first, const std::string& second = "") {
    dialog->m_activity.SetCheck(BST_UNCHECKED);
    dialog->OnActivityCheck();
    for (int i = 0; i < CDlgHGQ::kRows; ++i) dialog->m_combos[i].SetCurSel(i == row ? choice : -1);
    dialog->m_firsts[row].SetWindowText(first);
    dialog->m_seconds[row].SetWindowText(second);
  }
  void Run() { dialog->SendMessage(WM_COMMAND, CDlgHGQ::kRun); }
  void WaitForRun() {
    QElapsedTimer timer;
    timer.start();
    while ((dialog->IsRunning() || dialog->m_nTimer != 0) && timer.elapsed() < 120000)
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_FALSE(dialog->IsRunning());
  }
  void Answer() {
    runner.OnNextModal([this](CWnd& w) -> INT_PTR {
      auto* box = dynamic_cast<CMessageBox*>(&w);
      boxes.push_back(box != nullptr ? box->GetText() : "not a message box");
      return IDOK;
    });
  }
  static double LastClose(CGoods& goods) { return goods.last * 0.001; }
};

TEST_F(ValueSwapTest, AnEmptyProfileShowsTheDefaultsAndTheStocksOwnValues) {
  Open(nullptr);
  CDlgHGQ& d = *dialog;
  EXPECT_EQ(d.m_rangeUnion.GetCheck(), BST_CHECKED);
  for (CButton& kind : d.m_kinds) {
    EXPECT_EQ(kind.GetCheck(), BST_CHECKED);
    EXPECT_TRUE(kind.IsWindowEnabled());
  }
  EXPECT_EQ(d.m_activity.GetCheck(), BST_CHECKED);
  EXPECT_EQ(d.m_days.GetWindowText(), "250");
  EXPECT_EQ(d.m_amplitude.GetWindowText(), "40");
  const std::vector<std::string> firsts = {"10000", "0.200", "2.000", "10.000"};
  const std::vector<std::string> seconds = {"20000", "0.500", "5.000", "20.000"};
  const std::vector<int> choices = {1, 2, 2, 1};
  for (int i = 0; i < CDlgHGQ::kRows; ++i) {
    EXPECT_EQ(d.m_combos[i].GetCurSel(), choices[i]) << i;
    EXPECT_EQ(d.m_firsts[i].GetWindowText(), firsts[i]) << i;
    EXPECT_EQ(d.m_seconds[i].GetWindowText(), seconds[i]) << i;
    EXPECT_FALSE(d.m_seconds[i].IsWindowVisible()) << "only 介于 shows the second bound";
  }
  EXPECT_EQ(d.m_firstLabels[0].GetWindowText(), "万股");
  EXPECT_EQ(d.m_resultButton.GetWindowText(), "性价比换股");
  EXPECT_EQ(d.m_rangeBoard.GetWindowText(), "全部股票");
  EXPECT_EQ(d.m_summary.GetWindowText(), "");

  // With a stock the first bounds take its own values.
  d.DestroyWindow();
  CGoods& g = *shares[0];
  Open(&g);
  CDlgHGQ& e = *dialog;
  EXPECT_EQ(e.m_firsts[0].GetWindowText(), std::to_string(g.GetFieldValue(505) / 10000));
  EXPECT_EQ(e.m_firsts[3].GetWindowText(), fmt::format("{:.2f}", g.GetFieldValue(4) * 0.001));
  EXPECT_NE(e.m_summary.GetWindowText().find(g.GetName()), std::string::npos);
  EXPECT_EQ(e.m_seconds[3].GetWindowText(), "20.000") << "the second bounds keep the stored values";
  // 介于 shows the second bound and its label.
  e.m_combos[3].SetCurSel(0);
  e.OnComparisonChanged(3);
  EXPECT_TRUE(e.m_seconds[3].IsWindowVisible());
  EXPECT_EQ(e.m_firstLabels[3].GetWindowText(), "元和");
  EXPECT_EQ(e.m_secondLabels[3].GetWindowText(), "元之间");
}

TEST_F(ValueSwapTest, TheFormulaTextsOfTheCriteria) {
  struct Case {
    int row, choice;
    std::string first, second, formula;
  };
  for (const Case& c : std::vector<Case>{
           {3, 0, "20", "10", "CLOSE>=10 && CLOSE<=20"},
           {3, 1, "10", "", "CLOSE<=10"},
           {3, 1, "10.000", "", "CLOSE<=10"},
           {0, 1, "10000", "", "CAPITAL<=10000"},
           {1, 2, "0.200", "", "FINANCE(29)>=0.2"},
           {2, 0, "2", "5.5", "FINANCE(31)>=2 && FINANCE(31)<=5.5"},
       }) {
    std::string formula;
    EXPECT_TRUE(CDlgHGQ::RowFormula(CDlgHGQ::kRowTable[c.row], c.choice, c.first, c.second, formula)) << c.formula;
    EXPECT_EQ(formula, c.formula);
  }
  // What is not a number is refused, the second bound only where 介于 uses it.
  std::string formula;
  for (const auto& [first, second] : std::vector<std::pair<std::string, std::string>>{
           {"1O", "20"}, {"10", "2O"}, {"10 || 1", "20"}, {"", "20"}, {"10;", "20"}, {" 10", "20"}})
    EXPECT_FALSE(CDlgHGQ::RowFormula(CDlgHGQ::kRowTable[3], 0, first, second, formula)) << first << " " << second;
  EXPECT_TRUE(CDlgHGQ::RowFormula(CDlgHGQ::kRowTable[3], 1, "10", "2O", formula));

  EXPECT_EQ(CDlgHGQ::ActivityFormula(250, 40),
            "hhv(high,250)/llv(low,250)-1>40.000000/100 && peakbars(3,8,1)<250 && TROUGHBARS(3,8,1)<250");
  EXPECT_EQ(CDlgHGQ::ActivityFormula(250, 4),
            "hhv(high,250)/llv(low,250)-1>4.000000/100 && peakbars(3,0,1)<250 && TROUGHBARS(3,0,1)<250");
}

TEST_F(ValueSwapTest, ABoundThatIsNoNumberIsRefusedBeforeTheRun) {
  UseBoard(shares);
  Open(nullptr);
  OnlyRow(3, 1, "1O");
  Answer();
  Run();
  EXPECT_EQ(boxes, std::vector<std::string>{"股价必须是数字!"});
  EXPECT_FALSE(dialog->IsRunning());
  EXPECT_EQ(dialog->m_run.GetWindowText(), "执行选股");
  EXPECT_TRUE(dialog->m_group.m_arrConditions.empty()) << "nothing was built";
}

TEST_F(ValueSwapTest, FloatSharesCompareInTenThousandShares) {
  shares[1]->floatShares = CompactNumber(90'000'000);   // 9,000 万股
  shares[2]->floatShares = CompactNumber(110'000'000);  // 11,000 万股
  UseBoard({shares[1], shares[2]});
  Open(nullptr);
  OnlyRow(0, 1, "10000");
  Run();
  WaitForRun();
  EXPECT_EQ(ReadBoardFileIds(kUserClass, "结果"), Ids{shares[1]->GetId()});
}

TEST_F(ValueSwapTest, TheRunSelectsWhatADirectEvaluationSelectsButNeverTheCurrentStock) {
  // The current stock last, so that the last status is the one of the entry before it.
  std::vector<CGoods*> source(shares.begin(), shares.end());
  CGoods* current = source.back();
  std::vector<double> closes;
  for (CGoods* g : source) closes.push_back(LastClose(*g));
  std::vector<double> sorted = closes;
  std::sort(sorted.begin(), sorted.end());
  const double bound = std::max(sorted[sorted.size() / 2], closes.back());  // the current stock passes
  UseBoard(source);
  Open(current);
  OnlyRow(3, 1, fmt::format("{}", bound));
  Run();
  EXPECT_EQ(dialog->m_run.GetWindowText(), "中止选股");
  EXPECT_FALSE(dialog->m_exit.IsWindowEnabled());
  WaitForRun();
  Ids direct;
  for (std::size_t i = 0; i + 1 < source.size(); ++i)
    if (closes[i] > 0 && closes[i] <= bound) direct.push_back(source[i]->GetId());
  ASSERT_FALSE(direct.empty());
  ASSERT_LT(direct.size(), source.size() - 1);
  EXPECT_EQ(ReadBoardFileIds(kUserClass, "结果"), direct);
  const auto n = static_cast<int>(source.size());
  const auto k = static_cast<int>(direct.size());
  EXPECT_EQ(dialog->m_status.GetWindowText(),
            fmt::format("已完成{:.0f}%, 选中数量:{}, 选中比例:{:.2f}%", (n - 1) * 100.0 / n, k, k * 100.0 / (n - 1)));
  EXPECT_EQ(dialog->m_run.GetWindowText(), "执行选股");
  EXPECT_TRUE(dialog->m_exit.IsWindowEnabled());
  dialog->SendMessage(WM_COMMAND, CDlgHGQ::kShowResult);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0], direct);
}

TEST_F(ValueSwapTest, NoCriterionWritesAnEmptyBoard) {
  UseBoard(shares);
  SaveBoardIds(kUserClass, "结果", IdsOf({shares[0]}));
  Open(nullptr);
  OnlyRow(3, -1, "");
  Run();
  WaitForRun();
  EXPECT_TRUE(BoardExists(kUserClass, "结果"));
  EXPECT_TRUE(ReadBoardFileIds(kUserClass, "结果").empty());
}

TEST_F(ValueSwapTest, AStoppedRunLeavesTheOldBoard) {
  UseBoard(shares);
  SaveBoardIds(kUserClass, "结果", IdsOf({shares[0]}));
  Open(nullptr);
  OnlyRow(3, 1, "100000");
  ASSERT_TRUE(dialog->BuildConditions());
  // The stop comes after the first stock.
  int asked = 0;
  EXPECT_EQ(HGQThreadProc(dialog.get(), [&asked] { return asked++ > 0; }), 0);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(ReadBoardFileIds(kUserClass, "结果"), IdsOf({shares[0]}));
  EXPECT_EQ(dialog->m_result.stockIds, IdsOf({shares[0]})) << "显示结果 shows the old result";
  EXPECT_FALSE(dialog->IsRunning());
  EXPECT_EQ(HGQThreadProc(nullptr, [] { return false; }), 1);
}

// Closing the window and the end of the dialog stop a running worker and wait for it: a worker
// still evaluating never touches a dialog that is gone.
TEST_F(ValueSwapTest, ClosingAndTheEndOfTheDialogStopAndJoinARunningWorker) {
  for (int i = 8; i < 40; ++i) shares.push_back(Trading(i));
  UseBoard(shares);
  SaveBoardIds(kUserClass, "结果", IdsOf({shares[0]}));
  for (bool destroyWindow : {true, false}) {
    Open(nullptr);
    // The activity criterion computes over a year of bars for every stock.
    dialog->m_activity.SetCheck(BST_CHECKED);
    Run();
    ASSERT_TRUE(dialog->IsRunning());
    if (destroyWindow) {
      dialog->DestroyWindow();
      EXPECT_FALSE(dialog->IsRunning());
      EXPECT_EQ(dialog->GetSafeHwnd(), nullptr);
    }
    dialog.reset();
    QApplication::processEvents();
  }
}

// 中止选股 stops the worker before its next stock; the end message returns the dialog to idle.
TEST_F(ValueSwapTest, TheStopButtonEndsTheRun) {
  for (int i = 8; i < 40; ++i) shares.push_back(Trading(i));
  UseBoard(shares);
  Open(nullptr);
  dialog->m_activity.SetCheck(BST_CHECKED);
  Run();
  Run();
  EXPECT_FALSE(dialog->IsRunning()) << "the stop waits for the worker";
  WaitForRun();
  EXPECT_EQ(dialog->m_run.GetWindowText(), "执行选股");
  EXPECT_TRUE(dialog->m_exit.IsWindowEnabled());
}

}  // namespace
