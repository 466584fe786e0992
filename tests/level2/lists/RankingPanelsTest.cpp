// The cancellation rankings (撤单, 累计撤单) and the big-trade lists (大单跟踪, 个股大单): request
// bytes, replies written by hand, the cache every panel shares, the columns a narrow panel drops.
#include <QImage>

#include <cstring>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/streams/Buffer.h"
#include "level2/bigorder/BlockBigTrades.h"
#include "level2/cancel/BlockCancel.h"
#include "level2/base/L2Paint.h"
#include "tests/level2/support/L2PanelFixture.h"

namespace quotarium::test {
namespace {

std::vector<std::uint8_t> Bytes(const CBuffer& b) { return {b.GetData(), b.GetData() + b.GetLength()}; }

// One side of a 22501 reply: n entries of the given ids, each with a volume of its own.
void WriteSide(CBuffer& out, std::uint8_t kind, std::uint32_t time, const std::vector<std::uint32_t>& ids,
               std::uint32_t volumeBase) {
  // Entries differ by kind: kind 1 has id, time, price and volume, 16 bytes, while kind 2 has only
  // id and volume, 8 bytes. The volumes rise by 100 an entry, so with a base of 5000 the second
  // one is 5100. The count is a single byte.
  out.WriteInt(time);
  out.WriteByte(static_cast<std::uint8_t>(ids.size()));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    out.WriteInt(ids[i]);
    if (kind == 1) {
      out.WriteInt(93000 + static_cast<std::uint32_t>(i));
      out.WriteInt(12340);
    }
    out.WriteInt(volumeBase + static_cast<std::uint32_t>(i) * 100);
  }
}

// The cached rankings are shared by every panel in the program and survive from test to test.
// SetUp therefore clears all eight blocks: two kinds, two sides and two letters.
class Rankings : public L2PanelTest {
 protected:
  void SetUp() override {
    L2PanelTest::SetUp();
    // The rankings kept for the program start empty in every test.
    for (const std::uint8_t kind : {kCancelLargest, kCancelTotal})
      for (int side = 0; side < 2; ++side)
        for (const std::uint8_t letter : {kLetterA, kLetterB}) CachedCancelBlock(kind, side, letter) = CancelBlock{};
  }
};

TEST_F(Rankings, ASecondPanelShowsTheCachedRankingAndAShanghaiBShareAsksForLetterB) {
  CBlockCancel first(nullptr);
  Place(first, 700, 300);
  first.SetStock(static_cast<int>(share->id), nullptr);
  CBuffer request;
  first.WriteRequest(request);
  // The request is the kind, 1 for the largest cancellations, and the letter of the market whose
  // ranking is wanted.
  EXPECT_EQ(Bytes(request), (std::vector<std::uint8_t>{1, 'A'}));
  EXPECT_EQ(first.GetRowCount(), 0) << "an empty ranking until the reply";

  CBuffer reply;
  reply.WriteByte(1);
  reply.WriteByte('A');
  // The sell side always comes first and the buy side follows at once, with no length given for
  // either.
  WriteSide(reply, 1, 100501, {share->id, share->id}, 5000);
  WriteSide(reply, 1, 0, {share->id}, 700);
  reply.readMode = true;
  EXPECT_TRUE(first.OnReply(reply));
  ASSERT_EQ(first.SellBlock().count, 2);
  EXPECT_EQ(first.SellBlock().entries[1].volume, 5100u);
  EXPECT_EQ(first.SellBlock().entries[0].price, 12340u);
  EXPECT_EQ(first.BuyBlock().entries[0].volume, 700u);
  SaveGrab(first, "cancel_largest");

  // This panel is sent no reply before the check; setting the stock is enough for it to pick up
  // what the first panel stored.
  CBlockCancel second(nullptr);
  Place(second, 700, 300);
  second.SetStock(static_cast<int>(share->id), nullptr);
  EXPECT_EQ(second.SellBlock().count, 2) << "the cache shows at once";
  EXPECT_EQ(second.BuyBlock().time, 0u);
  CBlockCancelTotal other(nullptr);
  Place(other, 700, 300);
  other.SetStock(static_cast<int>(share->id), nullptr);
  EXPECT_EQ(other.SellBlock().count, 0) << "another kind has a cache entry of its own";

  // A reply of another letter is taken and ignored.
  CBuffer wrongLetter;
  // The reply is complete and well formed, with both sides present, so only its letter can be the
  // reason that the stored volumes stay.
  wrongLetter.WriteByte(1);
  wrongLetter.WriteByte('B');
  WriteSide(wrongLetter, 1, 1, {share->id}, 1);
  WriteSide(wrongLetter, 1, 1, {share->id}, 1);
  wrongLetter.readMode = true;
  EXPECT_TRUE(second.OnReply(wrongLetter));
  EXPECT_EQ(second.SellBlock().entries[0].volume, 5000u);

  CGoods* bShare = GoodsFindOrAdd(900901);
  ASSERT_NE(bShare, nullptr);
  bShare->SetName("B股测试");
  // Classify has to run before the stock is set, since the panel's choice of letter rests on the
  // kind it works out, here 2.
  bShare->Classify();
  ASSERT_EQ(bShare->kind, 2);
  second.SetStock(900901, nullptr);
  CBuffer bRequest;
  second.WriteRequest(bRequest);
  EXPECT_EQ(Bytes(bRequest), (std::vector<std::uint8_t>{1, 'B'}));
  EXPECT_EQ(second.SellBlock().count, 0) << "the B ranking has not come yet";
}

TEST_F(Rankings, TwelveAnnouncedEntriesKeepTenAndTheBuyBlockIsReadAfterAllOfThem) {
  CBlockCancelTotal panel(nullptr);
  Place(panel, 700, 300);
  panel.SetStock(static_cast<int>(share->id), nullptr);
  // Twelve entries with volumes 100 to 1200, of which ten are kept, so entry 9 has 100 + 9 * 100 =
  // 1000. The reader still has to go through all 96 bytes: if it stopped after ten entries, the
  // last two would be taken for the time and count of the buy side.
  std::vector<std::uint32_t> twelve(12, share->id);
  CBuffer reply;
  reply.WriteByte(2);
  reply.WriteByte('A');
  WriteSide(reply, 2, 141500, twelve, 100);
  WriteSide(reply, 2, 141501, {share->id, share->id, share->id}, 9000);
  reply.readMode = true;
  EXPECT_TRUE(panel.OnReply(reply));
  EXPECT_EQ(panel.SellBlock().count, 10);
  EXPECT_EQ(panel.SellBlock().entries[9].volume, 1000u);
  ASSERT_EQ(panel.BuyBlock().count, 3);
  EXPECT_EQ(panel.BuyBlock().time, 141501u);
  EXPECT_EQ(panel.BuyBlock().entries[2].volume, 9200u);
  // The row count follows the longer side, 10 sell entries against 3 buy entries.
  EXPECT_EQ(panel.GetRowCount(), 10);

  // A reply cut short changes nothing.
  CBuffer cut;
  // The buy side is missing altogether. The sell side before it is complete, yet it isn't stored
  // either: a reply replaces both sides or none.
  cut.WriteByte(2);
  cut.WriteByte('A');
  WriteSide(cut, 2, 1, {share->id, share->id}, 1);
  cut.readMode = true;
  EXPECT_TRUE(panel.OnReply(cut));
  EXPECT_EQ(panel.SellBlock().time, 141500u);
}

TEST_F(Rankings, ANarrowPanelDropsTheRankColumnThenTheTimeColumn) {
  CBlockCancel panel(nullptr);
  Place(panel, 900, 300);
  ASSERT_GT(panel.RankWidth(), 0);
  ASSERT_GT(panel.TimeWidth(), 0);
  // Narrower and narrower: the rank goes first, the time stays a while.
  int width = 900;
  // Shrinks the panel four pixels at a time until the column gives way. The limit of 100 ends the
  // loop if it never does, and the expectation after it then fails. The second loop goes on from
  // the width reached here.
  for (; width > 100 && panel.RankWidth() > 0; width -= 4) panel.MoveWindow(0, 0, width, 300);
  EXPECT_EQ(panel.RankWidth(), 0);
  EXPECT_GT(panel.TimeWidth(), 0);
  for (; width > 100 && panel.TimeWidth() > 0; width -= 4) panel.MoveWindow(0, 0, width, 300);
  EXPECT_EQ(panel.TimeWidth(), 0);
  EXPECT_GT(panel.NameWidth(), 0);
}

TEST_F(Rankings, TheStoredKindIsOneOrTwoElseThePanelKeepsItsOwn) {
  // 2 and 1 are taken over; 7 and 0 are outside the range, so the panel keeps its own kind, 1.
  for (const auto& [stored, kind] : {std::pair<int, int>{2, 2}, {1, 1}, {7, 1}, {0, 1}}) {
    CBlockCancel source(nullptr);
    CBuffer record;
    // The qualified call writes only the base class's part of the state. The panel's own part, a
    // 16-bit 1 and the kind byte, is then added by hand so that it can hold values that a panel
    // wouldn't save.
    source.CBlockWnd::SaveState(record, 0);
    record.WriteShort(1);
    record.WriteByte(static_cast<std::uint8_t>(stored));
    record.readMode = true;
    CBlockCancel panel(nullptr);
    ASSERT_EQ(panel.LoadState(record, 0), 0);
    EXPECT_EQ(panel.Kind(), kind) << stored;
  }
  CBlockCancelTotal total(nullptr);
  CBuffer saved;
  total.SaveState(saved, 0);
  saved.readMode = true;
  // The kind is in the record and not tied to the class: a CBlockCancel that loads a total panel's
  // state takes on its kind and its caption.
  CBlockCancel back(nullptr);
  ASSERT_EQ(back.LoadState(saved, 0), 0);
  EXPECT_EQ(back.Kind(), 2);
  EXPECT_EQ(back.m_strCaption, "累计");
}

// Raw replies in network byte order.
void Big32(CBuffer& b, std::uint32_t v) {
  // WriteInt puts the low byte first, so the bytes are laid out by hand here, high byte first:
  // 0x00123456 becomes 00 12 34 56.
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                                 static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  b.Write(bytes, 4);
}
void Big16(CBuffer& b, std::uint16_t v) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  b.Write(bytes, 2);
}

