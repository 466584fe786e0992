// Decoded quotes applied to goods records, the checksums and the detail values.
#include <gtest/gtest.h>

#include "core/goods/ChangedGoods.h"
#include "core/goods/GlobalClock.h"
#include "core/goods/Goods.h"
#include "net/series/QuoteDecoders.h"
#include "net/series/SnapshotDecode.h"
#include "tests/net/series/QuoteTestSupport.h"
#include "tools/quotesim/codec/QuoteEncoder.h"

using quotetest::Packed;
using quotetest::WordSum;
using S = CQuoteSnapshot;

namespace {

// The default level flag of 2 gives a Shanghai share ten levels. The last close is already in
// record units, 10000 for a quoted price of 1000 at scale 10.
void MakeRecord(CGoods& g, unsigned market, std::uint32_t code, std::uint8_t levelFlag = 2) {
  g.market = static_cast<std::uint8_t>(market);
  g.code = code;
  g.levelFlag = levelFlag;
  g.lastClose = 10000;
}

// A quote with ten levels a side, every volume 100.
CQuoteSnapshot TenLevelQuote() {
  CQuoteSnapshot s;
  s[S::kTime] = 93000;
  s[S::kOpen] = s[S::kHigh] = s[S::kLow] = s[S::kLast] = 1000;
  s[S::kVolume] = Packed(1000);
  s.SetLevelCounts(10, 10);
  for (int k = 1; k <= 10; ++k) {
    // Bids run down from 1000 to 991 and asks up from 1001 to 1010. Level 1 of both sides sits in
    // the middle of the block, bids stretching to lower indices and asks to higher ones.
    s[S::kBidPrice1 + 1 - k] = 1000 - static_cast<std::uint32_t>(k) + 1;
    s[S::kAskPrice1 - 1 + k] = 1000 + static_cast<std::uint32_t>(k);
    s[S::kBidVolume1 + 1 - k] = Packed(100);
    s[S::kAskVolume1 - 1 + k] = Packed(100);
  }
  return s;
}

// Counts levels outwards from the best price and stops at the first price of zero, so a gap in the
// ladder hides whatever lies behind it.
int Levels(const CGoods& g, bool bid) {
  int n = 0;
  while (n < 10 && g.ladderPrices[bid ? CGoods::BidIndex(n + 1) : CGoods::AskIndex(n + 1)] != 0) ++n;
  return n;
}

}  // namespace

// Rebuilds each checksum from a list of word numbers and compares it with the snapshot's own. A
// word added to a checksum, or dropped from one, has to be changed here too.
TEST(Checksums, CountTheirWordsOnce) {
  CQuoteSnapshot s;
  // The four bytes of a word are equal and range from 1 to 7, so a word adds 4 to 28. Leaving one
  // out or counting it twice therefore changes the low byte of the sum.
  for (int i = 0; i < S::kWordCount; ++i) s[i] = 0x01010101u * static_cast<std::uint32_t>(i % 7 + 1);
  auto sum = [&](std::initializer_list<int> words) {
    unsigned t = 0;
    for (int w : words) t += WordSum(s[w]);
    return t;
  };
  unsigned full = 0, levels = 0, block1 = 0, block2 = 0;
  for (int i = 1; i <= 8; ++i) full += WordSum(s[i]);
  for (int i = 51; i <= 56; ++i) full += WordSum(s[i]);
  // Word 57 adds its lowest byte alone, here and in the detail checksum.
  full += s[57] & 0xFF;
  full += sum({59, 60});
  for (int i = 0; i < 20; ++i) levels += WordSum(s[11 + i]) + WordSum(s[31 + i]);
  // First block: every word but 8, 12, 16 and 20; second: every word but 4, 12 and 20.
  for (int i = 0; i < 24; ++i) {
    // The skipped offsets differ between the two blocks: words 69, 73, 77 and 81 in the first, 89,
    // 97 and 105 in the second.
    if (i != 8 && i != 12 && i != 16 && i != 20) block1 += WordSum(s[61 + i]);
    if (i != 4 && i != 12 && i != 20) block2 += WordSum(s[85 + i]);
  }
  EXPECT_EQ(LevelBlockChecksum(&s.words[61], true), static_cast<std::uint8_t>(block1));
  EXPECT_EQ(LevelBlockChecksum(&s.words[85], false), static_cast<std::uint8_t>(block2));
  EXPECT_EQ(s.ChecksumFull(false), static_cast<std::uint8_t>(full + block1 + block2));
  EXPECT_EQ(s.ChecksumFull(true), static_cast<std::uint8_t>(full + block1 + block2 + levels));
  // Taking 59 and 60 out and putting them back cancels, so the short sum is the base sum plus
  // words 9 and 58. The two level blocks are not part of it.
  const unsigned shortSum = full - sum({59, 60}) + WordSum(s[9]) + sum({58, 59, 60});
  EXPECT_EQ(s.ChecksumShort(true), static_cast<std::uint8_t>(shortSum + levels));
  unsigned detail = sum({1, 2, 3, 4, 5, 6, 7, 8, 109, 21, 20, 55, 56, 59}) + (s[57] & 0xFF);
  EXPECT_EQ(s.ChecksumDetail(), static_cast<std::uint8_t>(detail));
}

