// The quote grid's layout, scrolling, header sort rules and painting.
#include <gtest/gtest.h>

#include "platform/ui/WinApp.h"

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>

#include "core/goods/Goods.h"
#include "core/goods/GoodsFields.h"
#include "core/goods/GoodsTable.h"
#include "core/util/ColorScheme.h"
#include "panels/colors/DefaultColors.h"
#include "panels/grid/BlockStockList.h"
#include "platform/base/Path.h"
#include "platform/sys/Folders.h"
#include "platform/ui/Dc.h"
#include "platform/ui/Messages.h"
#include "platform/ui/controls/RangeCtrls.h"
#include "tests/panels/fakes/PanelFakes.h"

namespace quotarium::test {
namespace {

TEST(GridLayout, PageRowsStayWithin1To100) {
  CBlockStockList grid(nullptr);
  grid.m_nRowHeight = 20;
  grid.m_nHeaderHeight = 28;
  // Heights 0 and 10 are less than the header. At 47 the formula gives (47 - 8) / 20 - 1 = 0,
  // raised to 1; at 100000 it gives 4998, cut to 100.
  for (const int height : {0, 10, 47, 600, 100000}) {
    const int rows = grid.CalcPageRows(CRect(0, 0, 300, height));
    EXPECT_GE(rows, 1) << height;
    EXPECT_LE(rows, 100) << height;
  }
  EXPECT_EQ(grid.CalcPageRows(CRect(0, 0, 300, 628)), 30);  // (628 - 8) / 20 - 1
  // With two halves the limit of 100 applies to one half: the call returns 100, while m_nPageRows
  // holds 200 for both.
  grid.m_bTwoHalves = 1;
  EXPECT_EQ(grid.CalcPageRows(CRect(0, 0, 300, 100000)), 100);
  EXPECT_EQ(grid.m_nPageRows, 200);
  // A zero row height must give one row instead of a division by zero.
  grid.m_nRowHeight = 0;
  EXPECT_EQ(grid.CalcPageRows(CRect(0, 0, 300, 600)), 1);
}

TEST(GridLayout, CreateButtonOnlyForTheDefaultWatchList) {
  CBlockStockList grid(nullptr);
  // Ids 1 and 1399001 qualify alone or together, in either order. An empty list, a repeated id or
  // one further id hides the button.
  const std::vector<std::vector<std::uint32_t>> shown = {{1}, {1399001}, {1, 1399001}, {1399001, 1}};
  const std::vector<std::vector<std::uint32_t>> hidden = {{}, {2}, {1, 1}, {1, 1399001, 5}, {1, 7}};
  for (const auto& ids : shown) {
    grid.m_board.stockIds = ids;
    EXPECT_TRUE(grid.ShowsCreateButton()) << ids.size();
  }
  for (const auto& ids : hidden) {
    grid.m_board.stockIds = ids;
    EXPECT_FALSE(grid.ShowsCreateButton()) << ids.size();
  }
}

struct GridWindow : ::testing::Test {
  // Declared before the grid so that it is destroyed after it, since the grid keeps a plain
  // pointer to this view.
  FakeOwnerView view;
  CBlockStockList grid{nullptr};
  void SetUp() override {
    // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on a grid without
    // its window.
    ASSERT_TRUE(view.CreateTop());
    grid.m_pOwnerView = &view;
    grid.AddDefaultColumns();
    ASSERT_TRUE(grid.Create(nullptr));
  }
};

TEST_F(GridWindow, TheCreateButtonAsksTheMainWindowForTheWatchList) {
  struct MainWindow : CWnd {
    // Counts the commands that arrive, which shows that the grid passed the button's command on to
    // the main window.
    MainWindow() { OnCommandId(ID_GRID_CREATE_WATCHLIST, [this] { ++asked; }); }
    int asked = 0;
  } main;
  ASSERT_TRUE(main.CreateEx(0, "", "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  CWinApp app;
  app.m_pMainWnd = &main;
  grid.m_nCreateButtonOption = 1;
  // This is the default pair of ids, one of the lists for which the button may show.
  grid.m_board.stockIds = {1, 1399001};
  grid.MoveWindow(0, 0, 400, 300);
  grid.PlaceCreateButton();
  ASSERT_NE(grid.m_pCreateButton, nullptr);
  ASSERT_TRUE(grid.m_pCreateButton->IsWindowVisible());
  // The command goes to the grid, not to the main window, so the count can only rise if the grid
  // forwards it.
  grid.SendMessage(WM_COMMAND, ID_GRID_CREATE_WATCHLIST, 0);
  EXPECT_EQ(main.asked, 1);
  // Clears the pointer while the local main window still exists, so the application object never
  // holds a dangling one.
  app.m_pMainWnd = nullptr;
}

TEST_F(GridWindow, ScrollRangeAndClampWith250Rows) {
  grid.MoveWindow(0, 0, 400, 300);
  grid.m_nRowHeight = 10;  // fixed metrics for the figures below
  grid.m_nPageRows = grid.m_nRowsPerHalf = 30;
  for (std::uint32_t i = 0; i < 250; ++i) grid.m_board.members.push_back(GoodsFindOrAdd(1100000 + i));
  // The last possible first row is 250 - 30 = 220, which is also the maximum of the scroll bar.
  grid.SetTotalRows(250);
  EXPECT_EQ(grid.m_nLastFirstRow, 220);
  EXPECT_TRUE(grid.m_bScrollBarShown);
  EXPECT_EQ(grid.m_scrollBar.GetInfo().nMax, 220);
  EXPECT_EQ(grid.m_scrollBar.GetInfo().nPage, 30u);
  // The scroll code is in the low word and the thumb position in the high word. Position 240 is
  // past the end and is clamped to 220.
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 240));
  EXPECT_EQ(grid.m_nFirstRow, 220);
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0));
  EXPECT_EQ(grid.m_nFirstRow, 220);
  EXPECT_EQ(grid.m_scrollBar.GetScrollPos(), 220);
  // One page back is 220 - 30 = 190.
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 0));
  EXPECT_EQ(grid.m_nFirstRow, 190);
  // Only thumb tracking moves the list; the final thumb position message leaves the first row at
  // 190.
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5));
  EXPECT_EQ(grid.m_nFirstRow, 190);
  // Without paging the bar never shows and the wheel does nothing.
  grid.m_bPaging = 0;
  // The new paging flag takes effect in the layout, which hides the bar and returns the first row
  // from 190 to 0.
  grid.LayoutRows();
  EXPECT_FALSE(grid.m_bScrollBarShown);
  EXPECT_EQ(grid.m_nFirstRow, 0);
  EXPECT_FALSE(grid.OnMouseWheel(0, -120, 0, 0));
}

