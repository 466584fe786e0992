// The list panels' sort record and bar ranges.
#include <gtest/gtest.h>

#include <vector>

#include "core/goods/BarRecords.h"
#include "core/streams/Buffer.h"
#include "net/series/BarRange.h"
#include "net/series/ListSortRecord.h"

TEST(SortSpec, WrittenWithVersionOneAndReadWithAnyVersion) {
  CBuffer b;
  WriteSortSpec(b, CListSortRecord{{7, 0xFFFFFFFF}, 500});
  ASSERT_EQ(b.GetSize(), 12u);
  EXPECT_EQ(b.GetData()[0], 1);
  b.GetData()[0] = 9;
  CListSortRecord s;
  ReadSortSpec(b, s);
  EXPECT_EQ(s.values[0], 7u);
  EXPECT_EQ(s.values[1], 0xFFFFFFFFu);
  EXPECT_EQ(s.extra, 500);
  EXPECT_THROW(ReadSortSpec(b, s), CStreamError);
}

TEST(BarRange, Cases) {
  std::vector<CKLineBar> days(10);
  for (int i = 0; i < 10; ++i) days[static_cast<std::size_t>(i)].time = 20240101 + static_cast<std::uint32_t>(i);
  int first = -1, last = -1;
  EXPECT_EQ(FindBarRange(days.data(), 10, 4, 0, 0, first, last), 1);
  EXPECT_EQ(first, 9);
  EXPECT_EQ(last, 9);
  EXPECT_EQ(FindBarRange(days.data(), 10, 4, 20240103, 20240105, first, last), 1);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 4);
  EXPECT_EQ(FindBarRange(days.data(), 10, 4, 20240111, 0, first, last), 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(FindBarRange(days.data(), 10, 4, 0, 20231231, first, last), 0);
  EXPECT_EQ(FindBarRange(nullptr, 10, 4, 0, 0, first, last), 0);

  std::vector<CKLineBar> minutes(3);
  minutes[0].time = 2401020935;
  minutes[1].time = 2401021500;
  minutes[2].time = 2401030935;
  EXPECT_EQ(FindBarRange(minutes.data(), 3, 8, 2401020000, 20240102, first, last), 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
}