TEST_F(Rankings, BigTradeRequestsAreBigEndianAndEmptyInReplay) {
  CBlockBigOrder market(nullptr);
  // Height for a title row and five data rows, each one pixel taller than a character, plus two
  // pixels.
  Place(market, 400, 6 * (l2::CharHeight() + 1) + 2);
  ASSERT_EQ(market.VisibleRows(), 5);
  CBuffer body;
  market.WriteRequest(body);
  EXPECT_EQ(Bytes(body), (std::vector<std::uint8_t>{0, 5}));

  CBlockBigStock stock(nullptr);
  Place(stock, 400, 300);
  stock.SetStock(0x00123456, nullptr);
  CBuffer stockBody;
  stock.WriteRequest(stockBody);
  const auto rows = static_cast<std::uint8_t>(stock.VisibleRows());
  // The stock's id, four zero bytes, then the row count in two bytes. The count fits in the low
  // byte, so the high one is 0.
  EXPECT_EQ(Bytes(stockBody), (std::vector<std::uint8_t>{0, 0x12, 0x34, 0x56, 0, 0, 0, 0, 0, rows}));
  stock.m_bInReplay = TRUE;
  CBuffer replay;
  stock.WriteRequest(replay);
  EXPECT_EQ(replay.GetLength(), 0u);
}

