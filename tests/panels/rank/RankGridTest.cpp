// The ranking cell grids: request bytes, the full and update replies written by hand, the
// shortcut codes, the keys, and the lists quotesim ranks and keeps live.
#include <gtest/gtest.h>

#include <cstring>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "core/streams/CompactNumber.h"
#include "net/protocol/RequestTypes.h"
#include "panels/rank/BlockRankGrid.h"
#include "panels/rank/BlockSectorGrid.h"
#include "platform/base/VirtualKeys.h"
#include "tests/panels/fakes/SimSessionLink.h"

namespace {

// Checks the cell grids at three levels: the bytes they write, their parsing of hand-built
// replies, and their behaviour in a simulated session. In the reply tests a writer fills a buffer,
// the buffer is switched to read mode, and OnReply moves its rows into the grid's cells and the
// prices into the shared goods table. A reply counts when its sequence and cell count match the
// grid's. The code and key tests call the handlers directly and read the grid's fields afterwards.
std::vector<std::uint8_t> Bytes(const CBuffer& b) { return {b.GetData(), b.GetData() + b.GetSize()}; }

// A reply written field by field.
struct ReplyWriter {
  CBuffer out;
  // Kind 1 starts a full reply and kind 0 an update. The sequence must equal the grid's
  // m_nRequestSeq, which is 0 in a fresh grid, and the cell count must equal the grid's own number
  // of cells.
  ReplyWriter(std::uint8_t kind, std::uint16_t sequence, std::uint8_t cells) {
    out.WriteByte(kind);
    out.WriteShort(sequence);
    out.WriteByte(cells);
  }
  void FullRow(std::uint32_t id, const char* name, std::int32_t prevClose, std::int32_t last) {
    out.WriteInt(id);
    char fixed[8] = {};
    // The name field is eight bytes wide and padded with zeros: "AAA" copies three bytes and
    // leaves five zeros. A name of eight bytes or more fills the field without a terminator.
    std::memcpy(fixed, name, std::min<std::size_t>(std::strlen(name), 8));
    out.Write(fixed, 8);
    out.WriteInt(static_cast<std::uint32_t>(prevClose));
    out.WriteInt(static_cast<std::uint32_t>(last));
  }
};

TEST(RankGridRequest, MarkerMaskCellsAndTheBoardNamesForMaskZero) {
  CBlockSectorGrid grid(nullptr);
  grid.m_board.SetSystemType(1);
  grid.m_nRequestSeq = 0x0102;
  CBuffer body;
  ASSERT_TRUE(grid.WriteRequest(body));
  // Low bytes come first: 02 01 is the sequence 0x0102, FF the marker, 02 0 0 0 the category mask
  // and 2 the cell count. Each cell then gives its sort field and direction: 74 FF is 0xFF74, or
  // -140 as a signed 16-bit number, once with 255 and once with 1.
  EXPECT_EQ(Bytes(body), (std::vector<std::uint8_t>{0x02, 0x01, 0xFF, 0x02, 0, 0, 0, 2, 0x74, 0xFF, 255, 0x74, 0xFF, 1}));

  grid.m_board.categoryMask = 0;
  grid.m_board.className = "AB";
  grid.m_board.boardName = "C";
  CBuffer named;
  grid.WriteRequest(named);
  // With a mask of zero the class name and the board name follow it, as a 16-bit length and the
  // characters: 2 0 A B, then 1 0 C. The cell count and the cells come after them as before.
  EXPECT_EQ(Bytes(named), (std::vector<std::uint8_t>{0x02, 0x01, 0xFF, 0, 0, 0, 0, 2, 0, 'A', 'B', 1, 0, 'C', 2, 0x74,
                                                     0xFF, 255, 0x74, 0xFF, 1}));
}

TEST(RankGridReply, RankingValueByFieldKind) {
  struct Case {
    std::int16_t field;
    std::vector<std::uint8_t> value;  // the bytes after the last price
    std::int64_t stored;
  };
  // This value exceeds 32 bits, so a plain four-byte integer could not carry it. The expectation
  // uses GetValue of the same compact number rather than the literal, so the precision of the
  // packed form does not matter.
  const CompactNumber big(123456789012LL);
  const std::uint32_t w = big.GetWord();
  const Case cases[] = {
      {-140, {}, 0},
      {-120, {}, 0},
      {501, {std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(w >> 16), std::uint8_t(w >> 24)}, big.GetValue()},
      {-145, {0xFE, 0xFF, 0xFF, 0xFF}, -2},
  };
  for (const Case& c : cases) {
    CBlockRakingGrid grid(nullptr);
    // The reply does not name its sort field. The grid decides from its own cell how many bytes
    // follow the last price: none for -140 and -120, a compact word for 501, a signed 32-bit
    // integer for -145.
    grid.m_cells[0].board.sortField = c.field;
    ReplyWriter r(1, 0, 1);
    r.out.WriteByte(1);
    r.FullRow(600001, "AAA", 1000, 1100);
    r.out.Write(c.value.data(), static_cast<std::uint32_t>(c.value.size()));
    r.out.WriteByte(0xEE);  // a trailing byte tells an over-read
    r.out.readMode = true;
    grid.OnReply(r.out);
    ASSERT_EQ(grid.m_cells[0].rowCount, 1) << c.field;
    EXPECT_EQ(grid.m_cells[0].stockIds[0], 600001);
    // FE FF FF FF must be widened with its sign to give -2; read as unsigned it would be
    // 4294967294.
    EXPECT_EQ(grid.m_cells[0].values[0], c.stored) << c.field;
    EXPECT_EQ(r.out.ReadByte(), 0xEE) << c.field;
    const CGoods* goods = GoodsFind(600001);
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->GetName(), "AAA");
    EXPECT_EQ(goods->GetFieldValue(4), 1100);
  }
}

