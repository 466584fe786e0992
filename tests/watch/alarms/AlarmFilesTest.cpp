// The alarm store and its two files: bytes written by hand from the file tables, round trips,
// the foreign tag, damage, the record limit and the list operations.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "tests/core/boards/GoodsFixture.h"
#include "tests/formula/FormulaTestSupport.h"
#include "watch/alarms/AlarmStore.h"
#include "watch/alarms/dialogs/DlgAlarmCond.h"

namespace {

using formulatest::Record;

// The helpers spell out the file format byte by byte, so the store's reader and writer are checked
// against an independent picture of it and not just against each other. Files are written by hand
// and loaded, or saved by the store and compared as raw bytes, inside a program folder that the
// fixture sets up. A second store usually does the reading back, because loading adds to the lists
// already there. The remaining tests work on the lists in memory: names, stocks, removal and the
// record limit.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (int b : bytes) out += static_cast<char>(b);
  return out;
}
// The low byte comes first: 258 becomes 02 01.
std::string U16(int v) { return Bytes({v & 0xFF, (v >> 8) & 0xFF}); }
std::string I32(std::uint32_t v) {
  // Four bytes, lowest first: 600000 is 0x000927C0 and becomes C0 27 09 00. The casts are needed
  // because a braced list of int does not accept an unsigned value.
  return Bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)});
}
// The prefix counts bytes, not characters, and no terminator follows: "L2Alarm" becomes 07 00 and
// its seven letters.
std::string Str(const std::string& gbk) { return U16(static_cast<int>(gbk.size())) + gbk; }

// The name is given as bytes because the file holds GBK, four bytes here, while the same literal
// in UTF-8 would have six.
const std::string kJiaGe = Bytes({0xBC, 0xDB, 0xB8, 0xF1});  // "价格" in GBK

// Binary mode keeps line-end bytes unchanged. The temporary stream closes at the end of the
// statement, so the file is complete when the function returns.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct AlarmFilesTest : ::testing::Test {
  // The folder scope must stay the first member: the two paths below are built by ProgramFile
  // while it is in effect.
  quotarium::test::ProgramFolderScope folder;
  CAlarmStore store;
  std::string conditions = ProgramFile(CAlarmStore::kConditionsFile);
  std::string records = ProgramFile(CAlarmStore::kRecordsFile);
  // The two stocks differ in their price decimals, which decides how a record's line is rounded
  // and printed.
  CGoods* share = Record(0, 600000);  // two price decimals
  CGoods* fund = Record(0, 510050);   // three
};

// Record: version, condition name, id, date, time, price (thousandths), kind.
std::string RecordBytes(std::uint32_t id, std::uint32_t price, int kind) {
  // With the four-byte name a record takes 25 bytes: 2 for the version, 6 for the name, four times
  // 4 for the numbers and 1 for the kind.
  return U16(1) + Str(kJiaGe) + I32(id) + I32(20240705) + I32(103015) + I32(price) + Bytes({kind});
}

TEST_F(AlarmFilesTest, HandWrittenRecordsReadWithTheirLines) {
  // The head is the tag, a version and the number of records that follow.
  const std::string head = Str("L2AlarmRecord") + U16(1) + U16(2);
  const std::string first = RecordBytes(600000, 12346, 1), second = RecordBytes(510050, 1234, 2);
  WriteFile(records, head + first + second);
  store.LoadRecords(records);
  ASSERT_EQ(store.records.size(), 2u);
  const CAlarmRecord& r = store.records[0];
  EXPECT_EQ(r.conditionName, "价格");
  EXPECT_EQ(r.id, 600000);
  EXPECT_EQ(r.date, 20240705);
  EXPECT_EQ(r.time, 103015);
  EXPECT_EQ(r.price, 12346u);
  EXPECT_EQ(r.kind, 1);
  // The price of 12346 thousandths is rounded to the stock's two decimals, 12.35, while the price
  // field keeps the exact value.
  EXPECT_EQ(r.line, "07/05 10:30 12.35");
  EXPECT_EQ(store.records[1].line, "07/05 10:30 1.234");  // a three-decimal stock
  EXPECT_EQ(store.records[1].kind, 2);

  // Written back byte for byte; a file cut inside the second record keeps the first.
  store.SaveRecords(records);
  EXPECT_EQ(ReadFile(records), head + first + second);
  // Three bytes fewer cut off the kind and half of the price. The head still announces two
  // records, so the reader must notice the early end itself.
  WriteFile(records, head + first + second.substr(0, second.size() - 3));
  CAlarmStore cut;
  cut.LoadRecords(records);
  ASSERT_EQ(cut.records.size(), 1u);
  EXPECT_EQ(cut.records[0], store.records[0]);
}

