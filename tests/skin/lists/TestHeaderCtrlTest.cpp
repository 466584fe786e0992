// The statistics header: group captions and header rows, sort keys and their toggling, the
// sort arrow's size by rank.
#include <gtest/gtest.h>

#include "skin/lists/TestHeaderCtrl.h"

namespace {

// Exercises the statistics header as a plain object, with no window behind it. Groups are kept by
// level and column range, and each of the two levels used here adds a header row. Sort keys form
// an ordered list in which the position is the rank, and the rank in turn sets the size of the
// arrow box.
TEST(StatisticsHeader, GroupsOfOneLevelMayNotOverlapAndMakeASecondRow) {
  CTestHeaderCtrl header;
  EXPECT_EQ(header.HeaderRows(), 1);
  EXPECT_TRUE(header.AddGroup(2, 5, 1, "十大股东"));
  EXPECT_TRUE(header.AddGroup(6, 13, 1, "流通股东"));
  EXPECT_EQ(header.HeaderRows(), 2);
  EXPECT_FALSE(header.AddGroup(4, 7, 1, "重叠")) << "overlaps both groups of level 1";
  EXPECT_EQ(header.GroupCount(), 2);
  const struct {
    // In order: a start below column 0, an end before the start, an end past column 59, and level
    // 0.
    int first, last, level;
  } refused[] = {{-1, 3, 1}, {5, 4, 2}, {50, 60, 2}, {20, 21, 0}};
  for (const auto& r : refused) EXPECT_FALSE(header.AddGroup(r.first, r.last, r.level, "x")) << r.first << "-" << r.last;
  // Both ends of a range belong to the group, so 13 is found and 14 is not. The result is the
  // index in order of adding.
  EXPECT_EQ(header.FindGroup(4, 1), 0);
  EXPECT_EQ(header.FindGroup(13, 1), 1);
  EXPECT_EQ(header.FindGroup(13, 2), -1);
  EXPECT_EQ(header.FindGroup(14, 1), -1);
  EXPECT_EQ(header.FindGroup(60, 1), -1);
  EXPECT_TRUE(header.AddGroup(4, 7, 2, "上层")) << "another level may cover the same columns";
  EXPECT_EQ(header.HeaderRows(), 3);
}

TEST(StatisticsHeader, SortKeysToggleAndKeepTheLastDirection) {
  CTestHeaderCtrl header;
  header.SetColumnFormat(3, 1, 1);
  header.SetColumnFormat(4, 0, 1);
  header.SetColumnFormat(70, 1, 1);
  EXPECT_EQ(header.GetColumnSortType(70), 0) << "columns past 59 are ignored";
  EXPECT_FALSE(header.ToggleColumnSort(5, FALSE)) << "not sortable";
  EXPECT_FALSE(header.ToggleColumnSort(70, FALSE));

  EXPECT_TRUE(header.ToggleColumnSort(3, FALSE));
  EXPECT_EQ(header.GetSortDirection(3), 1) << "first sort ascending";
  EXPECT_TRUE(header.ToggleColumnSort(3, FALSE));
  EXPECT_EQ(header.GetSortDirection(3), -1);
  // TRUE keeps the existing keys and appends this one, so column 3 stays primary.
  EXPECT_TRUE(header.ToggleColumnSort(4, TRUE));
  int rank = -1;
  EXPECT_EQ(header.GetSortDirection(4, &rank), 1);
  EXPECT_EQ(rank, 1) << "appended as the lowest key";
  EXPECT_EQ(header.GetPrimarySortColumn(), 3);

  EXPECT_TRUE(header.ToggleColumnSort(4, FALSE));  // column 3 is no longer a key
  // A column that is no key overwrites rank with -1; it still held 1 from the call above.
  EXPECT_EQ(header.GetSortDirection(3, &rank), 0);
  EXPECT_EQ(rank, -1);
  EXPECT_TRUE(header.ToggleColumnSort(3, FALSE));
  EXPECT_EQ(header.GetSortDirection(3), -1) << "sorted descending again, as it was last";

  // Column 3 is the only key at this point, descending. Column 4 goes behind it, and adding 3
  // again changes its direction to 1 in place.
  header.AddSortKey(4, TRUE, TRUE);
  header.AddSortKey(3, TRUE, TRUE);
  ASSERT_EQ(header.SortKeys().size(), 2u);
  EXPECT_EQ(header.SortKeys()[0].column, 3) << "an existing key keeps its place";
  EXPECT_EQ(header.SortKeys()[0].direction, 1);
  // Column -1 empties the key list.
  header.AddSortKey(-1, TRUE, TRUE);
  EXPECT_TRUE(header.SortKeys().empty());
}

TEST(StatisticsHeader, EachLowerKeysArrowBoxIsOnePixelSmallerDownToTwelve) {
  CTestHeaderCtrl header;
  const CRect cell(100, 0, 180, 40);
  // Row height 17 while unmeasured: cells of 17, 16, ... pixels less the 5-pixel inset.
  const struct {
    int rank;
    // The inset comes off both sides: rank 0 gives 17 - 10 = 7 and rank 4 gives 13 - 10 = 3. From
    // rank 5 on the cell stays at 12, which leaves 2.
    int side;
  } cases[] = {{0, 7}, {1, 6}, {4, 3}, {5, 2}, {6, 2}, {20, 2}};
  for (const auto& c : cases) {
    const CRect box = header.SortArrowBox(cell, c.rank, false);
    EXPECT_EQ(box.Height(), c.side) << "rank " << c.rank;
    EXPECT_EQ(box.Width(), c.side) << "squared at the right edge";
    EXPECT_EQ(box.right, cell.right - 5);
    EXPECT_EQ(box.bottom, cell.bottom - 5);
  }
  // Pressing shifts the box one pixel right and down, so its right edge moves from 175 to 176.
  const CRect pressed = header.SortArrowBox(cell, 0, true);
  EXPECT_EQ(pressed.right, cell.right - 4);
  EXPECT_EQ(pressed.bottom, cell.bottom - 4);
}

}  // namespace
