// The quote grid's list and column commands that open dialogs: the board picker, the watch-list
// removal question, the multi-stock page, indicator and interval columns.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

#include <filesystem>

#include "core/boards/BoardStore.h"
#include "core/goods/Folders.h"
#include "core/goods/GlobalClock.h"
#include "tests/support/FakeBoardPickers.h"
#include "panels/grid/BlockStockList.h"
#include "panels/interval/DlgStageSort.h"
#include "panels/grid/DlgZXGDelAlarm.h"
#include "tests/formula/ShippedFormulas.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/DateTimeCtrl.h"
#include "tests/panels/frame/FrameFixtures.h"

namespace quotarium::test {
namespace {

// The scripted runner and the fake pickers answer for the user. The grid has no window here; tests
// that need one create it themselves.
struct GridDialogCommands : ::testing::Test {
  StandInShell shell;
  FakeOwnerView view;
  CBlockStockList grid{nullptr};
  CScriptedUiRunner runner;
  void SetUp() override {
    CreateBoardClass("自定义板块");
    CreateBoard("自定义板块", "我的");
    CreateBoard("自定义板块", "目标");
    // 1 and 1399001 are the two indices that fill an emptied watch list, so they need records as
    // well as the three stocks.
    for (std::uint32_t id : {1u, 1399001u, 600001u, 600002u, 600003u}) GoodsFindOrAdd(id);
    ShowBoard("自定义板块", "我的", {600001, 600002, 600003});
  }
  // Puts a board into the file and into the grid at once, without the picker. The file is written
  // before the ids are moved into the board, and a new CBoard drops whatever the previous one had
  // set.
  void ShowBoard(const char* className, const char* boardName, std::vector<std::uint32_t> ids) {
    SaveBoardIds(className, boardName, ids);
    grid.m_board = CBoard{};
    grid.m_board.className = className;
    grid.m_board.boardName = boardName;
    grid.m_board.stockIds = std::move(ids);
    grid.m_board.Fill();
    grid.FillRows();
  }
  // Answers the next board picker with a board, noting what it was preset with.
  void PickBoard(const std::string& className, const std::string& boardName, INT_PTR result = IDOK) {
    // The handler runs later, when the grid opens the picker, so it copies the names instead of
    // referring to the caller's temporaries. It stays in place until the next PickBoard replaces
    // it.
    pickers.onBoards = [=, this](const CBoardPickRequest& request, CBoardPickResult& picked) -> INT_PTR {
      preset = {request.className, request.boardName};
      if (result == IDOK) picked.boards = {CBoardRef{className, boardName}};
      return result;
    };
  }
  std::pair<std::string, std::string> preset;
  quotarium::test::FakeBoardPickers pickers;
};

TEST_F(GridDialogCommands, AddToBoardPutsTheChosenStocksIntoThePickedBoard) {
  grid.m_multiSelection = {600001, 600003};
  PickBoard("自定义板块", "目标", IDCANCEL);
  grid.OnMenuCommand(ID_GRID_ADD_TO_BOARD, 0);
  EXPECT_TRUE(ReadBoardFileIds("自定义板块", "目标").empty()) << "cancelled: nothing added";

  PickBoard("自定义板块", "目标");
  // The selection is not set again: it has to survive the cancelled picker for both stocks to
  // arrive.
  grid.OnMenuCommand(ID_GRID_ADD_TO_BOARD, 0);
  EXPECT_EQ(ReadBoardFileIds("自定义板块", "目标"), (std::vector<std::uint32_t>{600001, 600003}));
  EXPECT_TRUE(grid.m_multiSelection.empty());

  // Without a multi-selection the selected row's stock goes.
  grid.m_nSelectedRow = 1;
  PickBoard("自定义板块", "目标");
  grid.OnMenuCommand(ID_GRID_ADD_TO_BOARD, 0);
  // The new stock is appended behind the two already there, not sorted in.
  EXPECT_EQ(ReadBoardFileIds("自定义板块", "目标"), (std::vector<std::uint32_t>{600001, 600003, 600002}));
  EXPECT_EQ(pickers.requests.size(), 3u);
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(GridDialogCommands, SelectBoardStartsAtTheShownBoardAndSwitchesOnlyToAnother) {
  PickBoard("自定义板块", "我的");
  // The selection serves as a marker, since loading another board empties it.
  grid.m_multiSelection = {600002};
  grid.OnMenuCommand(ID_GRID_SELECT_BOARD, 0);
  EXPECT_EQ(preset.first, "自定义板块") << "the picker opens at the shown board's class";
  EXPECT_EQ(grid.m_multiSelection.size(), 1u) << "the same board: nothing reloaded";

  // The target board must have its stocks in the file before it is chosen, because the grid reads
  // them from there.
  SaveBoardIds("自定义板块", "目标", {600003});
  PickBoard("自定义板块", "目标");
  grid.OnMenuCommand(ID_GRID_SELECT_BOARD, 0);
  EXPECT_EQ(grid.m_board.boardName, "目标");
  EXPECT_EQ(grid.m_board.categoryMask, 0u);
  EXPECT_TRUE(grid.m_multiSelection.empty());
  ASSERT_EQ(grid.m_board.members.size(), 1u);
  EXPECT_EQ(grid.m_board.members[0]->GetId(), 600003u);

  PickBoard("系统板块类", "沪A股", IDCANCEL);
  grid.OnMenuCommand(ID_GRID_SELECT_BOARD, 0);
  // The picker filled in another board but returned IDCANCEL, so the grid must ignore it.
  EXPECT_EQ(grid.m_board.boardName, "目标");
}

// A click on a row's icon cells: −9994 puts the row's stock into 自选股, −9997 and −9995 ask the
// shell for that stock's alarm and note dialogs.
TEST_F(GridDialogCommands, IconCellsActOnTheClickedRowsStock) {
  ASSERT_TRUE(view.CreateTop());
  grid.m_pOwnerView = &view;
  grid.AddDefaultColumns();
  const std::int16_t icons[] = {kFieldAddIcon, kFieldAlarmIcon, kFieldNoteIcon};
  for (int i = 0; i < 3; ++i) {
    auto column = std::make_unique<CGridEntry>();
    column->m_nFieldId = icons[i];
    column->m_nWidth = 4;
    // Inserted at 1, 2 and 3, so the icon columns follow the first column in the order of the
    // array.
    grid.m_columns.insert(grid.m_columns.begin() + 1 + i, std::move(column));
  }
  ASSERT_TRUE(grid.Create(nullptr));
  grid.MoveWindow(0, 0, 900, 300);
  ShowBoard("自定义板块", "我的", {600001, 600002, 600003});
  // The click points are computed from column edges and row rectangles, which must belong to the
  // new columns.
  grid.RecalcLayout();
  // Finds the column by its field and returns the id in the clicked row, so the checks need not
  // know the order of the rows. Button down and up are sent at the same point.
  const auto click = [&](int k, std::int16_t field) {
    const auto it = std::find_if(grid.m_columns.begin(), grid.m_columns.end(),
                                 [field](const auto& c) { return c->m_nFieldId == field; });
    const CRect& row = grid.m_rows[static_cast<std::size_t>(k)].rect;
    const int x = grid.ListArea().left + ((*it)->m_nLeft + (*it)->m_nRight) / 2;
    const int y = (row.top + row.bottom) / 2;
    grid.OnLButtonDown(0, x, y);
    grid.OnLButtonUp(0, x, y);
    return static_cast<std::uint32_t>(grid.m_rows[static_cast<std::size_t>(k)].stockId);
  };
  const std::uint32_t added = click(1, kFieldAddIcon);
  const std::vector<std::uint32_t> watch = ReadBoardFileIds("自定义板块", "自选股");
  EXPECT_NE(std::find(watch.begin(), watch.end(), added), watch.end());
  const std::uint32_t alarm = click(2, kFieldAlarmIcon);
  const std::uint32_t note = click(0, kFieldNoteIcon);
  // Whole lists are compared, so each icon must have asked exactly once and for its own row.
  EXPECT_EQ(shell.alarmsAsked, std::vector<std::uint32_t>{alarm});
  EXPECT_EQ(shell.notesAsked, std::vector<std::uint32_t>{note});
}

TEST_F(GridDialogCommands, MultiStockPageOpensWithTheBoard) {
  grid.OnMenuCommand(ID_GRID_MULTI_STOCK, 0);
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(shell.opened[0].path, ProgramFile("L2Charts\\901.CHT"));
  // 600000 is none of the board's three stocks.
  EXPECT_EQ(shell.opened[0].stockId, 600000);
}

TEST_F(GridDialogCommands, WatchListRemovalAsksUntilNoMoreRemindingIsTicked) {
  // The flag is global, so it is set at both ends of the test and no state passes to or from other
  // tests.
  g_bZXGDelNoAsk = false;
  ShowBoard("自定义板块", "自选股", {600001, 600002, 600003});
  bool hasBox = false;
  auto answer = [&](bool tick, INT_PTR result) {
    // The handler runs after this helper has returned, so tick and result are captured by value;
    // only hasBox, which lives in the test, is taken by reference.
    runner.OnNextModal([&hasBox, tick, result](CWnd& w) -> INT_PTR {
      auto& dialog = dynamic_cast<CDlgZXGDelAlarm&>(w);
      hasBox = dialog.GetDlgItem(CDlgZXGDelAlarm::kNoAsk) != nullptr;
      dialog.CheckDlgButton(CDlgZXGDelAlarm::kNoAsk, tick ? 1 : 0);
      // OnOK is called only for a confirmed answer. On cancel the ticked box is therefore not
      // taken over, and the flag stays false.
      if (result == IDOK) dialog.OnOK();
      return result;
    });
  };
  // Cancel with the box ticked: nothing removed, and the next removal asks again.
  grid.m_multiSelection = {600001};
  answer(true, IDCANCEL);
  grid.OnMenuCommand(ID_GRID_DELETE_STOCKS, 0);
  EXPECT_TRUE(hasBox);
  EXPECT_EQ(grid.m_board.members.size(), 3u);
  EXPECT_FALSE(g_bZXGDelNoAsk);

  // OK without the box: removed from the list and the watch list, still asking.
  grid.m_multiSelection = {600001};
  answer(false, IDOK);
  grid.OnMenuCommand(ID_GRID_DELETE_STOCKS, 0);
  EXPECT_EQ(ReadBoardFileIds("自定义板块", "自选股"), (std::vector<std::uint32_t>{600002, 600003}));
  EXPECT_FALSE(g_bZXGDelNoAsk);

  grid.m_multiSelection = {600002};
  answer(true, IDOK);
  grid.OnMenuCommand(ID_GRID_DELETE_STOCKS, 0);
  EXPECT_TRUE(g_bZXGDelNoAsk);
  EXPECT_EQ(runner.ModalCount(), 3);

  // Ticked: the last stock goes without a question and the two default indices fill the list.
  grid.FillRows();
  // No multi-selection is left, so the command acts on the selected row, which is the last
  // remaining stock, 600003.
  grid.m_nSelectedRow = 0;
  grid.m_multiSelection.clear();
  grid.OnMenuCommand(ID_GRID_DELETE_STOCKS, 0);
  // Still the three questions from before: this removal opened no dialog.
  EXPECT_EQ(runner.ModalCount(), 3);
  ASSERT_EQ(grid.m_board.members.size(), 2u);
  EXPECT_EQ(ReadBoardFileIds("自定义板块", "自选股"), (std::vector<std::uint32_t>{1, 1399001}));
  EXPECT_EQ(grid.m_nSelectedRow, 0);
  EXPECT_TRUE(runner.Failures().empty());
  g_bZXGDelNoAsk = false;
}

TEST_F(GridDialogCommands, RemovalQuestionLooksRightAndEnterDoesNotConfirm) {
  runner.OnNextModal([](CWnd& w) -> INT_PTR {
    std::filesystem::create_directories("/tmp/grid");
    GrabWindow(w).save("/tmp/grid/zxg-del-alarm.png");
    MSG enter{};
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    // A true result means that the dialog has consumed the key, so Enter goes no further and
    // cannot press the default button. IDCANCEL is the script's own answer.
    EXPECT_TRUE(w.PreTranslateMessage(&enter));
    return IDCANCEL;
  });
  EXPECT_EQ(CDlgZXGDelAlarm(&grid).DoModal(), IDCANCEL);
}

struct GridComputedColumns : GridDialogCommands {
  void SetUp() override {
    // The formulas are loaded first, since the tests copy MACD and KDJ from the library.
    LoadShippedFormulas();
    GridDialogCommands::SetUp();
    ASSERT_TRUE(view.CreateTop());
    grid.m_pOwnerView = &view;
    grid.AddDefaultColumns();
    ASSERT_TRUE(grid.Create(nullptr));
    grid.MoveWindow(0, 0, 1200, 300);
  }
  int Count() const { return static_cast<int>(grid.m_columns.size()); }
  const CGridEntry& Column(int c) const { return *grid.m_columns[static_cast<std::size_t>(c)]; }
};

TEST_F(GridComputedColumns, IndicatorColumnReplacesTheContextColumnOrIsAppended) {
  const int count = Count();
  // An index equal to the column count means to append; a smaller one names the column to replace.
  grid.m_nContextColumn = static_cast<std::int16_t>(count);  // right of all columns
  grid.OnMenuCommand(ID_GRID_INDICATOR_COLUMN, 0);
  EXPECT_EQ(Count(), count) << "cancelled";
  EXPECT_EQ(shell.linesAsked, std::vector<std::string>{""}) << "a new column starts at no indicator";

  // The period, multiplier and line are set by hand, so the checks show that they travel with the
  // indicator into the column.
  CIndLineDesc macd;
  ASSERT_TRUE(IndLibrary().CopyFormula(0, "MACD", macd.m_ind));
  macd.m_nPeriod = 3;
  macd.m_nMultiplier = 5;
  macd.m_strLine = "DEA";
  shell.lineAnswer = macd;
  grid.OnMenuCommand(ID_GRID_INDICATOR_COLUMN, 0);
  ASSERT_EQ(Count(), count + 1);
  EXPECT_EQ(Column(count).m_nKind, kColumnIndicator);
  EXPECT_EQ(Column(count).m_nFieldId, kFieldComputed);
  EXPECT_EQ(Column(count).IndicatorName(), "MACD");
  EXPECT_EQ(Column(count).m_indLine.m_nPeriod, 3);
  EXPECT_EQ(Column(count).m_indLine.m_nMultiplier, 5);
  EXPECT_EQ(Column(count).m_indLine.m_strLine, "DEA");
  EXPECT_TRUE(Column(count).m_bVisible) << "laid out";

  // An answer without an indicator places no column.
  grid.m_nContextColumn = static_cast<std::int16_t>(count + 1);
  shell.lineAnswer = CIndLineDesc();
  grid.OnMenuCommand(ID_GRID_INDICATOR_COLUMN, 0);
  EXPECT_EQ(Count(), count + 1);

  // On a column: the dialog starts at its line, the copy keeps its display name and width.
  grid.m_columns[static_cast<std::size_t>(count)]->m_strDisplayName = "趋势";
  grid.m_nContextColumn = static_cast<std::int16_t>(count);
  CIndLineDesc kdj;
  ASSERT_TRUE(IndLibrary().CopyFormula(0, "KDJ", kdj.m_ind));
  shell.lineAnswer = kdj;
  grid.OnMenuCommand(ID_GRID_INDICATOR_COLUMN, 0);
  // The dialog is offered the indicator of the column it was opened on, where a new column offered
  // an empty name.
  EXPECT_EQ(shell.linesAsked.back(), "MACD");
  ASSERT_EQ(Count(), count + 1);
  EXPECT_EQ(Column(count).IndicatorName(), "KDJ");
  EXPECT_EQ(Column(count).m_strDisplayName, "趋势");
}

TEST_F(GridComputedColumns, IntervalColumnTakesTheDialogsDatesAndStatistic) {
  // The clock is fixed because a new interval ends on its date.
  GlobalClock().date = 20261217;
  std::int32_t from = 0, to = 0;
  // Starts at 5, so the 0 expected below can only have come from the dialog.
  int kind = 5;
  // The dialog's own controls answer: dates and the statistic's radio button.
  auto answer = [&](std::int32_t newFrom, std::int32_t newTo, int newKind, const char* png) {
    runner.OnNextModal([&, newFrom, newTo, newKind, png](CWnd& w) -> INT_PTR {
      auto& dialog = dynamic_cast<CDlgStageSort&>(w);
      // The opening values are noted before the controls are changed; otherwise the answers would
      // be read back instead of the defaults.
      from = dialog.m_nFromDate;
      to = dialog.m_nToDate;
      kind = dialog.m_nKind;
      if (png != nullptr) GrabWindow(w).save(png);
      dynamic_cast<CDateTimeCtrl*>(dialog.GetDlgItem(CDlgStageSort::kFromDate))->SetDate(newFrom);
      dynamic_cast<CDateTimeCtrl*>(dialog.GetDlgItem(CDlgStageSort::kToDate))->SetDate(newTo);
      // The nine buttons 1366 to 1374 form one group, and kKindButtons turns the statistic's
      // number into its button.
      dialog.CheckRadioButton(1366, 1374, static_cast<int>(CDlgStageSort::kKindButtons[newKind]));
      // Takes the dates and the button from the controls into the dialog, where the grid finds
      // them after IDOK.
      dialog.OnOK();
      return IDOK;
    });
  };
  std::filesystem::create_directories("/tmp/grid");
  grid.m_nContextColumn = 3;
  answer(20250101, 20250630, 7, "/tmp/grid/stage-sort.png");
  grid.OnMenuCommand(ID_GRID_INTERVAL_COLUMN, 0);
  // Column 3 holds no interval yet, so the dialog opens with its defaults: from 20000101 to the
  // clock's date, statistic 0.
  EXPECT_EQ(from, 20000101);
  EXPECT_EQ(to, 20261217);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(Column(3).m_nKind, kColumnInterval);
  EXPECT_EQ(Column(3).m_nFieldId, kFieldComputed);
  EXPECT_EQ(Column(3).m_interval.m_nFromDate, 20250101u);
  EXPECT_EQ(Column(3).m_interval.m_nToDate, 20250630u);
  EXPECT_EQ(Column(3).m_interval.m_nKind, 7);

  // Again on that column: the dialog starts from its interval.
  answer(20240102, 20240202, 1, nullptr);
  grid.OnMenuCommand(ID_GRID_INTERVAL_COLUMN, 0);
  EXPECT_EQ(from, 20250101);
  EXPECT_EQ(to, 20250630);
  EXPECT_EQ(kind, 7);
  EXPECT_EQ(Column(3).m_interval.m_nKind, 1);
  EXPECT_TRUE(runner.Failures().empty());
}

TEST_F(GridComputedColumns, RefreshingIndicatorsEmptiesTheComputedValues) {
  CIndLineDesc macd;
  ASSERT_TRUE(IndLibrary().CopyFormula(0, "MACD", macd.m_ind));
  shell.lineAnswer = macd;
  grid.m_nContextColumn = 1;
  grid.OnMenuCommand(ID_GRID_INDICATOR_COLUMN, 0);
  CGridEntry& c = *grid.m_columns[1];
  // The worker the column started is stopped before a value is put in by hand.
  grid.StopIndicatorThread();
  c.StoreValue({600001, 1, 2.5});
  grid.FillRows();
  // Bit 0 of a cell's flags says that the cell has a value; FillRows has taken it over from the
  // column's store.
  ASSERT_EQ(grid.m_rows[0].flags[1] & 1, 1);
  grid.OnMenuCommand(ID_GRID_REFRESH_INDICATORS, 0);
  // Stopped once more before the checks, so that no worker can store a new value while they run.
  grid.StopIndicatorThread();
  double value = 0;
  EXPECT_FALSE(c.FindValue(600001, value));
  EXPECT_EQ(grid.m_rows[0].flags[1] & 1, 0);
  EXPECT_EQ(grid.m_rows[0].values[1], 0.0);
}

}  // namespace
}  // namespace quotarium::test

namespace quotarium::test {
namespace {

// The quote-window settings dialog as the grid sees it: answers with the values it is told.
struct FakeQuoteSettings : IPanelLayoutDialog {
  // Notes what the grid passed in before anything is changed. On a cancel the values stay as they
  // came.
  bool EditQuoteSettings(CWnd*, CQuoteWindowSettings& values) override {
    seen = values;
    if (!confirm) return false;
    values = answer;
    return true;
  }
  bool confirm = true;
  CQuoteWindowSettings seen;
  CQuoteWindowSettings answer;
};

TEST_F(GridDialogCommands, SettingsTakeTheNineValuesBackOnOk) {
  FakeQuoteSettings dialog;
  SetPanelLayoutDialog(&dialog);
  // Each of the nine start values differs from the answer below, so a setting that was not taken
  // back shows up in the checks.
  grid.m_bTwoHalves = 0;
  grid.m_nFontSize = 0;
  grid.m_bPaging = 1;
  grid.m_bHeader = 1;
  grid.m_bPageRoll = 0;
  grid.m_nFixedColumns = 1;
  grid.m_bTitle = 0;
  grid.m_bRowNumbers = 1;
  grid.m_strTitle = "";
  dialog.answer = {1, 2, 0, 0, 1, 3, 1, 0, "我的自选"};
  dialog.confirm = false;
  grid.OnMenuCommand(ID_GRID_SETTINGS, 0);
  EXPECT_EQ(grid.m_bPaging, 1) << "cancelled: nothing taken";
  EXPECT_EQ(grid.m_nFixedColumns, 1);
  dialog.confirm = true;
  grid.OnMenuCommand(ID_GRID_SETTINGS, 0);
  // The registration holds the address of a local dialog, so it is withdrawn before the test ends.
  SetPanelLayoutDialog(nullptr);
  EXPECT_EQ(dialog.seen.paging, 1);
  EXPECT_EQ(dialog.seen.rowNumbers, 1);
  EXPECT_EQ(grid.m_bTwoHalves, 1);
  EXPECT_EQ(grid.m_nFontSize, 2);
  EXPECT_EQ(grid.m_bPaging, 0);
  EXPECT_EQ(grid.m_bHeader, 0);
  EXPECT_EQ(grid.m_bPageRoll, 1);
  EXPECT_EQ(grid.m_nFixedColumns, 3);
  EXPECT_EQ(grid.m_bTitle, 1);
  EXPECT_EQ(grid.m_bRowNumbers, 0);
  EXPECT_EQ(grid.m_strTitle, "我的自选");
}

}  // namespace
}  // namespace quotarium::test
