/*
 * Runs the stock filter and its single-field comparison against a goods table that each test
 * clears and fills itself, so the expected ids come from those rows alone. One test checks the
 * comparison directly. The others set masks, tests, a mode or boards on a filter, call Run, and
 * compare GetResult with ids in table order. The goods table is shared, so rows must be set before
 * Run and can be edited between runs.
 */
#include "formula/xg/StockFieldFilter.h"

#include <gtest/gtest.h>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"

namespace {

using Ids = std::vector<std::uint32_t>;

// Resets the board fields, because GoodsFindOrAdd may hand back a row that already exists. It
// leaves last, strength and code alone; a test that reads those sets them itself.
CGoods& Stock(std::uint32_t id, std::uint32_t category, std::uint32_t close = 10000) {
  CGoods& g = *GoodsFindOrAdd(id);
  g.categoryFlags = category;
  g.lastClose = close;
  g.industryCode = 0;
  g.regionCode = 0;
  std::fill(std::begin(g.conceptMask), std::end(g.conceptMask), 0u);
  return g;
}

CFieldTest Rule(std::int16_t field, std::uint8_t flags, std::int32_t a, std::int32_t b = 0) {
  return CFieldTest{static_cast<std::uint16_t>(field), flags, a, b};
}

// The upper four bits of flags pick the comparison and the lower four the scaling. 0x31 is
// comparison 3 on the field divided by 10000, so 15000 counts as 1.
TEST(FieldTest, EachComparisonOfTheOperatorByte) {
  GoodsTable().Clear();
  CGoods& g = Stock(600000, 0x2, 15000);
  g.last = 0;
  g.code = 600000;
  struct Case {
    CFieldTest test;
    bool holds;
  } cases[] = {
      {Rule(0, 0x10, 15001), true},  {Rule(0, 0x10, 15000), false},         // below
      {Rule(0, 0x20, 15000, 15001), true}, {Rule(0, 0x20, 14000, 15000), false},  // [a, b)
      {Rule(0, 0x30, 15000), true},  {Rule(0, 0x30, 15001), false},         // at least
      {Rule(0, 0x40, 15000), true},  {Rule(0, 0x40, 1), false},             // equal
      {Rule(0, 0x31, 1), true},      {Rule(0, 0x31, 2), false},             // 15000 / 10000 = 1
      {Rule(4, 0x00, 0), false},     {Rule(0, 0x60, 0), false}, {Rule(0, 0xF0, 0), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldTestHolds(g, c.test), c.holds) << int(c.test.flags) << " " << c.test.operand1;
  g.last = 1;
  EXPECT_TRUE(FieldTestHolds(g, Rule(4, 0x00, 0))) << "comparison 0: the field is 1";
  // Comparison 5 reads the field (id − operand 1): field 4 from 6 − 2.
  EXPECT_TRUE(FieldTestHolds(g, Rule(6, 0x50, 2)));
  // 6 − 6 reads field 0, which holds 15000 and not 1.
  EXPECT_FALSE(FieldTestHolds(g, Rule(6, 0x50, 6)));
  // The division goes toward zero: −15000 / 10000 is −1.
  g.strength = -15000;
  // Rounding down instead would give −2 and fail here.
  EXPECT_TRUE(FieldTestHolds(g, Rule(13, 0x41, -1)));
}

TEST(StockFieldFilter, MasksModesAndExtraTests) {
  GoodsTable().Clear();
  Stock(600000, 0x2, 500 * 10000);
  Stock(600001, 0x2, 499 * 10000);
  Stock(1000001, 0x2000, 600 * 10000);
  Stock(1, 0x20000000, 600 * 10000);  // exactly 0x20000000 never passes
  Stock(2, 0x20000001, 600 * 10000);
  CStockFieldFilter f;
  f.Run();
  EXPECT_TRUE(f.GetResult().empty()) << "a kind mask of 0 passes nothing";

  f.SetKindMask(0xFFFFFFFF);
  f.Run();
  EXPECT_EQ(f.GetResult(), (Ids{2, 600000, 600001, 1000001})) << "mode 0 without tests: all, in table order";
  f.m_nMode = 1;
  f.Run();
  EXPECT_TRUE(f.GetResult().empty()) << "mode 1 needs a test that holds";

  f.AddMainTest(Rule(0, 0x31, 500));
  // No row closes below 1, so this test separates the modes: "one of" still passes rows through
  // the first test, "both" passes none.
  f.AddMainTest(Rule(0, 0x10, 1));
  f.Run();
  EXPECT_EQ(f.GetResult(), (Ids{2, 600000, 1000001})) << "mode 1: one of the tests";
  f.m_nMode = 0;
  f.Run();
  EXPECT_TRUE(f.GetResult().empty()) << "mode 0: both";
  f.m_nMode = 2;
  f.AddExtraTest(Rule(0, 0x40, 499 * 10000));
  f.AddExtraTest(Rule(0, 0x40, 600 * 10000));
  f.Run();
  EXPECT_EQ(f.GetResult(), (Ids{2, 600001, 1000001})) << "other modes apply no main test; one extra test holds";

  f.Clear();
  EXPECT_EQ(f.m_nMode, 2) << "Clear keeps the mode";
  // With the extra tests gone 600000 passes again; the mask 0x2 drops the rows of 0x2000 and
  // 0x20000001.
  f.SetKindMask(0x2);
  f.Run();
  EXPECT_EQ(f.GetResult(), (Ids{600000, 600001}));
}

TEST(StockFieldFilter, IndustryRegionAndConceptBoards) {
  GoodsTable().Clear();
  Stock(600000, 0x2).industryCode = 2003;
  Stock(600001, 0x2).industryCode = 2100;  // number 100: the fourth word
  Stock(600002, 0x2);                        // industry 0
  // Number 35 lies 32 above number 3: the same bit one word further on, so it must not match 2003.
  Stock(600003, 0x2).industryCode = 2035;
  CStockFieldFilter f;
  f.SetKindMask(0x2);
  f.AddIndustry(2003);
  f.AddIndustry(2100);
  f.Run();
  EXPECT_EQ(f.GetResult(), (Ids{600000, 600001}));

  f.Clear();
  f.SetKindMask(0x2);
  GoodsFind(600002)->regionCode = 3002;
  GoodsFind(600003)->regionCode = 3034;  // (34 − 1) mod 32: the same bit as region 2
  GoodsFind(600000)->regionCode = 3003;
  f.AddRegion(3002);
  f.Run();
  EXPECT_EQ(f.GetResult(), (Ids{600002, 600003}));

  f.Clear();
  f.SetKindMask(0x2);
  // 100 − 1 = 99 = 3 × 32 + 3, hence word 3, bit 3.
  GoodsFind(600001)->conceptMask[3] = 1u << 3;  // concept 100
  GoodsFind(600003)->conceptMask[0] = 1u << 4;  // concept 5
  f.AddConcept(1100);
  f.AddConcept(1009);
  f.Run();
  EXPECT_EQ(f.GetResult(), (Ids{600001}));
  // Added without Clear, so it widens the two concepts already asked for.
  f.AddConcept(1005);
  f.Run();
  EXPECT_EQ(f.GetResult(), (Ids{600001, 600003}));
}

}  // namespace