TEST(RankGridReply, WrongSequenceOrCellCountChangesNothing) {
  for (const auto& [sequence, cells] : {std::pair<int, int>{1, 2}, {0, 3}}) {
    CBlockSectorGrid grid(nullptr);
    // The first pair has a wrong sequence with the right two cells, the second the right sequence
    // with three cells. The rows themselves are well formed, so the header alone is the reason to
    // refuse them.
    ReplyWriter r(1, static_cast<std::uint16_t>(sequence), static_cast<std::uint8_t>(cells));
    for (int c = 0; c < cells; ++c) {
      r.out.WriteByte(1);
      r.FullRow(600002, "B", 10, 11);
    }
    r.out.readMode = true;
    grid.OnReply(r.out);
    EXPECT_EQ(grid.m_cells[0].rowCount, 0);
    EXPECT_EQ(grid.m_cells[1].rowCount, 0);
  }
}

TEST(RankGridReply, LongListKeepsTenShortListMovesTheCurrentRowAndUpdatesAddNoRow) {
  CBlockSectorGrid grid(nullptr);
  ReplyWriter r(1, 0, 2);
  // Twelve rows are sent and ten are stored, ids 600100 to 600109. The last two must still be
  // read, or the count of the next cell would be taken from the middle of a row.
  r.out.WriteByte(12);
  for (int k = 0; k < 12; ++k) r.FullRow(600100 + static_cast<std::uint32_t>(k), "L", 10, 10 + k);
  r.out.WriteByte(1);
  r.FullRow(600200, "R", 10, 9);
  r.out.readMode = true;
  grid.OnReply(r.out);
  ASSERT_EQ(grid.m_cells[0].rowCount, 10);
  EXPECT_EQ(grid.m_cells[0].stockIds[9], 600109);
  ASSERT_EQ(grid.m_cells[1].rowCount, 1) << "the next cell still parses";
  EXPECT_EQ(grid.m_cells[1].stockIds[0], 600200);

  grid.m_nCurrentCell = 0;
  // Row 7 no longer exists once the list shrinks to three rows, so the reply must pull the current
  // row back to 2, the last one.
  grid.m_nCurrentRow = 7;
  ReplyWriter shorter(1, 0, 2);
  shorter.out.WriteByte(3);
  for (int k = 0; k < 3; ++k) shorter.FullRow(600100 + static_cast<std::uint32_t>(k), "L", 10, 10);
  shorter.out.WriteByte(0);
  shorter.out.readMode = true;
  grid.OnReply(shorter.out);
  EXPECT_EQ(grid.m_cells[0].rowCount, 3);
  EXPECT_EQ(grid.m_nCurrentRow, 2);

  // An update carries id and price pairs without names or previous closes. The pair for 600999 has
  // to be consumed although it matches no row, because the second cell's count stands behind it.
  ReplyWriter update(0, 0, 2);
  update.out.WriteByte(2);
  update.out.WriteInt(600101);
  update.out.WriteInt(77);
  update.out.WriteInt(600999);  // not in the list
  update.out.WriteInt(78);
  update.out.WriteByte(0);
  update.out.readMode = true;
  grid.OnReply(update.out);
  EXPECT_EQ(grid.m_cells[0].rowCount, 3);
  EXPECT_EQ(grid.m_cells[0].stockIds[1], 600101);
  EXPECT_EQ(GoodsFind(600101)->GetFieldValue(4), 77);
}

