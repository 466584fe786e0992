#include <gtest/gtest.h>

#include <cstring>

#include "app/stores/WatchNotes.h"
#include "app/stores/ZXGAlarmHit.h"
#include "app/stores/ZXGAlarmSettings.h"

namespace {

TEST(WatchRecords, ClearConditionsKeepsTheStockAndDropsEveryAlarm) {
  CZXGAlarmSetting s;
  s.stockId = 600000;
  s.name = "浦发银行";
  s.codeText = "600000";
  s.price = 10230;
  s.changeOn = s.riseOn = s.fallOn = s.turnoverOn = s.macdCross = s.kdjCross = 1;
  s.changeLimit = 5;
  s.riseTo = 11;
  s.fallTo = 9;
  s.turnoverLimit = 3;
  s.ClearConditions();
  EXPECT_EQ(s.stockId, 600000);
  EXPECT_EQ(s.name, "浦发银行");
  EXPECT_EQ(s.codeText, "600000");
  EXPECT_EQ(s.price, 10230u);
  unsigned char bytes[CZXGAlarmSetting::kFileSize];
  unsigned char cleared[CZXGAlarmSetting::kFileSize];
  s.ToBytes(bytes);
  CZXGAlarmSetting fresh;
  fresh.stockId = 600000;
  fresh.ToBytes(cleared);
  EXPECT_EQ(std::memcmp(bytes, cleared, sizeof bytes), 0);
}

TEST(WatchRecords, HitsCompareByStockAndKindAlone) {
  const CZXGAlarmHit a{.stockId = 600000, .time = 93000, .price = 10000, .message = "上涨", .kind = 2};
  const CZXGAlarmHit later{.stockId = 600000, .time = 140000, .price = 12000, .message = "又涨", .kind = 2};
  EXPECT_EQ(ZXGAlarmHitEqual(a, later), 1);
  EXPECT_EQ(ZXGAlarmHitLess(a, later) + ZXGAlarmHitGreater(a, later), 0);
  const CZXGAlarmHit kind8{.stockId = 600000, .kind = 8};
  const CZXGAlarmHit nextKind1{.stockId = 600001, .kind = 1};
  EXPECT_EQ(ZXGAlarmHitLess(kind8, nextKind1), 1);
  EXPECT_EQ(ZXGAlarmHitGreater(nextKind1, kind8), 1);
  // Ids compare unsigned: a negative id is the largest.
  EXPECT_EQ(ZXGAlarmHitLess(nextKind1, CZXGAlarmHit{.stockId = -1, .kind = 1}), 1);
}

TEST(WatchRecords, NoteCopiesOwnTheirEntriesAndClearKeepsTheStock) {
  CStockNote note{600000, {"a|2026-12-01", "b|2026-12-02", "c|2026-12-03"}};
  CStockNote copy = note;
  copy.entries[0] = "x";
  EXPECT_EQ(note.entries[0], "a|2026-12-01");
  note.Clear();
  EXPECT_TRUE(note.entries.empty());
  EXPECT_EQ(note.stockId, 600000);
}

}  // namespace
