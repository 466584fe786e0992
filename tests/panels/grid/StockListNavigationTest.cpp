// Moving through the quote grid: the paging and row keys, clicks with Shift and Ctrl, board
// changes and the shortcut codes.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/boards/Board.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "panels/grid/BlockStockList.h"
#include "panels/grid/GridCursors.h"
#include "platform/base/VirtualKeys.h"
#include "platform/sys/Folders.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiRunner.h"
#include "platform/ui/controls/MessageBox.h"
#include "tests/panels/fakes/PanelFakes.h"

namespace {

// Drives the quote grid by calling its handlers directly or sending it mouse messages, then reads
// back its public fields, the records a fake view kept, or the board saved on disk. Two fixtures
// feed the tests: this one holds 250 stocks on pages of 30 rows, for keys and clicks, and a later
// one holds a three-stock custom board under a temporary folder, for commands and dragging. State
// is mostly written straight into the fields, so the order matters: board and page size first,
// then FillRows, then the handler under test. Tests that aim at row or column positions also need
// the window created and sized.
struct GridKeys : ::testing::Test {
  quotarium::test::FakeOwnerView view;
  CBlockStockList grid{nullptr};
  void SetUp() override {
    ASSERT_TRUE(view.CreateTop());
    grid.m_pOwnerView = &view;
    grid.AddDefaultColumns();
    ASSERT_TRUE(grid.Create(nullptr));
    grid.MoveWindow(0, 0, 600, 400);
    // A current stock that is not in the list; it only has to be non-zero for the keys to have a
    // stock to act on.
    grid.m_nStockId = 600000;
    // A list of 250 stocks: every new first row fills the page from it.
    for (std::uint32_t i = 0; i < 250; ++i) grid.m_board.members.push_back(GoodsFindOrAdd(1000 + i));
    // Set after MoveWindow, so that the page is 30 rows whatever the window's height gives, and
    // before FillRows, which works out the last first row from it: 250 - 30 = 220.
    grid.m_nPageRows = grid.m_nRowsPerHalf = 30;
    grid.FillRows();
    ASSERT_EQ(grid.m_nLastFirstRow, 220);
  }
};

TEST_F(GridKeys, PagingAndRowKeysMoveTheSelectionAndTheFirstRow) {
  struct Case {
    UINT key;
    int selected, first;
    int wantSelected, wantFirst;
    BOOL handled;
  };
  // Rows count from 0 over the whole list. With the first row at 30 the page shows rows 30 to 59,
  // so Down from 59 selects 60 and moves the first row to 31. Page Down from 200 would reach 230
  // and is held at 220. The paging keys keep the selected row, except where Page Up wraps from the
  // top and selects the last one, 249.
  const Case cases[] = {
      {VK_HOME, 40, 30, 0, 0, TRUE},
      {VK_END, 0, 0, 249, 220, TRUE},
      {VK_NEXT, 5, 200, 5, 220, TRUE},  // the last page is not passed
      {VK_NEXT, 5, 220, 5, 0, TRUE},    // from the last page back to the top
      {VK_PRIOR, 5, 20, 5, 0, TRUE},
      {VK_PRIOR, 5, 0, 249, 220, TRUE},  // from the top to the end
      {VK_HOME, 0, 0, 0, 0, FALSE},      // nothing changed
      {VK_UP, 35, 30, 34, 30, TRUE},
      {VK_UP, 30, 30, 29, 29, TRUE},  // above the page scrolls one row
      {VK_UP, 0, 0, 0, 0, FALSE},
      {VK_DOWN, 10, 30, 30, 30, TRUE},  // a selection above the page comes to its top
      {VK_DOWN, 40, 30, 41, 30, TRUE},
      {VK_DOWN, 59, 30, 60, 31, TRUE},  // below the page scrolls one row
      {VK_DOWN, 249, 220, 249, 220, FALSE},
  };
  for (const Case& c : cases) {
    // Both positions are written anew for every case, so no case starts from where the one before
    // it ended.
    grid.m_nSelectedRow = static_cast<std::int16_t>(c.selected);
    grid.m_nFirstRow = static_cast<std::int16_t>(c.first);
    EXPECT_EQ(grid.OnKeyDown(c.key), c.handled) << c.key << " from " << c.selected << "/" << c.first;
    EXPECT_EQ(grid.m_nSelectedRow, c.wantSelected) << c.key << " from " << c.selected << "/" << c.first;
    EXPECT_EQ(grid.m_nFirstRow, c.wantFirst) << c.key << " from " << c.selected << "/" << c.first;
  }
}

TEST_F(GridKeys, KeysNeedAStockAndPagingKeysThePagingFlag) {
  // This grid has rows to show but no board members, so there is neither a current stock nor a
  // selected row to take one from, and Enter is refused.
  CBlockStockList empty{nullptr};
  empty.m_nPageRows = 30;
  empty.FillRows();
  EXPECT_FALSE(empty.OnKeyDown(VK_RETURN));
  EXPECT_EQ(empty.m_nStockId, 0);
  grid.m_bPaging = 0;
  EXPECT_FALSE(grid.OnKeyDown(VK_END));
  // m_bPaging is still 0 here: m_bPageRoll on its own is enough to let the paging keys through.
  grid.m_bPageRoll = 1;
  EXPECT_TRUE(grid.OnKeyDown(VK_END));
  EXPECT_EQ(grid.m_nFirstRow, 220);
}

// A page activation forgets the current stock until the selected row is painted again; paged off
// the screen, that row is not painted, and the keys go on acting on its stock.
TEST_F(GridKeys, AfterAPageActivationTheKeysPageOnWithTheSelectedRowOffTheScreen) {
  // Page Down leaves row 1 selected and moves the first row to 30, so the paint below covers rows
  // 30 to 59 and cannot give the current stock back.
  grid.m_nSelectedRow = 1;
  ASSERT_TRUE(grid.OnKeyDown(VK_NEXT));
  grid.OnPageActivate();
  grid.Invalidate();
  grid.UpdateWindow();
  ASSERT_EQ(grid.m_nStockId, 0);
  // Steps of 30 up to 210, then 220 because 240 would pass the last page, then the wrap to the
  // top.
  for (const int first : {60, 90, 120, 150, 180, 210, 220, 0}) {
    ASSERT_TRUE(grid.OnKeyDown(VK_NEXT)) << "to " << first;
    EXPECT_EQ(grid.m_nFirstRow, first);
  }
  // The stock was found from the selected row's place in the list, not from a painted row: member
  // 1 is 1000 + 1.
  EXPECT_EQ(grid.m_nStockId, 1001);
  EXPECT_EQ(grid.m_nSelectedRow, 1);
  // Before any row is painted the keys take the selected row's stock too.
  grid.m_nSelectedRow = 5;
  // Clears the current stock again, this time with no paint before the key: Down must first find
  // the stock of row 5 and then move on to row 6.
  grid.OnPageActivate();
  ASSERT_TRUE(grid.OnKeyDown(VK_DOWN));
  EXPECT_EQ(grid.m_nSelectedRow, 6);
  EXPECT_NE(grid.m_nStockId, 0);
}

TEST_F(GridKeys, ColumnKeysStayWithinTheScrollableColumns) {
  const int count = static_cast<int>(grid.m_columns.size());
  grid.m_nFixedColumns = 1;
  grid.m_nHorzPos = 0;
  EXPECT_FALSE(grid.OnKeyDown(VK_LEFT));
  // More presses than there are steps, so the position has to stop by itself. With one fixed
  // column, count - 1 columns scroll, and the last position, count - 2, still leaves one of them
  // in view.
  for (int i = 0; i < count; ++i) grid.OnKeyDown(VK_RIGHT);
  EXPECT_EQ(grid.m_nHorzPos, count - 2);
}

TEST_F(GridKeys, ShiftClickSelectsTheRangeAndCtrlClickToggles) {
  // The list's keys and the page's rows get the same ids, so row k is stock 1000 + k whichever of
  // the two a click reads.
  for (int r = 0; r < 40; ++r) grid.m_keys[static_cast<std::size_t>(r)] = 1000 + r;
  for (int k = 0; k < 30; ++k) grid.m_rows[static_cast<std::size_t>(k)].stockId = 1000 + k;
  grid.m_nRowsInUse = 30;
  grid.m_nSelectedRow = 2;
  // The range runs from the selected row, 2, to the clicked row, 5, both included. The selected
  // row does not move, so it remains the anchor for another Shift click.
  grid.ClickRow(MK_SHIFT, 5);
  EXPECT_EQ(grid.m_multiSelection, (std::vector<std::int32_t>{1002, 1003, 1004, 1005}));
  EXPECT_EQ(grid.m_nSelectedRow, 2);
  grid.ClickRow(MK_CONTROL, 4);  // 1004 leaves, the selected row's stock stays
  EXPECT_EQ(grid.m_multiSelection, (std::vector<std::int32_t>{1002, 1003, 1005}));
  // A stock not yet selected is added and the others stay.
  grid.ClickRow(MK_CONTROL, 9);
  EXPECT_EQ(grid.m_multiSelection, (std::vector<std::int32_t>{1002, 1003, 1005, 1009}));
  // A click without a modifier drops the multiple selection, moves the selected row and marks it
  // as picked by the user.
  grid.ClickRow(0, 7);
  EXPECT_TRUE(grid.m_multiSelection.empty());
  EXPECT_EQ(grid.m_nSelectedRow, 7);
  EXPECT_EQ(grid.m_bUserPicked, 1);
}

// A page view whose page may follow stocks: it records what it was asked to show.
struct FollowingView : quotarium::test::FakeOwnerView {
  bool ShowGoodsOnPage(int stockId, const CBoard& board) override {
    // False tells the grid that the page does not follow stocks, which makes Enter fall back to
    // the grid's own event.
    if (!followsStock) return false;
    shown.push_back({stockId, board.boardName});
    return true;
  }
  bool followsStock = false;
  std::vector<std::pair<int, std::string>> shown;
};

TEST(GridEnter, EnterShowsTheStockOnAPageThatFollowsStocksAndFiresTheEventOtherwise) {
  FollowingView view;
  ASSERT_TRUE(view.CreateTop());
  CBlockStockList grid{nullptr};
  grid.m_pOwnerView = &view;
  grid.AddDefaultColumns();
  // The event Enter fires when the page declines the stock; it arrives in the view's queue.
  CWndEvent open;
  open.eventKey = 1;
  open.actionKind = 1;
  grid.AddWndEvent(open);
  grid.m_board.boardName = "我的";
  grid.m_nStockId = 600001;
  for (bool follows : {false, true}) {
    view.followsStock = follows;
    // Emptied on each pass, so the count below belongs to this Enter alone: one event when the
    // page declines, none when it shows the stock.
    view.queued.clear();
    EXPECT_TRUE(grid.OnKeyDown(VK_RETURN));
    EXPECT_EQ(view.queued.size(), follows ? 0u : 1u) << follows;
  }
  // One entry after two Enters: the declined pass recorded nothing.
  ASSERT_EQ(view.shown.size(), 1u);
  EXPECT_EQ(view.shown[0], (std::pair<int, std::string>{600001, "我的"}));

  // A double click on a row picks it and then acts as Enter.
  ASSERT_TRUE(grid.Create(nullptr));
  grid.MoveWindow(0, 0, 600, 400);
  for (std::uint32_t id : {600001u, 600002u, 600003u}) grid.m_board.members.push_back(GoodsFindOrAdd(id));
  grid.FillRows();
  ASSERT_EQ(grid.m_nRowsInUse, 3);
  grid.m_bUserPicked = 1;
  const CRect& row = grid.m_rows[2].rect;
  // A point inside the third row, at half its height. The click first selects row 2, so the stock
  // shown is 600003 and no longer the 600001 set above.
  grid.OnLButtonDblClk(0, row.left + 40, (row.top + row.bottom) / 2);
  EXPECT_EQ(grid.m_nSelectedRow, 2);
  ASSERT_EQ(view.shown.size(), 2u);
  EXPECT_EQ(view.shown[1].first, 600003);
  // Right after the page came back (its current stock is found again when the list paints), a
  // double click still opens the row clicked.
  grid.OnPageActivate();
  ASSERT_EQ(grid.m_nStockId, 0);
  const CRect& second = grid.m_rows[1].rect;
  grid.OnLButtonDblClk(0, second.left + 40, (second.top + second.bottom) / 2);
  ASSERT_EQ(view.shown.size(), 3u);
  EXPECT_EQ(view.shown[2].first, 600002);
}

TEST(GridBoards, ShortcutCodesSwitchTheBoard) {
  struct Case {
    const char* code;
    const char* className;
    const char* board;
    int field, direction;
  };
  const Case cases[] = {
      {"60", "系统板块类", "A股板块", -140, 255},    {"3", "系统板块类", "深A股", -2, 1},
      {"6/", "系统板块类", "深证创业板", -140, 255}, {"21", "自定义板块", "自选股1", -1, 0},
      {"28", "自定义板块", "自选股8", -1, 0},        {"totalindex#", "系统板块类", "指数板块", -1, 1},
  };
  for (const Case& c : cases) {
    CBlockStockList grid(nullptr);
    // Starts away from the top so that the reset to row 0 on a board change can be seen.
    grid.m_nSelectedRow = 5;
    grid.m_nSortColumn = 3;
    ASSERT_TRUE(grid.OnWizardCommand(0, c.code)) << c.code;
    EXPECT_EQ(grid.m_board.className, c.className) << c.code;
    EXPECT_EQ(grid.m_board.boardName, c.board) << c.code;
    EXPECT_EQ(grid.m_board.sortField, c.field) << c.code;
    EXPECT_EQ(grid.m_board.sortDirection, c.direction) << c.code;
    EXPECT_EQ(grid.m_nSelectedRow, 0);
  }
  CBlockStockList grid(nullptr);
  // Codes are matched whole, not by their beginning: a trailing space, a further digit or a #
  // makes a known code unknown. Of these five only "6" is accepted.
  for (const char* other : {"29", "60 ", "6", "600000", "60#"})
    EXPECT_EQ(grid.OnWizardCommand(0, other), other == std::string("6"));
}

TEST(GridBoards, SetStockTakesOnlyBoardsAndSelectBoardGroupCompletesTheName) {
  CBlockStockList grid(nullptr);
  EXPECT_FALSE(grid.SetStock(600000, nullptr));
  // The board's record has to exist and carry its name before SetStock, as the board name shown is
  // taken from it.
  CGoods* board = GoodsFindOrAdd(2002005);
  board->SetName("银行");
  ASSERT_TRUE(grid.SetStock(2002005, nullptr));
  EXPECT_EQ(grid.m_board.className, "行业板块");
  EXPECT_EQ(grid.m_board.boardName, "银行");
  // The short name is completed with 板块; the class name is passed in full.
  grid.SelectBoardGroup("行业板块", "概念");
  EXPECT_EQ(grid.m_board.boardName, "概念板块");
}

}  // namespace

