// The board record: insertion with and without a sort, limits, the value list, moving through
// the members and unions.
#include "core/boards/Board.h"

#include <gtest/gtest.h>

#include <random>

#include "core/boards/BoardStore.h"
#include "tests/core/boards/GoodsFixture.h"

namespace quotarium::test {
namespace {

// The number of the last price among the stock fields.
constexpr int kFieldLast = 4;

// Stocks 600100 + i with last prices from the list.
std::vector<CGoods*> Stocks(std::uint32_t first, const std::vector<std::uint32_t>& lasts) {
  // Ids run up from first, and AddGoods overwrites the prices of a record that exists. That lets
  // tests share ids: the 300 stocks from 600400 reach 600699 and cover those of two later tests.
  std::vector<CGoods*> out;
  for (std::size_t i = 0; i < lasts.size(); ++i) out.push_back(AddGoods(first + static_cast<std::uint32_t>(i), kCatShA, lasts[i], 10000));
  return out;
}

// Gives the ids in board order, so comparing them checks the sort as well as the content.
std::vector<std::uint32_t> Ids(const CBoard& board) {
  std::vector<std::uint32_t> ids;
  for (const CGoods* g : board.members) ids.push_back(g->GetId());
  return ids;
}

TEST(BoardTest, UnsortedUserBoardAppendsOnceAndAnswersCountMinusOne) {
  const auto s = Stocks(600100, {1, 2, 3});
  CBoard board(0, "自定义板块");
  EXPECT_EQ(board.InsertGoods(s[0]), 0);
  EXPECT_EQ(board.InsertGoods(s[1]), 1);
  EXPECT_EQ(board.InsertGoods(s[2]), 2);
  EXPECT_EQ(board.InsertGoods(s[0]), 2);  // already there: count − 1, nothing changes
  EXPECT_EQ(Ids(board), (std::vector<std::uint32_t>{600100, 600101, 600102}));
  EXPECT_EQ(board.RemoveGoods(s[1]), 1);
  EXPECT_EQ(board.RemoveGoods(s[1]), -1);
}

TEST(BoardTest, SizeLimitKeepsTheBestAndRefusesTheRest) {
  // s[0] to s[9] rise from 100 to 1000. The last two, 50 and 150, lie just below and just above
  // the lowest price on the full board.
  const auto s = Stocks(600200, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1000, 50, 150});
  CBoard board(0, "自定义板块");
  board.sortField = kFieldLast;
  board.sortDirection = 255;  // descending
  board.sizeLimit = 10;
  // Prices come in rising order on a descending board, so each stock goes to the front and s[9]
  // ends up first.
  for (int i = 0; i < 10; ++i) board.InsertGoods(s[i]);
  ASSERT_EQ(board.members.size(), 10u);
  EXPECT_EQ(board.members.front(), s[9]);
  // 50 would rank eleventh on a board that takes ten, so it is refused with -1.
  EXPECT_EQ(board.InsertGoods(s[11]), -1);  // after the last entry
  EXPECT_EQ(board.InsertGoods(s[0]), -1);   // already there: equal to the last entry
  // 150 lands between 200 and 100 at index 9 and pushes out s[0], so the count stays at ten.
  EXPECT_EQ(board.InsertGoods(s[12]), 9);   // 150 beats 100
  ASSERT_EQ(board.members.size(), 10u);
  EXPECT_EQ(board.members.back(), s[12]);
}

TEST(BoardTest, StocksWithoutAValueSortLastBothWays) {
  const auto s = Stocks(600300, {1, 2, 3, 4});
  for (std::uint8_t direction : {std::uint8_t{1}, std::uint8_t{255}}) {
    CBoard board(0, "自定义板块");
    board.sortField = kSortByValueList;
    board.sortDirection = direction;
    // Each item is an id, a flag for having a value, and the value. 600301 carries 9.0 with the
    // flag at 0. If the flag were ignored, it would lead the descending order.
    board.values = {{600300, 1, 5.0}, {600301, 0, 9.0}, {600303, 1, 7.0}};  // 600302 has no entry
    for (CGoods* g : s) board.InsertGoods(g);
    const std::vector<std::uint32_t> ids = Ids(board);
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], direction == 1 ? 600300u : 600303u);
    EXPECT_EQ(ids[1], direction == 1 ? 600303u : 600300u);
    // The order between the two stocks without a value is left open, so both arrangements pass.
    EXPECT_TRUE((ids[2] == 600301 || ids[2] == 600302) && (ids[3] == 600301 || ids[3] == 600302));
  }
}