// With the second argument false, the zeroed ladder words do not count as empty levels: the last
// price moves to 10010 while the ten levels from before remain.
TEST(ApplySnapshot, PartialQuoteKeepsTheLadder) {
  CGoods g;
  MakeRecord(g, kMarketShanghai, 600000);
  g.ApplySnapshot(TenLevelQuote(), true);
  ASSERT_EQ(Levels(g, true), 10);
  CQuoteSnapshot next = TenLevelQuote();
  next[S::kLast] = 1001;
  for (int i = S::kBidPrice10; i <= S::kAskVolume1 + 9; ++i) next[i] = 0;
  g.ApplySnapshot(next, false);
  EXPECT_EQ(g.last, 10010u);
  EXPECT_EQ(Levels(g, true), 10);
  EXPECT_EQ(g.ladderPrices[CGoods::BidIndex(1)], 10000u);
}

TEST(ApplySnapshot, AskPriceZeroStopsTheSide) {
  CGoods g;
  MakeRecord(g, kMarketShanghai, 600000);
  CQuoteSnapshot s = TenLevelQuote();
  // Level 1 is at offset 0, so offset 2 is level 3. Levels 4 to 10 still have prices in the quote,
  // and the volume of level 3 is still 100, but the side ends after two levels.
  s[S::kAskPrice1 + 2] = 0;  // ask 3
  g.ApplySnapshot(s, true);
  EXPECT_EQ(Levels(g, false), 2);
  EXPECT_EQ(g.ladderVolumes[CGoods::AskIndex(3)].GetValue(), 0);
  EXPECT_EQ(Levels(g, true), 10);
}

// Flag 1 limits a Shanghai share to five levels and flag 2 allows ten. Futures stay at five even
// with flag 2, though the quote carries ten.
TEST(ApplySnapshot, LevelsByLevelFlagAndMarket) {
  struct Case {
    unsigned market;
    std::uint32_t code;
    std::uint8_t levelFlag;
    int levels;
  } cases[] = {{kMarketShanghai, 600000, 1, 5}, {kMarketShanghai, 600000, 2, 10}, {kMarketFutures, 1001, 2, 5}};
  for (const Case& c : cases) {
    CGoods g;
    MakeRecord(g, c.market, c.code, c.levelFlag);
    g.ApplySnapshot(TenLevelQuote(), true);
    EXPECT_EQ(Levels(g, true), c.levels) << c.market << " " << int(c.levelFlag);
    EXPECT_EQ(Levels(g, false), c.levels);
  }
}

