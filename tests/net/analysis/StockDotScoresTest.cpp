// The dot scores: the rows of "sdstockscore" into the goods records' score blocks, by hand-written
// rows and by the job over a real memcached.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "core/util/DiagnosisGrades.h"
#include "net/analysis/StockDotScores.h"
#include "platform/base/Encoding.h"
#include "tests/net/analysis/AnalysisFixture.h"

namespace {

// Records of a Shanghai share, a Shenzhen share and a Shanghai fund.
class DotScoresTest : public AnalysisFixture {
 protected:
  void SetUp() override {
    AnalysisFixture::SetUp();
    DiagnosisGradeMap().Build();
    for (SecurityId id : {600000u, 1000001u, 510050u}) GoodsFindOrAdd(id);
  }
  void TearDown() override { GoodsTable().Clear(); }
  static const CGoods& Record(SecurityId id) { return *GoodsFind(id); }
};

std::string GradeBytes(const StockScoreBlock& block) {
  return std::string(block.gradeText, strnlen(block.gradeText, 12));
}

TEST(DotScoreRowTest, FieldsByHand) {
  DiagnosisGradeMap().Build();
  struct Case {
    const char* row;
    SecurityId id;
    double scores[8];
    const char* grade;
    int number;
  };
  const Case cases[] = {
      {"600000,1.5,2,3,4,5,6,7,8,B+", 600000, {1.5, 2, 3, 4, 5, 6, 7, 8}, "B+", 9},
      {"000001,10,20,30,40,50,60,70,80,A+", 1000001, {10, 20, 30, 40, 50, 60, 70, 80}, "A+", 12},
      {"510050,,2, 3,+4,5x,-6,7,8,D-", 510050, {0, 2, 3, 4, 5, -6, 7, 8}, "D-", 1},
      {"600001,1,2,3", 600001, {1, 2, 3, 0, 0, 0, 0, 0}, "", 0},  // fewer than ten fields
      {"E", 0, {}, "", 0},
      {"", 0, {}, "", 0},
      {"600002,1,2,3,4,5,6,7,8,E", 600002, {1, 2, 3, 4, 5, 6, 7, 8}, "E", 0},
      // Not finite, or beyond the 64-bit range once multiplied by 100: 0.
      {"600003,nan,inf,-inf,1e300,1e400,9.2e16,-9.2e16,9.3e16,C", 600003, {0, 0, 0, 0, 0, 9.2e16, -9.2e16, 0}, "C", 5},
  };
  for (const Case& c : cases) {
    StockScoreBlock block;
    EXPECT_EQ(ParseDotScoreRow(c.row, block), c.id) << c.row;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(block.scores[i], c.scores[i]) << c.row << " score " << i + 1;
    EXPECT_EQ(GradeBytes(block), c.grade) << c.row;
    EXPECT_EQ(block.grade, c.number) << c.row;
  }
  // Unknown grades are not added to the table.
  EXPECT_EQ(DiagnosisGradeMap().Entries().size(), 12u);
}

TEST(DotScoreRowTest, ALongRowAndALongGradeOverrunNothing) {
  DiagnosisGradeMap().Build();
  std::string row = "600000";
  for (int i = 1; i <= 8; ++i) row += "," + std::to_string(i) + std::string(60, '0') + "e-60";
  row += "," + std::string(40, 'G');
  for (int i = 0; i < 50; ++i) row += ",extra" + std::string(70, 'x');
  StockScoreBlock block;
  EXPECT_EQ(ParseDotScoreRow(row, block), 600000u);
  EXPECT_DOUBLE_EQ(block.scores[7], 8);
  EXPECT_EQ(GradeBytes(block), std::string(11, 'G'));
  EXPECT_EQ(block.gradeText[11], '\0');
  // A grade of Chinese text is cut before a character that does not fit whole: 11 bytes hold five.
  ASSERT_EQ(ParseDotScoreRow("600000,1,2,3,4,5,6,7,8,优秀优秀优秀优秀", block), 600000u);
  EXPECT_EQ(GradeBytes(block), Utf8ToGbk("优秀优秀优"));
}

TEST_F(DotScoresTest, RowsReachTheirRecordsUnderTheirLocks) {
  const int written =
      ApplyStockScores({"600000,1.5,2,3,4,5,6,7,8,B+", "000001,1,1,1,1,71.5,1,1,1,A", "510050,9,9,9,9,9,9,9,9,E",
                        "999999,1,1,1,1,1,1,1,1,A", "600000,nan,2,3,4,5,6,7,8,B+", ""});
  EXPECT_EQ(written, 4);
  const CGoods& sh = Record(600000);
  EXPECT_EQ(sh.GetFieldValue(-8000), 0);  // the later row of the share, with "nan"
  EXPECT_EQ(sh.GetFieldValue(-8001), 200);
  EXPECT_EQ(sh.GetFieldValue(-8007), 800);
  EXPECT_EQ(sh.GetFieldValue(-8008), 9);
  EXPECT_EQ(sh.GetGradeText(), "B+");
  EXPECT_EQ(Record(1000001).GetFieldValue(-8004), 7150);
  EXPECT_EQ(Record(1000001).GetGradeText(), "A");
  EXPECT_EQ(Record(510050).GetFieldValue(-8008), 0);
  EXPECT_EQ(Record(510050).GetGradeText(), "E");
}

TEST_F(DotScoresTest, APassOfTheJobReadsTheListFromTheServer) {
  ASSERT_TRUE(server.Set("sdstockscore", "600000,1.5,2,3,4,5,6,7,8,B+|000001,1,2,3,4,65,6,7,8,B|"));
  CMyThreadGetStockDotScores job;
  job.Start();  // without a cache: nothing happens
  job.Stop();
  EXPECT_EQ(Record(600000).GetFieldValue(-8008), 0);
  job.SetCache(cache.get());
  NewGets();
  ASSERT_TRUE(job.Start());
  job.Stop();  // waits for the pass
  EXPECT_EQ(NewGets(), 1u);
  EXPECT_EQ(Record(600000).GetFieldValue(-8000), 150);
  EXPECT_EQ(Record(1000001).GetFieldValue(-8004), 6500);
  EXPECT_EQ(Record(1000001).GetGradeText(), "B");
  // A missing list changes nothing.
  ASSERT_TRUE(server.Set("sdstockscore", ""));
  ASSERT_TRUE(job.Start());
  job.Stop();
  EXPECT_EQ(Record(600000).GetFieldValue(-8000), 150);
}

TEST_F(DotScoresTest, APassStopsWhileItsGetWaitsOnAStoppedServer) {
  ASSERT_TRUE(server.Set("sdstockscore", "600000,1.5,2,3,4,5,6,7,8,B+"));
  CMyThreadGetStockDotScores job;
  job.SetCache(cache.get());
  server.Pause();
  ASSERT_TRUE(job.Start());
  job.Stop();
  server.Resume();
  EXPECT_TRUE(job.IsIdle());
  EXPECT_EQ(Record(600000).GetFieldValue(-8008), 0);
}

}  // namespace
