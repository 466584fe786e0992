// The condition editor over a library of the test's: the names that follow the chosen formula,
// the checks of OK in their order, the built-in price alarms as stored and as they evaluate on a
// share's quote of the generated market, and the monitored stocks from the pickers.
#include <gtest/gtest.h>

#include "core/boards/BoardStore.h"
#include "net/dialogs/BoardPickers.h"
#include "tests/formula/dialogs/FormulaDialogFixture.h"
#include "tests/watch/alarms/AlarmFixture.h"

namespace {

using alarmtest::AlarmFixture;
using formuladialogs::AddCombined;
using formuladialogs::AddFormula;
using formuladialogs::FindTreeItem;

// The tests open the condition editor modeless over a small formula library, choose formulas in
// its tree and press its buttons by message, then read the condition it has built. Fake pickers
// stand in for the board and stock dialogs and return what the test put into them. The fixture
// registers the pickers globally and withdraws them at the end. The last test goes past the
// dialog: it takes the formula the editor set up and evaluates it on a share's quote.
class FakePickers : public IBoardPickers {
 public:
  INT_PTR PickBoards(CWnd*, const CBoardPickRequest& request, CBoardPickResult& result) override {
    asked.push_back(request.className);
    // An empty board name plays the user's cancel, and the request is noted even then.
    if (board.empty()) return IDCANCEL;
    result.boards.push_back(CBoardRef{std::string(kUserBoardClass), board});
    return IDOK;
  }
  INT_PTR PickStocks(CWnd*, bool, std::vector<std::uint32_t>& ids) override {
    // The list is handed out in either case; an empty one also returns IDCANCEL.
    ids = stocks;
    return stocks.empty() ? IDCANCEL : IDOK;
  }
  std::string board;
  std::vector<std::uint32_t> stocks;
  std::vector<std::string> asked;
};

struct AlarmEditorTest : AlarmFixture {
  CWnd owner;
  FakePickers pickers;
  std::unique_ptr<CDlgAlarmCond> editor;

  void SetUp() override {
    AlarmFixture::SetUp();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0));
    // The library is filled before a test opens the editor, because Choose searches the tree the
    // dialog shows. The entries cover a selection formula with one parameter, a trading system
    // with entry and exit lines, and a combined condition.
    AddFormula(1, "放量", "选股", 2, "N(1, 100, 5);", "VOL>MA(VOL,N);");
    AddFormula(2, "均线", "系统", 2, "", "ENTERLONG:CROSS(C,MA(C,5));EXITLONG:CROSS(MA(C,5),C);");
    AddCombined("双金叉");
    SetBoardPickers(&pickers);
  }
  void TearDown() override {
    // The pickers are a member of this fixture, so the global pointer to them is cleared before
    // they go.
    SetBoardPickers(nullptr);
    editor.reset();
    AlarmFixture::TearDown();
  }
  // The editor on the condition, modeless so that the test can look at it.
  void Open(const CAlarmCondition& c = CAlarmCondition()) {
    editor = std::make_unique<CDlgAlarmCond>(store, &owner);
    // The condition is set before Create, as the dialog fills its controls from it while it is
    // being created.
    editor->condition = c;
    ASSERT_TRUE(editor->Create(CDlgAlarmCond::IDD, &owner));
    // The window has to be shown, because Ok tells a closed dialog from an open one by its
    // visibility.
    editor->ShowWindow(SW_SHOW);
  }
  void Choose(const std::string& text) {
    const HTREEITEM item = FindTreeItem(editor->m_tree, editor->m_tree.GetRootItem(), text);
    // A failed ASSERT leaves this helper but not the test that called it. The text is added so
    // that the failure names the missing item.
    ASSERT_NE(item, nullptr) << text;
    editor->m_tree.SelectItem(item);
  }
  std::string Name() { return editor->m_name.GetWindowText(); }
  // OK as the button gives it: true when the dialog closed.
  bool Ok() {
    editor->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // A closed dialog is hidden while its object lives on, so tests can still read
    // editor->condition after OK.
    return !editor->IsWindowVisible();
  }
};

TEST_F(AlarmEditorTest, ANewConditionIsNamedAfterItsFormulaUntilTheUserTypes) {
  Open();
  Choose("放量");
  // The name is the formula's own name followed by its class, here 放量 and 选股. A combined condition
  // gets 组合 instead, and the built-in alarms lose their ending 预警.
  EXPECT_EQ(Name(), "放量选股");
  Choose("均线");
  EXPECT_EQ(Name(), "均线系统");
  Choose("双金叉");
  EXPECT_EQ(Name(), "双金叉组合");
  EXPECT_EQ(editor->condition.groupName, "双金叉");
  Choose("涨跌幅预警");
  EXPECT_EQ(Name(), "涨跌幅");
  Choose("价格预警");
  EXPECT_EQ(Name(), "价格");
  editor->m_name.SetWindowText("我的预警");  // typed
  Choose("放量");
  EXPECT_EQ(Name(), "我的预警");
  // The group name that the combined condition had set is empty again, so the condition refers to
  // one formula and not to a group as well.
  EXPECT_TRUE(editor->condition.groupName.empty());
  EXPECT_EQ(editor->condition.formula.m_ind.m_strName, "放量");
}

