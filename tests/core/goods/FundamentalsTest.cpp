/*
 * Checks the fundamentals record, its field vocabulary and the sorted table that saves and loads
 * such records. Sample derives each value from the field index and the id, so a value that lands
 * in the wrong field or record shows up in the byte comparison. Value fields are addressed by
 * index from 0, while 101, 102 and 103 stand for name, code and report date. The file tests rely
 * on Load adding to the table it is called on and on keeping whatever was read before the data ran
 * out.
 */
#include "core/goods/Fundamentals.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/goods/Folders.h"
#include "core/streams/Buffer.h"
#include "tests/support/TestEnvironment.h"

namespace {

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

CJbmRecord Sample(std::uint32_t id) {
  CJbmRecord r;
  r.id = id;
  r.date = 20110331;
  // The LL factor makes the product 64-bit; with id 1300001 it runs far beyond 32 bits.
  for (int i = 0; i < kJbmValueCount; ++i) r.SetInt64(i, (i + 1) * 1000003LL * id);
  r.trailing[0] = 0xDEADBEEF;
  r.trailing[1] = id;
  return r;
}

TEST(Fundamentals, Vocabulary) {
  EXPECT_EQ(GetJbmFieldName(0), "总股本");
  EXPECT_EQ(GetJbmFieldName(37), "户均持股");
  // Indices outside the value fields, here 38 and −1, fall back to the name entry, and so does an
  // unknown text in GetJbmFieldIndex below.
  EXPECT_EQ(GetJbmFieldName(38), "名称");
  EXPECT_EQ(GetJbmFieldName(-1), "名称");
  EXPECT_EQ(GetJbmFieldName(101), "名称");
  EXPECT_EQ(GetJbmFieldName(102), "代码");
  EXPECT_EQ(GetJbmFieldName(103), "报告日期");
  EXPECT_EQ(GetJbmFieldUnit(29), "元");
  EXPECT_EQ(GetJbmFieldUnit(36), "");
  EXPECT_EQ(GetJbmFieldUnit(40), "");
  EXPECT_EQ(GetJbmFieldIndex("报告日期"), 103);
  EXPECT_EQ(GetJbmFieldIndex("代码"), 102);
  EXPECT_EQ(GetJbmFieldIndex("名称"), 101);
  EXPECT_EQ(GetJbmFieldIndex("净利润"), 26);
  EXPECT_EQ(GetJbmFieldIndex("没有"), 101);
}

TEST(Fundamentals, RecordValues) {
  CJbmRecord r;
  r.id = 600000;
  r.date = 20110630;
  r.SetInt64(29, 1234567);
  r.SetInt64(36, 52000);
  r.SetInt64(0, 5000000000);
  // The scale depends on the field: 29 is stored in millionths, 36 is a plain count, and field 0
  // is divided by 10000, so 5000000000 gives 500000.
  EXPECT_DOUBLE_EQ(r.GetDouble(29), 1.234567);
  EXPECT_DOUBLE_EQ(r.GetDouble(36), 52000);
  EXPECT_DOUBLE_EQ(r.GetDouble(0), 500000);
  // An index outside the value fields reads as 0 rather than failing.
  EXPECT_DOUBLE_EQ(r.GetDouble(40), 0);
  EXPECT_DOUBLE_EQ(r.GetDouble(-1), 0);
  CompactNumber n;
  r.GetValue(n, 103);
  EXPECT_EQ(n.GetValue(), 20110630);
  r.GetValue(n, 102);
  EXPECT_EQ(n.GetValue(), 600000);
}

TEST(Fundamentals, TableLookupAndPut) {
  CJbmTable t;
  // The result is the position taken: 600000 sorts before 1000001, so both inserts return 0. A
  // duplicate id returns −1 and changes nothing, whereas Put replaces the record.
  EXPECT_EQ(t.InsertSorted(Sample(1000001)), 0);
  EXPECT_EQ(t.InsertSorted(Sample(600000)), 0);
  EXPECT_EQ(t.InsertSorted(Sample(600000)), -1);
  CJbmRecord changed = Sample(600000);
  changed.date = 20111231;
  t.Put(changed);
  EXPECT_EQ(t.GetCount(), 2u);
  CJbmRecord out;
  t.Lookup(600000, out);
  EXPECT_EQ(out.date, 20111231u);
  // A miss resets the output record, so nothing of the earlier hit stays in it.
  t.Lookup(123, out);
  EXPECT_EQ(out.id, 0u);
  EXPECT_EQ(out.date, 0u);
  EXPECT_EQ(out.GetDouble(3), 0);
}

TEST(Fundamentals, FileRoundTripsByteForByte) {
  quotarium::test::TempDir dir;
  SetSharedFolder(dir.str());
  CJbmTable t;
  t.SetStamps(20110519, 150000);
  for (std::uint32_t id : {1000002u, 600000u, 1300001u}) t.Put(Sample(id));
  t.Save();
  std::string path = SharedFile("L2Data\\jbmL2.dat");
  std::string bytes = quotarium::test::ReadFileBytes(path);
  // The header is a 2-byte version and three 4-byte integers, hence 14 bytes.
  ASSERT_EQ(bytes.size(), 14u + 3 * 168);
  // The explicit length is needed because the literal contains a zero byte.
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x01\x00", 2));
  CJbmTable back;
  back.Load();
  EXPECT_EQ(back.GetCount(), 3u);
  EXPECT_EQ(back.GetStamp(0), 20110519u);
  EXPECT_EQ(back.GetStamp(1), 150000u);
  std::string again = dir.str() + "/again.dat";
  back.Save(again);
  EXPECT_EQ(quotarium::test::ReadFileBytes(again), bytes);
  SetSharedFolder("");
}

TEST(Fundamentals, ShortFileKeepsWhatItRead) {
  quotarium::test::TempDir dir;
  CBuffer b;
  b.WriteShort(1);
  b.WriteInt(7);
  b.WriteInt(8);
  // The header promises ten records but only three whole ones follow, so Load has to stop at the
  // end of the data, not at the count.
  b.WriteInt(10);
  for (std::uint32_t id : {600000u, 600001u, 600002u}) Sample(id).Write(b);
  b.WriteInt(600003);  // a fourth record cut short
  std::string path = dir.str() + "/short.dat";
  b.SaveFile(path);
  CJbmTable t;
  t.Put(Sample(1));  // the table is not emptied first
  t.Load(path);
  // Three loaded records join the one put in beforehand.
  EXPECT_EQ(t.GetCount(), 4u);
  CJbmRecord r;
  t.Lookup(600002, r);
  EXPECT_EQ(r.trailing[1], 600002u);
  t.Load(dir.str() + "/missing.dat");
  EXPECT_EQ(t.GetCount(), 4u);
  // The file now ends inside the header, after one byte of the first stamp, and the table must
  // stay unchanged.
  WriteAll(path, std::string("\x01\x00\x07", 3));
  t.Load(path);
  EXPECT_EQ(t.GetCount(), 4u);
}

}  // namespace