// The same quoted 1000 becomes 10000 for the stock, 1000 for the fund code and 100000 where the
// record sets its own scale of 100, which overrides the one derived from the code.
TEST(ApplySnapshot, PriceScale) {
  CGoods stock, fund, scaled;
  MakeRecord(stock, kMarketShanghai, 600000);
  MakeRecord(fund, kMarketShanghai, 510050);
  MakeRecord(scaled, kMarketShanghai, 600000);
  scaled.priceScale = 100;
  const CQuoteSnapshot s = TenLevelQuote();
  stock.ApplySnapshot(s, true);
  fund.ApplySnapshot(s, true);
  scaled.ApplySnapshot(s, true);
  EXPECT_EQ(stock.last, 10000u);
  EXPECT_EQ(stock.ladderPrices[CGoods::AskIndex(1)], 10010u);
  EXPECT_EQ(fund.last, 1000u);
  EXPECT_EQ(scaled.last, 100000u);
  // No earlier price: the last close.
  EXPECT_EQ(stock.earlierPrice, 10000u);
}

TEST(ApplySnapshot, AuctionAndHongKong) {
  CGoods g;
  MakeRecord(g, kMarketShenzhen, 1);
  CQuoteSnapshot s;
  s[S::kLast] = 1000;
  s[S::kBidPrice1] = s[S::kAskPrice1] = 1002;
  s[S::kBidVolume1] = s[S::kAskVolume1] = Packed(500);
  // One index below bid 1 is bid 2. In an auction quote its volume is kept although its price is
  // zero, unlike in an ordinary ladder, where a zero price ends the side.
  s[S::kBidVolume1 - 1] = Packed(70);
  s[S::kAuctionFlag] = 1;
  g.ApplySnapshot(s, true);
  EXPECT_EQ(g.ladderPrices[CGoods::AskIndex(1)], 10020u);
  EXPECT_EQ(g.ladderPrices[CGoods::BidIndex(1)], 10020u);
  EXPECT_EQ(g.ladderVolumes[CGoods::BidIndex(2)].GetValue(), 70);
  EXPECT_EQ(g.ladderVolumes[CGoods::AskIndex(2)].GetValue(), 0);

  CGoods hk;
  MakeRecord(hk, kMarketHongKong, 5);
  hk.priceScale = 10;
  CQuoteSnapshot h;
  h[S::kNominalPrice] = 501;
  h[S::kBidPrice1] = 499;
  h[S::kAskPrice1] = 502;
  // Filled so that the check below can show that the record does not take it over.
  h[S::kStrength] = 9;
  hk.ApplySnapshot(h, true);
  EXPECT_EQ(hk.nominalPrice, 5010u);
  EXPECT_EQ(hk.ladderPrices[CGoods::BidIndex(1)], 4990u);
  EXPECT_EQ(hk.ladderPrices[CGoods::AskIndex(1)], 5020u);
  EXPECT_EQ(hk.strength, 0);  // Hong Kong stops before the strength
}

// The second quote is five seconds older. It still decodes with result 1 and becomes lastSnapshot,
// but the price and time in the record stay with the newer one.
TEST(DecodeSnapshot, OnlyNewerStillKeepsTheQuote) {
  CGoods g;
  MakeRecord(g, kMarketShanghai, 600000);
  auto send = [&](std::uint32_t time, std::uint32_t last) {
    CQuoteSnapshot q;
    q[S::kTime] = time;
    q[S::kOpen] = q[S::kHigh] = q[S::kLow] = q[S::kLast] = last;
    q[S::kEarlierPrice] = last;
    CBuffer b;
    {
      CBitStream w(&b, false);
      QuoteForm form;
      form.detail = false;
      form.levels = QuoteForm::kNone;
      EncodeShareQuote(w, q, g.lastClose, nullptr, g.market, form);
    }
    b.readMode = true;
    CBitStream r(&b, true);
    // The true asks for newer quotes alone to reach the record's fields.
    return DecodeSnapshot(g, r, true);
  };
  ASSERT_EQ(send(93005, 1002), 1);
  EXPECT_EQ(g.last, 10020u);
  ASSERT_EQ(send(93000, 1001), 1);
  EXPECT_EQ(g.last, 10020u);
  EXPECT_EQ(g.quoteTime, 93005u);
  EXPECT_EQ(g.lastSnapshot[S::kTime], 93000u);
}