TEST_F(AlarmFilesTest, ARecordOfAStockOutsideTheGoodsTableHasNoLine) {
  CAlarmRecord r;
  // The stock's decimals come from the goods table, so a price without an entry there cannot be
  // formatted.
  r.id = 1999999;
  r.price = 1000;
  r.FormatLine();
  EXPECT_EQ(r.line, "");
}

TEST_F(AlarmFilesTest, CountsOfZeroWriteTheHeadAndReadBackEmpty) {
  store.SaveConditions(conditions);
  store.SaveRecords(records);
  EXPECT_EQ(ReadFile(conditions), Str("L2Alarm") + U16(1) + U16(0));
  EXPECT_EQ(ReadFile(records), Str("L2AlarmRecord") + U16(1) + U16(0));
  CAlarmStore again;
  again.LoadConditions(conditions);
  again.LoadRecords(records);
  EXPECT_TRUE(again.conditions.empty());
  EXPECT_TRUE(again.records.empty());
}

TEST_F(AlarmFilesTest, AConditionRoundTripsWithItsStatesButNotItsSameDayFlagOrHitCount) {
  CAlarmCondition c;
  c.name = "价格预警一";
  SetBuiltInAlarm(c.formula.m_ind, CDlgAlarmCond::kPriceAlarmItem);
  c.board.className = "自定义板块";
  c.board.boardName = "自选股";
  // The mask, the same-day flag and the hit count get values other than 0, so reading 0 back shows
  // that they did not survive the round trip.
  c.board.categoryMask = 7;
  c.beep = 0;
  c.keepMonitoring = 1;
  c.sellSameDay = 1;
  c.hitCount = 5;
  c.AddStock(600000);
  c.AddStock(510050);
  c.stocks[0].state = kAlarmHolding;
  c.stocks[0].date = 20240705;
  c.stocks[1].state = kLongEntry;
  store.conditions.push_back(c);
  store.SaveConditions(conditions);

  CAlarmStore again;
  again.LoadConditions(conditions);
  ASSERT_EQ(again.conditions.size(), 1u);
  const CAlarmCondition& r = again.conditions[0];
  EXPECT_EQ(r.name, c.name);
  EXPECT_EQ(r.sellSameDay, 0);
  EXPECT_EQ(r.hitCount.load(), 0);
  EXPECT_EQ(r.beep, 0);
  EXPECT_EQ(r.keepMonitoring, 1);
  EXPECT_EQ(r.enabled, 1);
  EXPECT_EQ(r.board.className, "自定义板块");
  EXPECT_EQ(r.board.boardName, "自选股");
  EXPECT_EQ(r.board.categoryMask, 0u);
  EXPECT_EQ(r.formula.m_ind.m_group.m_nClass, CAlarmCondition::kPriceAlarmClass);
  EXPECT_EQ(r.formula.m_ind.m_strExp, c.formula.m_ind.m_strExp);
  EXPECT_EQ(r.GetKindName(), "价格预警");
  ASSERT_EQ(r.stocks.size(), 2u);
  EXPECT_EQ(r.stocks[0].state.load(), kAlarmHolding);
  EXPECT_EQ(r.stocks[0].date.load(), 20240705);
  EXPECT_EQ(r.stocks[1].state.load(), kLongEntry);
  // Loading appends: the lists are not emptied first.
  again.LoadConditions(conditions);
  // A caller that wants just the file's contents has to empty the list before loading.
  EXPECT_EQ(again.conditions.size(), 2u);
}