TEST_F(GridWindow, TwoHalvesPlaceRowTwentyAtTheTopOfTheRightHalf) {
  grid.MoveWindow(0, 0, 600, 300);
  grid.m_bTwoHalves = 1;
  grid.m_nRowHeight = 12;
  grid.m_nRowsPerHalf = 20;
  grid.m_nPageRows = 40;
  grid.LayoutRows();
  const CRect& first = grid.m_rows[0].rect;
  const CRect& right = grid.m_rows[20].rect;
  EXPECT_EQ(right.top, first.top);
  // The halves meet at 600 / 2 = 300, and each stays one pixel away from that middle.
  EXPECT_EQ(first.right, 300 - 1);
  EXPECT_EQ(right.left, 300 + 1);
  // Row 39 is the twentieth row of the right half, so it lies 19 * 12 = 228 pixels below the
  // first.
  EXPECT_EQ(grid.m_rows[39].rect.top, first.top + 19 * 12);
  grid.m_nRowsInUse = 40;
  // The x position picks the half and the y position the row in it: x 320 is on the right, so the
  // top row there is 20. On the left, 15 pixels down is row 1, as rows are 12 high.
  EXPECT_EQ(grid.HitTestRow(320, first.top + 3), 20);
  EXPECT_EQ(grid.HitTestRow(10, first.top + 12 + 3), 1);
}

TEST_F(GridWindow, HeaderSortRules) {
  struct Case {
    const char* board;
    int sortIndex;
    int direction;
    int click;
    int wantIndex;
    int wantDirection;
  };
  const Case cases[] = {
      {"沪市指数", 0, 1, 0, 0, 1},  {"沪市指数", 0, 255, 0, 0, 1},  // index boards: always ascending by name
      {"上证A股", 0, 255, 0, 0, 1}, {"上证A股", 0, 1, 0, 0, 255},   // elsewhere it toggles
      {"上证A股", 2, 255, 2, 2, 1}, {"上证A股", 2, 1, 2, 2, 255},   // the sort column toggles
      {"上证A股", 2, 1, 3, 3, 1},   {"上证A股", -1, 0, 3, 3, 255},  // a new column keeps 1, 0 becomes 255
  };
  for (const Case& c : cases) {
    grid.m_board.boardName = c.board;
    // Each case sets board, sort column and direction anew, so no case depends on the one before.
    // Index -1 means that no column is sorted yet.
    grid.m_nSortColumn = static_cast<std::int16_t>(c.sortIndex);
    grid.m_board.sortDirection = static_cast<std::uint8_t>(c.direction);
    grid.SortByColumn(c.click);
    EXPECT_EQ(grid.m_nSortColumn, c.wantIndex) << c.board << " click " << c.click;
    EXPECT_EQ(grid.m_board.sortDirection, c.wantDirection) << c.board << " click " << c.click;
    // The sort field must follow the column, as the field id, not the column index, is what a
    // request sends.
    EXPECT_EQ(grid.m_board.sortField, grid.m_columns[static_cast<std::size_t>(c.wantIndex)]->m_nFieldId);
  }
}

