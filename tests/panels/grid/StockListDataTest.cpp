// The quote grid's page request bodies and its replies, written out byte by byte.
#include <gtest/gtest.h>

#include <vector>

#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "net/series/BarSeries.h"
#include "net/series/SeriesKinds.h"
#include "panels/grid/BlockStockList.h"
#include "platform/base/VirtualKeys.h"
#include "tests/net/datasocket/SnapshotBodies.h"

namespace {

// Copies the whole buffer into a vector, so that EXPECT_EQ compares bodies byte by byte and prints
// both when they differ.
std::vector<std::uint8_t> Bytes(const CBuffer& b) { return {b.GetData(), b.GetData() + b.GetSize()}; }

// Little-endian builder for the expected bodies.
struct Bytes8 {
  std::vector<std::uint8_t> v;
  Bytes8& u8(unsigned x) {
    v.push_back(static_cast<std::uint8_t>(x));
    return *this;
  }
  // Low byte first, with bits above 16 dropped: 0xD8F1 is written as F1 D8. The builder returns
  // itself, so calls chain in wire order.
  Bytes8& u16(unsigned x) {
    u8(x & 0xFF);
    return u8((x >> 8) & 0xFF);
  }
  Bytes8& u32(std::uint32_t x) {
    u16(x & 0xFFFF);
    return u16(x >> 16);
  }
  // The length counts bytes, not characters, and no terminator follows: "AB" becomes 02 00 41 42.
  Bytes8& str(const std::string& gbk) {
    u16(static_cast<unsigned>(gbk.size()));
    v.insert(v.end(), gbk.begin(), gbk.end());
    return *this;
  }
  CBuffer Buffer() const {
    CBuffer b;
    b.Write(v.data(), static_cast<std::uint32_t>(v.size()));
    return b;
  }
};

struct Grid : ::testing::Test {
  CBlockStockList grid{nullptr};
  void SetUp() override {
    grid.AddDefaultColumns();
    grid.m_nPageRows = grid.m_nRowsPerHalf = 30;
  }
  // A successful call uses up one request number, so two calls in a test give sequences 1 and 2.
  // ASSERT macros need a void function, hence EXPECT_TRUE.
  std::vector<std::uint8_t> Body() {
    CBuffer body;
    EXPECT_TRUE(grid.WriteRequest(body));
    return Bytes(body);
  }
};

TEST_F(Grid, SystemBoardGoesByItsMaskAndLaterRequestsCarryNoList) {
  grid.m_board.className = "系统板块类";
  grid.m_board.boardName = "上证A股";
  grid.m_board.categoryMask = 0x21;
  grid.m_bServerBoard = 1;
  grid.m_board.sortField = 4;
  grid.m_board.sortDirection = 255;
  grid.m_nFirstRow = 60;
  // Default columns hold the level-one bid and ask prices: the ladder flag is set.
  EXPECT_EQ(Body(), Bytes8().u16(1).u8(1).u8(1).u32(0x21).u16(4).u8(255).u16(30).u16(60).u8(1).u16(0).v);
  // With list flag 0 the server-board flag and the mask are left out, so the body shrinks from 18
  // to 13 bytes. Sort and paging are still sent.
  EXPECT_EQ(Body(), Bytes8().u16(2).u8(0).u16(4).u8(255).u16(30).u16(60).u8(1).u16(0).v);
}

// A zero mask is still written, and the class and board names follow it. The sort is left unset
// here and goes out as field 0xFFFF, direction 0.
TEST_F(Grid, ServerBoardWithoutMaskSendsItsNames) {
  grid.m_board.className = "概念板块";
  grid.m_board.boardName = "AB";
  grid.m_bServerBoard = 1;
  // Keeping one column removes the ladder fields, so the ladder flag is 0.
  grid.m_columns.resize(1);
  EXPECT_EQ(Body(), Bytes8()
                        .u16(1)
                        .u8(1)
                        .u8(1)
                        .u32(0)
                        .str("\xB8\xC5\xC4\xEE\xB0\xE5\xBF\xE9")
                        .str("AB")
                        .u16(0xFFFF)
                        .u8(0)
                        .u16(30)
                        .u16(0)
                        .u8(0)
                        .u16(0)
                        .v);
}

TEST_F(Grid, UserBoardSendsAtMostItsFirst3000Ids) {
  grid.m_board.className = "自定义板块";
  grid.m_board.boardName = "大表";
  for (std::uint32_t i = 0; i < 5000; ++i) grid.m_board.stockIds.push_back(1000 + i);
  const std::vector<std::uint8_t> body = Body();
  // The ids start at offset 6, after sequence, two flags and count, and ten bytes of sort and
  // paging follow them: 6 + 12000 + 10 = 12016.
  ASSERT_EQ(body.size(), 2u + 1 + 1 + 2 + 3000 * 4 + 2 + 1 + 2 + 2 + 1 + 2);
  EXPECT_EQ(body[4] | body[5] << 8, 3000);
  EXPECT_EQ(body[6] | body[7] << 8, 1000);  // first id
  // The 3000th id starts at 6 + 11996 = 12002 and is 3999, low bytes 9F 0F.
  const std::size_t last = 6 + 2999 * 4;
  EXPECT_EQ(body[last] | body[last + 1] << 8, (1000 + 2999) & 0xFFFF);
}

// Both requests carry list flag 1 and the ids of the used rows. First row 40 and direction 1 are
// set on the grid, yet both go out as 0.
TEST_F(Grid, UnsortedListSendsTheRowsOnScreenEveryTime) {
  grid.m_board.className = "系统板块类";
  grid.m_board.categoryMask = 0x21;
  grid.m_board.sortField = kSortByValueList;
  grid.m_board.sortDirection = 1;
  grid.m_nFirstRow = 40;
  grid.m_nRowsInUse = 2;
  grid.m_rows[0].stockId = 7;
  grid.m_rows[1].stockId = 9;
  grid.m_columns.resize(1);
  const auto expected = [](unsigned seq) {
    return Bytes8().u16(seq).u8(1).u8(0).u16(2).u32(7).u32(9).u16(0xD8F1).u8(0).u16(30).u16(0).u8(0).u16(0).v;
  };
  EXPECT_EQ(Body(), expected(1));
  EXPECT_EQ(Body(), expected(2));
}

TEST_F(Grid, CustomIndicesSendNothingAndTwoHalvesAskTheWholePage) {
  grid.m_board.className = "系统板块类";
  grid.m_board.boardName = "自定义指数";
  CBuffer none;
  // A refused request must leave the buffer empty and the sequence at 0, so it does not use up a
  // number.
  EXPECT_FALSE(grid.WriteRequest(none));
  EXPECT_EQ(none.GetSize(), 0u);
  EXPECT_EQ(grid.m_nRequestSeq, 0);

  grid.m_board.boardName = "上证A股";
  grid.m_board.categoryMask = 1;
  grid.m_nRowsPerHalf = 100;
  grid.m_nPageRows = 200;
  const std::vector<std::uint8_t> body = Body();
  // The page rows start seven bytes from the end, before first row (2), ladder flag (1) and the
  // closing zero (2).
  EXPECT_EQ(body[body.size() - 7] | body[body.size() - 6] << 8, 200);
}

TEST_F(Grid, OnlyLadderFieldsSetTheLadderFlag) {
  grid.m_columns.resize(1);
  EXPECT_FALSE(grid.HasLadderColumn());
  for (const std::int16_t field : {105, 601, 620, 101}) {
    // Cutting back to one column drops the field of the previous pass, so each field is tested
    // alone.
    grid.m_columns.resize(1);
    grid.m_columns.push_back(std::make_unique<CGridEntry>());
    grid.m_columns.back()->m_nFieldId = field;
    EXPECT_TRUE(grid.HasLadderColumn()) << field;
  }
  grid.m_columns.back()->m_nFieldId = 621;
  EXPECT_FALSE(grid.HasLadderColumn());
}

// A key page: kind 1, sequence, level, total, first, n, the rows.
Bytes8 KeyPage(unsigned seq, unsigned level, unsigned total, unsigned first, unsigned n, std::uint32_t firstId) {
  Bytes8 b;
  b.u8(1).u16(seq).u8(level).u16(total).u16(first).u16(n);
  // The level decides how many four-byte values follow each id. A level 3 row takes 4 + 5 * 4 = 24
  // bytes.
  const int extra = level == 1 ? 2 : level == 2 ? 4 : level == 3 ? 5 : 0;
  for (unsigned i = 0; i < n; ++i) {
    b.u32(firstId + i);
    for (int e = 0; e < extra; ++e) b.u32(0xEEEEEEEE);
  }
  return b;
}

TEST_F(Grid, KeyPageTakesAtMost100RowsAndSkipsExtraValues) {
  grid.m_board.sortField = 4;
  grid.m_nRequestSeq = 3;
  // The page offers 150 rows from position 200, but only 100 are taken: keys 200 to 299 are filled
  // and 300 reads 0. KeyAt takes a position in the whole list, not a row on screen.
  CBuffer body = KeyPage(3, 0, 400, 200, 150, 600000).Buffer();
  ASSERT_TRUE(grid.OnReply(body));
  EXPECT_EQ(grid.m_nTotalRows, 400);
  EXPECT_EQ(grid.m_nRowsInUse, 100);
  EXPECT_EQ(grid.m_pageBoard.members.size(), 100u);
  EXPECT_EQ(grid.KeyAt(200), 600000);
  EXPECT_EQ(grid.KeyAt(299), 600099);
  EXPECT_EQ(grid.KeyAt(300), 0);

  // Level 3: five extra values per row are read past.
  CBuffer level3 = KeyPage(3, 3, 400, 0, 2, 700000).Buffer();
  // If the extra values were not skipped, row 1 would read the filler 0xEEEEEEEE as its id.
  grid.OnReply(level3);
  EXPECT_EQ(grid.m_nRowsInUse, 2);
  EXPECT_EQ(grid.KeyAt(1), 700001);
  EXPECT_EQ(grid.m_rows[1].stockId, 700001);
}

TEST_F(Grid, OlderKeyPageUpdatesTotalAndKeysButLeavesTheRows) {
  grid.m_board.sortField = 4;
  grid.m_nRequestSeq = 5;
  CBuffer current = KeyPage(5, 0, 50, 0, 2, 800000).Buffer();
  grid.OnReply(current);
  // Sequence 4 is behind the grid's 5. Its keys still land at positions 10 to 12, while the two
  // rows in use stay those of the current page.
  CBuffer older = KeyPage(4, 0, 60, 10, 3, 810000).Buffer();
  grid.OnReply(older);
  EXPECT_EQ(grid.m_nTotalRows, 60);
  EXPECT_EQ(grid.KeyAt(12), 810002);
  EXPECT_EQ(grid.m_nRowsInUse, 2);
  EXPECT_EQ(grid.m_rows[0].stockId, 800000);
  EXPECT_EQ(grid.m_pageBoard.members.size(), 5u);  // the old page's stocks join the page board
}

// A list the server sorts keeps its page while the request is sent again, as when its page comes back
// to the screen, and the page keys move the first row the next request asks for.
TEST_F(Grid, ASortedListKeepsTheServersPageAndItsFirstRowWhenRequestedAgain) {
  grid.m_board.className = "系统板块类";
  grid.m_board.boardName = "上证A股";
  grid.m_bServerBoard = 1;
  grid.m_board.sortField = 4;
  grid.m_board.sortDirection = 255;
  grid.m_bPaging = 1;
  grid.m_rcClient = CRect(0, 0, 600, 800);
  grid.m_nRequestSeq = 1;
  CBuffer page = KeyPage(1, 0, 100, 0, 30, 600000).Buffer();
  grid.OnReply(page);
  grid.FillRows();
  EXPECT_EQ(grid.m_nTotalRows, 100);
  EXPECT_EQ(grid.m_nRowsInUse, 30);
  EXPECT_EQ(grid.m_rows[0].stockId, static_cast<std::int32_t>(grid.m_pageBoard.members[0]->GetId()));

  // Page down moves the first row by one page, 0 + 30 = 30.
  ASSERT_TRUE(grid.PageKey(VK_NEXT));
  grid.FillRows();
  EXPECT_EQ(grid.m_nFirstRow, 30);
  EXPECT_EQ(grid.m_nRowsInUse, 0);  // the first page is not shown as the second
  // Writing the request raises the sequence from 1 to 2, so it must come before the reply numbered
  // 2 is handed over.
  const std::vector<std::uint8_t> body = Body();
  EXPECT_EQ(body[body.size() - 5] | body[body.size() - 4] << 8, 30);
  CBuffer second = KeyPage(2, 0, 100, 30, 30, 600030).Buffer();
  grid.OnReply(second);
  grid.FillRows();
  EXPECT_EQ(grid.m_nRowsInUse, 30);
  // Ids of the first page end at 600029, so this bound proves that the row belongs to the second
  // page.
  EXPECT_GE(grid.m_rows[0].stockId, 600030);
}

TEST_F(Grid, QuoteRecordStatusAndIndexStatisticsParts) {
  grid.m_nRequestSeq = 1;
  CGoods* goods = GoodsFindOrAdd(1000300);
  ASSERT_NE(goods, nullptr);
  Bytes8 b;
  b.u8(2).u16(1).u16(2);
  // Status with index statistics: letters, trading state, sample count and eight values.
  b.u32(1000300).u8(0x30).u8('A').u8('B').u8('C').u8('D').u8(3).u32(50);
  // The eighth value, 8 * 11 = 88, is read back at index 8, not 7.
  for (std::uint32_t i = 1; i <= 8; ++i) b.u32(i * 11);
  // Status alone.
  b.u32(1000300).u8(0x10).u8('.').u8('.').u8('.').u8('.').u8(2);
  CBuffer body = b.Buffer();
  grid.OnReply(body);
  // The second record is for the same stock and replaces the letters and phase, while the
  // statistics of the first remain.
  EXPECT_EQ(std::string(goods->statusLetters, 4), "....");
  EXPECT_EQ(goods->phase, 2);
  EXPECT_EQ(goods->GetFieldValue(520), 50);
  EXPECT_EQ(goods->indexStats[8], 88u);
  EXPECT_EQ(goods->updateCounters[2], 2u);
  EXPECT_EQ(grid.m_quoteBases.size(), 1u);
}

TEST_F(Grid, AQuoteRecordBringsTodaysBarIntoTheCachedDaySeries) {
  // The series kinds and the market date are global, so the end of the test puts them back. The
  // date becomes the time of the new bar.
  RegisterSeriesKinds();
  GetMarketClock().marketDate = 20261216;
  grid.m_nRequestSeq = 1;
  CGoods* goods = GoodsFindOrAdd(600017);
  goods->lastClose = 10000;
  auto* days = dynamic_cast<CBarSeries*>(goods->GetSeries(4, 1, 0, 1));
  ASSERT_NE(days, nullptr);
  CBuffer body;
  body.WriteByte(2);
  body.WriteShort(1);
  body.WriteShort(1);
  body.WriteInt(600017);
  body.WriteByte(0x02);
  {
    // The quote's bits go into the same buffer, behind the byte-written header. The inner block
    // ends the stream before OnReply reads the body.
    CBitStream bits(&body, false);
    QuoteForm form;
    form.detail = false;
    form.levels = QuoteForm::kNone;
    EncodeShareQuote(bits, quotarium::test::ShareQuote(93000, 1010, 100), 10000, nullptr, 0, form);
  }
  grid.OnReply(body);
  // Without this check, the comparison of the bar's close with the last price could pass as 0
  // against 0.
  ASSERT_NE(goods->last, 0u);
  ASSERT_EQ(days->Base().size(), 1u);
  EXPECT_EQ(days->Base().Bars()[0].time, 20261216u);
  EXPECT_EQ(days->Base().Bars()[0].close, goods->last);
  days->Release();
  // The counter is wider than eight bits so that it can reach 256 and end the loop.
  for (std::uint16_t k = 0; k < 256; ++k) SetSeriesFactory(k, nullptr);
  GetMarketClock().marketDate = 0;
}

TEST_F(Grid, ShortQuoteReplyKeepsWhatWasRead) {
  grid.m_nRequestSeq = 1;
  CGoods* goods = GoodsFindOrAdd(1000301);
  Bytes8 b;
  // The count promises two records, but the second stops after one of its four letters, so reading
  // it throws. The lone Q must not reach the stored letters.
  b.u8(2).u16(1).u16(2).u32(1000301).u8(0x10).u8('X').u8('Y').u8('Z').u8('W').u8(4).u32(1000301).u8(0x10).u8('Q');
  CBuffer body = b.Buffer();
  EXPECT_THROW(grid.OnReply(body), CStreamError);
  EXPECT_EQ(std::string(goods->statusLetters, 4), "XYZW");
  // The lock must be free again after the exception. A successful try_lock takes it, so the unlock
  // below is needed.
  EXPECT_TRUE(goods->lock.try_lock());
  goods->lock.unlock();
}

}  // namespace