TEST_F(AlarmEditorTest, AnExistingConditionKeepsItsNameAndMayKeepIt) {
  CAlarmCondition other;
  other.name = "乙";
  store.conditions.push_back(other);
  // The store and the editor each get a copy of this condition, so the editor meets its own name
  // in the store's list when it checks for duplicates.
  CAlarmCondition mine = alarmtest::PriceAlarm("甲", {Quoted(0, 10000)}, 10);
  store.conditions.push_back(mine);
  Open(mine);
  EXPECT_EQ(Name(), "甲");
  Choose("放量");
  // An existing name counts as the user's own and does not follow the formula, unlike that of a
  // new condition.
  EXPECT_EQ(Name(), "甲");
  Choose("价格预警");
  EXPECT_TRUE(Ok());  // its own name
  EXPECT_EQ(editor->condition.name, "甲");
}

TEST_F(AlarmEditorTest, OkChecksNameUniquenessStocksAndIndicatorInThatOrder) {
  CAlarmCondition other;
  other.name = "乙";
  store.conditions.push_back(other);
  pickers.stocks = {Quoted(0, 10000)->GetId()};
  Open();
  // Each step below mends just the fault reported last, so the next refusal shows which check
  // comes next. Four refusals need four answers.
  for (int i = 0; i < 4; ++i) Answer();
  // A class node gives the condition no formula and so no name, which is why the first complaint
  // is about the name and the missing indicator is reported last.
  Choose("选股");  // a class node: no indicator
  EXPECT_FALSE(Ok());
  editor->m_name.SetWindowText("乙");
  EXPECT_FALSE(Ok());
  editor->m_name.SetWindowText("丙");
  EXPECT_FALSE(Ok());
  editor->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgAlarmCond::kAdd, BN_CLICKED), 0);
  EXPECT_FALSE(Ok());
  EXPECT_EQ(boxes, (std::vector<std::string>{"请输入预警名称！", "已存在同名的预警名称，请改名！", "请加入预警股票！",
                                             "请选择预警指标！"}));
  Choose("均线");
  EXPECT_TRUE(Ok());
  EXPECT_EQ(editor->condition.name, "丙");
}

TEST_F(AlarmEditorTest, ThePriceAlarmIsStoredAsClassSixOverDayBars) {
  pickers.stocks = {Quoted(0, 10000)->GetId()};
  Open();
  Choose("价格预警");
  EXPECT_FALSE(editor->m_period.IsWindowEnabled());
  editor->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgAlarmCond::kAdd, BN_CLICKED), 0);
  // Just these two boxes are changed. The pop-up and the enabled flag are left alone and must come
  // out as 1.
  editor->m_beep.SetCheck(BST_UNCHECKED);
  editor->m_keepMonitoring.SetCheck(BST_CHECKED);
  ASSERT_TRUE(Ok());
  const CAlarmCondition& c = editor->condition;
  EXPECT_EQ(c.formula.m_ind.m_group.m_nClass, 6);
  EXPECT_EQ(c.formula.m_ind.m_strName, "__价格预警__");
  EXPECT_EQ(c.formula.m_ind.m_strParam, "N1(0, 1000, 0);\r\nN2(0, 1000, 0);");
  // A limit of 0 switches its half off, since IF then yields 0. With N1 = 12.5 and N2 = 0 the
  // alarm holds from 12.5 upwards; with both at 0 it does not hold at all.
  EXPECT_EQ(c.formula.m_ind.m_strExp, "AAA=DYNAINFO(2);IF(N1,AAA>=N1,0) || IF(N2,AAA<=N2,0)");
  EXPECT_EQ(c.formula.m_nPeriod, 4);
  EXPECT_EQ(c.formula.m_nMultiplier, 1);
  EXPECT_EQ(c.GetKindName(), "价格预警");
  EXPECT_EQ(c.beep, 0);
  EXPECT_EQ(c.popUp, 1);
  EXPECT_EQ(c.keepMonitoring, 1);
  EXPECT_EQ(c.enabled, 1);
  ASSERT_EQ(c.stocks.size(), 1u);
}

TEST_F(AlarmEditorTest, TheParameterBoxShowsTheAlarmsDescriptionWithAnEditPerLimit) {
  Open();
  Choose("价格预警");
  // The length counts bytes: six characters of three bytes each in UTF-8 make 18.
  EXPECT_EQ(editor->m_params.m_measure.GetWindowText().substr(0, 18), "股票价格涨到");
  EXPECT_GE(editor->m_params.m_box.Rows().size(), 2u);
  // A limit typed into the box becomes the condition's own value.
  editor->m_params.m_box.Inner().m_strBuffer = "12.5";
  editor->SendMessage(UM_PARAMBOX_CHANGED, 0, 0);
  EXPECT_EQ(editor->condition.formula.GetParamValue(0), 12.5);
}

