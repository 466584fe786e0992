/*
 * Checks the two XML files of the stock picker: the definitions of classes, groups and filters,
 * and the saved condition sets. Parsing tests pass text straight to the parsers, while file tests
 * write into a temporary folder of their own and read the result back. Texts are UTF-8 in memory
 * and GBK in a saved file, so the tests look at the raw bytes as well as at the reread sets.
 * Parsers and readers append to the array they are given. ReadXGSelfConfig returns 0 for a good
 * file as well as for a missing one, so the array's content is what tells success.
 */
#include "formula/xg/XGConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/AtomicFile.h"
#include "platform/base/Encoding.h"
#include "tests/support/TestEnvironment.h"

namespace {

using quotarium::test::ReadFileBytes;
using quotarium::test::TempDir;

// Binary mode keeps the GBK bytes and line ends as given. The temporary stream closes at the end
// of the statement, so the file is complete on return.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// op lands in conditionType, which the saved file carries as CondType.
CXGCondItem Item(std::string condition, std::string filter, std::int32_t group, std::uint8_t op, std::int32_t lo,
                 std::int32_t hi, std::uint8_t type, std::uint8_t style) {
  CXGCondItem c;
  c.condition = std::move(condition);
  c.filter = std::move(filter);
  c.groupId = group;
  c.conditionType = op;
  c.minimum = lo;
  c.maximum = hi;
  c.type = type;
  c.style = style;
  return c;
}

TEST(XGConfig, ADefinitionFileReadsEveryClassGroupAndFilterWhateverTheClassElementsAreNamed) {
  const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root>
  <!-- the strip -->
  <Result Name="已选条件" type="0"/>
  <Scope Name="选择范围" type="1" style="2" selmode="1" class_h="22" cond_h="24" space_w="16">
    <Conditions>
      <Group name="市场" ID="0x80000001" ShowType="0" Status="0">
        <Filters>
          <F operator="0" val1="2" val2="-2.9">上证A股</F>
          <F/>
        </Filters>
      </Group>
      <Group name="行业板块" ID="-2147483647"/>
      <Group name="地区板块" ID="2147483649"/>
    </Conditions>
  </Scope>
  <Values Name="行情指标" type="2" style="2">
    <Other/>
    <Conditions>
      <Group name="涨幅" ID="-140" ShowType="1" Status="1">
        <Filters><F operator="3" val1="2.9" val2="-2.9" val3="7.5" max="1000" min="-1000" fdbl="100" yszzt="17">涨幅2%以上</F></Filters>
      </Group>
    </Conditions>
  </Values>
</Root>
)";
  // The element already there stays at index 0, so the first parsed class is classes[1].
  CXGDefClassArray classes(1);  // appended to what the array holds
  ParseXGConfig(classes, text);
  ASSERT_EQ(classes.size(), 4u);
  const CXGDefClass& strip = classes[1];
  EXPECT_EQ(strip.name, "已选条件");
  EXPECT_EQ(strip.selmode, 2) << "a missing selmode";
  EXPECT_TRUE(strip.conditions.empty()) << "a class without Conditions";

  const CXGDefClass& scope = classes[2];
  EXPECT_EQ(scope.name, "选择范围");
  EXPECT_EQ(std::make_tuple(scope.type, scope.style, scope.selmode, scope.classH, scope.condH, scope.spaceW),
            std::make_tuple(1, 2, 1, 22, 24, 16));
  ASSERT_EQ(scope.conditions.size(), 3u);
  // 0x80000001, −2147483647 and 2147483649 are one 32-bit pattern: 2^32 − 2147483647 = 2147483649.
  // The cast to unsigned compares the pattern and leaves the sign out.
  for (const CXGCondition& g : scope.conditions)
    EXPECT_EQ(static_cast<std::uint32_t>(g.id), 0x80000001u) << g.name << ": every spelling keeps the 32 bits";
  ASSERT_EQ(scope.conditions[0].filters.size(), 2u);
  EXPECT_EQ(scope.conditions[0].filters[0].name, "上证A股");
  // Compared exactly, so the text must parse to the same double as the literal.
  EXPECT_EQ(scope.conditions[0].filters[0].val2, -2.9);
  EXPECT_EQ(scope.conditions[0].filters[1].name, "") << "a filter without text";
  EXPECT_TRUE(scope.conditions[1].filters.empty()) << "a group without Filters";

