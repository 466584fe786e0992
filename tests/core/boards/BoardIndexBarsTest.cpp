// The board's chain-linked day index over hand-made member bars.
#include <gtest/gtest.h>

#include "core/boards/Board.h"
#include "core/goods/BarRecords.h"
#include "tests/core/boards/GoodsFixture.h"

namespace quotarium::test {
namespace {

// A flat bar: the four prices are equal, so a test has one price per day to reckon with. The
// default volume of 1000 adds 10 to an index bar and the default amount of 5000 adds 50, after the
// factor 0.01.
CKLineBar Bar(std::uint32_t date, double close, double volume = 1000, double amount = 5000) {
  CKLineBar b;
  b.time = date;
  b.open = b.high = b.low = b.close = close;
  b.volume = volume;
  b.amount = amount;
  return b;
}

// Passes a pointer into the caller's vector and a count, so the vector must outlive the build and
// must not grow meanwhile. A temporary vector would leave the pointer dangling.
BoardIndexMember Member(const std::vector<CKLineBar>& bars, double weight = 1) {
  return {{bars.data(), static_cast<int>(bars.size())}, weight};
}

TEST(BoardIndexBarsTest, ChainLinksTheMembersThatTradedOnBothDays) {
  const std::vector<CKLineBar> a = {Bar(20130102, 10), Bar(20130103, 11), Bar(20130104, 12.1)};
  const std::vector<CKLineBar> b = {Bar(20130102, 20), Bar(20130103, 20)};
  std::vector<BoardIndexBar> out;
  // The base of 1000 points is 1000000 in the bars, which hold thousandths. The first bar is
  // therefore 31 / 30 × 1000000, or 1033333.
  BuildBoardIndexBars(out, 20130101, 1000, 20130105, {Member(a), Member(b)});
  // 01-02 is every member's first bar: no previous close, no bar. 01-03: (11 + 20) / (10 + 20).
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].date, 20130103u);
  EXPECT_NEAR(out[0].close, static_cast<std::uint32_t>(31.0 / 30.0 * 1000000), 1);
  EXPECT_EQ(out[0].volume, 20);   // (1000 + 1000) × 0.01
  EXPECT_EQ(out[0].amount, 100);  // (5000 + 5000) × 0.01
  // 01-04: only a traded, 12.1 / 11 of the last close.
  EXPECT_EQ(out[1].date, 20130104u);
  // Chained to the close actually built, not to an exact figure, so the fraction cut off in the
  // first bar is not counted again. 12.1 / 11 is 1.1, which gives about 1136666.
  EXPECT_NEAR(out[1].close, static_cast<std::uint32_t>(12.1 / 11 * out[0].close), 1);
}

TEST(BoardIndexBarsTest, ALateJoinerCountsFromItsSecondDay) {
  const std::vector<CKLineBar> a = {Bar(20130102, 10), Bar(20130103, 10), Bar(20130104, 10), Bar(20130107, 10)};
  // The bar of 01-04 supplies just the previous close of 50. Had its price entered the sum that
  // day, the index would jump without a price having moved.
  const std::vector<CKLineBar> late = {Bar(20130104, 50), Bar(20130107, 100)};
  std::vector<BoardIndexBar> out;
  BuildBoardIndexBars(out, 20130103, 1000, 20130107, {Member(a), Member(late)});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].date, 20130103u);  // a's 01-02 bar is before the start date but gives the previous close
  EXPECT_NEAR(out[0].close, 1000000, 1);
  EXPECT_EQ(out[1].date, 20130104u);  // the joiner's first day: not counted
  EXPECT_NEAR(out[1].close, 1000000, 1);
  // The volume leaves the joiner out too: a's 1000 × 0.01 is 10, where both members would give 20.
  EXPECT_EQ(out[1].volume, 10);
  EXPECT_EQ(out[2].date, 20130107u);  // weekend days made no bars; (10 + 100) / (10 + 50)
  EXPECT_NEAR(out[2].close, static_cast<std::uint32_t>(110.0 / 60.0 * 1000000), 1);
}

TEST(BoardIndexBarsTest, AGapDayMakesNoBarAndTheNextContinues) {
  // Nothing traded between 01-03 and 01-08, so the bar of 01-08 is measured against the close of
  // 20 five days earlier: 30 / 20 lifts 200000 to 300000.
  const std::vector<CKLineBar> a = {Bar(20130102, 10), Bar(20130103, 20), Bar(20130108, 30)};
  std::vector<BoardIndexBar> out;
  // With a single member the weight cancels out: (2 × 20) / (2 × 10) doubles the base of 100
  // points, stored as 100000, to 200000.
  BuildBoardIndexBars(out, 0, 100, 20130110, {Member(a, 2)});  // 0 is no date: from 20030101
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NEAR(out[0].close, 200000, 1);
  EXPECT_EQ(out[1].date, 20130108u);
  EXPECT_NEAR(out[1].close, 300000, 1);
}

TEST(BoardIndexBarsTest, TheBoardTakesMembersWithFloatSharesAndBars) {
  CGoods* withShares = AddGoods(600900, kCatShA);
  withShares->floatShares = CompactNumber(10000);
  CGoods* without = AddGoods(600901, kCatShA);
  // Both share counts are zero, so neither can give this stock a weight.
  without->floatShares = CompactNumber(0);
  without->totalShares = CompactNumber(0);
  const std::vector<CKLineBar> a = {Bar(20130102, 10), Bar(20130103, 12)};
  const std::vector<CKLineBar> b = {Bar(20130102, 10), Bar(20130103, 5)};
  CBoard board(0, "自定义板块");
  board.members = {withShares, without};
  std::vector<BoardIndexBar> out;
  // The reference matters: the conditional yields a or b itself, so the pointer handed back stays
  // valid for the build. A copy made in the lambda would be gone when it returns.
  board.BuildIndexBars(out, 20130101, 1000, 20130103, [&](const CGoods& g) {
    const auto& bars = g.GetId() == 600900 ? a : b;
    return BoardMemberBars{bars.data(), static_cast<int>(bars.size())};
  });
  ASSERT_EQ(out.size(), 1u);
  // 12 / 10 gives 1200000. Had the stock without shares counted equally, its fall from 10 to 5
  // would give 17 / 20, or 850000.
  EXPECT_NEAR(out[0].close, 1200000, 1);
}

}  // namespace
}  // namespace quotarium::test