// Filling at once gives what inserting one by one gives: order, refused equals and the limit,
// for value fields, computed fields, the name and text columns and the value list.
TEST(BoardTest, FillMatchesInsertingOneByOne) {
  // The seed is fixed and the numbers are taken with a remainder, not a distribution, because the
  // standard fixes the output of mt19937 but not that of the distributions. The data are thus the
  // same in each run.
  std::mt19937 random(7);
  std::vector<std::uint32_t> lasts;
  // 300 stocks share at most 40 prices, from 9800 to 10190, so ties are certain. Ties are where
  // filling and inserting could part ways.
  for (int i = 0; i < 300; ++i) lasts.push_back(random() % 40 * 10 + 9800);  // many equal prices
  const auto s = Stocks(600400, lasts);
  std::vector<CBoardValueItem> values;
  for (CGoods* g : s) {
    g->volume = CompactNumber(random() % 5 * 1000);
    g->englishName = std::string(1, static_cast<char>('A' + random() % 3));
    // Some stocks get no item and some get one flagged as without a value, so both kinds occur
    // among the sorted rows. The braces fix the order of the two random calls from left to right.
    if (random() % 4 != 0) values.push_back({g->GetId(), random() % 3 != 0 ? 1u : 0u, static_cast<double>(random() % 7)});
  }
  for (int field : {kFieldLast, 500, -140, -1, -701, static_cast<int>(kSortByValueList)}) {
    // 0 sets no limit, while 25 makes most of the 300 stocks drop out.
    for (int limit : {0, 25}) {
      for (std::uint8_t direction : {std::uint8_t{1}, std::uint8_t{255}}) {
        CBoard filled(0, "自定义板块");
        filled.sortField = static_cast<std::int16_t>(field);
        filled.sortDirection = direction;
        filled.sizeLimit = static_cast<std::int16_t>(limit);
        filled.values = values;
        for (CGoods* g : s) filled.stockIds.push_back(g->GetId());
        filled.Fill();
        CBoard inserted = filled;
        // A copied board does not take over the size limit, so it is set by hand. Otherwise the
        // rows with limit 25 would compare 25 stocks with an unlimited board.
        inserted.sizeLimit = filled.sizeLimit;
        // Starts from an empty board with the same sort and values, so the order comes from
        // InsertGoods alone.
        inserted.members.clear();
        // Goes through the stocks in the order of stockIds, so equal entries meet in the same
        // sequence as in Fill.
        for (CGoods* g : s) inserted.InsertGoods(g);
        EXPECT_EQ(Ids(filled), Ids(inserted)) << field << " " << limit << " " << int{direction};
      }
    }
  }
}

TEST(BoardTest, NextAndPrevWrapAroundTheMembers) {
  const auto s = Stocks(600500, {1, 2, 3});
  CBoard board(0, "自定义板块");
  EXPECT_EQ(board.NextGoods(600500), 600500u);  // empty board: the id itself
  for (CGoods* g : s) board.InsertGoods(g);
  EXPECT_EQ(board.NextGoods(600502), 600500u);
  EXPECT_EQ(board.PrevGoods(600500), 600502u);
  EXPECT_EQ(board.NextGoods(600501), 600502u);
  // An unknown id gives 0 once the board has members, unlike the empty board above. CBoardContext
  // answers 0 in both cases.
  EXPECT_EQ(board.NextGoods(999999), 0u);
  EXPECT_EQ(board.IndexOf(600501), 1);
}

TEST(BoardTest, UnionKeepsTheFirstPlaceOfEachStock) {
  // The union reads the saved files, so the folder must be in place before the boards are saved.
  ProgramFolderScope folder;
  const auto s = Stocks(600600, {1, 2, 3, 4, 5});  // A B C D E
  SaveBoardIds("自定义板块", "甲", {600600, 600601, 600602});
  // 600601 is in both boards. It keeps its second place from the first one, and the other board
  // adds just 600603 and 600604 at the end.
  SaveBoardIds("自定义板块", "乙", {600601, 600603, 600604});
  CBoard board;
  std::string name;
  // The joined name comes back twice, as the result and through the argument.
  EXPECT_EQ(board.LoadUnion(name, {{"自定义板块", "甲"}, {"自定义板块", "乙"}}), "甲+乙");
  EXPECT_EQ(name, "甲+乙");
  EXPECT_EQ(Ids(board), (std::vector<std::uint32_t>{600600, 600601, 600602, 600603, 600604}));
  EXPECT_EQ(board.className, "自定义板块");
  // The board itself keeps the class and name of the first source, not the joined name.
  EXPECT_EQ(board.boardName, "甲");
}

TEST(BoardTest, SystemTypesAndCopies) {
  CBoard board;
  EXPECT_EQ(board.SetSystemType(3), "深证Ａ股");
  EXPECT_EQ(board.categoryMask, 0x2000u);
  EXPECT_EQ(board.SetSystemType(44), "自定义指数");
  EXPECT_EQ(board.SetSystemType(20), "");
  // A type without a board gives no name and clears the mask, so a category from an earlier call
  // does not linger.
  EXPECT_EQ(board.categoryMask, 0u);
  board.SetSystemType(1);
  board.sizeLimit = 5;
  board.stats[3] = CompactNumber(77);
  CBoard copy;
  copy = board;
  EXPECT_EQ(copy.boardName, "上证Ａ股");
  EXPECT_EQ(copy.stats[3].GetValue(), 77);
  // Assignment takes the name and the statistics, but the type and the size limit stay those of
  // the receiving board.
  EXPECT_EQ(copy.boardType, -1);  // not copied
  EXPECT_EQ(copy.sizeLimit, 0);   // not copied
}

}  // namespace
}  // namespace quotarium::test