  ASSERT_EQ(classes[3].conditions.size(), 1u) << "the first Conditions child counts, other children do not";
  const CXGCondition& rise = classes[3].conditions[0];
  EXPECT_EQ(std::make_tuple(rise.name, rise.id, rise.showType, rise.status), std::make_tuple("涨幅", -140, 1, 1));
  const CXGFilter& f = rise.filters.at(0);
  EXPECT_EQ(std::make_tuple(f.op, f.val1, f.val2, f.val3, f.max, f.min, f.fdbl, f.yszzt),
            std::make_tuple(3, 2.9, -2.9, 7.5, 1000.0, -1000.0, 100, 17));
}

TEST(XGConfig, AMissingOrMalformedFileAppendsNothing) {
  TempDir dir;
  // The arrays start with elements in them, which shows that a failed read neither appends nor
  // clears.
  CXGDefClassArray defs(2);
  CXGCondClassArray saved(1);
  EXPECT_EQ(ReadXGConfig(defs, (dir.path() / "none.xml").string()), 0);
  EXPECT_EQ(ReadXGSelfConfig(saved, (dir.path() / "none.xml").string()), 0);
  // Empty text, an unclosed class, crossed tags, plain text, and a declaration without a root. The
  // unclosed one matters most: its class has begun, yet nothing of it may reach the array.
  for (const char* bad : {"", "<Root><Class Name=\"x\">", "<Root><A></B></Root>", "not xml", "<?xml version=\"1.0\"?>"}) {
    ParseXGConfig(defs, bad);
    ParseXGSelfConfig(saved, bad);
  }
  EXPECT_EQ(defs.size(), 2u);
  EXPECT_EQ(saved.size(), 1u);
}

TEST(XGConfig, ASavedFileWrittenByHandInGbkReadsItsTextsAndNumbers) {
  // The "gb2312" declaration with GBK bytes: 市场 is CA D0 B3 A1.
  const std::string market = Utf8ToGbk("市场");
  ASSERT_EQ(market, "\xCA\xD0\xB3\xA1");
  // The Note in front of the first Conditions must not become an item. The reader looks for the
  // attribute names exactly as spelled here, Conditon included; an attribute it does not find
  // reads as empty or 0.
  const std::string text = std::string("<?xml version=\"1.0\" encoding=\"gb2312\" ?>\n<Config>\n") +
                           "<Class Name=\"\xCE\xD2\xB5\xC4\">\n"  // 我的
                           "<Note/>\n"
                           "<Conditions Conditon=\"" + market + "\" GroupID=\"2\" Type=\"1\" Style=\"2\"/>\n"
                           "<Other Conditon=\"x\" Filter=\"y\" GroupID=\"-140\" CondType=\"305\" MinVal=\"-5\" "
                           "MaxVal=\"70000\" Type=\"-1\" Style=\"255\"/>\n"
                           "</Class>\n<Class><Conditions Conditon=\"z\"/></Class>\n</Config>\n";
  CXGCondClassArray sets;
  ParseXGSelfConfig(sets, text);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].name, "我的");
  ASSERT_EQ(sets[0].items.size(), 2u) << "from the first Conditions on, every element is an item";
  // Missing numbers read 0, missing texts empty: the condition type of the first item is 0.
  EXPECT_EQ(sets[0].items[0], Item("市场", "", 2, 0, 0, 0, 1, 2));
  // The byte fields keep the low 8 bits: 305 is 0x131.
  EXPECT_EQ(sets[0].items[1], Item("x", "y", -140, 0x31, -5, 70000, 0xFF, 0xFF));
  EXPECT_EQ(sets[1].name, "") << "a class without a Name";
  EXPECT_EQ(sets[1].items.size(), 1u);

  // A file declared UTF-8 holds UTF-8 texts.
  CXGCondClassArray utf8;
  ParseXGSelfConfig(utf8, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Config><Class Name=\"我的\"/></Config>");
  ASSERT_EQ(utf8.size(), 1u);
  EXPECT_EQ(utf8[0].name, "我的");
}

