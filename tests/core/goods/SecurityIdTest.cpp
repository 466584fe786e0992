/*
 * Pins down what follows from a numeric security id: its class, texts, units and trading clock. An
 * id is the market number times a million plus the code, so 4001106 is code 1106 in market 4.
 * Minute indexes start at 0, count trading minutes only and are named by the end of the minute, so
 * index 0 in market 0 is 931. Hong Kong sessions also depend on a shared variant setting, which
 * the tests that change it wrap in a guard.
 */
#include "core/goods/SecurityId.h"

#include <gtest/gtest.h>

#include "platform/sys/Profile.h"

namespace {

// Sets the shared Hong Kong variant for one scope. The old value is read in the initializer,
// before the body overwrites it, and the destructor puts it back even when a fatal assertion
// leaves the test early.
class HongKongVariant {
 public:
  explicit HongKongVariant(int v) : m_saved(GetHongKongVariant()) { SetHongKongVariant(v); }
  ~HongKongVariant() { SetHongKongVariant(m_saved); }

 private:
  int m_saved;
};

TEST(SecurityId, Classification) {
  EXPECT_TRUE(IsIndexId(1));
  EXPECT_TRUE(IsIndexId(300));
  EXPECT_TRUE(IsIndexId(1399001));
  EXPECT_FALSE(IsIndexId(600000));
  EXPECT_TRUE(IsBondId(119999));
  EXPECT_TRUE(IsBondId(1100001));
  EXPECT_FALSE(IsBondId(1000001));
  EXPECT_FALSE(IsBondId(600000));
  EXPECT_FALSE(IsBondId(1399001));
  EXPECT_FALSE(IsBondId(300));
  EXPECT_TRUE(IsWarrantId(580001));
  EXPECT_TRUE(IsWarrantId(1030001));
  EXPECT_TRUE(IsThreeDecimalPrice(510050));
  EXPECT_TRUE(IsThreeDecimalPrice(900901));
  EXPECT_TRUE(IsThreeDecimalPrice(1150001));
  EXPECT_TRUE(IsThreeDecimalPrice(5000001));
  EXPECT_FALSE(IsThreeDecimalPrice(600000));
  EXPECT_TRUE(IsHongKongId(3000005));
  EXPECT_FALSE(IsHongKongId(5000005));
  EXPECT_TRUE(IsFuturesId(4001106));
  // The function answers in the negative: false means the id is a sector board. 2004001 is also in
  // market 2 but lies outside the board range.
  EXPECT_FALSE(IsNotSectorBoardId(2001000));
  EXPECT_FALSE(IsNotSectorBoardId(2003999));
  EXPECT_TRUE(IsNotSectorBoardId(2004001));
}

TEST(SecurityId, MarketWordsAndCodeTexts) {
  EXPECT_EQ(GetMarketName(0), "上海");
  EXPECT_EQ(GetMarketName(4), "股指期货");
  EXPECT_EQ(GetMarketName(5), "");
  EXPECT_EQ(GetMarketFolder(1), "sznse");
  EXPECT_EQ(GetMarketPrefix(4), "qh");
  EXPECT_EQ(GetMarketPrefix(5), "");
  EXPECT_EQ(FormatCodeText(0, 1), "000001");
  // Markets 2 to 5 give two letters and a four-digit code, while 0 and 7 give six digits padded
  // with zeros. Market 5 shares the HK letters with market 3 although its name and prefix are
  // empty.
  EXPECT_EQ(FormatCodeText(2, 2001), "BK2001");
  EXPECT_EQ(FormatCodeText(3, 5), "HK0005");
  EXPECT_EQ(FormatCodeText(5, 5), "HK0005");
  EXPECT_EQ(FormatCodeText(4, 1106), "IF1106");
  EXPECT_EQ(FormatCodeText(7, 12), "000012");
  EXPECT_EQ(GetCloseTime(5000001), 1500);
  EXPECT_EQ(GetCloseTime(3000001), 1600);
  EXPECT_EQ(GetCloseTime(4001106), 1515);
}

TEST(SecurityId, Units) {
  EXPECT_EQ(GetPriceFormat(4001106), 2);
  EXPECT_EQ(GetPriceFormat(510050), 1);
  EXPECT_EQ(GetPriceFormat(600000), 0);
  EXPECT_EQ(GetPriceDivisor(4001106), 10);
  EXPECT_EQ(GetPriceDivisor(600000), 1000);
  EXPECT_EQ(GetAmountUnit(4001106), 1);
  EXPECT_EQ(GetLotSize(1), 1);
  EXPECT_EQ(GetLotSize(110001), 1);
  EXPECT_EQ(GetLotSize(600000), 100);
  // The results match adding half a lot and dividing with truncation toward zero: 149 + 50 gives 1
  // and 150 + 50 gives 2, but -149 + 50 = -99 gives 0 and -150 + 50 = -100 gives -1.
  EXPECT_EQ(SharesToLots(149, 600000), 1);
  EXPECT_EQ(SharesToLots(150, 600000), 2);
  EXPECT_EQ(SharesToLots(-149, 600000), 0);
  EXPECT_EQ(SharesToLots(-150, 600000), -1);
  EXPECT_EQ(SharesToLots(149, 1), 149);
  EXPECT_EQ(SharesToLots(150, 1399001), 150);
  EXPECT_EQ(LotsToShares(3, 600000), 300);
  EXPECT_EQ(LotsToShares(3, 1), 3);
  EXPECT_EQ(PriceDirection(10, 11), 1);
  // The sign tells how the second price moved from the first. Prices are unsigned: taken as
  // signed, 0xFFFFFFF0 would be -16 and the answer would flip to 1.
  EXPECT_EQ(PriceDirection(0xFFFFFFF0u, 5), -1);
  EXPECT_EQ(PriceDirection(7, 7), 0);
  // The magnitude decides, starting at 500, so a negative id counts like its positive twin.
  EXPECT_TRUE(IsCompactFieldId(500));
  EXPECT_TRUE(IsCompactFieldId(-500));
  EXPECT_FALSE(IsCompactFieldId(499));
}

TEST(SecurityId, HongKongVariantFollowsTheDate) {
  // Variant 0 leaves the choice to the date, with steps at 20110307 and 20120305. A non-zero
  // setting is kept whatever the date, even 7.
  EXPECT_EQ(ResolveHongKongVariant(0, 20110306), 0);
  EXPECT_EQ(ResolveHongKongVariant(0, 20110307), 1);
  EXPECT_EQ(ResolveHongKongVariant(0, 20120305), 2);
  EXPECT_EQ(ResolveHongKongVariant(1, 20200101), 1);
  EXPECT_EQ(ResolveHongKongVariant(7, 20200101), 7);
}

TEST(SecurityId, HongKongVariantFromTheProfile) {
  // InitHongKongVariant overwrites the shared variant, so the guard is needed here for its
  // restore.
  HongKongVariant keep(0);
  WriteProfileInt("System", "HKTimeVer", 1);
  InitHongKongVariant(20200101);
  EXPECT_EQ(GetHongKongVariant(), 1);
  WriteProfileInt("System", "HKTimeVer", 0);
  InitHongKongVariant(20110401);
  EXPECT_EQ(GetHongKongVariant(), 1);
  InitHongKongVariant(20120305);
  EXPECT_EQ(GetHongKongVariant(), 2);
}

// One row serves both directions: minute is the input and time the result for MinuteToTime, and
// the reverse for TimeToMinute.
struct ClockCase {
  int variant;
  unsigned market;
  int minute;
  int time;
};

TEST(SecurityId, MinuteToTimeForEveryMarket) {
  // Market 0 has 120 morning minutes, so index 119 is 1130 and index 120 jumps over lunch to 1301.
  // Market 4 starts at 916 and has 135. Indexes outside the day are held to its first or last
  // minute: -3 gives 931 and 500 gives 1500.
  const ClockCase cases[] = {
      {0, 0, 0, 931}, {0, 0, 119, 1130}, {0, 0, 120, 1301}, {0, 0, 239, 1500}, {0, 0, 500, 1500},
      {0, 0, -3, 931}, {0, 5, 0, 1001}, {0, 4, 0, 916}, {0, 4, 134, 1130}, {0, 4, 135, 1301},
      {0, 4, 269, 1515}, {0, 4, 270, 1515},
      {2, 3, 0, 931}, {2, 3, 149, 1200}, {2, 3, 150, 1301}, {2, 3, 329, 1600}, {2, 3, 330, 1600},
      {1, 3, 149, 1200}, {1, 3, 150, 1331}, {1, 3, 299, 1600}, {1, 5, 150, 1331},
      {0, 3, 0, 1001}, {0, 3, 149, 1230}, {0, 3, 150, 1431}, {0, 3, 239, 1600},
      {1, 1, 150, 1331},  // the variant does not touch other markets
  };
  for (const ClockCase& c : cases) {
    HongKongVariant v(c.variant);
    EXPECT_EQ(MinuteToTime(c.minute, c.market), c.time)
        << "variant " << c.variant << " market " << c.market << " minute " << c.minute;
  }
}

TEST(SecurityId, TimeToMinuteForEveryMarket) {
  // Times outside a session also get an index: before the open it is 0, during lunch the last
  // morning minute (1215 gives 119), after the close the last of the day. Several times can thus
  // share one index.
  const ClockCase cases[] = {
      {0, 0, 0, 925}, {0, 0, 0, 931}, {0, 0, 1, 932}, {0, 0, 119, 1130}, {0, 0, 119, 1215},
      {0, 0, 120, 1301}, {0, 0, 239, 1500}, {0, 0, 239, 1510},
      {0, 4, 0, 916}, {0, 4, 134, 1130}, {0, 4, 134, 1300}, {0, 4, 135, 1301}, {0, 4, 269, 1515},
      {0, 4, 269, 1520},
      {2, 3, 0, 931}, {2, 3, 149, 1200}, {2, 3, 150, 1301}, {2, 3, 329, 1600}, {2, 3, 329, 1601},
      {1, 3, 149, 1200}, {1, 3, 149, 1330}, {1, 3, 150, 1331}, {1, 3, 299, 1600},
      {0, 3, 0, 1001}, {0, 3, 149, 1230}, {0, 3, 149, 1430}, {0, 3, 150, 1431}, {0, 3, 239, 1600},
      {0, 5, 150, 1431},
  };
  for (const ClockCase& c : cases) {
    HongKongVariant v(c.variant);
    EXPECT_EQ(TimeToMinute(c.time, c.market), c.minute)
        << "variant " << c.variant << " market " << c.market << " time " << c.time;
  }
}

TEST(SecurityId, MinuteAndTimeRoundTripInEverySession) {
  for (int variant = 0; variant <= 2; ++variant) {
    HongKongVariant v(variant);
    for (unsigned market : {0u, 3u, 4u}) {
      // Market 3 has 240, 300 or 330 minutes for variants 0, 1 and 2, so its count is asked for
      // under the variant just set.
      int perDay = market == 4 ? 270 : market == 3 ? GetMinutesPerDay(3000001, 0) : 240;
      for (int i = 0; i < perDay; ++i) {
        EXPECT_EQ(TimeToMinute(MinuteToTime(i, market), market), i)
            << "variant " << variant << " market " << market << " minute " << i;
      }
    }
  }
}

TEST(SecurityId, AlignToBarEnd) {
  const std::uint32_t day = 1103310000;
  // Bars are counted in trading minutes. 931 to 935 are indexes 0 to 4 and share the bar ending at
  // 935; 936 is index 5 and belongs to the one ending at 940. A width of 0 leaves the time alone,
  // and a width longer than the day ends at the close.
  EXPECT_EQ(AlignToBarEnd(day + 931, 5, 0), day + 935);
  EXPECT_EQ(AlignToBarEnd(day + 935, 5, 0), day + 935);
  EXPECT_EQ(AlignToBarEnd(day + 936, 5, 0), day + 940);
  EXPECT_EQ(AlignToBarEnd(day + 1126, 5, 0), day + 1130);
  EXPECT_EQ(AlignToBarEnd(day + 1130, 5, 0), day + 1130);
  EXPECT_EQ(AlignToBarEnd(day + 1301, 5, 0), day + 1305);
  EXPECT_EQ(AlignToBarEnd(day + 1001, 0, 0), day + 1001);
  EXPECT_EQ(AlignToBarEnd(day + 931, 1000, 0), day + 1500);
  EXPECT_EQ(AlignToBarEnd(day + 1400, 1000, 0), day + 1500);
}

TEST(SecurityId, NextMinuteInSession) {
  // Input is hhmmss and the result hhmm. A time on the full minute still moves on, as 95000 gives
  // 951. During lunch, markets 0 and 4 return the morning end 1130, but market 3 returns the
  // afternoon start 1430.
  EXPECT_EQ(NextMinuteInSession(112959, 0), 1130);
  EXPECT_EQ(NextMinuteInSession(125900, 0), 1130);
  EXPECT_EQ(NextMinuteInSession(145930, 0), 1500);
  EXPECT_EQ(NextMinuteInSession(151000, 0), 1500);
  EXPECT_EQ(NextMinuteInSession(92000, 0), 930);
  EXPECT_EQ(NextMinuteInSession(95930, 4), 1000);
  EXPECT_EQ(NextMinuteInSession(91000, 4), 915);
  EXPECT_EQ(NextMinuteInSession(120000, 4), 1130);
  EXPECT_EQ(NextMinuteInSession(95000, 3), 1000);
  EXPECT_EQ(NextMinuteInSession(130000, 3), 1430);
  EXPECT_EQ(NextMinuteInSession(161000, 3), 1600);
  EXPECT_EQ(NextMinuteInSession(95000, 5), 951);
}

TEST(SecurityId, MinutesPerDay) {
  HongKongVariant v1(1);
  // An explicit date before 20110307 gives 240 even under variant 1, while date 0 goes by the
  // current variant.
  EXPECT_EQ(GetMinutesPerDay(3000001, 20110306), 240);
  EXPECT_EQ(GetMinutesPerDay(3000001, 0), 300);
  EXPECT_EQ(GetMinutesPerDay(5000001, 0), 240);
  EXPECT_EQ(GetMinutesPerDay(4001106, 0), 270);
  // Setting the variant directly is fine here, since v1 still restores the value it saved.
  SetHongKongVariant(2);
  EXPECT_EQ(GetMinutesPerDay(3000001, 0), 330);
  EXPECT_EQ(GetMinutesPerDay(600000, 0), 240);
}

}  // namespace
