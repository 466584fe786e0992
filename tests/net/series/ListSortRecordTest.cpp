// The list panels' sort record and bar ranges.
#include <gtest/gtest.h>

#include <vector>

#include "core/goods/BarRecords.h"
#include "core/streams/Buffer.h"
#include "net/series/ListSortRecord.h"

TEST(SortSpec, WrittenWithVersionOneAndReadWithAnyVersion) {
  CBuffer b;
  WriteSortSpec(b, CListSortRecord{{7, 0xFFFFFFFF}, 500});
  ASSERT_EQ(b.GetSize(), 12u);
  EXPECT_EQ(b.GetData()[0], 1);
  // Byte 0 is the version; 9 in place of 1 must change nothing in what is read.
  b.GetData()[0] = 9;
  CListSortRecord s;
  ReadSortSpec(b, s);
  EXPECT_EQ(s.values[0], 7u);
  EXPECT_EQ(s.values[1], 0xFFFFFFFFu);
  EXPECT_EQ(s.extra, 500);
  // The first read used up the 12 bytes, so a second one finds none left and throws.
  EXPECT_THROW(ReadSortSpec(b, s), CStreamError);
}