namespace {

// A custom board of three stocks whose file lives in a temporary folder, so saving and loading
// touch nothing outside it and each test starts without saved boards. The grid has no window here;
// tests that need positions create one themselves.
struct GridListCommands : ::testing::Test {
  QTemporaryDir folder;
  quotarium::test::FakeOwnerView view;
  CBlockStockList grid{nullptr};
  void SetUp() override {
    SetProgramFolder(folder.path().toStdString() + "/");
    grid.m_board.className = "自定义板块";
    grid.m_board.boardName = "我的";
    for (std::uint32_t id : {600001u, 600002u, 600003u}) {
      GoodsFindOrAdd(id);
      grid.m_board.stockIds.push_back(id);
    }
    // Fill turns the stock ids into members, and FillRows then builds the rows from those members,
    // so the two cannot change places.
    grid.m_board.Fill();
    grid.FillRows();
  }
};

TEST_F(GridListCommands, DeleteAsksAndSavesTheBoardAndAddGoesToTheWatchList) {
  grid.m_multiSelection = {600001, 600003};
  grid.OnMenuCommand(ID_GRID_ADD_TO_WATCHLIST, 0);
  // A separate board object read from disk: it sees the added stocks only if the command saved
  // them.
  CBoard watch;
  watch.className = "自定义板块";
  watch.boardName = "自选股";
  watch.Load();
  EXPECT_EQ(watch.members.size(), 2u);
  EXPECT_TRUE(grid.m_multiSelection.empty());

  CScriptedUiRunner runner;
  grid.m_multiSelection = {600002};
  // The answer is queued before the command, because the question opens and closes inside
  // OnMenuCommand.
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDNO; });
  grid.OnMenuCommand(ID_GRID_DELETE_STOCKS, 0);
  EXPECT_EQ(grid.m_board.members.size(), 3u) << "no: nothing removed";
  // Selected again, so that the second try does not depend on what the refused one left selected.
  grid.m_multiSelection = {600002};
  runner.OnNextModal([](CWnd&) -> INT_PTR { return IDYES; });
  grid.OnMenuCommand(ID_GRID_DELETE_STOCKS, 0);
  // Loaded afresh to check the file and not just the grid's memory: 600002 is gone and the other
  // two keep their order.
  CBoard saved;
  saved.className = "自定义板块";
  saved.boardName = "我的";
  saved.Load();
  EXPECT_EQ(saved.stockIds, (std::vector<std::uint32_t>{600001, 600003}));
  EXPECT_TRUE(runner.Failures().empty());

  // A system board offers no delete and keeps its stocks.
  grid.m_board.className = "系统板块类";
  grid.m_multiSelection = {600001};
  grid.OnMenuCommand(ID_GRID_DELETE_STOCKS, 0);
  // Still the two questions from above: on a system board the command ends without asking.
  EXPECT_EQ(runner.ModalCount(), 2);
  // A global switch, so it is put back right after the menu is built; left on, it would carry over
  // into later tests.
  g_bLayoutEdit = TRUE;
  CMenu menu;
  menu.CreatePopupMenu();
  grid.BuildContextMenu(&menu, 5, 500);
  g_bLayoutEdit = FALSE;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
    EXPECT_NE(menu.GetMenuItemID(static_cast<int>(i)), ID_GRID_DELETE_STOCKS);
}

}  // namespace