// An indicator column of the signal indicator; returns the colour in the middle of row 0's cell.
COLORREF SignalCell(CBlockStockList& grid, double value, bool present) {
  // LayoutRows must have run before, because the row rectangle and the column edges decide where
  // the cell is painted and sampled. Values and flags share the column's index, here 1.
  CGridRow& row = grid.m_rows[0];
  row.values[1] = value;
  row.flags[1] = present ? 1 : 0;
  QImage image(600, 300, QImage::Format_RGB32);
  CDC dc;
  dc.AttachImage(&image);
  grid.PaintRow(&dc, row, FALSE);
  const CGridEntry& c = *grid.m_columns[1];
  // Column edges are relative to the row's left side. The pixel is at the horizontal centre of the
  // cell, two pixels below its top.
  return dc.GetPixel(row.rect.left + (c.m_nLeft + c.m_nRight) / 2, row.rect.top + 2);
}

TEST_F(GridWindow, SignalBoxColoursAndTheDisplayNameTurnsThemOff) {
  grid.MoveWindow(0, 0, 600, 300);
  CGoods* goods = GoodsFindOrAdd(1000500);
  ASSERT_NE(goods, nullptr);
  grid.m_rows[0].stockId = 1000500;
  grid.m_columns[1]->m_nKind = kColumnIndicator;
  grid.m_columns[1]->m_nFieldId = kFieldComputed;
  grid.m_columns[1]->m_indLine.m_ind.m_strName = "Veltrace";
  grid.LayoutRows();
  EXPECT_EQ(SignalCell(grid, 0, false), RGB(0, 255, 0));
  EXPECT_EQ(SignalCell(grid, 1, true), RGB(255, 0, 0));
  EXPECT_EQ(SignalCell(grid, 2, true), RGB(252, 205, 24));
  EXPECT_EQ(SignalCell(grid, -1, true), RGB(49, 193, 215));
  // A display name turns the same value 2 from a coloured box into the text 2.000.
  grid.m_columns[1]->m_strDisplayName = "信号";
  // Created just before the last paint, so the text it finds comes from that paint.
  CTextDrawRecorder recorder;
  const COLORREF plain = SignalCell(grid, 2, true);
  EXPECT_NE(plain, RGB(252, 205, 24));
  EXPECT_NE(recorder.Find("2.000"), nullptr);
}

// The widest values of the shipped columns and a four-digit row number lie inside their cells,
// clear of the neighbouring cells on both sides.
TEST_F(GridWindow, WideValuesAndRowNumbersStayInsideTheirCells) {
  BuildDefaultColorTable(GetColorScheme(), FALSE);
  auto code = std::make_unique<CGridEntry>();
  code->m_nFieldId = -2;
  code->m_nWidth = static_cast<std::uint16_t>(GetFieldWidth(-2));
  // The code column goes in at index 1, so the first column still marks the right edge of the
  // row-number cell below.
  grid.m_columns.insert(grid.m_columns.begin() + 1, std::move(code));
  grid.MoveWindow(0, 0, 1600, 200);
  constexpr std::uint32_t kRise = 1600900, kFall = 1600901;
  for (const std::uint32_t id : {kRise, kFall}) {
    CGoods* g = GoodsFindOrAdd(id);
    ASSERT_NE(g, nullptr);
    const std::uint32_t d = static_cast<std::uint32_t>(g->GetPriceDivisor());
    const bool rise = id == kRise;
    g->SetName(rise ? "N海峰股" : "*ST海润");
    // Prices are integers scaled by the divisor. The cents are multiplied before dividing, since
    // 99 / 100 alone would be 0; with a divisor of 10000 this gives 90999900.
    g->lastClose = 9099 * d + d * 99 / 100;  // 9099.99
    g->last = rise ? 11901 * d + d * 9 / 100 : 7109 * d + d * 92 / 100;
    g->open = g->high = g->last;
    g->low = rise ? 9901 * d : 7100 * d;
    g->ladderPrices[CGoods::BidIndex(1)] = g->last;
    g->ladderPrices[CGoods::AskIndex(1)] = g->last + d / 100;
    g->volume.SetValue(1569990000);
    g->amount.SetValue(999900000000LL);
    g->currentVolume.SetValue(99990000);
    // The bid and ask totals are far apart in opposite directions, so the two rows test both signs
    // of a lopsided book.
    g->totalBidVolume.SetValue(rise ? 10 : 1000);
    g->totalAskVolume.SetValue(rise ? 1000 : 10);
  }
  // Starting at 1952 gives the rows four-digit numbers.
  grid.m_nFirstRow = 1952;
  grid.m_nTotalRows = 2000;
  grid.m_nRowsInUse = 2;
  grid.m_rows[0].stockId = static_cast<std::int32_t>(kRise);
  grid.m_rows[1].stockId = static_cast<std::int32_t>(kFall);
  grid.LayoutRows();
  QImage image(1600, 200, QImage::Format_RGB32);
  CDC dc;
  dc.AttachImage(&image);
  CTextDrawRecorder recorder;
  grid.OnDraw(&dc);
  for (int k = 0; k < 2; ++k) {
    const CRect& row = grid.m_rows[static_cast<std::size_t>(k)].rect;
    // The row-number cell has no column of its own. It runs from the row's left edge to the first
    // column.
    std::vector<std::pair<int, int>> cells{{row.left, row.left + grid.m_columns[0]->m_nLeft}};
    for (const auto& c : grid.m_columns)
      if (c->m_bVisible) cells.emplace_back(row.left + c->m_nLeft, row.left + c->m_nRight);
    int texts = 0;
    for (const CTextDrawRecord& r : recorder.Records()) {
      // Keeps only text that lies within this row, with one pixel of tolerance at the bottom.
      if (r.rect.top < row.top || r.rect.bottom > row.bottom + 1 || r.text.empty()) continue;
      ++texts;
      // A text belongs to the cell that holds its middle, so one that spills over an edge is still
      // measured against its own cell. The right edge is excluded, so touching cells do not both
      // match.
      const int middle = (r.rect.left + r.rect.right) / 2;
      const auto cell = std::find_if(cells.begin(), cells.end(),
                                     [&](const auto& c) { return middle >= c.first && middle < c.second; });
      // This must be an ASSERT, because the lines below dereference the iterator.
      ASSERT_NE(cell, cells.end()) << r.text;
      EXPECT_GE(r.rect.left, cell->first + 2) << "'" << r.text << "' runs into the cell on its left";
      EXPECT_LE(r.rect.right, cell->second - 2) << "'" << r.text << "' runs into the cell on its right";
    }
    // Without a minimum count, a row that painted nothing would pass, as the loop would have
    // checked no text.
    EXPECT_GT(texts, 14) << "row " << k;
  }
}

