/*
 * Checks the numbered fields of a security: their names, column widths and display classes, their
 * stored or computed integer values, and the scaled doubles made from them. Tests build a
 * classified record with Stock, set raw members, and read the result back by field number. Stock
 * prices are held in thousandths and most percentages in hundredths of a percent, so the expected
 * numbers are integers. Many tests keep changing one record, so an assertion can depend on values
 * set several steps earlier. Compare orders two records by a field and falls back to other keys on
 * a tie.
 */
#include "core/goods/GoodsFields.h"

#include <gtest/gtest.h>

#include "core/goods/Goods.h"

namespace {

std::unique_ptr<CGoods> Stock(SecurityId id = 600000) {
  auto g = std::make_unique<CGoods>();
  g->market = static_cast<std::uint8_t>(MarketOf(id));
  g->code = CodeOf(id);
  // Classify works from market and code, so it has to run after both are set.
  g->Classify();
  return g;
}

TEST(GoodsFields, Names) {
  // Fields 101 to 110 run from the tenth ask down to the first, and 111 onwards from the first bid
  // up. The volumes from 601 to 620 follow the same pattern.
  EXPECT_EQ(GetFieldName(105), "卖价六");
  EXPECT_EQ(GetFieldName(101), "卖价十");
  EXPECT_EQ(GetFieldName(110), "卖价一");
  EXPECT_EQ(GetFieldName(111), "买价一");
  EXPECT_EQ(GetFieldName(116), "买价六");
  EXPECT_EQ(GetFieldName(601), "卖量十");
  EXPECT_EQ(GetFieldName(620), "买量十");
  // Numbers from 1000 are fundamentals fields shifted by 1000, so 1103 is report date 103 and 1029
  // is value field 29.
  EXPECT_EQ(GetFieldName(1103), "报告日期");
  EXPECT_EQ(GetFieldName(1101), "名称");
  EXPECT_EQ(GetFieldName(1029), "每股收益");
  EXPECT_EQ(GetFieldName(11), "");
  EXPECT_EQ(GetFieldName(-140), "涨跌幅");
  EXPECT_EQ(GetFieldName(-8004), "综评");
  EXPECT_EQ(GetFieldName(777), "");
}

TEST(GoodsFields, WidthsAndClasses) {
  EXPECT_EQ(GetFieldWidth(500), 9);
  EXPECT_EQ(GetFieldWidth(-140), 8);
  EXPECT_EQ(GetFieldWidth(1000), 12);
  EXPECT_EQ(GetFieldWidth(1102), 6);
  EXPECT_EQ(GetFieldWidth(1101), 8);
  // Here the width is the byte length of the name in the two-byte encoding plus one: 4 gives 5, 10
  // gives 11.
  EXPECT_EQ(GetFieldWidth(-9997), 5);  // "预警" is 4 bytes
  EXPECT_EQ(GetFieldWidth(-702), 5);
  EXPECT_EQ(GetFieldWidth(525), 11);   // "静态市盈率" is 10 bytes
  EXPECT_EQ(GetFieldWidth(777), 8);
  EXPECT_EQ(GetFieldDisplayClass(4), 1);
  EXPECT_EQ(GetFieldDisplayClass(777), 62);
  EXPECT_EQ(GetFieldDisplayClass(-160), 9);
  EXPECT_EQ(GetFieldDisplayClass(1000), 0x17);
  EXPECT_EQ(GetFieldDisplayClass(1036), 0x17);
  EXPECT_EQ(GetFieldDisplayClass(1016), 0x18);
  EXPECT_EQ(GetFieldDisplayClass(1029), 0x15);
  EXPECT_EQ(GetFieldDisplayClass(1020), 0x19);
  EXPECT_EQ(GetFieldDisplayClass(1033), 0x10);
  EXPECT_EQ(GetFieldDisplayClass(1103), 26);
  EXPECT_EQ(GetFieldDisplayClass(1102), 20);
}

TEST(GoodsFields, ChangeHalvesGoAwayFromZero) {
  auto g = Stock();
  g->last = 10500;
  g->lastClose = 10000;
  // A rise of 500 on 10000 is 5.00 %, held as 500; GetFieldDouble divides that by 100.
  EXPECT_EQ(g->GetFieldValue(-140), 500);
  EXPECT_EQ(g->GetFieldValue(-120), 500);
  EXPECT_DOUBLE_EQ(g->GetFieldDouble(-140), 5.0);
  EXPECT_DOUBLE_EQ(g->GetFieldDouble(4), 10.5);
  g->last = 9995;
  EXPECT_EQ(g->GetFieldValue(-140), -5);
  // q = 65 and q = −65 give 7 and −7.
  g->lastClose = 100000;
  g->last = 100065;
  EXPECT_EQ(g->GetFieldValue(-140), 7);
  g->last = 99935;
  EXPECT_EQ(g->GetFieldValue(-140), -7);
  // With no trade yet the change is 0, not −100 %.
  g->last = 0;
  EXPECT_EQ(g->GetFieldValue(-140), 0);
  EXPECT_EQ(g->GetFieldValue(-120), 0);
}

TEST(GoodsFields, ScaledValues) {
  auto g = Stock();
  g->last = 10500;
  g->earlierPrice = 10000;
  EXPECT_EQ(g->GetFieldValue(-141), 500);
  EXPECT_DOUBLE_EQ(g->GetFieldDouble(-141), 500);  // stays in hundredths of a percent
  // The index is the field number minus 101, so slot 9 is field 110, the first ask, and slot 0 is
  // field 101.
  g->ladderPrices[9] = 12340;
  g->ladderPrices[0] = 12340;
  EXPECT_DOUBLE_EQ(g->GetFieldDouble(110), 12.34);
  EXPECT_DOUBLE_EQ(g->GetFieldDouble(101), 12340);
  auto f = Stock(4001106);
  // Futures prices are in tenths, not thousandths.
  f->last = 30005;
  EXPECT_DOUBLE_EQ(f->GetFieldDouble(4), 3000.5);
  EXPECT_DOUBLE_EQ(ScaleFieldValue(600000, -180, 1234), 12.34);
  EXPECT_DOUBLE_EQ(ScaleFieldValue(600000, 5, 1234), 1234);
}

TEST(GoodsFields, PriceLimitAndSettableFields) {
  auto g = Stock();
  // The marker for "no limit" must not leak out as a price, so the field reads 0.
  g->limitUp = kNoPriceLimit;
  EXPECT_EQ(g->GetFieldValue(8), 0);
  g->SetFieldValue(8, 11000);
  EXPECT_EQ(g->GetFieldValue(8), 11000);
  // Fields 16 and 17 ignore writes, so both settlement members keep 0.
  g->SetFieldValue(16, 5);
  g->SetFieldValue(17, 5);
  EXPECT_EQ(g->settlement, 0u);
  EXPECT_EQ(g->prevSettlement, 0u);
  g->SetFieldValue(13, -12);
  EXPECT_EQ(g->GetFieldValue(13), -12);
  g->SetFieldValue(115, 777);
  EXPECT_EQ(g->GetFieldValue(115), 777);
  g->SetFieldValue(500, 12345678901);
  // 12345678848 is 48225308 × 256: the low part, 53, is cut off when the value is stored.
  EXPECT_EQ(g->GetFieldValue(500), 12345678848);  // at CompactNumber precision
  g->SetFieldValue(620, 300);
  EXPECT_EQ(g->GetFieldValue(620), 300);
  // Fields −301 and 1029 share one stored value, so the write shows up in both.
  g->SetFieldValue(-301, 1234567);
  EXPECT_EQ(g->GetFieldValue(-301), 1234567);
  EXPECT_DOUBLE_EQ(g->GetFieldDouble(1029), 1.234567);
  g->SetFieldValue(511, 9);  // not settable
  EXPECT_EQ(g->GetFieldValue(511), 0);
}

TEST(GoodsFields, ComputedValues) {
  auto g = Stock();
  g->lastClose = 10000;
  g->high = 10600;
  g->low = 9900;
  g->last = 10500;
  // The day's range against the last close: (10600 − 9900) / 10000 is 7.00 %.
  EXPECT_EQ(g->GetFieldValue(-145), 700);
  g->volume.SetValue(100000);
  g->innerVolume.SetValue(30000);
  g->trades = 40;
  g->amount.SetValue(1050000000);
  // Outer volume is total minus inner volume, 2500 is the volume per trade, and the average price
  // is amount / volume = 10500.
  EXPECT_EQ(g->GetFieldValue(-500), 70000);
  EXPECT_EQ(g->GetFieldValue(-501), 2500);
  EXPECT_EQ(g->GetFieldValue(-101), 10500);
  EXPECT_EQ(g->GetFieldValue(501), 1050000000);
  // An inner volume above the total would make the difference negative; the field stops at 0.
  g->innerVolume.SetValue(200000);
  EXPECT_EQ(g->GetFieldValue(-500), 0);
  // Turnover: 100,000 of 10,000,000 float shares is 1.00 %.
  g->floatShares.SetValue(10000000);
  EXPECT_EQ(g->GetFieldValue(-162), 100);
  // The volume4 figure is added to today's: (100,000 + 300,000) / 10,000,000 is 4.00 %.
  g->volume4.SetValue(300000);
  EXPECT_EQ(g->GetFieldValue(-163), 400);
  // With no float share count of its own the record falls back to the A shares of its
  // fundamentals; twice the shares halve the turnover to 0.50 %.
  g->floatShares = CompactNumber();
  g->jbm.SetInt64(CJbmRecord::kAShares, 20000000);
  EXPECT_EQ(g->GetFieldValue(-162), 50);
  EXPECT_EQ(g->GetFieldValue(505), 20000000);
  // Market value.
  g->totalShares.SetValue(1000000);
  EXPECT_EQ(g->GetFieldValue(-601), 10500000);
  // P/E from a half-year report: 0.5 yuan earnings → 1.0 a year; 10.5 / 1.0 = 10.50.
  g->jbm.date = 20110630;
  g->jbm.SetInt64(CJbmRecord::kEarningsPerShare, 500000);
  EXPECT_EQ(g->GetFieldValue(-161), 1050);
  // Price to net assets: 10.5 / 5.25 = 2.00.
  g->jbm.SetInt64(CJbmRecord::kAdjustedNetAssets, 5250000);
  EXPECT_EQ(g->GetFieldValue(-164), 200);
  // Volume ratio at 10:00 (31 minutes in): 100,000 × 240 / 31 / 600,000 × 100 = 129.03.
  g->avgVolume5.SetValue(600000);
  g->quoteTime = 100000;
  EXPECT_EQ(g->GetFieldValue(-160), 129);
  EXPECT_EQ(g->GetFieldValue(509), 6000);
}

TEST(GoodsFields, BidAskRatio) {
  auto g = Stock();
  g->totalBidVolume.SetValue(3000);
  g->totalAskVolume.SetValue(1000);
  // The ratio is (bid − ask) / (bid + ask): 2000 / 4000 = 50.00 %. Field −502 is the plain
  // difference.
  EXPECT_EQ(g->GetFieldValue(-180), 5000);
  EXPECT_EQ(g->GetFieldValue(-502), 2000);
  g->levelFlag = 1;  // Level-1 stocks sum the first five levels instead
  g->ladderVolumes[CGoods::BidIndex(1)].SetValue(100);
  // The sixth level must not count: 100 bid against 200 ask gives −100 / 300 = −33.33 %.
  g->ladderVolumes[CGoods::BidIndex(6)].SetValue(900);
  g->ladderVolumes[CGoods::AskIndex(5)].SetValue(200);
  EXPECT_EQ(g->GetFieldValue(-180), -3333);
  EXPECT_EQ(g->GetFieldValue(-502), -100);
}

TEST(GoodsFields, MainNetBuyFromSizeStatistics) {
  auto g = Stock();
  CTickSizeStat& s = g->book.sizeStats[0];
  // Size classes 2 and 3 together make up the main flow. Net amount is 5,000,000 − 1,000,000,
  // which field −165 shows in thousands; net volume is 50,000 − 10,000.
  s.Set(CTickSizeStat::kBuyAmount, 2, 3000000);
  s.Set(CTickSizeStat::kBuyAmount, 3, 2000000);
  s.Set(CTickSizeStat::kSellAmount, 3, 1000000);
  s.Set(CTickSizeStat::kBuyVolume, 3, 50000);
  s.Set(CTickSizeStat::kSellVolume, 2, 10000);
  g->mainNetBuy4.SetValue(500);
  g->dayCounters[0] = 3;
  g->dayCounters[3] = 1;
  EXPECT_EQ(g->GetFieldValue(-165), 4000);
  EXPECT_EQ(g->GetFieldValue(-166), 4500);
  // With today's net buying positive, each of the two fields reads one above its stored counter: 3
  // becomes 4 and 1 becomes 2.
  EXPECT_EQ(g->GetFieldValue(-148), 4);
  EXPECT_EQ(g->GetFieldValue(-152), 2);
  g->floatShares.SetValue(10000000);
  EXPECT_EQ(g->GetFieldValue(-167), 400);  // 40,000 of 10,000,000 is 0.400 %
}

TEST(GoodsFields, ScoresAndDetail) {
  auto g = Stock();
  g->scores[4] = 3.789;
  // Scores are cut to two decimals toward zero, so 3.789 gives 378 and −1.239 gives −123.
  EXPECT_EQ(g->GetFieldValue(-8004), 378);
  g->scores[0] = -1.239;
  EXPECT_EQ(g->GetFieldValue(-8000), -123);
  // The detail object is optional; without it these fields read 0.
  EXPECT_EQ(g->GetFieldValue(-201), 0);
  g->detail = std::make_unique<CGoodsL2Detail>();
  g->detail->rising = 5;
  g->detail->falling = 2;
  // Two counts share one number, falling in the upper 16 bits and rising in the lower ones.
  EXPECT_EQ(g->GetFieldValue(-204), 2 * 65536 + 5);
  EXPECT_EQ(g->GetFieldValue(-202), 2);
}

TEST(GoodsFields, SortingFallsBackToIndexLevelMarketAndCode) {
  auto a = Stock(600000);
  auto b = Stock(1000001);
  a->volume.SetValue(500);
  b->volume.SetValue(500);
  EXPECT_EQ(a->Compare(*b, 500, 1), -1);  // market 0 before market 1
  EXPECT_EQ(b->Compare(*a, 500, 1), 1);
  EXPECT_EQ(a->Compare(*b, 500, -1), 1);
  a->indexStats[CGoods::kLevel] = 3;  // ahead of the −1 of "none"
  EXPECT_EQ(a->Compare(*b, 500, 1), -1);
  b->indexStats[CGoods::kLevel] = 2;
  // Between two records that both have a level the lower one goes first, so b now leads.
  EXPECT_EQ(a->Compare(*b, 500, 1), 1);
  // Values that a CompactNumber cannot tell apart compare equal.
  a->volume.SetValue(0);
  b->volume.SetValue(0);
  a->amount.SetValue(268435464);
  b->amount.SetValue(268435470);
  EXPECT_EQ(a->Compare(*b, 501, 1), 1);  // equal amounts fall back to the index level
  // This amount is far enough away to be stored differently, so the field itself decides again and
  // the level no longer matters.
  b->amount.SetValue(268435500);
  EXPECT_EQ(a->Compare(*b, 501, 1), -1);
  EXPECT_EQ(a->Compare(*a, 4, 1), 0);
  a->englishName = "PFYH";
  b->englishName = "WK";
  EXPECT_EQ(a->Compare(*b, -701, 1), -1);
  EXPECT_EQ(a->Compare(*b, 4, 0), 1);  // direction 0 sorts by id
}

}  // namespace
