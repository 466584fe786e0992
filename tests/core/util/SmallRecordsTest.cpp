/*
 * Covers the small records that are sorted and stored: their byte form, their ordering and the
 * screening result file. A result file is a length-prefixed tag, a count and fixed-size records,
 * and the tag tells the reader how wide the count is. Files are written through the save functions
 * and also assembled by hand, so that a mistake shared by writer and reader would still show.
 * Reading replaces the contents of the target vector, which the tests reuse to prove that a
 * rejected or missing file leaves it empty.
 */
#include "core/util/SmallRecords.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/streams/Buffer.h"
#include "tests/support/TestEnvironment.h"

namespace {

TEST(SmallRecords, NamedValueStreamForm) {
  CNamedValue v{"N", 2.5};
  CBuffer b;
  EXPECT_EQ(v.Write(b), 1);
  // Two bytes of name length, one byte of name and eight of the double make 11.
  ASSERT_EQ(b.GetSize(), 11u);
  const std::uint8_t head[3] = {0x01, 0x00, 0x4E};
  EXPECT_EQ(std::memcmp(b.GetData(), head, 3), 0);
  double d = 2.5;
  EXPECT_EQ(std::memcmp(b.GetData(3), &d, 8), 0);
  CNamedValue back;
  EXPECT_EQ(back.Read(b), 1);
  EXPECT_EQ(back.name, "N");
  EXPECT_EQ(back.value, 2.5);
  EXPECT_TRUE(CompareNameLess("M", v));
  // A name that continues another one is the greater of the two.
  EXPECT_TRUE(CompareNameGreater("NA", v));
  EXPECT_TRUE(CompareNameEqual("N", v));
}

TEST(SmallRecords, Comparators) {
  CIdValueRecord a{600000, 0, 5, 0, 0}, b{600000, 1, 6, 9, 1};
  EXPECT_TRUE(CompareIdValueLess(a, b));
  EXPECT_TRUE(CompareIdValueGreater(b, a));
  // Records order by id, then key. This one differs from a in flag, extra and value, yet neither
  // is less and they count as equal.
  CIdValueRecord c{600000, 7, 5, 1, 3};
  EXPECT_FALSE(CompareIdValueLess(a, c));
  EXPECT_FALSE(CompareIdValueLess(c, a));
  EXPECT_TRUE(CompareIdValueEqual(a, c));
  CIdValueRecord high{0x80000000u, 0, 0, 0, 0};
  EXPECT_TRUE(CompareIdValueLess(a, high));  // ids compare unsigned

  // The third field ranks before the second: x has the smaller code but the larger text, B against
  // A, so x is the greater. The first field outranks both, as the entry starting with 0 shows.
  KeyWizardEntry x{1, "000001", "B"}, y{1, "000002", "A"};
  EXPECT_FALSE(KeyWizardEntryLess(x, y));
  EXPECT_TRUE(KeyWizardEntryGreater(x, y));
  EXPECT_TRUE(KeyWizardEntryLess(KeyWizardEntry{0, "9", "Z"}, x));
  EXPECT_TRUE(KeyWizardEntryEqual(x, KeyWizardEntry{1, "000001", "B"}));
  EXPECT_FALSE(KeyWizardEntryEqual(x, KeyWizardEntry{1, "000001", "C"}));
}

// Texts order by their GB2312 bytes: 啊 (B0A1) before 中 (D6D0), the other way round in UTF-8.
TEST(SmallRecords, TextsCompareByTheirGbkBytes) {
  const CNamedValue zhong{"中", 1};
  EXPECT_TRUE(CompareNameLess("啊", zhong));
  EXPECT_FALSE(CompareNameGreater("啊", zhong));
  EXPECT_TRUE(CompareNameGreater("中国", zhong));
  EXPECT_TRUE(CompareNameLess("Z", zhong));  // ASCII before double-byte characters
  const KeyWizardEntry a{1, "600000", "啊"}, z{1, "000001", "中"};
  EXPECT_TRUE(KeyWizardEntryLess(a, z));
  EXPECT_TRUE(KeyWizardEntryGreater(z, a));
  // With the first and third fields equal the second decides, again by GBK bytes.
  EXPECT_TRUE(KeyWizardEntryLess(KeyWizardEntry{1, "啊", "T"}, KeyWizardEntry{1, "中", "T"}));
}

TEST(SmallRecords, ScreeningResultFile) {
  quotarium::test::TempDir dir;
  std::string path = dir.str() + "/Self/XGJG.dat";
  std::vector<CIdValueRecord> hits = {{600000, 1, 2, 3, 4.5}, {1000001, 0, 7, 8, -1.25}};
  SaveScreeningResults(path, hits);
  CBuffer raw;
  raw.LoadFile(path);
  // Two bytes of tag length, the 14 characters of the tag, a 16-bit count and the two records.
  EXPECT_EQ(raw.GetSize(), 2u + 14 + 2 + 2 * CIdValueRecord::kStoredSize);
  std::vector<CIdValueRecord> back;
  LoadScreeningResults(path, back);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].id, 1000001u);
  EXPECT_EQ(back[1].extra, 8u);
  EXPECT_EQ(back[1].value, -1.25);
  EXPECT_EQ(back[0].flag, 1);

  // An unknown version is refused although a record follows. The vector still holds the two loaded
  // records here, so it must be cleared.
  CBuffer foreign;
  foreign.WriteString("qdx xgjg v1.00");
  foreign.WriteShort(1);
  hits[0].Write(foreign);
  ReadScreeningResults(foreign, back);
  EXPECT_TRUE(back.empty());

  CBuffer cut;
  WriteScreeningResults(cut, hits);
  // The cut falls inside the second record, which is dropped whole; the first remains.
  cut.RemoveTail(5);
  ReadScreeningResults(cut, back);
  EXPECT_EQ(back.size(), 1u);
  LoadScreeningResults(dir.str() + "/none.dat", back);
  EXPECT_TRUE(back.empty());
}