TEST(XGConfig, SavedSetsWriteAsGbkInNameOrderAndReadBackTheSame) {
  TempDir dir;
  const std::string path = (dir.path() / "XGSelfConfig.xml").string();
  CXGCondSets sets;
  // In GBK order 低 (B5 CD) comes before 高 (B8 DF), unlike their UTF-8 order (E4 BD 8E, E9 AB 98).
  sets["高价"] = {Item("涨幅", "1.50~3.00", 0xFF74, 0x20, 150, 300, 2, 2), Item("市场", "沪A", 2, 0, 2, 0, 1, 2)};
  // Edge values for the round trip: a group id with the top bit set, a negative minimum, and byte
  // fields above 127.
  sets["低价"] = {Item("行业板块", "", static_cast<std::int32_t>(0x80000001u), 0xFF, -7, 9, 0xFF, 0x80)};
  // A set without items must survive saving too, which is why three classes are expected back.
  sets["空"] = {};
  ASSERT_EQ(WriteXGSelfConfig(path, sets), 1);
  const std::string bytes = ReadFileBytes(path);
  // rfind with position 0 matches only at the start, so this says that the file begins with the
  // declaration.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"gb2312\" ?>", 0), 0u) << bytes;
  EXPECT_NE(bytes.find(Utf8ToGbk("行业板块")), std::string::npos) << "texts are GBK";
  // CondType is written unsigned, Type and Style signed: 0xFF becomes −1 and 0x80 becomes −128.
  // The reader keeps the low 8 bits, so both come back as the same bytes.
  EXPECT_NE(bytes.find("GroupID=\"-2147483647\" CondType=\"255\" MinVal=\"-7\" MaxVal=\"9\" Type=\"-1\" Style=\"-128\""),
            std::string::npos)
      << bytes;
  EXPECT_LT(bytes.find(Utf8ToGbk("低价")), bytes.find(Utf8ToGbk("高价")));

  CXGCondClassArray back;
  ASSERT_EQ(ReadXGSelfConfig(back, path), 0);
  ASSERT_EQ(back.size(), 3u);
  // Rebuilt as a map by name, so the comparison with sets does not depend on the order in the
  // file; the order has its own check on back[0].
  CXGCondSets reread;
  for (const CXGCondClass& c : back) reread[c.name] = c.items;
  EXPECT_EQ(reread, sets);
  EXPECT_EQ(back[0].name, "低价");

  // No sets: a Config without children, read back as no sets.
  ASSERT_EQ(WriteXGSelfConfig(path, {}), 1);
  // Reading appends, so the three classes from before have to go first.
  back.clear();
  ReadXGSelfConfig(back, path);
  EXPECT_TRUE(back.empty());
  EXPECT_NE(ReadFileBytes(path).find("<Config />"), std::string::npos);
}

TEST(XGConfig, AFailedSaveReturnsZeroAndLeavesTheOldFile) {
  TempDir dir;
  const std::string path = (dir.path() / "ZDXGSelfConfig.xml").string();
  CXGCondSets sets;
  sets["一"] = {Item("市场", "", 2, 0, 0, 0, 1, 1)};
  ASSERT_EQ(WriteXGSelfConfig(path, sets), 1);
  const std::string before = ReadFileBytes(path);
  // The second set makes the new content differ from the old; otherwise an unchanged file would
  // prove nothing.
  sets["二"] = sets["一"];

  // The switch is static and outlasts this test, so it is turned off right after the save. The
  // save stops before the rename, which leaves the target with its old bytes.
  CAtomicFile::FailBeforeRenameForTesting(true);
  EXPECT_EQ(WriteXGSelfConfig(path, sets), 0);
  CAtomicFile::FailBeforeRenameForTesting(false);
  EXPECT_EQ(ReadFileBytes(path), before);

  // A folder that cannot be made: its place is taken by a file.
  WriteBytes(dir.path() / "blocked", "x");
  EXPECT_EQ(WriteXGSelfConfig((dir.path() / "blocked" / "XGSelfConfig.xml").string(), sets), 0);
}

TEST(XGConfig, MergingKeepsTheTargetsSetsAndAddsTheNewNames) {
  TempDir dir;
  const std::string source = (dir.path() / "智能选股.xml").string();
  const std::string target = (dir.path() / "XGSelfConfig.xml").string();
  CXGCondSets mine, theirs;
  // Both files hold the name 甲 with different group ids, 2 and 0x2000, so the reread id shows
  // whose set was kept.
  mine["甲"] = {Item("市场", "", 2, 0, 0, 0, 1, 1)};
  theirs["甲"] = {Item("市场", "", 0x2000, 0, 0, 0, 1, 1)};
  theirs["乙"] = {Item("涨幅", "", 0xFF74, 0x30, 2, 0, 2, 2)};
  ASSERT_EQ(WriteXGSelfConfig(target, mine), 1);
  ASSERT_EQ(WriteXGSelfConfig(source, theirs), 1);
  // The source comes first and the target second; the merged sets are written to the target.
  ASSERT_EQ(MergeXGSelfConfig(source, target), 1);
  CXGCondClassArray merged;
  ReadXGSelfConfig(merged, target);
  ASSERT_EQ(merged.size(), 2u);
  CXGCondSets got;
  for (const CXGCondClass& c : merged) got[c.name] = c.items;
  EXPECT_EQ(got["甲"], mine["甲"]);
  EXPECT_EQ(got["乙"], theirs["乙"]);
}

}  // namespace
