/*
 * Checks the update decoder for the order queue book and the book's stored form. An update names
 * the time of the state it was made from: a change applies to a side with that very time, while a
 * full update, with base 0, applies to any state. Levels that a change does not list are dropped,
 * and a listed level without a queue keeps the one the book holds at that price. After a failed
 * change the side's time is 0, so a full update has to come next.
 */
#include <gtest/gtest.h>

#include "core/goods/OrderQueue.h"
#include "core/streams/BitStream.h"
#include "net/series/OrderQueueDecoder.h"
#include "tests/net/series/QuoteTestSupport.h"
#include "tools/quotesim/codec/SeriesEncoder.h"

using quotetest::Bits;
using quotetest::Compose;

namespace {

// Book times are the stream's 18-bit HHMMSS times 100: 93000 there is 9300000 here.
constexpr std::uint32_t k0930 = 9300000;  // 09:30:00.00

// Prices are in thousandths, so 10020 is 10.02; side is 1 in bids and 2 in asks. The single order
// of 100 keeps orderCount and orders in step.
COrderQueue Level(std::uint32_t price, std::uint8_t side = 1) {
  COrderQueue q;
  q.time = k0930;
  q.price = price;
  q.side = side;
  q.orderCount = 1;
  q.orders = {100};
  return q;
}

// Bids 10.02, 10.01 and 10.00 as of 09:30:00.
COrderQueueBook ThreeBids() {
  COrderQueueBook book;
  book.bids = {Level(10020), Level(10010), Level(10000)};
  book.bidTime = k0930;
  return book;
}

// Changes the book in place and passes on the decoder's result: 0 for an update that was applied,
// −3 for one that does not fit the book.
int Apply(COrderQueueBook& book, std::initializer_list<Bits> fields) {
  CBuffer b;
  Compose(b, fields);
  CBitStream bits(&b, true);
  return DecodeOrderQueueBook(book, bits);
}

TEST(OrderQueueBookTest, AFullUpdateAppliesToAnyState) {
  COrderQueueBook book = ThreeBids();
  book.bidTime = 9200000;  // another state than the update was made from
  // Prices in tenths (first bit), no detail cut-off; bids: base 0, time 09:30:05, one level
  // 10.01 with its queue of 3 orders, 500 and 300 shares listed; no asks.
  const int r = Apply(book, {{1, 1}, {0, 1}, {1, 1}, {0, 18}, {0b0, 1}, {0b111, 3}, {93005, 18}, {0b0, 1},
                             {0b0, 1}, {1, 4}, {1, 1}, {0b111, 3}, {1001, 32}, {1, 1}, {0b111, 3}, {93004, 18}, {0b0, 1},
                             {0b0, 1}, {3, 4}, {0b0, 1}, {2, 4}, {0b0, 1}, {5, 4}, {0b0, 1}, {3, 4}, {0, 1},
                             {25, 8}, {0, 1}});
  ASSERT_EQ(r, 0);
  ASSERT_EQ(book.bids.size(), 1u);
  EXPECT_EQ(book.bids[0].price, 10010u);
  EXPECT_EQ(book.bids[0].time, 9300400u);
  EXPECT_EQ(book.bids[0].orderCount, 3);
  EXPECT_EQ(book.bids[0].orders, (std::vector<std::uint32_t>{500, 300}));
  EXPECT_EQ(book.bidTime, 9300500u);
  EXPECT_EQ(book.updateCounter, 1);
}

TEST(OrderQueueBookTest, AChangeRemovesTheLevelsItSkips) {
  COrderQueueBook book = ThreeBids();
  // Against 09:30:00, three seconds on; 10.01 without its queue (level 0 reads its detail
  // block: 100, 0, 0, no extra values, no marks), then 10.00 without its queue.
  const int r = Apply(book, {{1, 1}, {0, 1}, {1, 1}, {93000, 18}, {0b0, 1}, {0b0, 1}, {0b0, 1},
                             {0b0, 1}, {2, 4},
                             {0, 1}, {0b111, 3}, {1001, 32}, {0, 1}, {0b0, 1}, {1, 4}, {0b0, 1}, {0, 4}, {0b0, 1}, {0, 4},
                             {0, 4}, {0b0, 1}, {0, 4},
                             {0, 1}, {0b0, 1}, {0, 2}, {0, 1},
                             {148, 8}, {0, 1}});
  // The check 148 also covers what the book supplies. The new time gives 450; level 10010 gives 65
  // + 405 + 1 + 1 + 100 + 100 for price, time, the two counts, the kept order and detailA; level
  // 10000 gives 55 + 405 + 1 + 1 + 100. The sum is 1684 = 6 × 256 + 148.
  ASSERT_EQ(r, 0);
  ASSERT_EQ(book.bids.size(), 2u);
  EXPECT_EQ(book.bids[0].price, 10010u);
  EXPECT_EQ(book.bids[0].detailA, 100);
  EXPECT_EQ(book.bids[0].orders, std::vector<std::uint32_t>{100});
  // The second price is coded as 0, which stands for one unit down: 1001 − 1 = 1000, times ten.
  EXPECT_EQ(book.bids[1].price, 10000u);
  EXPECT_EQ(book.bidTime, 9300300u);
}

TEST(OrderQueueBookTest, ANewLevelBetweenTwoNeedsItsQueue) {
  COrderQueueBook book;
  book.bids = {Level(10020), Level(10000)};
  book.bidTime = k0930;
  COrderQueueBook target = book;
  COrderQueue added = Level(10010);
  added.orders = {200, 300};
  added.orderCount = 2;
  target.bids.insert(target.bids.begin() + 1, added);
  target.bidTime = 9300300;
  CBuffer b;
  {
    CBitStream w(&b, false);
    SeriesEncode::OrderQueueUpdate(w, book, target, true, 10);
  }
  b.readMode = true;
  COrderQueueBook decoded = book;
  CBitStream bits(&b, true);
  ASSERT_EQ(DecodeOrderQueueBook(decoded, bits), 0);
  ASSERT_EQ(decoded.bids.size(), 3u);
  EXPECT_EQ(decoded.bids[1].price, 10010u);
  EXPECT_EQ(decoded.bids[1].orders, (std::vector<std::uint32_t>{200, 300}));

  // The same level without its queue does not fit the book; the side then takes only a full
  // update.
  const int r = Apply(book, {{1, 1}, {0, 1}, {1, 1}, {93000, 18}, {0b0, 1}, {0b0, 1}, {0b0, 1}, {0b0, 1}, {3, 4},
                             {0, 1}, {0b111, 3}, {1002, 32}, {0, 1}, {0b0, 1}, {0, 4}, {0b0, 1}, {0, 4}, {0b0, 1}, {0, 4},
                             {0, 4}, {0b0, 1}, {0, 4},
                             {0, 1}, {0b0, 1}, {0, 2}, {0, 1}});
  // The second listed price is 1001, so 10010, while the book holds 10020 and 10000: there is no
  // queue to take over. The stream can stop after that level, because the decoder gives up there.
  EXPECT_EQ(r, -3);
  // Nothing is rolled back: the new level is already in the list when the update fails. The time 0
  // is what tells that no change can build on this side.
  EXPECT_EQ(book.bids[1].price, 10010u);
  EXPECT_EQ(book.bidTime, 0u);
  // The change comes first, while the time is still 0; its refusal must leave a book that the full
  // update can then replace.
  for (const bool delta : {true, false}) {
    CBuffer next;
    {
      CBitStream w(&next, false);
      SeriesEncode::OrderQueueUpdate(w, ThreeBids(), target, delta, 10);
    }
    next.readMode = true;
    CBitStream again(&next, true);
    // A change against 09:30:00 is refused, a full update taken.
    EXPECT_EQ(DecodeOrderQueueBook(book, again), delta ? -3 : 0);
  }
  EXPECT_EQ(book.bids.size(), 3u);
  EXPECT_EQ(book.bidTime, 9300300u);
}

TEST(OrderQueueBookTest, StepsOfSixteenOrMoreAreATime) {
  // A step of 15 is added to 09:30:00 and gives 09:30:15. The second code carries 16 as a whole
  // time, 00:00:16, which is 1600 in the book, not 09:30:16.
  struct Case { std::initializer_list<Bits> step; std::uint32_t time; std::uint32_t check; };
  // No levels: the check is the new time's byte sum.
  const Case cases[] = {{{{0b10, 2}, {15, 4}}, 9301500, 118}, {{{0b111, 3}, {16, 18}}, 1600, 70}};
  for (const Case& c : cases) {
    COrderQueueBook book = ThreeBids();
    CBuffer b;
    {
      CBitStream w(&b, false);
      for (Bits f : std::initializer_list<Bits>{{0, 1}, {0, 1}, {1, 1}, {93000, 18}, {0b0, 1}}) w.WriteBits(f.value, f.n);
      for (Bits f : c.step) w.WriteBits(f.value, f.n);
      for (Bits f : std::initializer_list<Bits>{{0b0, 1}, {0b0, 1}, {0, 4}, {c.check, 8}, {0, 1}}) w.WriteBits(f.value, f.n);
    }
    b.readMode = true;
    CBitStream bits(&b, true);
    ASSERT_EQ(DecodeOrderQueueBook(book, bits), 0) << c.time;
    EXPECT_EQ(book.bidTime, c.time);
    EXPECT_TRUE(book.bids.empty());
  }
}

TEST(OrderQueueBookTest, ExtraValuesBeyondTenAreSkippedAndStillChecked) {
  COrderQueueBook book;
  // Full update in thousandths: one bid 1.000 at 09:30:00 with an empty queue and a detail block
  // of twelve extra values of 100.
  std::vector<Bits> f = {{0, 1}, {0, 1}, {1, 1}, {0, 18}, {0b0, 1}, {0b111, 3}, {93000, 18}, {0b0, 1},
                         {0b0, 1}, {1, 4}, {1, 1}, {0b111, 3}, {1000, 32}, {1, 1}, {0b111, 3}, {93000, 18}, {0b0, 1},
                         {0b0, 1}, {0, 4}, {0b0, 1}, {0, 4}, {1, 1},
                         {0b0, 1}, {0, 4}, {0b0, 1}, {0, 4}, {0b0, 1}, {0, 4}, {12, 4}};
  for (int i = 0; i < 12; ++i) f.insert(f.end(), {{0b0, 1}, {1, 4}});
  // The check 209 includes the two values that are not kept: both times give 405 each, the price
  // 1000 gives 235, the twelve values 1200 and their count 12, together 2257 = 8 × 256 + 209.
  f.insert(f.end(), {{0b0, 1}, {0, 4}, {209, 8}, {0, 1}});
  CBuffer b;
  {
    CBitStream w(&b, false);
    for (Bits x : f) w.WriteBits(x.value, x.n);
  }
  b.readMode = true;
  CBitStream bits(&b, true);
  ASSERT_EQ(DecodeOrderQueueBook(book, bits), 0);
  ASSERT_EQ(book.bids.size(), 1u);
  EXPECT_EQ(book.bids[0].extraCount, 10);
  EXPECT_EQ(book.bids[0].extra[9], 100);
}

TEST(OrderQueueBookTest, TheStoredFormKeepsLevelsOrdersAndDetail) {
  COrderQueueBook book = ThreeBids();
  book.bids[0].hasDetail = 1;
  book.bids[0].detailA = 7;
  book.bids[0].extraCount = 2;
  book.bids[0].extra[1] = 9;
  book.bids[0].marks = {{500, 3}};
  book.bids[1].detailB = 5;  // not stored: the level has no detail
  book.asks = {Level(10030, 2)};
  book.askTime = 9300100;
  book.updateCounter = 4;
  book.sizeStats[1].plain[3] = 11;
  CBuffer b;
  book.Write(b);
  b.readMode = true;
  COrderQueueBook read;
  read.Read(b);
  // Read has to take exactly the bytes that Write put out; a field left unread at the end would
  // show here even if the values below agreed.
  EXPECT_EQ(b.GetReadPos(), b.GetLength());
  ASSERT_EQ(read.bids.size(), 3u);
  EXPECT_EQ(read.bids[0].detailA, 7);
  EXPECT_EQ(read.bids[0].extra[1], 9);
  ASSERT_EQ(read.bids[0].marks.size(), 1u);
  EXPECT_EQ(read.bids[0].marks[0].code, 3u);
  EXPECT_EQ(read.bids[1].detailB, 0);
  EXPECT_EQ(read.bids[2].orders, std::vector<std::uint32_t>{100});
  EXPECT_EQ(read.asks[0].price, 10030u);
  EXPECT_EQ(read.askTime, 9300100u);
  EXPECT_EQ(read.updateCounter, 4);
  EXPECT_EQ(read.sizeStats[1].plain[3], 11u);
}

}  // namespace
