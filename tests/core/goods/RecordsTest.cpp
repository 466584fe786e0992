/*
 * Checks the bar, tick and order-queue records against results worked out by hand. Level and Bar
 * build the inputs, and the tests then insert, store, merge or search them. Round trips through
 * Write and Read or Store and Load prove that both directions agree, and the checks on single byte
 * offsets catch a layout change made alike in both. Where a sorted insert returns a number, it is
 * the index taken, or -1 when the record was refused.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/goods/BarRecords.h"
#include "core/goods/OrderQueue.h"
#include "core/goods/TickRecords.h"
#include "core/streams/Buffer.h"

namespace {

COrderQueue Level(std::uint8_t side, std::uint32_t price, bool detail) {
  COrderQueue q;
  q.side = side;
  q.price = price;
  q.time = 93001 * 100 + 25;
  q.orderCount = 3;
  q.orders = {100, 200, 300};
  // The detail part is optional in a level, and the book below mixes levels with and without it,
  // so the round trip covers both forms.
  if (detail) {
    q.hasDetail = 1;
    q.detailA = 1;
    q.detailB = -2;
    q.detailC = 3;
    q.extraCount = 2;
    q.extra[0] = 7;
    q.extra[1] = 8;
    q.marks = {{500, 3}, {600, 5}};
  }
  return q;
}

TEST(Records, OrderQueueBookStoredForm) {
  COrderQueueBook book;
  book.updateCounter = 4;
  book.bidTime = 93005;
  book.askTime = 93006;
  // Side 1 goes to the bids, highest price first, and side 2 to the asks, lowest first. A price
  // already present on its side is refused. The later 10020 therefore pushes the detailed 10000
  // level to bids[1], while the detailed 10030 level lands at asks[0]; the checks after reading
  // rely on these positions.
  EXPECT_TRUE(book.InsertLevel(Level(1, 10000, true)));
  EXPECT_TRUE(book.InsertLevel(Level(1, 10020, false)));
  EXPECT_FALSE(book.InsertLevel(Level(1, 10000, false)));
  EXPECT_TRUE(book.InsertLevel(Level(2, 10050, false)));
  EXPECT_TRUE(book.InsertLevel(Level(2, 10030, true)));
  EXPECT_EQ(book.bids[0].price, 10020u);  // best bid first
  EXPECT_EQ(book.asks[0].price, 10030u);  // best ask first
  book.sizeStats[0].Set(CTickSizeStat::kBuyVolume, 3, 123456789012);
  book.sizeDists[1].totals[1] = 77;

  CBuffer b;
  book.Write(b);
  COrderQueueBook back;
  // The target starts with a level of its own, so the bid count of 2 below also proves that Read
  // replaces old content instead of adding to it.
  back.InsertLevel(Level(1, 1, false));
  back.Read(b);
  EXPECT_EQ(b.GetSize(), 0u);
  EXPECT_EQ(back.updateCounter, 4);
  ASSERT_EQ(back.bids.size(), 2u);
  ASSERT_EQ(back.asks.size(), 2u);
  EXPECT_EQ(back.bids[1].marks.size(), 2u);
  EXPECT_EQ(back.bids[1].marks[1].code, 5u);
  EXPECT_EQ(back.asks[0].extra[1], 8);
  EXPECT_EQ(back.asks[0].detailB, -2);
  EXPECT_EQ(back.bids[0].orders, (std::vector<std::uint32_t>{100, 200, 300}));
  // The expected value passes through CompactNumber too, because the stored statistic is compared
  // in its compact form and not with the raw input.
  EXPECT_EQ(back.sizeStats[0].Get(CTickSizeStat::kBuyVolume, 3), CompactNumber(123456789012).GetValue());
  EXPECT_EQ(back.sizeDists[1].totals[1], 77u);

  COrderQueue found;
  // The search covers both sides by exact price: 10030 is an ask, hence side 2, and 10040 lies
  // between two asks and matches neither.
  EXPECT_TRUE(back.FindQueue(10030, found));
  EXPECT_EQ(found.side, 2);
  EXPECT_FALSE(back.FindQueue(10040, found));
  back.Clear();
  EXPECT_TRUE(back.bids.empty());
  EXPECT_EQ(back.sizeStats[0].Get(CTickSizeStat::kBuyVolume, 3), 0);

  CBuffer cut;
  book.Write(cut);
  // With the tail gone, Read must report the shortage by throwing and not return as if the book
  // were whole.
  cut.RemoveTail(300);
  EXPECT_THROW(back.Read(cut), CStreamError);
}

TEST(Records, KLineArrayInBothOrders) {
  // Order 1 sorts ascending and 0 descending. The middle date is inserted last, so it has to go
  // between the other two and sits at index 1 in both orders.
  for (int order : {1, 0}) {
    CKLineArray bars(order);
    for (std::uint32_t t : {20110103u, 20110105u, 20110104u}) {
      CKLineBar bar;
      InitKLineBar(bar, t, 10000, 11000, 9000, 10500, 1e6, 1e4, 12);
      bars.InsertSorted(bar);
    }
    CKLineBar again;
    InitKLineBar(again, 20110104, 1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(bars.InsertSorted(again), -1);  // an equal date stays as it was
    ASSERT_EQ(bars.Bars().size(), 3u);
    EXPECT_EQ(bars.Bars()[order ? 0 : 2].time, 20110103u);
    // The refused bar carried 7 trades; finding 12 shows that it did not overwrite the first one.
    EXPECT_EQ(bars.Bars()[1].trades, 12);
    EXPECT_EQ(bars.Find(again), 1);
    CKLineBar missing;
    missing.time = 20110106;
    EXPECT_EQ(bars.Find(missing), -1);
  }
  CKLineBar bar;
  // Integer prices count thousandths, so 10500 becomes 10.5.
  InitKLineBar(bar, 1, 10500, 0, 0, 0, 2, 3, 4);
  EXPECT_DOUBLE_EQ(bar.open, 10.5);
  EXPECT_EQ(bar.openInterest, 0);
}

TEST(Records, KLineArrayInsertsBetweenByBinarySearch) {
  CKLineArray bars(1);
  for (std::uint32_t t : {20110103u, 20110110u, 20110112u, 20110114u}) {
    CKLineBar bar;
    bar.time = t;
    bars.InsertSorted(bar);
  }
  CKLineBar between;
  between.time = 20110105;
  // 20110105 falls between the first two of four bars and takes index 1. That makes five bars, so
  // 20110120, later than the rest, is appended at index 5.
  EXPECT_EQ(bars.InsertSorted(between), 1);
  between.time = 20110120;
  EXPECT_EQ(bars.InsertSorted(between), 5);
  // An order that is neither 0 nor 1 still accepts the first bar, at index 0 of the empty array;
  // the second is refused.
  CKLineArray other(7);
  EXPECT_EQ(other.InsertSorted(between), 0);
  between.time = 1;
  EXPECT_EQ(other.InsertSorted(between), -1);  // no order to insert by
}

TEST(Records, DayBar40ArrayRefusesEqualDates) {
  CDayBar40Array ascending(1);
  CDayRecord40 r{};
  r.date = 20110105;
  EXPECT_EQ(ascending.InsertSorted(r), 0);
  r.date = 20110103;
  EXPECT_EQ(ascending.InsertSorted(r), 0);
  EXPECT_EQ(ascending.InsertSorted(r), -1);
  // Newest first here, so 20110105 goes in front of 20110103, again at index 0.
  CDayBar40Array descending(0);
  descending.InsertSorted(r);
  r.date = 20110105;
  EXPECT_EQ(descending.InsertSorted(r), 0);
}

TEST(Records, TrendAndHistoryMinuteStoredForms) {
  CHistoryMinuteRecord h;
  h.time = 931;
  h.open = 1;
  h.high = 2;
  h.low = 3;
  h.close = 4;
  h.volume = 5;
  h.sizeStats[1].plain[7] = 0x01020304;
  h.counts[1] = 0xBEEF;
  std::uint8_t bytes[CHistoryMinuteRecord::kStoredSize] = {};
  h.Store(bytes);
  // 931 is 0x03A3, so its low byte A3 comes first. The two-byte time is followed by open, high and
  // low at four bytes each, which puts close at 2 + 3 * 4 = 14.
  EXPECT_EQ(bytes[0], 0xA3);  // 931 little-endian
  EXPECT_EQ(bytes[14], 4);    // close at 14
  // Entry 7 of the plain values lies 7 * 4 = 28 bytes past their start at 146.
  EXPECT_EQ(bytes[146 + 28], 0x04);
  EXPECT_EQ(bytes[264], 0xEF);
  CHistoryMinuteRecord hb;
  hb.Load(bytes);
  EXPECT_EQ(hb.counts[1], 0xBEEF);
  EXPECT_EQ(hb.sizeStats[1].plain[7], 0x01020304u);

  CTrendRecord t;
  t.time = 1500;
  t.price = 4;
  t.sizeStats[0].classes[15] = 9;
  t.value = -2;
  std::uint8_t tb[CTrendRecord::kStoredSize] = {};
  t.Store(tb);
  EXPECT_EQ(tb[2], 4);
  // The first size statistic starts at 38, its plain values take 32 bytes, and class 15 lies 15 *
  // 4 = 60 bytes further on.
  EXPECT_EQ(tb[38 + 32 + 60], 9);
  EXPECT_EQ(tb[246], 0xFE);
  CTrendRecord back;
  back.Load(tb);
  EXPECT_EQ(back.value, -2);
  EXPECT_EQ(back.sizeStats[0].classes[15], 9u);
}

}  // namespace

namespace {

// Amount is ten times the volume, and openInterest and extra[0] repeat the last two digits of the
// time, so a merged bar reveals which input each came from.
CKLineBar Bar(std::uint32_t time, double open, double high, double low, double close, double volume) {
  CKLineBar b;
  b.time = time;
  b.open = open;
  b.high = high;
  b.low = low;
  b.close = close;
  b.volume = volume;
  b.amount = volume * 10;
  b.trades = 2;
  b.openInterest = time % 100;
  b.classValues[11] = 1;
  b.volume2 = 0.5;
  b.extra[0] = static_cast<std::uint16_t>(time % 100);
  return b;
}

TEST(Records, MergeFiveMinuteBars) {
  std::vector<CKLineBar> minutes;
  for (int i = 0; i < 6; ++i) {
    minutes.push_back(Bar(1103310931u + static_cast<std::uint32_t>(i), 10 + i, 11 + i, 9 - i * 0.1, 10.5 + i, 100));
  }
  std::vector<CKLineBar> five = MergeKLineBars(minutes.data(), 0, 6, 3, 5, 0);
  ASSERT_EQ(five.size(), 2u);  // 09:31-09:35 and 09:36
  const CKLineBar& m = five[0];
  // The merged bar opens with the first minute and closes with the last, takes the highest high
  // (11 + 4) and lowest low (9 - 0.4), and sums volume, amount, trades and class values. The 31 in
  // openInterest and extra[0] comes from the first minute, 09:31.
  EXPECT_EQ(m.time, 1103310935u);
  EXPECT_EQ(m.open, 10);
  EXPECT_EQ(m.close, 14.5);
  EXPECT_EQ(m.high, 15);
  EXPECT_DOUBLE_EQ(m.low, 8.6);
  EXPECT_EQ(m.volume, 500);
  EXPECT_EQ(m.amount, 5000);
  EXPECT_EQ(m.trades, 10);
  EXPECT_EQ(m.classValues[11], 5);
  EXPECT_EQ(m.volume2, 2.5);
  EXPECT_EQ(m.openInterest, 31);
  EXPECT_EQ(m.extra[0], 31);
  // The unfinished group keeps the time of its last minute, 09:36, and is not moved on to 09:40.
  EXPECT_EQ(five[1].time, 1103310936u);
  // last is exclusive
  EXPECT_EQ(MergeKLineBars(minutes.data(), 0, 5, 3, 5, 0).size(), 1u);
  EXPECT_TRUE(MergeKLineBars(minutes.data(), 2, 2, 3, 5, 0).empty());
  // Days into weeks.
  std::vector<CKLineBar> days = {Bar(20110516, 1, 2, 1, 2, 1), Bar(20110520, 2, 3, 1, 3, 1), Bar(20110523, 3, 4, 2, 4, 1)};
  // 16 and 20 May 2011 are the Monday and Friday of one week and 23 May is the next Monday, so
  // three days make two bars.
  EXPECT_EQ(MergeKLineBars(days.data(), 0, 3, 4, 2, 0).size(), 2u);
}

TEST(Records, BarRange) {
  std::vector<CBarRecord> days(4);
  std::uint32_t dates[4] = {20110103, 20110104, 20110106, 20110110};
  for (int i = 0; i < 4; ++i) days[static_cast<std::size_t>(i)].time = dates[i];
  int first = -1, last = -1;
  // Both ends of the result are inclusive indexes, and the limits need not be dates in the data:
  // up to 20110107 the last match is 20110106 at index 2.
  EXPECT_EQ(GetBarRange(days.data(), 4, 4, 20110104, 20110107, first, last), 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 2);
  // With both dates zero the range is just the newest bar, not the whole array.
  EXPECT_EQ(GetBarRange(days.data(), 4, 4, 0, 0, first, last), 1);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(GetBarRange(days.data(), 4, 4, 20110111, 0, first, last), 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(GetBarRange(days.data(), 4, 4, 0, 20110102, first, last), 0);
  EXPECT_EQ(GetBarRange(days.data(), 4, 13, 0, 0, first, last), 0);
  std::vector<CBarRecord> minutes(3);
  minutes[0].time = 1101040935;
  minutes[1].time = 1101041500;
  minutes[2].time = 1101050935;
  // Minute times read as yymmddhhmm, so 1101040935 is 09:35 on 20110104. The limits stay whole
  // dates, and one day covers all its minutes.
  EXPECT_EQ(GetBarRange(minutes.data(), 3, 3, 20110104, 20110104, first, last), 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
}

}  // namespace

#include "core/goods/SortKeys.h"

namespace {

TEST(Records, LeadingKeyComparisons) {
  CBarRecord a, b;
  // Read as signed, this value would be negative and sort below 5.
  a.time = 0x80000000u;  // compared unsigned
  b.time = 5;
  EXPECT_TRUE(CompareKeyGreater(a, b));
  EXPECT_TRUE(CompareKeyLess(b, a));
  EXPECT_FALSE(SameLeadingId(a, b));
  b.time = a.time;
  EXPECT_TRUE(SameLeadingId(a, b));
  CDayMinuteRecord m;
  m.time = 931;
  // The plain key is the left operand: 1000 is greater than the record's 931, and 930 is less.
  EXPECT_TRUE(CompareU16Greater(1000, m));
  EXPECT_TRUE(EqualU16Key(931, m));
  EXPECT_TRUE(CompareU16Less(930, m));
}

}  // namespace
