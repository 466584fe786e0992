/*
 * Drives a multi-stock page without windows: each test opens it over a stored board, sends keys,
 * wizard codes or menu commands, and checks the cells, the recorded host calls and the profile.
 * The page shows one cell-sized slice of the board at a time, and its first index decides which
 * stocks the cells get. Period and indicator apply to the cells together, while a typed code
 * changes just the current one. The last test saves the page and loads it back, whole and cut
 * short.
 */
#include <gtest/gtest.h>

#include "core/streams/Buffer.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/Menu.h"
#include "tests/charts/multi/MultiFixture.h"

namespace quotarium::test {
namespace {

class MultiStockPage : public MultiTest {
 protected:
  // A page of the layout over the board, without windows.
  void Open(CBlockMulti& page, std::int16_t layout, const CBoard& board) {
    // The layout goes in before the board, since the cells the tests count right after SetBoard
    // follow it. Most callers pass a temporary board, so the pointer is good only during this
    // call.
    page.m_nLayout = layout;
    page.SetBoard(&board);
  }
};

TEST_F(MultiStockPage, PagesThroughTheBoardWithWrapAround) {
  CBlockMulti page;
  Open(page, 1, MakeBoard("十只", 10));
  ASSERT_EQ(page.GetCellCount(), 9);
  EXPECT_EQ(page.m_nRows, 3);
  EXPECT_EQ(Shown(page)[8], static_cast<int>(StockAt(8)));

  EXPECT_TRUE(page.OnKeyDown(VK_NEXT));
  // Ten stocks over nine cells make two pages, starting at 0 and 9. A further step would start at
  // 18, past the end, so the next key press wraps to 0.
  EXPECT_EQ(page.m_nFirst, 9);
  std::vector<int> expected(9, 0);
  expected[0] = static_cast<int>(StockAt(9));
  EXPECT_EQ(Shown(page), expected);  // only the tenth stock fills a cell
  // One page turn asks for one snapshot, not one per cell.
  EXPECT_EQ(host.snapshots, 1);

  EXPECT_TRUE(page.OnKeyDown(VK_NEXT));
  EXPECT_EQ(page.m_nFirst, 0);
  EXPECT_EQ(Shown(page)[0], static_cast<int>(StockAt(0)));
  EXPECT_TRUE(page.OnMenuCommand(kCmdMultiPrevPage, 0));  // up from 0: the last page
  EXPECT_EQ(page.m_nFirst, 9);
  EXPECT_EQ(page.m_nCurCell, 0);
}

TEST_F(MultiStockPage, AnEmptyBoardChangesNothingAndEmptyCellsAreNoHit) {
  CBlockMulti page;
  Open(page, 1, MakeBoard("空", 0));
  // With no stocks there is no page to turn to: the position stays at 0 and no snapshot is
  // requested in either direction.
  page.OnKeyDown(VK_NEXT);
  page.OnKeyDown(VK_PRIOR);
  EXPECT_EQ(page.m_nFirst, 0);
  EXPECT_EQ(host.snapshots, 0);
  EXPECT_EQ(Shown(page), std::vector<int>(9, 0));

  // The page has no window to size it, so the drawing area is set by hand. The point 450, 300 is
  // the middle of the centre cell of the 3 × 3 grid; it misses because that cell holds no stock.
  page.m_rcDraw = CRect(0, 0, 900, 600);
  EXPECT_EQ(page.HitTest(450, 300), -1);
  page.OnLButtonDblClk(0, 450, 300);
  EXPECT_TRUE(page.OnKeyDown(VK_RETURN));  // answered, and nothing opened
  EXPECT_TRUE(shell.opened.empty());
}

TEST_F(MultiStockPage, EnterOpensTheStocksIntradayOrKLinePage) {
  CBlockMulti page;
  Open(page, 0, MakeBoard("四只", 4));
  page.m_rcDraw = CRect(0, 0, 800, 600);
  // Two columns of 400 and two rows of 300 put the point 600, 400 in row 1, column 1, which is
  // cell 1 * 2 + 1 = 3.
  page.OnLButtonDblClk(0, 600, 400);  // the cell at row 1, column 1
  EXPECT_EQ(page.m_nCurCell, 3);
  // The double click has already opened the first page; this code turns the cells into K-line
  // cells, so Enter opens the other page for the same stock.
  page.OnWizardCommand(1, "91");
  page.OnKeyDown(VK_RETURN);
  ASSERT_EQ(shell.opened.size(), 2u);
  EXPECT_NE(shell.opened[0].path.find("444.CHT"), std::string::npos);
  EXPECT_NE(shell.opened[1].path.find("455.CHT"), std::string::npos);
  EXPECT_EQ(shell.opened[1].stock, static_cast<int>(StockAt(3)));
}

TEST_F(MultiStockPage, PeriodShortcutsSwitchEveryCell) {
  CBlockMulti page;
  Open(page, 0, MakeBoard("四只", 4));
  struct Step {
    int kind, sub;
  };
  // Eleven different periods; the twelfth step equals the first and shows that the cycle closes.
  // It also leaves the page on day bars, which the "05" toggles below start from.
  const Step cycle[] = {{4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {3, 1},
                        {3, 5}, {3, 15}, {3, 30}, {3, 60}, {4, 1}};
  for (const Step& s : cycle) {
    EXPECT_TRUE(page.OnWizardCommand(1, "08"));
    EXPECT_EQ(page.m_nCellKind, s.kind);
    EXPECT_EQ(page.m_nCellPeriod, s.sub);
    for (int i = 0; i < page.GetCellCount(); ++i) {
      EXPECT_EQ(page.GetCell(i)->m_nKind, s.kind);
      EXPECT_EQ(page.GetCell(i)->m_nSubPeriod, s.sub);
    }
  }
  page.OnWizardCommand(1, "05");  // day bars: today's chart
  EXPECT_EQ(page.GetCell(2)->m_nKind, kChartIntraday);
  page.OnWizardCommand(1, "05");
  EXPECT_EQ(page.GetCell(2)->m_nKind, kChartDayBars);
  EXPECT_EQ(page.GetCell(2)->m_nSubPeriod, 1);
  page.OnWizardCommand(1, "97");
  EXPECT_EQ(page.GetCell(0)->m_nSubPeriod, 15);
}

TEST_F(MultiStockPage, OneIndicatorForAllCells) {
  CBlockMulti page;
  Open(page, 0, MakeBoard("四只", 4));
  page.OnWizardCommand(3, "K");  // a letter reaches the cells but is not stored
  EXPECT_EQ(GetProfileString("DGTL", "IndCur"), "");

  page.OnWizardCommand(3, "MACD");
  EXPECT_EQ(GetProfileString("DGTL", "IndCur"), "MACD");
  for (int i = 0; i < 4; ++i) {
    // Pane 0 is the chart itself and pane 1 the indicator, so choosing another indicator keeps the
    // count at two.
    ASSERT_EQ(page.GetCell(i)->GetPaneCount(), 2);
    EXPECT_EQ(page.GetCell(i)->GetPane(1)->m_strName, "MACD");
  }
  page.OnWizardCommand(3, "KDJ");  // replaces it
  EXPECT_EQ(page.GetCell(1)->GetPaneCount(), 2);
  EXPECT_EQ(page.GetCell(1)->GetPane(1)->m_strName, "KDJ");

  g_bLayoutEdit = TRUE;
  CMenu menu;
  menu.CreatePopupMenu();
  EXPECT_TRUE(page.BuildContextMenu(&menu, 0, 0));
  // The delete item is there only while an indicator is set; after the deletion the same menu has
  // eight items.
  EXPECT_EQ(menu.GetMenuItemCount(), 9);  // with "删除指标"
  EXPECT_TRUE(page.OnMenuCommand(kCmdMultiDeleteInd, 0));
  EXPECT_EQ(GetProfileString("DGTL", "IndCur"), "");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(page.GetCell(i)->GetPaneCount(), 1);
  CMenu without;
  without.CreatePopupMenu();
  page.BuildContextMenu(&without, 0, 0);
  EXPECT_EQ(without.GetMenuItemCount(), 8);

  host.indicator = "RSI";  // the picker's choice goes the same way
  page.OnMenuCommand(kCmdMultiSelectInd, 0);
  EXPECT_EQ(page.GetCell(3)->GetPane(1)->m_strName, "RSI");
  EXPECT_EQ(host.calls.back(), "pick indicator ");
  // K-line cells keep an indicator of their own.
  page.OnWizardCommand(1, "91");
  EXPECT_EQ(page.GetCell(3)->GetPaneCount(), 1);
  page.OnWizardCommand(1, "05");
  EXPECT_EQ(page.GetCell(3)->GetPane(1)->m_strName, "RSI");
}

TEST_F(MultiStockPage, LayoutMenuKeepsTheBoardPositionAndIsOnlyInLayoutEdit) {
  CBlockMulti page;
  Open(page, 2, MakeBoard("二十只", 20));
  ASSERT_EQ(page.GetCellCount(), 16);
  CMenu menu;
  menu.CreatePopupMenu();
  EXPECT_FALSE(page.BuildContextMenu(&menu, 0, 0));
  EXPECT_EQ(menu.GetMenuItemCount(), 0);

  page.OnKeyDown(VK_NEXT);
  // Twenty stocks on sixteen cells: the second page starts at 16. Changing to four cells keeps
  // that start, and stocks 16 to 19 fill the new layout exactly.
  EXPECT_EQ(page.m_nFirst, 16);
  page.OnMenuCommand(kCmdMultiLayout4, 0);
  EXPECT_EQ(page.GetCellCount(), 4);
  EXPECT_EQ(page.m_nFirst, 16);
  EXPECT_EQ(Shown(page), (std::vector<int>{static_cast<int>(StockAt(16)), static_cast<int>(StockAt(17)),
                                           static_cast<int>(StockAt(18)), static_cast<int>(StockAt(19))}));
  EXPECT_EQ(GetProfileInt("DGTL", "Num", -1), 0);

  // The profile's layout: 3 to 9 would leave the page empty and read as four cells.
  WriteProfileInt("DGTL", "Num", 5);
  CBlockMulti odd;
  EXPECT_EQ(odd.m_nLayout, 0);
  WriteProfileInt("DGTL", "Num", 12);
  CBlockMulti fixed;
  // Unlike 5, the value 12 is kept as it is, yet it builds no cells from the board and offers no
  // menu even in layout edit.
  EXPECT_EQ(fixed.m_nLayout, 12);
  fixed.SetBoard(&page.m_board);
  EXPECT_EQ(fixed.GetCellCount(), 0);
  g_bLayoutEdit = TRUE;
  EXPECT_FALSE(fixed.BuildContextMenu(&menu, 0, 0));
}

TEST_F(MultiStockPage, ATypedCodeGoesIntoTheCurrentCellOnly) {
  CBlockMulti page;
  Open(page, 0, MakeBoard("四只", 4));
  AddGoods(1399001);
  // The notification carries the cell's address, and the page takes it as current only when it is
  // one of its own cells; the stranger below changes nothing.
  page.OnNotify(UM_PANEL_HOVER, 0, reinterpret_cast<LPARAM>(page.GetCell(2)));
  EXPECT_EQ(page.m_nCurCell, 2);
  EXPECT_EQ(page.GetDelegate(), page.GetCell(2));
  CBlockPicCell stranger;
  page.OnNotify(UM_PANEL_HOVER, 0, reinterpret_cast<LPARAM>(&stranger));
  EXPECT_EQ(page.m_nCurCell, 2);

  page.OnWizardCommand(4, "1399001");
  EXPECT_EQ(Shown(page), (std::vector<int>{static_cast<int>(StockAt(0)), static_cast<int>(StockAt(1)), 1399001,
                                           static_cast<int>(StockAt(3))}));
  // One replaced stock costs a single snapshot request.
  EXPECT_EQ(host.snapshots, 1);
}

TEST_F(MultiStockPage, BoardPickerRebuildsOnANewBoardOnly) {
  CBlockMulti page;
  Open(page, 0, MakeBoard("四只", 4));
  // Called for its effect on the board store; the picker hands back names only, so the page has to
  // find the stocks there.
  MakeBoard("两只", 2);
  host.board = "四只";
  page.OnMenuCommand(kCmdMultiSelectBoard, 0);
  EXPECT_EQ(host.snapshots, 0);  // the same board: nothing
  EXPECT_EQ(host.calls.back(), "pick board 自定义板块/四只");
  host.board = "两只";
  page.OnMenuCommand(kCmdMultiSelectBoard, 0);
  EXPECT_EQ(page.m_board.boardName, "两只");
  // Two stocks on four cells: the remaining cells are emptied and don't keep the old board's
  // stocks.
  EXPECT_EQ(Shown(page), (std::vector<int>{static_cast<int>(StockAt(0)), static_cast<int>(StockAt(1)), 0, 0}));
  EXPECT_EQ(host.snapshots, 1);
}

TEST_F(MultiStockPage, RecordRoundTripAndCutRecords) {
  CBlockMulti page;
  Open(page, 0, MakeBoard("四只", 4));
  page.m_nWndId = 7;
  CBuffer record;
  page.SaveState(record, 0);

  CBlockMulti loaded;
  CBuffer copy;
  // Loading works on a copy, so the record stays whole for the cuts below.
  copy.Write(record.GetData(), record.GetLength());
  ASSERT_EQ(loaded.LoadState(copy, 0), 0);
  EXPECT_EQ(loaded.m_nWndId, 7);
  EXPECT_EQ(loaded.m_board.className, "自定义板块");
  EXPECT_EQ(loaded.m_board.boardName, "四只");
  EXPECT_EQ(Shown(loaded), Shown(page));

  // Tries each proper prefix, the empty one included. A record short by even one byte must be
  // refused with -1 and leave the page without cells.
  for (std::size_t cut = 0; cut < record.GetLength(); ++cut) {
    CBlockMulti fresh;
    CBuffer part;
    part.Write(record.GetData(), static_cast<std::uint32_t>(cut));
    EXPECT_EQ(fresh.LoadState(part, 0), -1) << cut;
    EXPECT_EQ(fresh.GetCellCount(), 0) << cut;
  }
}

}  // namespace
}  // namespace quotarium::test
