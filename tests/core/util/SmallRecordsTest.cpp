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
  EXPECT_TRUE(CompareNameGreater("NA", v));
  EXPECT_TRUE(CompareNameEqual("N", v));
}

TEST(SmallRecords, Comparators) {
  CIdValueRecord a{600000, 0, 5, 0, 0}, b{600000, 1, 6, 9, 1};
  EXPECT_TRUE(CompareIdValueLess(a, b));
  EXPECT_TRUE(CompareIdValueGreater(b, a));
  CIdValueRecord c{600000, 7, 5, 1, 3};
  EXPECT_FALSE(CompareIdValueLess(a, c));
  EXPECT_FALSE(CompareIdValueLess(c, a));
  EXPECT_TRUE(CompareIdValueEqual(a, c));
  CIdValueRecord high{0x80000000u, 0, 0, 0, 0};
  EXPECT_TRUE(CompareIdValueLess(a, high));  // ids compare unsigned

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
  EXPECT_TRUE(KeyWizardEntryLess(KeyWizardEntry{1, "啊", "T"}, KeyWizardEntry{1, "中", "T"}));
}

TEST(SmallRecords, ScreeningResultFile) {
  quotarium::test::TempDir dir;
  std::string path = dir.str() + "/Self/XGJG.dat";
  std::vector<CIdValueRecord> hits = {{600000, 1, 2, 3, 4.5}, {1000001, 0, 7, 8, -1.25}};
  SaveScreeningResults(path, hits);
  CBuffer raw;
  raw.LoadFile(path);
  EXPECT_EQ(raw.GetSize(), 2u + 14 + 2 + 2 * CIdValueRecord::kStoredSize);
  std::vector<CIdValueRecord> back;
  LoadScreeningResults(path, back);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].id, 1000001u);
  EXPECT_EQ(back[1].extra, 8u);
  EXPECT_EQ(back[1].value, -1.25);
  EXPECT_EQ(back[0].flag, 1);

  CBuffer foreign;
  foreign.WriteString("qdx xgjg v1.00");
  foreign.WriteShort(1);
  hits[0].Write(foreign);
  ReadScreeningResults(foreign, back);
  EXPECT_TRUE(back.empty());

  CBuffer cut;
  WriteScreeningResults(cut, hits);
  cut.RemoveTail(5);
  ReadScreeningResults(cut, back);
  EXPECT_EQ(back.size(), 1u);
  LoadScreeningResults(dir.str() + "/none.dat", back);
  EXPECT_TRUE(back.empty());
}

}  // namespace
