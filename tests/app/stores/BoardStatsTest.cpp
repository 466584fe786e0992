#include <gtest/gtest.h>

#include "app/stores/BoardStats.h"
#include "core/boards/BoardList.h"
#include "platform/base/Encoding.h"
#include "tests/app/AppFixture.h"

namespace {

// Board id, name and 24 statistics words (word k = base + k).
std::string BoardRecord(unsigned id, const std::string& name, unsigned base) {
  std::string r = U32(id) + Str16(Utf8ToGbk(name));
  for (unsigned k = 0; k < 24; ++k) r += U32(base + k);
  return r;
}

// The boards the test reads are the only ones: the list is the process's.
class BoardStatsTest : public ::testing::Test, public AppFixture {
 protected:
  void SetUp() override { BoardList().Clear(); }
  void TearDown() override { BoardList().Clear(); }
};

TEST_F(BoardStatsTest, ReadsAnyVersionAndWritesVersionThree) {
  const std::string boards = BoardRecord(1005, "有色金属", 100) + BoardRecord(3005, "上海", 200);
  WriteFile(Program("L2Data/Group2.dat"), U16(1) + U32(2) + boards);
  LoadBoardStats();
  CBoard* conceptBoard = BoardList().BlockFind(1005);
  CBoard* region = BoardList().BlockFind(3005);
  ASSERT_NE(conceptBoard, nullptr);
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(conceptBoard->className, "概念板块");
  EXPECT_EQ(conceptBoard->boardName, "有色金属");
  EXPECT_EQ(conceptBoard->stats[23].GetWord(), 123u);
  EXPECT_EQ(region->className, "地区板块");

  EXPECT_EQ(BlockFindByGoodsKey(2001005), conceptBoard);
  EXPECT_EQ(BlockFindByGoodsKey(1001005), nullptr);
  EXPECT_EQ(BlockFindByGoodsKey(2009999), nullptr);
  std::vector<CBoard*> snapshot;
  CopyBoardList(snapshot);
  EXPECT_EQ(snapshot.size(), BoardList().GetCount());

  SaveBoardStats();
  ASSERT_EQ(BoardList().GetCount(), 2u);
  EXPECT_EQ(ReadFile(Program("L2Data/Group2.dat")), U16(3) + U32(2) + boards);
}

TEST_F(BoardStatsTest, CutFileKeepsTheBoardsReadBeforeTheCut) {
  const std::string first = BoardRecord(2101, "银行", 1);
  const std::string whole = U16(3) + U32(2) + first + BoardRecord(2102, "券商", 2);
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    WriteFile(Program("L2Data/Group2.dat"), whole.substr(0, cut));
    LoadBoardStats();
    CBoard* b = BoardList().BlockFind(2101);
    if (cut >= 6 + first.size()) {
      ASSERT_NE(b, nullptr) << cut;
      EXPECT_EQ(b->boardName, "银行") << cut;
      EXPECT_EQ(b->stats[23].GetWord(), 24u) << cut;
    }
  }
}

}  // namespace

namespace {

TEST_F(BoardStatsTest, BoardIndexesOfNewPkTxt) {
  WriteFile(Program("L2Data/NewPK.txt"),
            Utf8ToGbk("2 2031 银行\r\n3 3005 上海\n1 1100 锂电池\nbroken line\n"));
  std::vector<std::pair<std::string, std::string>> built;
  const int n = BuildBoardIndexes(
      20240102, [](const CGoods&) { return BoardMemberBars{}; },
      [&](const CBoard& board, const std::vector<BoardIndexBar>&) {
        built.emplace_back(board.className, board.boardName);
        EXPECT_NE(board.GetId(), 0u);
      });
  EXPECT_EQ(n, 3);
  EXPECT_EQ(built, (std::vector<std::pair<std::string, std::string>>{
                       {"行业板块", "银行"}, {"地区板块", "上海"}, {"概念板块", "锂电池"}}));
}

}  // namespace
