/*
 * Checks the sorted-array helpers behind the queue records and the colour scaling, mostly through
 * tables of cases. Find and SortedInsert both depend on a flag for the sort direction, and the
 * flag has opposite senses for the queues and the price levels, so each kind is searched with its
 * own.
 */
#include "level2/records/QueueRecords.h"

#include <gtest/gtest.h>

namespace {

std::vector<COrderQueue> Queues(std::initializer_list<std::uint32_t> prices) {
  std::vector<COrderQueue> out;
  for (std::uint32_t p : prices) {
    COrderQueue q;
    q.price = p;
    out.push_back(q);
  }
  return out;
}

// SortedInsert gets its sort key through this function, so the order and the duplicate check rest
// on the price alone.
auto PriceOf = [](const CPriceLevel& l) { return l.price; };

TEST(QueueRecords, BinarySearchFollowsTheOrderFlag) {
  struct Case {
    std::vector<std::uint32_t> prices;
    bool highestFirst;
    std::uint32_t key;
    int index;
  };
  // Covers empty lists, both ends, a key in a gap and keys beyond either end; a key that is absent
  // gives -1, not a nearest position.
  const Case cases[] = {
      {{}, true, 10, -1},
      {{}, false, 10, -1},
      {{30, 20, 10}, true, 30, 0},
      {{30, 20, 10}, true, 10, 2},
      {{30, 20, 10}, true, 15, -1},
      {{10, 20, 30, 40}, false, 40, 3},
      {{10, 20, 30, 40}, false, 10, 0},
      {{10, 20, 30, 40}, false, 5, -1},
      {{10, 20, 30, 40}, false, 45, -1},
      // Keys compare unsigned: a price with the top bit set is the highest.
      {{0x80000000u, 20, 10}, true, 0x80000000u, 0},
  };
  for (const Case& c : cases) {
    std::vector<COrderQueue> queues;
    for (std::uint32_t p : c.prices) queues.push_back(Queues({p})[0]);
    EXPECT_EQ(COrderQueueArray::Find(queues, c.highestFirst, c.key), c.index) << c.key;
  }
}

TEST(QueueRecords, SortedInsertKeepsOrderAndRefusesPresentKeys) {
  struct Case {
    bool ascending;
    std::vector<std::uint32_t> inserts;
    std::vector<std::uint32_t> expected;
  };
  // The first two cases insert one price twice (30, then 40), so the expected list is one shorter
  // than the inserts.
  const Case cases[] = {
      {false, {20, 40, 10, 30, 50, 30}, {50, 40, 30, 20, 10}},
      {true, {20, 40, 10, 30, 5, 45, 40}, {5, 10, 20, 30, 40, 45}},
      {true, {7}, {7}},
  };
  for (const Case& c : cases) {
    std::vector<CPriceLevel> levels;
    for (std::uint32_t p : c.inserts) SortedInsert(levels, CPriceLevel{p}, c.ascending, PriceOf);
    std::vector<std::uint32_t> got;
    for (const CPriceLevel& l : levels) got.push_back(l.price);
    EXPECT_EQ(got, c.expected);
  }
  std::vector<CPriceLevel> levels;
  EXPECT_EQ(SortedInsert(levels, CPriceLevel{10}, false, PriceOf), 0);
  EXPECT_EQ(SortedInsert(levels, CPriceLevel{30}, false, PriceOf), 0);
  // The result is the index where the element landed: 20 goes between 30 and 10, at 1. A price
  // already there gives -1 and leaves the list as it was.
  EXPECT_EQ(SortedInsert(levels, CPriceLevel{20}, false, PriceOf), 1);
  EXPECT_EQ(SortedInsert(levels, CPriceLevel{20}, false, PriceOf), -1);
  EXPECT_EQ(SortedInsert(levels, CPriceLevel{10}, false, PriceOf), -1);
  EXPECT_EQ(levels.size(), 3u);
  // Flag 0 of the price levels keeps the highest price first, as flag 1 of the book's queues.
  EXPECT_EQ(CSortedCellArray::Find(levels, false, 30), 0);
  EXPECT_EQ(CSortedCellArray::Find(levels, false, 10), 2);
}

TEST(QueueRecords, ScaleColorScalesEachChannelAndClearsTheTopByte) {
  // 255 / 3 is 85, or 0x55, in each channel.
  EXPECT_EQ(ScaleColor(0x00FFFFFF, 1, 3), 0x00555555u);
  // 255 × 5 / 6 is 212 (0xD4) after truncation, and the 0xFF in the top byte is dropped.
  EXPECT_EQ(ScaleColor(0xFF0000FF, 5, 6), 0x000000D4u);
  EXPECT_EQ(ScaleColor(0x00102030, 1, 1), 0x00102030u);
  // Truncating division per channel: 0x01 / 3 is 0, 0x08 × 5 / 6 is 6.
  EXPECT_EQ(ScaleColor(0x00010101, 1, 3), 0u);
  EXPECT_EQ(ScaleColor(0x00080000, 5, 6), 0x00060000u);
}

}  // namespace