TEST(RankGridCodes, SystemTypesVariantAndNothingChanged) {
  CBlockRankGrid grid(nullptr);
  EXPECT_TRUE(grid.OnWizardCommand(1, "830"));
  EXPECT_EQ(grid.m_board.boardType, 14);
  EXPECT_EQ(grid.m_board.boardName, "深证创业板");

  // This code switches the variant as well as the board: cells 6 and 7 get other sort fields and
  // captions, and the cells' boards must follow the grid's new board. The next code brings variant
  // 0 back.
  EXPECT_TRUE(grid.OnWizardCommand(1, "31"));
  EXPECT_EQ(grid.m_nVariant, 1);
  EXPECT_EQ(grid.m_board.boardType, 41);
  EXPECT_EQ(grid.m_cells[6].board.sortField, -142);
  EXPECT_EQ(grid.m_cells[7].caption, "5日换手前十");
  EXPECT_EQ(grid.m_cells[0].board.categoryMask, grid.m_board.categoryMask) << "the cells take the new board";

  EXPECT_TRUE(grid.OnWizardCommand(1, "81"));
  EXPECT_EQ(grid.m_nVariant, 0);
  EXPECT_EQ(grid.m_cells[6].board.sortField, -180);
  const std::uint16_t sequence = grid.m_nRequestSeq;
  // The same code again changes neither board nor variant, so it reports false and leaves the
  // sequence alone. A changed sequence would make the grid refuse a reply still on its way.
  EXPECT_FALSE(grid.OnWizardCommand(1, "81"));
  EXPECT_EQ(grid.m_nRequestSeq, sequence) << "nothing is requested";
  for (const char* other : {"34", "80", "8", "831", "ab"}) EXPECT_FALSE(grid.OnWizardCommand(1, other)) << other;
}

TEST(RankGridKeys, CellsAndRowsMoveAndWrap) {
  CBlockSectorGrid two(nullptr);
  // With two cells a step forward and a step back both land on the other cell, so the four keys
  // give the same result and a second press returns to cell 0.
  for (const UINT vk : {VK_NEXT, VK_PRIOR, VK_RIGHT, VK_LEFT}) {
    two.m_nCurrentCell = 0;
    EXPECT_TRUE(two.OnKeyDown(vk));
    EXPECT_EQ(two.m_nCurrentCell, 1) << vk;
    EXPECT_TRUE(two.OnKeyDown(vk));
    EXPECT_EQ(two.m_nCurrentCell, 0) << vk;
  }
  CBlockRankGrid nine(nullptr);
  nine.m_nCurrentCell = 1;
  nine.OnKeyDown(VK_RIGHT);
  // Right moves by three cells and wraps at nine: 1 + 3 is 4, and below 7 + 3 is 10, which becomes
  // 1. The page keys move by one.
  EXPECT_EQ(nine.m_nCurrentCell, 4);
  nine.m_nCurrentCell = 7;
  nine.OnKeyDown(VK_RIGHT);
  EXPECT_EQ(nine.m_nCurrentCell, 1);
  nine.OnKeyDown(VK_PRIOR);
  EXPECT_EQ(nine.m_nCurrentCell, 0);

  EXPECT_FALSE(nine.OnKeyDown(VK_DOWN)) << "fewer than two rows";
  EXPECT_FALSE(nine.OnKeyDown(VK_RETURN)) << "an empty cell";
  // Rows wrap within the current cell: with three rows, down from row 2 gives 0 and up from 0
  // gives 2. Return then takes the stock id of the current row.
  nine.m_cells[0].rowCount = 3;
  nine.m_nCurrentRow = 2;
  nine.OnKeyDown(VK_DOWN);
  EXPECT_EQ(nine.m_nCurrentRow, 0);
  nine.OnKeyDown(VK_UP);
  EXPECT_EQ(nine.m_nCurrentRow, 2);
  nine.m_cells[0].stockIds[2] = 600321;
  EXPECT_TRUE(nine.OnKeyDown(VK_RETURN));
  EXPECT_EQ(nine.m_nStockId, 600321);
}