namespace {

TEST_F(GridListCommands, DraggingARowByItsNameMovesTheStockAndSavesTheBoard) {
  ASSERT_TRUE(view.CreateTop());
  grid.m_pOwnerView = &view;
  grid.AddDefaultColumns();
  ASSERT_TRUE(grid.Create(nullptr));
  grid.MoveWindow(0, 0, 600, 300);
  // Column 0 leaves the rows in the board's own order, the order a drag rearranges.
  grid.m_nSortColumn = 0;
  // SetUp filled the rows before there was a window; filling again places them in its 300 pixels
  // of height.
  grid.FillRows();
  ASSERT_EQ(grid.m_nRowsInUse, 3);
  const CGridEntry& name = *grid.m_columns[0];
  // The middle of row k within the name column, packed as a mouse message carries it. The
  // rectangle is read on each call, so it follows the rows when they are laid out again.
  auto at = [&](int k) {
    const CRect& r = grid.m_rows[static_cast<std::size_t>(k)].rect;
    return MAKELPARAM((name.m_nLeft + name.m_nRight) / 2, (r.top + r.bottom) / 2);
  };
  grid.SendMessage(WM_LBUTTONDOWN, 0, at(0));
  EXPECT_EQ(grid.m_nDragMode, 1);
  // No mouse move comes between press and release: the target is taken from the release point.
  // Stock 600001 goes from row 0 to row 2 and the other two move up one.
  grid.SendMessage(WM_LBUTTONUP, 0, at(2));
  EXPECT_EQ(grid.m_nDragMode, 0);
  CBoard saved;
  saved.className = "自定义板块";
  saved.boardName = "我的";
  saved.Load();
  EXPECT_EQ(saved.stockIds, (std::vector<std::uint32_t>{600002, 600003, 600001}));
  EXPECT_EQ(grid.m_rows[2].stockId, 600001);

  // Sorted by another column the rows keep the server's order: no drag.
  grid.m_nSortColumn = 2;
  grid.SendMessage(WM_LBUTTONDOWN, 0, at(0));
  EXPECT_EQ(grid.m_nDragMode, 0);
  grid.SendMessage(WM_LBUTTONUP, 0, at(0));
}

}  // namespace