TEST(DecodeSnapshot, BadCheckByteLeavesTheRecordAlone) {
  CGoods g;
  MakeRecord(g, kMarketShanghai, 600000);
  g.last = 12340;
  CBuffer b;
  {
    CBitStream w(&b, false);
    EncodeShareQuote(w, TenLevelQuote(), g.lastClose, nullptr, g.market, QuoteForm{});
  }
  // The check byte ends at the last bit the decoder reads.
  b.readMode = true;
  CBitStream probe(&b, true);
  CQuoteSnapshot scratch;
  // Decodes the intact quote once just to learn where it ends, since its length in bits depends on
  // its contents.
  ASSERT_EQ(DecodeShareQuote(probe, &g, &scratch, nullptr), 0);
  const int end = probe.GetBitPos();
  // Flips the last bit read, counting from the high bit of each byte. An end of 83 would mean bit
  // 82: byte 10, mask 0x20.
  b.GetData()[(end - 1) / 8] ^= static_cast<std::uint8_t>(0x80u >> ((end - 1) % 8));
  CBuffer flipped;
  // The damaged bytes go into a fresh buffer, so the decode under test starts on one that nothing
  // has read from.
  flipped.Write(b.GetData(), b.GetLength());
  flipped.readMode = true;
  CBitStream bits(&flipped, true);
  const CQuoteSnapshot before = g.lastSnapshot;
  // A failed check gives -5, and neither the price nor the stored snapshot has changed by then.
  EXPECT_EQ(DecodeSnapshot(g, bits, false), -5);
  EXPECT_EQ(g.last, 12340u);
  EXPECT_EQ(g.lastSnapshot.words, before.words);
}

// The body announces 12 values where the record keeps ten. The other two must still be read past,
// or the six shorts behind them would be taken from the wrong place.
TEST(QuoteDetail, KeepsTenValuesAndStaysInStep) {
  CGoods g;
  CBuffer b;
  b.WriteByte(1);
  b.WriteByte(12);
  for (std::uint32_t i = 0; i < 12; ++i) b.WriteInt(100 + i);
  for (std::uint16_t i = 1; i <= 6; ++i) b.WriteShort(i);
  b.WriteInt(0xDEADBEEF);
  b.readMode = true;
  ReadQuoteDetail(g, b);
  ASSERT_NE(g.detail, nullptr);
  EXPECT_EQ(g.detail->valueCount, 10);
  EXPECT_EQ(g.detail->values[9], 109u);
  EXPECT_EQ(g.detail->rising, 1);
  EXPECT_EQ(g.detail->falling, 3);
  EXPECT_EQ(g.detail->breadth[2], 6);
  // The marker written last is read back intact, which shows that exactly the detail's own bytes
  // were consumed.
  EXPECT_EQ(b.ReadInt(), 0xDEADBEEFu);
}

// The count of 255 calls for 1,020 bytes of values and 80 are there. The throw comes before a
// detail is attached to the record. A first byte of zero means no detail and attaches none either.
TEST(QuoteDetail, ShortBodyThrowsBeforeReading) {
  CGoods g;
  CBuffer b;
  b.WriteByte(1);
  b.WriteByte(255);
  for (int i = 0; i < 20; ++i) b.WriteInt(7);
  b.readMode = true;
  EXPECT_THROW(ReadQuoteDetail(g, b), CStreamError);
  EXPECT_EQ(g.detail, nullptr);
  CBuffer none;
  none.WriteByte(0);
  none.readMode = true;
  ReadQuoteDetail(g, none);
  EXPECT_EQ(g.detail, nullptr);
}