// The grid against a quotesim session: ranked lists first, then values or new lists as the
// market moves.
TEST(RankGridQuotesim, RanksTheBoardAndKeepsTheListsLive) {
  const CSimMarket market{13, 300, 20101220};
  quotarium::test::SimSessionLink link(market);
  ASSERT_TRUE(link.Open());
  CBlockRankGrid grid(nullptr);
  grid.OnWizardCommand(1, "81");
  CBuffer body;
  grid.WriteRequest(body);
  // The number 7 identifies this request in the session; the cancel at the end must carry the same
  // one.
  link.Send(kTypeRankCells, 7, body);
  // Passes the waiting replies to the grid and returns how many there were.
  const auto deliver = [&] { return link.Deliver([&](const CPacketHeader&, CBuffer& reply) { grid.OnReply(reply); }); };
  ASSERT_EQ(deliver(), 1);
  for (int c = 0; c < 9; ++c) ASSERT_EQ(grid.m_cells[c].rowCount, 10) << c;
  // Rises descending, falls ascending, Shanghai A shares only.
  for (int k = 1; k < 10; ++k) {
    // Comparing the nine neighbouring pairs proves the order of the ten rows, and equal values are
    // allowed. Field -140 is the one both cells sort by.
    EXPECT_GE(GoodsFind(grid.m_cells[0].stockIds[k - 1])->GetFieldValue(-140),
              GoodsFind(grid.m_cells[0].stockIds[k])->GetFieldValue(-140));
    EXPECT_LE(GoodsFind(grid.m_cells[1].stockIds[k - 1])->GetFieldValue(-140),
              GoodsFind(grid.m_cells[1].stockIds[k])->GetFieldValue(-140));
  }
  // 0x2 is the same category bit that SetSystemType(1) puts into the mask of the request test
  // above.
  EXPECT_TRUE(GoodsFind(grid.m_cells[0].stockIds[0])->categoryFlags & 0x2);
  EXPECT_NE(grid.m_cells[8].values[0], 0) << "the turnover travels as a compact number";

  int replies = 0;
  bool moved = false;
  const std::int32_t firstTop = grid.m_cells[0].stockIds[0];
  const std::int64_t firstAmount = grid.m_cells[8].values[0];
  for (link.now = 100001; link.now <= 100200; ++link.now) {
    ASSERT_TRUE(link.session->PushUpdates());
    replies += deliver();
    // Either a new leader in cell 0 or a new value at the top of cell 8 counts as movement, and
    // once seen it stays noted.
    moved |= grid.m_cells[0].stockIds[0] != firstTop || grid.m_cells[8].values[0] != firstAmount;
  }
  // The loop makes 200 steps, so this asks for at least one reply per four steps on average.
  EXPECT_GE(replies, 50) << "an update every few seconds";
  EXPECT_TRUE(moved);

  CBuffer none;
  link.Send(kTypeCancelNotice, 7, none);
  // Moves the clock well past the last pushed time, so that silence comes from the cancel and not
  // from too little time having passed.
  link.now = 100300;
  ASSERT_TRUE(link.session->PushUpdates());
  EXPECT_EQ(deliver(), 0) << "a cancelled request gets no more updates";
}

}  // namespace
