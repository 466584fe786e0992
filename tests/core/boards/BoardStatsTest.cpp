// Board statistics: names and classes, the stored record, and the order of boards.
#include "core/boards/BoardStats.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/boards/Board.h"
#include "core/streams/Buffer.h"
#include "core/streams/StreamError.h"

namespace {

TEST(BoardStatsTest, NamesClassesAndWidths) {
  EXPECT_EQ(GetBoardFieldName(0), "总市值");
  // 23 is the last of the twenty-four statistics. Indexes outside 0 to 23 fall back to the name
  // column, as 24 and -1 show.
  EXPECT_EQ(GetBoardFieldName(23), "5日净买");
  EXPECT_EQ(GetBoardFieldName(24), "名称");
  EXPECT_EQ(GetBoardFieldName(-1), "名称");
  EXPECT_EQ(GetBoardFieldDisplayClass(18), 19);
  EXPECT_EQ(GetBoardFieldDisplayClass(24), 0);
  EXPECT_EQ(GetBoardFieldWidth(5), 8);
  CBoard board;
  board.stats[23] = CompactNumber(5);
  EXPECT_EQ(board.GetStat(23).GetValue(), 5);
  // An index past the end gives zero instead of reading beyond the array.
  EXPECT_EQ(board.GetStat(24).GetValue(), 0);
}

TEST(BoardStatsTest, RecordIsTheNameThenTwentyFourWords) {
  CBoard board;
  board.boardName = "中";
  board.stats[0].AssignWord(0x01020304);
  board.stats[23].AssignWord(0xA0000001);
  CBuffer b;
  board.WriteStats(b);
  // Two bytes of length, two GBK bytes for the one character, then 24 words of 4 bytes: 100 in
  // all.
  ASSERT_EQ(b.GetSize(), 2u + 2u + 96u);
  const std::uint8_t head[8] = {0x02, 0x00, 0xD6, 0xD0, 0x04, 0x03, 0x02, 0x01};
  EXPECT_TRUE(std::equal(head, head + 8, b.GetData()));
  // The last word starts at 100 − 4 = 96 and keeps its top bits, since AssignWord stores the word
  // as given.
  const std::uint8_t tail[4] = {0x01, 0x00, 0x00, 0xA0};
  EXPECT_TRUE(std::equal(tail, tail + 4, b.GetData(96)));
  CBoard back;
  back.ReadStats(b);
  EXPECT_EQ(back.boardName, "中");
  EXPECT_EQ(back.stats[23].GetWord(), 0xA0000001u);

  // Holds a name and one number where twenty-four words are due. Reading must throw, not leave the
  // rest at zero.
  CBuffer shortRecord;
  shortRecord.WriteString("x");
  shortRecord.WriteInt(1);
  CBoard partial;
  EXPECT_THROW(partial.ReadStats(shortRecord), CStreamError);
}

// Statistic 3 is the one the comparisons below sort by.
CBoard Named(const char* name, std::int64_t amount) {
  CBoard b;
  b.boardName = name;
  b.stats[3] = CompactNumber(amount);
  return b;
}

TEST(BoardStatsTest, CompareToTiesByGbkNameAscending) {
  // 啊 (B0A1) comes before 中 (D6D0) in GB2312, though not in UTF-8.
  const CBoard a = Named("啊", 500);
  const CBoard z = Named("中", 500);
  const CBoard big = Named("中", 900);
  // Field -1 compares names, ascending even though the direction is 0.
  EXPECT_EQ(a.CompareTo(z, -1, 0), -1);
  EXPECT_EQ(z.CompareTo(a, -1, 0), 1);
  EXPECT_EQ(a.CompareTo(z, 3, 1), -1);
  EXPECT_EQ(a.CompareTo(z, 3, -1), -1);  // the tie stays ascending when descending
  EXPECT_EQ(big.CompareTo(a, 3, -1), -1);
  EXPECT_EQ(big.CompareTo(a, 3, 1), 1);
  // For a statistic the direction multiplies the result, so 0 makes 900 and 500 compare as equal.
  EXPECT_EQ(big.CompareTo(a, 3, 0), 0);
  EXPECT_EQ(a.CompareTo(z, 30, -1), 1);  // outside the statistics: names with the sign

  std::vector<CBoard> rows = {Named("中", 1), Named("啊", 1), Named("八", 2)};
  // Less than zero means before, which makes this a strict order as std::sort requires. 八 leads
  // with the value 2, and the two boards with value 1 follow by name.
  std::sort(rows.begin(), rows.end(), [](const CBoard& x, const CBoard& y) { return x.CompareTo(y, 3, -1) < 0; });
  EXPECT_EQ(rows[0].boardName, "八");
  EXPECT_EQ(rows[1].boardName, "啊");
  EXPECT_EQ(rows[2].boardName, "中");
}

}  // namespace