// The file's bytes as written by hand: the tag, the count (16 bits under v2.00, 32 under v2.01)
// and one record of id, kind, first and second time and the IEEE value.
std::string ResultFileBytes(const char* tag, std::uint32_t count, bool wide) {
  // The tag length is written as 14, low byte first, so a tag passed in must have exactly 14
  // characters.
  std::string bytes = {14, 0};
  bytes += tag;
  // The low byte goes first: a count of 3 becomes 3, 0 and, when wide, two more zeros.
  for (int i = 0; i < (wide ? 4 : 2); ++i) bytes += static_cast<char>(count >> (8 * i) & 0xFF);
  const std::uint8_t record[21] = {0xC0, 0x27, 0x09, 0x00, 0x01, 0xD5, 0xFE, 0x34, 0x01,
                                   0xD5, 0xFE, 0x34, 0x01, 0, 0, 0, 0, 0, 0xA0, 0x55, 0x40};
  bytes.append(reinterpret_cast<const char*>(record), sizeof record);
  return bytes;
}

TEST(SmallRecords, ScreeningResultFileFromHandWrittenBytes) {
  for (const bool wide : {false, true}) {
    const std::string bytes = ResultFileBytes(wide ? "qdx xgjg v2.01" : "qdx xgjg v2.00", 1, wide);
    CBuffer b;
    b.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    std::vector<CIdValueRecord> back;
    ReadScreeningResults(b, back);
    ASSERT_EQ(back.size(), 1u) << wide;
    EXPECT_EQ(back[0].id, 600000u);
    EXPECT_EQ(back[0].flag, 1);
    EXPECT_EQ(back[0].key, 20250325u);
    EXPECT_EQ(back[0].extra, 20250325u);
    EXPECT_EQ(back[0].value, 86.5);
  }
  // A count of 3 with one record: the record read is kept.
  CBuffer cut;
  const std::string three = ResultFileBytes("qdx xgjg v2.01", 3, true);
  cut.Write(three.data(), static_cast<std::uint32_t>(three.size()));
  std::vector<CIdValueRecord> back;
  ReadScreeningResults(cut, back);
  EXPECT_EQ(back.size(), 1u);
}

TEST(SmallRecords, ScreeningResultFileWidensPast32767) {
  quotarium::test::TempDir dir;
  const std::string path = dir.str() + "/XGJG.dat";
  // 32767 is the largest signed 16-bit number and still uses the narrow count; 40000 needs the
  // wide one.
  for (const std::uint32_t n : {32767u, 40000u}) {
    std::vector<CIdValueRecord> hits(n);
    // Ids rise from 1 to n, so the last id also proves the count; the remainder keeps the dates
    // within 1 to 28 January.
    for (std::uint32_t i = 0; i < n; ++i) hits[i] = {i + 1, 0, 20240101 + i % 28, 20240101 + i % 28, 0};
    SaveScreeningResults(path, hits);
    CBuffer raw;
    raw.LoadFile(path);
    const bool wide = n > 32767;
    EXPECT_EQ(raw.GetSize(), 2u + 14 + (wide ? 4 : 2) + n * CIdValueRecord::kStoredSize);
    // The comparison starts behind the two bytes of tag length.
    EXPECT_EQ(std::memcmp(raw.GetData(2), wide ? "qdx xgjg v2.01" : "qdx xgjg v2.00", 14), 0);
    std::vector<CIdValueRecord> back;
    LoadScreeningResults(path, back);
    ASSERT_EQ(back.size(), n);
    EXPECT_EQ(back.back().id, n);
  }
}

}  // namespace