TEST_F(Rankings, TwentyRowsAtMostTheNewestShownAndAListOfAnotherDateChangesNothing) {
  CBlockBigOrder market(nullptr);
  Place(market, 400, 27 * (l2::CharHeight() + 1) + 2);
  EXPECT_EQ(market.VisibleRows(), 20) << "25 rows of room show 20";
  // Made smaller so that the eight entries below don't all fit in view.
  market.MoveWindow(0, 0, 400, 6 * (l2::CharHeight() + 1) + 2);
  ASSERT_EQ(market.VisibleRows(), 5);
  CBuffer reply;
  Big16(reply, 8);
  // Each entry is 17 bytes: four 32-bit values and a direction byte. Odd entries send -1 as 0xFF,
  // which has to be read back as a signed value.
  for (std::uint32_t i = 0; i < 8; ++i) {
    Big32(reply, share->id);
    Big32(reply, 10000);
    Big32(reply, 10000 + i);
    Big32(reply, 30000 + i);
    reply.WriteByte(static_cast<std::uint8_t>(i % 2 ? -1 : 1));
  }
  reply.readMode = true;
  market.OnReply(reply);
  ASSERT_EQ(market.EntryCount(), 8);
  // 8 entries less 5 visible rows make 3, so entries 3 to 7 are in view and the older ones remain
  // in the list.
  EXPECT_EQ(market.FirstShownEntry(), 3) << "the newest five show";
  EXPECT_EQ(market.Entry(7).volume, 30007u);
  EXPECT_EQ(market.Entry(7).direction, -1);
  SaveGrab(market, "bigorder");

  CBuffer tooMany;
  Big16(tooMany, 21);
  tooMany.readMode = true;
  market.OnReply(tooMany);
  EXPECT_EQ(market.EntryCount(), 8) << "a count outside 1..20 leaves the list";

  CBlockBigStock stock(nullptr);
  Place(stock, 400, 300);
  stock.SetStock(static_cast<int>(share->id), nullptr);
  // One entry behind a header of id, date and count. Only id and date vary between the calls, so a
  // refused reply can be put down to one of them.
  const auto stockReply = [&](std::uint32_t id, std::uint32_t date) {
    CBuffer b;
    Big32(b, id);
    Big32(b, date);
    Big16(b, 1);
    Big32(b, 101500);
    Big32(b, 10000);
    Big32(b, 9990);
    Big32(b, 123456);
    b.WriteByte(static_cast<std::uint8_t>(-1));
    b.readMode = true;
    return b;
  };
  // The panel isn't in replay and expects date 0, so a list dated 20101217 is left out even though
  // the stock matches.
  CBuffer otherDate = stockReply(share->id, 20101217);
  stock.OnReply(otherDate);
  EXPECT_EQ(stock.EntryCount(), 0);
  // Here the date fits and the stock doesn't; both have to match before the list is replaced.
  CBuffer otherStock = stockReply(share->id + 1, 0);
  stock.OnReply(otherStock);
  EXPECT_EQ(stock.EntryCount(), 0);
  CBuffer own = stockReply(share->id, 0);
  stock.OnReply(own);
  ASSERT_EQ(stock.EntryCount(), 1);
  EXPECT_EQ(stock.Entry(0).time, 101500u);
  EXPECT_EQ(stock.Title(), "个股大单");
  SaveGrab(stock, "bigstock");
  stock.SetStock(static_cast<int>(share->id) + 1, nullptr);
  EXPECT_EQ(stock.EntryCount(), 0) << "a new stock empties the list";
}

}  // namespace
}  // namespace quotarium::test