namespace {

// The cursor the last mouse move chose; the arrow is put back.
HCURSOR TakeCursor() { return SetCursor(LoadStandardCursor(IDC_ARROW)); }

TEST_F(GridListCommands, CursorsShowTheHandOverIconsAndDropOverDragTargets) {
  ASSERT_TRUE(view.CreateTop());
  grid.m_pOwnerView = &view;
  grid.AddDefaultColumns();
  auto icon = std::make_unique<CGridEntry>();
  icon->m_nFieldId = kFieldAlarmIcon;
  icon->m_nWidth = 4;
  // Placed before the window is created and sized, so the layout gives it a position. The columns
  // from index 2 on move one to the right, which the cases below count with.
  grid.m_columns.insert(grid.m_columns.begin() + 2, std::move(icon));
  ASSERT_TRUE(grid.Create(nullptr));
  grid.MoveWindow(0, 0, 900, 300);
  grid.FillRows();
  ASSERT_EQ(grid.m_nRowsInUse, 3);
  const HCURSOR arrow = LoadStandardCursor(IDC_ARROW), hand = LoadStandardCursor(IDC_HAND);
  const HCURSOR drop = GridDragCursor(true), noDrop = LoadStandardCursor(IDC_NO);
  // If both were the same cursor, a drag that set nothing would pass for one that showed the drop
  // cursor.
  ASSERT_NE(drop, arrow);
  auto middle = [&](int c) {
    const CGridEntry& e = *grid.m_columns[static_cast<std::size_t>(c)];
    return (e.m_nLeft + e.m_nRight) / 2;
  };
  auto rowY = [&](int k) {
    const CRect& r = grid.m_rows[static_cast<std::size_t>(k)].rect;
    return (r.top + r.bottom) / 2;
  };
  // Three row heights below the middle of the last row, so no stock is there, while the x
  // positions still fall within a column.
  const int headerY = grid.m_rcHeader.bottom - 4, below = rowY(2) + 3 * grid.m_nRowHeight;
  // The source is a row index in drag mode 1, a column index in mode 2, and -1 with no drag.
  struct Case {
    int dragMode, source, x, y;
    HCURSOR want;
    const char* what;
  };
  const Case cases[] = {
      {0, -1, middle(2), rowY(1), hand, "icon column, on a row"},
      {0, -1, middle(2), below, hand, "icon column, at any height"},
      {0, -1, middle(3), rowY(1), arrow, "a quote cell"},
      {0, -1, grid.m_columns[3]->m_nRight + 1, grid.m_rcHeader.top + 3, LoadStandardCursor(IDC_SIZEWE), "an edge"},
      {1, 0, middle(1), rowY(2), drop, "row drag over another row"},
      {1, 0, middle(1), rowY(0), noDrop, "row drag over its source"},
      {1, 0, middle(1), below, noDrop, "row drag below the rows"},
      {2, 3, middle(4), headerY, drop, "column drag over another column"},
      {2, 3, middle(3), headerY, noDrop, "column drag over its source"},
      {2, 3, middle(0), headerY, noDrop, "column drag over the name column"},
      {2, 3, middle(4), rowY(1), arrow, "column drag outside the header leaves the cursor"},
  };
  for (const Case& c : cases) {
    // The drag is set up through its fields, without a button press, so each case tests the mouse
    // move alone.
    grid.m_nDragMode = c.dragMode;
    grid.m_nDragSource = c.source;
    // Puts the arrow in place first, so a move that sets no cursor reads back as the arrow; the
    // last case relies on this.
    TakeCursor();
    grid.OnMouseMove(0, c.x, c.y);
    EXPECT_EQ(TakeCursor(), c.want) << c.what;
  }
  // Ends the drag the last case set up, so the grid is not torn down in the middle of one.
  grid.m_nDragMode = 0;
}

}  // namespace
