/*
 * Builds share capital files byte by byte and checks what CGuBenTable makes of them. EdtBytes
 * collects little-endian fields, its Buffer method turns them into a read-mode CBuffer, cut short
 * if asked, and the table reads that before lookups by id and date. The last test covers the text
 * rows, which also begin with a word that is not part of the record.
 */
#include "core/goods/ShareCapital.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/streams/Buffer.h"

namespace {

// GuBen.edt bytes as its table lays them out: version, count, then 42-byte rows.
struct EdtBytes {
  std::vector<std::uint8_t> bytes;
  void U16(std::uint16_t v) { bytes.insert(bytes.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
  }
  void F64(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    for (int i = 0; i < 8; ++i) bytes.push_back(std::uint8_t(bits >> (8 * i)));
  }
  // A row takes 2 + 4 + 4 + 4 * 8 = 42 bytes. The leading 0xABCD appears in no expected result.
  void Row(std::uint32_t id, std::uint32_t date, double f1, double f2, double f3, double f4) {
    U16(0xABCD);
    U32(id);
    U32(date);
    F64(f1);
    F64(f2);
    F64(f3);
    F64(f4);
  }
  // The default cut exceeds any size, so the minimum keeps all the bytes.
  CBuffer Buffer(std::size_t cut = SIZE_MAX) const {
    CBuffer b;
    b.readMode = true;
    b.Write(bytes.data(), static_cast<std::uint32_t>(std::min(cut, bytes.size())));
    return b;
  }
};

EdtBytes CapitalSample() {
  EdtBytes e;
  e.U16(1);
  e.U32(4);
  e.Row(600000, 20080101, 10, 20, 30, 40);
  e.Row(600000, 20050101, 1, 2, 3, 4);
  e.Row(600000, 20050101, 7, 7, 7, 7);  // same date: the first row stays
  e.Row(1000001, 20060101, 5, 6, 8, 9);
  return e;
}

TEST(ShareCapital, LookupTakesNewestRecordNotAfterDate) {
  CGuBenTable t;
  CBuffer b = CapitalSample().Buffer();
  t.Read(b);
  GuBenRecord r;
  // June 2007 lies between the two dates for 600000, so the 2005 row applies. A date before the
  // oldest row, or an unknown id, gives 0.
  EXPECT_EQ(t.Lookup(600000, 20070615, r), 1);
  EXPECT_EQ(r.date, 20050101u);
  EXPECT_EQ(r.figures[0], 1);
  EXPECT_EQ(r.figures[1], 3);  // figure 2 is replaced by figure 3
  EXPECT_EQ(r.figures[2], 3);
  EXPECT_EQ(r.figures[3], 4);
  EXPECT_EQ(t.Lookup(600000, 20080101, r), 1);
  EXPECT_EQ(r.date, 20080101u);
  EXPECT_EQ(r.figures[1], 30);
  EXPECT_EQ(t.Lookup(600000, 20041231, r), 0);
  EXPECT_EQ(t.Lookup(600001, 20090101, r), 0);
  EXPECT_EQ(t.Lookup(1000001, 20090101, r), 1);
  EXPECT_EQ(r.figures[0], 5);
}

TEST(ShareCapital, CutFileKeepsWholeRowsAndReloadEmpties) {
  const EdtBytes e = CapitalSample();
  const std::size_t header = 6;
  // The cuts leave nothing, one byte less than a row, exactly one row, and three rows plus 10
  // bytes. The header still promises four rows, so the reader has to go by the bytes present.
  for (std::size_t cut : {std::size_t(0), header + 41, header + 42, header + 42 * 3 + 10}) {
    SCOPED_TRACE(cut);
    CGuBenTable t;
    CBuffer b = e.Buffer(cut);
    t.Read(b);
    GuBenRecord r;
    const bool first = cut >= header + 42;
    EXPECT_EQ(t.Lookup(600000, 20081231, r), first ? 1 : 0);
    EXPECT_EQ(t.Lookup(600000, 20070101, r), cut >= header + 42 * 2 ? 1 : 0);
    EXPECT_EQ(t.Lookup(1000001, 20090101, r), 0);
  }
  CGuBenTable t;
  CBuffer full = e.Buffer();
  t.Read(full);
  // Four rows hold two different ids, and the count is of ids. Reading an empty buffer afterwards
  // drops both.
  EXPECT_EQ(t.GetGoodsCount(), 2u);
  CBuffer empty = e.Buffer(0);
  t.Read(empty);
  EXPECT_EQ(t.GetGoodsCount(), 0u);
}

TEST(ShareCapital, EdtRowsSkipLeadingWord) {
  CBuffer b;
  // This word comes before the id; a reader that did not skip it would take its id from the wrong
  // bytes.
  b.WriteShort(9);
  b.WriteInt(42);
  b.WriteString("基金");
  b.WriteString("公司");
  b.WriteInt(7);
  b.readMode = true;
  EdtFundRec fund;
  fund.Read(b);
  EXPECT_EQ(fund.id, 42u);
  EXPECT_EQ(fund.text1, "基金");
  EXPECT_EQ(fund.text2, "公司");
  EXPECT_EQ(fund.value, 7u);
  EdtTextPairRec pair;
  EXPECT_EQ(pair.id, 0u);
  pair.id = 42;
  EXPECT_EQ(SameLeadingId(pair, fund), 1);
  pair.id = 43;
  EXPECT_EQ(SameLeadingId(pair, fund), 0);
}

}  // namespace