TEST(DayBar, MadeFromTheRecordAndAppliedBack) {
  GlobalClock().date = 20240105;
  CGoods g;
  MakeRecord(g, kMarketShanghai, 600000);
  CBarRecord none;
  // Without a last price there is no bar to make, and the result is 0.
  EXPECT_EQ(g.MakeTodayBar(none), 0);
  g.last = 10500;
  g.high = 10400;  // below the last: raised to it
  g.volume = CompactNumber(123456);
  g.amount = CompactNumber(1296288000);
  g.innerVolume = CompactNumber(1249);
  g.book.sizeStats[0].Set(CTickSizeStat::kBuyVolume, 3, 20000);
  g.book.sizeStats[0].Set(CTickSizeStat::kSellAmount, 1, 5000000);
  CBarRecord bar;
  ASSERT_EQ(g.MakeTodayBar(bar), 1);
  EXPECT_EQ(bar.time, 20240105u);
  EXPECT_EQ(bar.open, 10500u);
  EXPECT_EQ(bar.high, 10500u);
  EXPECT_EQ(bar.low, 10500u);
  // The bar counts shares in hundreds and money in thousands, rounded to the nearest: 123,456
  // shares become 1,235 and 1,249 become 12. Open and low were zero and take the last price.
  EXPECT_EQ(CompactNumber().SetWord(bar.volume).GetValue(), 1235);
  EXPECT_EQ(CompactNumber().SetWord(bar.amount).GetValue(), 1296288);
  EXPECT_EQ(CompactNumber().SetWord(bar.innerVolume).GetValue(), 12);
  // The size classes use the same units: 20,000 shares become 200, and an amount of 5,000,000
  // becomes 5,000.
  EXPECT_EQ(CompactNumber().SetWord(bar.classes[2]).GetValue(), 200);
  EXPECT_EQ(CompactNumber().SetWord(bar.classes[9]).GetValue(), 5000);

  CGoods h;
  MakeRecord(h, kMarketShanghai, 600000);
  h.volume = CompactNumber(200000);
  // Empties the list of changed records so that the last check sees what ApplyDayBar adds and
  // nothing older.
  TakeChangedGoods();
  h.ApplyDayBar(bar);  // 123,500 shares: not more than held
  EXPECT_EQ(h.last, 0u);
  h.volume = CompactNumber(100);
  h.ApplyDayBar(bar);
  EXPECT_EQ(h.last, 10500u);
  // The volume returns as 1,235 times 100, so the rounding made with the bar remains: 123,500
  // instead of 123,456.
  EXPECT_EQ(h.volume.GetValue(), 123500);
  EXPECT_EQ(h.amount.GetValue(), 1296288000);
  EXPECT_EQ(h.book.sizeStats[0].Get(CTickSizeStat::kBuyVolume, 3), 20000);
  // Class 0 receives what the other classes leave of the total, here 103,500 shares; the sell
  // amount follows the same rule.
  EXPECT_EQ(h.book.sizeStats[0].Get(CTickSizeStat::kBuyVolume, 0), 123500 - 20000);
  EXPECT_EQ(h.book.sizeStats[0].Get(CTickSizeStat::kSellAmount, 0), 1296288000 - 5000000);
  EXPECT_EQ(h.changedFlag, 1u);
  EXPECT_EQ(TakeChangedGoods(), std::vector<CGoods*>{&h});
}

// The first call passes yesterday's record alone and leaves the quote date at zero. The second
// includes the clock's date, so the record takes both date and time from the clock and is listed
// as changed once.
TEST(DailyRecords, OnlyTodayStampsTheRecord) {
  GlobalClock().date = 20240105;
  GlobalClock().time = 101500;
  CGoods g;
  TakeChangedGoods();
  CDayRecord40 r[2] = {};
  r[0].date = 20240104;
  r[1].date = 20240105;
  g.ApplyDailyRecords(r, 1);
  EXPECT_EQ(g.quoteDate, 0u);
  g.ApplyDailyRecords(r, 2);
  EXPECT_EQ(g.quoteDate, 20240105u);
  EXPECT_EQ(g.quoteTime, 101500u);
  EXPECT_EQ(TakeChangedGoods().size(), 1u);
}
