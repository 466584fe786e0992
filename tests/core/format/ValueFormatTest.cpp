// Values as text: the rules, and fields of stocks and boards by display class.
#include "core/format/ValueFormat.h"

#include <gtest/gtest.h>

#include "core/boards/Board.h"
#include "core/boards/BoardList.h"
#include "tests/core/boards/GoodsFixture.h"

namespace quotarium::test {
namespace {

TEST(ValueFormatTest, Prices) {
  // Prices are whole thousandths: 12345 is 12.345, rounded up to 12.35 unless the third decimal is
  // asked for.
  EXPECT_EQ(FormatPrice(12345, false), "12.35");
  // The sign is dropped, so a caller must show a fall by other means.
  EXPECT_EQ(FormatPrice(-12345, false), "12.35");
  EXPECT_EQ(FormatPrice(12345, true), "12.345");
  EXPECT_EQ(FormatPrice(9995, false), "10.00");
  std::string whole, fraction;
  // The second argument picks the decimals: 0 for two, 1 for three, and 2 for prices kept in
  // tenths.
  SplitPriceParts(12345, 0, whole, fraction);
  EXPECT_EQ(whole + "|" + fraction, "12|35");
  SplitPriceParts(12345, 1, whole, fraction);
  EXPECT_EQ(whole + "|" + fraction, "12|345");
  SplitPriceParts(23456, 2, whole, fraction);  // index futures: tenths
  EXPECT_EQ(whole + "|" + fraction, "2345|6");
  // Fraction digits keep their leading zeros; a rounding carries into the whole part.
  SplitPriceParts(5, 0, whole, fraction);
  EXPECT_EQ(whole + "|" + fraction, "0|01");
  SplitPriceParts(1005, 1, whole, fraction);
  EXPECT_EQ(whole + "|" + fraction, "1|005");
  SplitPriceParts(9995, 0, whole, fraction);
  EXPECT_EQ(whole + "|" + fraction, "10|00");
  SplitPriceParts(-12345, 0, whole, fraction);
  EXPECT_EQ(whole + "|" + fraction, "12|35");
}

TEST(ValueFormatTest, BigNumbers) {
  struct Case {
    std::int64_t value;
    const char* number;
    const char* unit;
  };
  // Plain up to 99999, then four significant digits in 万 or 亿. The decimals are chosen before
  // rounding: 999960 is 99.996 万, which still gets two decimals and so shows as 100.00. 1234567 is
  // 123.4567 万 and gets one.
  const Case cases[] = {
      {99999, "99999", ""},           {123456, "12.35", "万"},       {999960, "100.00", "万"},
      {1234567, "123.5", "万"},       {12345678, "1235", "万"},      {-123456789, "-1.235", "亿"},
      {1234567890, "12.35", "亿"},    {12345678901, "123.5", "亿"},  {123456789012, "1235", "亿"},
      {0, "0", ""},                   {-5, "-5", ""},
  };
  for (const Case& c : cases) {
    std::string number, unit;
    FormatBigNumber(c.value, number, unit);
    EXPECT_EQ(number, c.number) << c.value;
    EXPECT_EQ(unit, c.unit) << c.value;
  }
  // The unit starts as x to prove that the call clears it.
  std::string number, unit = "x";
  FormatInTenThousands(-1234567, number, unit);
  // -123.4567 is cut, not rounded, which would give -123.46.
  EXPECT_EQ(number, "-123.45");
  EXPECT_EQ(unit, "");
}

TEST(ValueFormatTest, LotsAndPercentages) {
  // A lot is 100 shares, so 1250 shares are 12.50 lots. From 100 lots on the decimals go, as with
  // 12345, and a whole number such as 1200 shows none either.
  EXPECT_EQ(FormatLots(1250, false, true), "12.50");
  EXPECT_EQ(FormatLots(12345, false, true), "123");
  // With the second argument set the number is shown as it is, not divided into lots.
  EXPECT_EQ(FormatLots(1250, true, true), "1250");
  EXPECT_EQ(FormatLots(1200, false, true), "12");
  EXPECT_EQ(FormatLots(50, false, true), "0.50");
  EXPECT_EQ(FormatLots(1250, false, false), "12");
  EXPECT_EQ(FormatChangePercent(123), "+1.23%");
  EXPECT_EQ(FormatChangePercent(-45), "-0.45%");
  // Changes are hundredths of a percent. From 100 percent on one decimal is left: 123.45 becomes
  // 123.5.
  EXPECT_EQ(FormatChangePercent(12345), "+123.5%");
}

TEST(ValueFormatTest, StockFieldsByClass) {
  CGoods* g = AddGoods(600700, kCatShA, 10230, 10000, "浦发银行");
  // The first argument is 0 for a stock and 1 for a board. A zero in the last one means that the
  // value is read from the record.
  EXPECT_EQ(FormatStockField(0, 600700, 4, CompactNumber()), "10.23");
  EXPECT_EQ(FormatStockField(0, 600700, 4, CompactNumber(9870)), "9.87");  // the preset wins
  EXPECT_EQ(FormatStockField(0, 600700, -1, CompactNumber()), "浦发银行");
  EXPECT_EQ(FormatStockField(0, 600700, -2, CompactNumber()), "600700");
  // The record itself would give 2.30, from 10230 over 10000, so this shows the preset again.
  EXPECT_EQ(FormatStockField(0, 600700, -140, CompactNumber(123)), "+1.23%");
  g->ladderVolumes[CGoods::BidIndex(1)] = CompactNumber(1);  // field 611
  // A single share is too little to show in this column and gives the dash.
  EXPECT_EQ(FormatStockField(0, 600700, 611, CompactNumber()), " — ");
  g->ladderVolumes[CGoods::BidIndex(1)] = CompactNumber(25000);
  EXPECT_EQ(FormatStockField(0, 600700, 611, CompactNumber()), "0.02");  // 250 lots in 万
  g->volume = CompactNumber(0);
  // A zero in an existing record gives the dash, while an unknown stock gives an empty text.
  EXPECT_EQ(FormatStockField(0, 600700, 500, CompactNumber()), " — ");
  EXPECT_EQ(FormatStockField(0, 600799, 4, CompactNumber()), "");  // no such record

  AddGoods(600701, kCatShA, 10000, 0);
  // The dash wins over the preset here, since a change without a last close has no base.
  EXPECT_EQ(FormatStockField(0, 600701, -140, CompactNumber(123)), " — ");  // no last close
  g->lastClose = 0;
  g->last = 0;
  EXPECT_EQ(FormatStockField(0, 600700, 4, CompactNumber()), " — ");
}

TEST(ValueFormatTest, BoardStatisticsByClass) {
  // Uses the process's own board list, because FormatStockField is given just the id and looks the
  // board up there.
  CBoard* board = BoardList().BlockFindOrAdd(2001);
  board->boardName = "银行";
  AddGoods(600702, kCatShA, 0, 0, "招商银行");
  // Statistics 18 to 20 hold a stock id and are shown as that stock's name.
  board->stats[18] = CompactNumber(600702);
  board->stats[19] = CompactNumber(600798);  // no such stock
  board->stats[10] = CompactNumber(-250);
  board->stats[15] = CompactNumber(42);
  EXPECT_EQ(FormatStockField(1, 2001, 18, CompactNumber()), "招商银行");
  EXPECT_EQ(FormatStockField(1, 2001, 19, CompactNumber()), "");
  EXPECT_EQ(FormatStockField(1, 2001, 20, CompactNumber()), "");  // 0: empty, not " — "
  // Board percentages are hundredths as well: -250 is -2.50.
  EXPECT_EQ(FormatStockField(1, 2001, 10, CompactNumber()), "-2.50%");
  // This statistic was not set. Its zero shows as the dash, unlike the stock-name columns above,
  // which stay empty.
  EXPECT_EQ(FormatStockField(1, 2001, 11, CompactNumber()), " — ");
  EXPECT_EQ(FormatStockField(1, 2001, 15, CompactNumber()), "42");
  // A field outside the statistics shows the board's name.
  EXPECT_EQ(FormatStockField(1, 2001, 30, CompactNumber()), "银行");
  EXPECT_EQ(FormatStockField(1, 2002, 15, CompactNumber()), "");  // no such board
}

}  // namespace
}  // namespace quotarium::test