TEST_F(AlarmFilesTest, AForeignTagReadsNothing) {
  CAlarmRecord r;
  r.conditionName = "价格";
  r.id = 600000;
  store.records.push_back(r);
  store.SaveRecords(conditions);  // a record file where the conditions belong
  CAlarmStore again;
  again.LoadConditions(conditions);
  EXPECT_TRUE(again.conditions.empty());
  // This tag is the beginning of the record file's own tag, so the reader must compare the whole
  // string and not a prefix.
  WriteFile(records, Str("L2Alarm") + U16(1) + U16(0));
  again.LoadRecords(records);
  EXPECT_TRUE(again.records.empty());
  again.LoadRecords(ProgramFile("missing.alm"));
  EXPECT_TRUE(again.records.empty());
}

TEST_F(AlarmFilesTest, ListOperations) {
  CAlarmCondition a, b;
  a.name = "甲";
  b.name = "乙";
  store.conditions = {a, b};
  // The second argument is the name the condition already has, which does not count as taken. An
  // empty one, as for a new condition, excludes nothing.
  EXPECT_EQ(store.IsNameUsed("甲", "甲"), 0);  // its own name
  EXPECT_EQ(store.IsNameUsed("乙", "甲"), 1);
  EXPECT_EQ(store.IsNameUsed("丙", ""), 0);

  // The result tells whether the stock was added: 1 for a new one, 0 for one already in the list.
  // The store holds copies of a and b, so its conditions do not change here.
  EXPECT_EQ(a.AddStock(600000), 1);
  EXPECT_EQ(a.AddStock(600000), 0);
  EXPECT_EQ(a.stocks.size(), 1u);
  a.DropStock(600000);
  EXPECT_TRUE(a.stocks.empty());

  CAlarmRecord r;
  r.conditionName = "甲";
  r.id = 600000;
  r.price = 10000;
  // The line is formatted once, before the loop, so the three records share it although their
  // times differ. The kind set below is what marks the second one.
  r.FormatLine();
  for (std::uint32_t time : {93000u, 93000u, 100000u}) {
    r.time = static_cast<std::int32_t>(time);
    store.records.push_back(r);
  }
  store.records[1].kind = 2;  // the second of two identical ones by name, stock and line
  EXPECT_EQ(store.CountRecords("甲"), 3);
  EXPECT_EQ(store.CountRecords("乙"), 0);
  store.RemoveRecord("甲", 600000, store.records[0].line);
  ASSERT_EQ(store.records.size(), 2u);
  // The record marked with kind 2 now comes first: one call removes the first match and leaves the
  // others.
  EXPECT_EQ(store.records[0].kind, 2);
  // Name and line match here but the stock does not, so nothing is removed.
  store.RemoveRecord("甲", 600001, store.records[0].line);
  EXPECT_EQ(store.records.size(), 2u);
}

TEST_F(AlarmFilesTest, ThirtyTwoThousandSevenHundredSixtySevenRecordsRoundTripAndOneMoreDropsTheOldest) {
  CAlarmRecord r;
  r.conditionName = "甲";
  r.id = 600000;
  for (std::uint32_t i = 0; i < kMaxAlarmItems; ++i) {
    // The price numbers the records from 1 to 32767, so the first and last show which ones were
    // kept and in what order.
    r.price = i + 1;
    store.AddRecord(r);
  }
  store.SaveRecords(records);
  CAlarmStore again;
  again.LoadRecords(records);
  ASSERT_EQ(again.records.size(), kMaxAlarmItems);
  EXPECT_EQ(again.records.front().price, 1u);
  EXPECT_EQ(again.records.back().price, kMaxAlarmItems);

  r.price = kMaxAlarmItems + 1;
  again.AddRecord(r);
  ASSERT_EQ(again.records.size(), kMaxAlarmItems);
  // Record 1 has made room for number 32768, and the list stays at its limit.
  EXPECT_EQ(again.records.front().price, 2u);
  EXPECT_EQ(again.records.back().price, kMaxAlarmItems + 1);
  again.SaveRecords(records);
  const std::string bytes = ReadFile(records);
  // The count follows the tag, 2 length bytes and 13 letters, and the 2 bytes of the version. It
  // must still read 32767, stored as FF 7F.
  EXPECT_EQ(bytes.substr(15 + 2, 2), U16(static_cast<int>(kMaxAlarmItems)));
}

}  // namespace
