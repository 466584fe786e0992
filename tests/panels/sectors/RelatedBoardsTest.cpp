// The related boards of a stock and the sector overview: request bytes, the reply's extra price
// words, the link view's rows, keys and clicks, and the overview's board for the page's stock.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/boards/BoardList.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/BitStream.h"
#include "core/streams/Buffer.h"
#include "panels/rank/BlockSectorSum.h"
#include "panels/sectors/BlockGridColumns.h"
#include "platform/base/VirtualKeys.h"
#include "platform/ui/WinApp.h"
#include "skin/fonts/SharedFonts.h"
#include "tools/quotesim/codec/ListRowEncoder.h"

namespace {

// Tests a grid of the boards related to a stock, its link view, and a sector overview. The grid's
// field list shapes both its request and the encoding of the reply, so the reply test writes a
// request first. Decoded rows end up in the shared board list and goods table. The link and
// overview tests fill their rows by hand and click at positions taken from the computed layout.
// Such clicks open pages through a message to the main window, which a helper records once the
// event queue has run. The board list is process-wide, so the tests clear it.
std::vector<std::uint8_t> Bytes(const CBuffer& b) { return {b.GetData(), b.GetData() + b.GetSize()}; }

// The main window's page openings.
struct OpenedPages {
  OpenedPages() {
    main.CreateEx(0, nullptr, "main", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0);
    app.m_pMainWnd = &main;
    main.OnMessage(UM_OPEN_STOCK_PAGE, [this](WPARAM w, LPARAM l) -> LRESULT {
      opened.emplace_back(static_cast<int>(w), static_cast<int>(l));
      return 0;
    });
  }
  // The window is declared after the application and so dies first; the application must not keep
  // a pointer to it.
  ~OpenedPages() { app.m_pMainWnd = nullptr; }
  CWinApp app;
  CWnd main;
  std::vector<std::pair<int, int>> opened;
};

TEST(RelatedBoards, RequestNamesTheFieldsAndThePriceWordsAndNothingForABoard) {
  CBlockGridColumns grid(nullptr);
  grid.ResetContent();
  grid.m_nShownStock = 600000;
  grid.m_nRequestSeq = 2;
  CBuffer body;
  ASSERT_TRUE(grid.WriteRequest(body));
  // After the sequence comes the stock: C0 27 09 00 is 0x000927C0, or 600000. Then follows the
  // count 13, made of nine field ids from 6 to 23 in column order and four ids for price words,
  // 0x3E9 to 0x3EC, which are 1001 to 1004.
  EXPECT_EQ(Bytes(body), (std::vector<std::uint8_t>{2, 0, 0xC0, 0x27, 0x09, 0, 13, 0, 6, 0, 0, 0, 1, 0, 18, 0, 20, 0,
                                                    12, 0, 10, 0, 22, 0, 23, 0, 0xE9, 3, 0xEA, 3, 0xEB, 3, 0xEC, 3}));
  // 2001001 is 2000000 plus board id 1001. A page that shows a board asks for nothing, and the
  // refusal must come before the first byte is written.
  grid.m_nShownStock = 2001001;
  CBuffer none;
  EXPECT_FALSE(grid.WriteRequest(none));
  EXPECT_EQ(none.GetSize(), 0u);
}

TEST(RelatedBoards, ReplyRowsCarryPriceWordsAlsoOfUnknownStocks) {
  BoardList().Clear();
  CBlockGridColumns grid(nullptr);
  grid.ResetContent();
  grid.m_nShownStock = 600000;
  CBuffer request;
  grid.WriteRequest(request);
  // Of the two strongest stocks in the reply this one is known, while 609999 stays unknown.
  GoodsFindOrAdd(600010);
  CBuffer reply;
  reply.WriteShort(grid.m_nRequestSeq);
  reply.WriteByte(1);
  reply.WriteShort(static_cast<std::uint16_t>(grid.m_requestFields.size()));
  reply.WriteShort(2);
  reply.WriteShort(2);
  const struct {
    std::uint32_t board, strongest;
    const char* name;
  } rows[] = {{1005, 609999, "未知强势"}, {2003, 600010, "行业三"}};
  for (const auto& r : rows) {
    CGridRow values{};
    values[10] = CompactNumber(r.board == 1005 ? 120 : 50);
    // Field 18 holds the id of the strongest stock, which tells the reader whose prices follow the
    // row.
    values[18] = CompactNumber(r.strongest);
    {
      // The inner block ends the bit stream before the name and the price words go into the same
      // buffer as whole values.
      CBitStream bits(&reply, false);
      EncodeGridCode(bits, static_cast<std::int32_t>(r.board));
      EncodeGridRow(bits, values, nullptr, grid.m_requestFields);
    }
    reply.WriteString(r.name);
    for (const std::int64_t word : {1000, 1100, 2000, 1900}) reply.WriteCompact(CompactNumber(word));
  }
  reply.readMode = true;
  ASSERT_TRUE(grid.OnReply(reply));
  ASSERT_EQ(grid.m_list.size(), 2u) << "the unknown stock's words were consumed";
  EXPECT_EQ(BoardList().BlockFind(2003)->boardName, "行业三");
  // The second of the four price words becomes field 4. The row of 609999 comes first, so this
  // value is right only if its words were read past although there is no stock to put them on.
  EXPECT_EQ(GoodsFind(600010)->GetFieldValue(4), 1100);
  EXPECT_EQ(grid.m_nTotalRows, 2);
}

TEST(RelatedBoards, LinkViewDrawsTheListsRowsOnlyAndIgnoresKeysOutsideLayoutEdit) {
  BoardList().Clear();
  CBlockLink link(nullptr);
  for (const std::uint32_t id : {1001u, 2002u, 3003u}) {
    CBoard* board = BoardList().BlockFindOrAdd(id);
    // Gives the boards the strongest stocks 601001, 602002 and 603003, so that a click can be
    // traced to its row.
    board->stats[18] = CompactNumber(600000 + id);
    link.m_list.push_back(board);
  }
  link.m_nTotalRows = 3;
  link.m_rcDraw = CRect(0, 0, 400, 600);
  link.RecalcLayout();
  ASSERT_GT(link.m_nVisibleRows, 3);
  EXPECT_EQ(link.DrawnRows(), 3) << "a list of 3 boards draws 3 rows";

  g_bLayoutEdit = FALSE;
  EXPECT_FALSE(link.OnKeyDown(VK_NEXT));
  EXPECT_FALSE(link.OnKeyDown(VK_DOWN));
  g_bLayoutEdit = TRUE;
  // Set by hand to make three boards overflow: End goes to 3 - 2 = 1, and the rows from 1 on still
  // fill both places.
  link.m_nVisibleRows = 2;
  EXPECT_TRUE(link.OnKeyDown(VK_END));
  EXPECT_EQ(link.m_nFirstRow, 1);
  EXPECT_EQ(link.DrawnRows(), 2) << "the display starts at the first row the keys set";
  EXPECT_TRUE(link.OnKeyDown(VK_HOME));
  // The flag is global, so it is put back before the clicks and for later tests.
  g_bLayoutEdit = FALSE;

  OpenedPages pages;
  const int rowTop = link.m_rcLinkRows.top + 2;
  const int half = link.m_rcLinkRows.Width() / 2;
  // The left half of a row opens the board and the right half its strongest stock. Row 0 on the
  // left gives 2000000 + 1001, and row 1 on the right gives 602002.
  link.OnLButtonDown(0, link.m_rcLinkRows.left + 2, rowTop);
  link.OnLButtonUp(0, link.m_rcLinkRows.left + 2, rowTop);
  EXPECT_EQ(link.m_board.boardName, "概念板块");
  link.OnLButtonDown(0, link.m_rcLinkRows.left + half + 2, rowTop + link.m_nLinkRowHeight);
  link.OnLButtonUp(0, link.m_rcLinkRows.left + half + 2, rowTop + link.m_nLinkRowHeight);
  EXPECT_EQ(link.m_board.boardName, "全部股票");
  // The openings arrive through the event queue, so the record is complete after this call.
  QApplication::processEvents();
  EXPECT_EQ(pages.opened, (std::vector<std::pair<int, int>>{{444, 2001001}, {444, 602002}}));
  BoardList().Clear();
}

TEST(SectorOverview, BoardForThePagesStockAndItsNameClicks) {
  BoardList().Clear();
  struct Case {
    int stock;
    const char* boardName;
  };
  for (const Case c : {Case{1, "行业板块"}, Case{1399001, "行业板块"}, Case{1399300, "沪深300"},
                       Case{300, "沪深300"}, Case{1399006, "深证创业板"}}) {
    CBlockSectorSum sum(nullptr);
    sum.SetStock(c.stock, nullptr);
    EXPECT_EQ(sum.m_board.boardName, c.boardName) << c.stock;
    EXPECT_EQ(sum.m_strBandCaption, "板块概况 （净买金额）");
  }
  CBlockSectorSum sum(nullptr);
  sum.SetStock(1399300, nullptr);
  const std::uint16_t sequence = sum.m_nRequestSeq;
  sum.SetStock(600123, nullptr);
  EXPECT_EQ(sum.m_board.boardName, "沪深300") << "an unlisted stock keeps the board";
  EXPECT_EQ(sum.m_nRequestSeq, sequence + 1) << "and still requests";
  // The board must be in the list before SetStock(2002005), which takes the name from board 2005.
  CBoard* board = BoardList().BlockFindOrAdd(2005);
  board->boardName = "行业五";
  sum.SetStock(2002005, nullptr);
  EXPECT_EQ(sum.m_board.boardName, "行业五");

  sum.m_cells[0].rowCount = 2;
  sum.m_cells[0].stockIds[0] = 600100;
  sum.m_cells[0].stockIds[1] = 600200;
  sum.m_rcDraw = CRect(0, 0, 300, 400);
  // Computes m_rcBand, which the click position below is derived from.
  sum.RecalcLayout();
  // The click goes to row 1 while row 0 is current, so a moved selection would show.
  sum.m_nCurrentRow = 0;
  OpenedPages pages;
  const int x = sum.m_rcDraw.left + 20;
  const int y = sum.m_rcBand.bottom + 2 * 3 + SharedFonts().MainCell().height + 2 + 1;  // the second row
  sum.OnLButtonDown(0, x, y);
  sum.OnLButtonUp(0, x, y);
  QApplication::processEvents();
  EXPECT_EQ(pages.opened, (std::vector<std::pair<int, int>>{{444, 600200}}));
  EXPECT_EQ(sum.m_nCurrentRow, 0) << "the selection stays";
  BoardList().Clear();
}

}  // namespace