TEST_F(GridWindow, WatchListNamesInEntryTwoOutsideTheWatchLists) {
  QTemporaryDir folder;
  SetProgramFolder(folder.path().toStdString() + "/");
  BuildDefaultColorTable(GetColorScheme(), FALSE);
  // Set after the table is built, so that the default does not replace it. The unusual colour
  // makes entry two easy to recognise.
  GetColorScheme()[2] = RGB(1, 2, 3);
  constexpr std::uint32_t kId = 1000600;
  CGoods* goods = GoodsFindOrAdd(kId);
  goods->SetName("自选甲");
  const std::string path = GetBoardFilePath(kUserBoardClass, "自选股");
  // The stream below creates a file but no folders, so the parent folder has to exist first.
  ASSERT_TRUE(CreateFolder(path.substr(0, path.rfind('/'))));
  {
    // The block closes the file, so its bytes are written out before LoadWatchIds reads them.
    std::ofstream file(path, std::ios::binary);
    // The id is stored low byte first: 1000600 is 0x0F4498, written as 98 44 0F 00.
    const std::uint8_t bytes[4] = {kId & 0xFF, (kId >> 8) & 0xFF, (kId >> 16) & 0xFF, kId >> 24};
    file.write(reinterpret_cast<const char*>(bytes), 4);
  }
  grid.LoadWatchIds();  // as the list's reset and a board change read it
  grid.MoveWindow(0, 0, 600, 300);
  grid.m_nTotalRows = 1;
  grid.m_nRowsInUse = 1;
  grid.m_rows[0].stockId = static_cast<std::int32_t>(kId);
  struct Case {
    const char* className;
    const char* boardName;
    bool entryTwo;
  };
  // The second board is a numbered watch list of the user class. The third has another class, and
  // its name alone keeps entry two from being used.
  for (const Case& c :
       {Case{"系统板块类", "上证A股", true}, Case{"自定义板块", "自选股1", false}, Case{"概念板块", "自选股", false}}) {
    grid.m_board.className = c.className;
    grid.m_board.boardName = c.boardName;
    QImage image(600, 300, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    // A new recorder for each board keeps the name drawn in an earlier pass from being found
    // again.
    CTextDrawRecorder recorder;
    grid.OnDraw(&dc);
    const CTextDrawRecord* name = recorder.Find("自选甲");
    ASSERT_NE(name, nullptr) << c.boardName;
    EXPECT_EQ(name->color == RGB(1, 2, 3), c.entryTwo) << c.className << " " << c.boardName;
  }
}

}  // namespace
}  // namespace quotarium::test