TEST_F(AlarmEditorTest, SameDaySellingIsOfferedForTradingSystemsOnly) {
  Open();
  // The trading system comes first and last, so the box must also become available again after it
  // was disabled.
  for (const auto& [item, offered] : std::vector<std::pair<std::string, bool>>{
           {"均线", true}, {"放量", false}, {"价格预警", false}, {"双金叉", false}, {"均线", true}}) {
    Choose(item);
    // The comparison with FALSE turns the BOOL into a bool that can be compared with the table's
    // value.
    EXPECT_EQ(editor->m_sellSameDay.IsWindowEnabled() != FALSE, offered) << item;
  }
}

TEST_F(AlarmEditorTest, MonitoringABoardTakesItsStocksAndUncheckingEmptiesTheList) {
  std::vector<std::uint32_t> ids;
  for (int i = 0; i < 3; ++i) ids.push_back(Quoted(i, 10000)->GetId());
  CreateBoard(kUserBoardClass, "观察");
  SaveBoardIds(kUserBoardClass, "观察", ids);
  // The stock picked by hand is also in the board, so it must not appear twice once the board is
  // monitored.
  pickers.stocks = {ids[0]};
  Open();
  editor->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgAlarmCond::kAdd, BN_CLICKED), 0);
  editor->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgAlarmCond::kAdd, BN_CLICKED), 0);  // no second row
  EXPECT_EQ(editor->m_stocks.GetItemCount(), 1);
  EXPECT_EQ(editor->m_stockGroup.GetWindowText(), "监控股票,共1只股票");
  EXPECT_FALSE(editor->m_boardButton.IsWindowEnabled());

  pickers.board = "观察";
  // The click checks the box and asks the picker for a board; the name set just above makes it
  // answer with OK.
  editor->m_monitorBoard.Click();
  EXPECT_EQ(editor->m_stocks.GetItemCount(), 3);
  EXPECT_EQ(editor->condition.stocks.size(), 3u);
  EXPECT_EQ(editor->m_stockGroup.GetWindowText(), "监控股票,共3只股票");
  EXPECT_EQ(editor->m_boardButton.GetWindowText(), "观察");
  EXPECT_TRUE(editor->m_boardButton.IsWindowEnabled());
  EXPECT_EQ(editor->condition.board.boardName, "观察");

  // Unchecking clears the board and the whole list, including the stock that was added by hand
  // before.
  editor->m_monitorBoard.Click();
  EXPECT_EQ(editor->m_stocks.GetItemCount(), 0);
  EXPECT_TRUE(editor->condition.stocks.empty());
  EXPECT_TRUE(editor->condition.board.boardName.empty());
  EXPECT_EQ(editor->m_stockGroup.GetWindowText(), "监控股票");
  EXPECT_FALSE(editor->m_boardButton.IsWindowEnabled());
}

TEST_F(AlarmEditorTest, BothBuiltInAlarmsReadAQuotedSharesLastPriceAndChange) {
  CGoods* share = Share(0);
  ASSERT_TRUE(Market().FillGoods(*share, share->GetId()));
  share->ApplySnapshot(Market().SnapshotAt(share->GetId(), 103000), true);
  // Both values must be present: the last close is a divisor below, and the limits are set around
  // the last price.
  ASSERT_GT(share->last, 0u);
  ASSERT_GT(share->lastClose, 0u);
  const double price = share->last * 0.001;
  // The cast forces a division of doubles; two integers would lose the fraction. A last price of
  // 10500 over a close of 10000 gives 5 percent.
  const double change = (static_cast<double>(share->last) / share->lastClose - 1) * 100;
  struct Case {
    const char* item;
    double n1, n2;
    bool holds;
  };
  // Each limit lies a little to one side of the quote, so rounding cannot decide the result. The 0
  // switches the other limit off, and the last case, with both off, must not hold.
  const Case cases[] = {
      {"价格预警", price - 0.01, 0, true},    {"价格预警", price + 0.01, 0, false},
      {"价格预警", 0, price + 0.01, true},    {"价格预警", 0, price - 0.01, false},
      {"涨跌幅预警", change - 0.05, 0, true}, {"涨跌幅预警", change + 0.05, 0, false},
      {"涨跌幅预警", 0, change + 0.05, true}, {"涨跌幅预警", 0, 0, false},
  };
  for (const Case& c : cases) {
    Open();
    Choose(c.item);
    // The limits go into a copy, so the editor's own condition stays as it was chosen.
    CIndCondition formula = editor->condition.formula;
    formula.m_nPeriod = 4;
    formula.PrepareIndicator();
    // The limits are set after the indicator is prepared and before the formula is built, so that
    // what is evaluated carries this case's numbers.
    formula.SetParamValue(0, c.n1);
    formula.SetParamValue(1, c.n2);
    formula.BuildConditionFormula(false);
    CIdValueArray hits;
    EXPECT_EQ(formula.Evaluate(hits, share, 0, 0) != 0, c.holds) << c.item << " " << c.n1 << " " << c.n2;
  }
}

}  // namespace
