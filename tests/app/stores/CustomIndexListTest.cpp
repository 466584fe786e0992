#include <gtest/gtest.h>

#include <stdexcept>

#include "app/stores/CustomIndexList.h"
#include "tests/app/AppFixture.h"

namespace {

// One index record: code, name, base date, base value, type, components (id, weight, extra).
std::string Record(unsigned code, const std::string& name, unsigned components) {
  std::string r = U32(code) + Str16(name) + U32(20000101) + U32(1000000) + U16(3) + U16(components);
  for (unsigned k = 0; k < components; ++k) r += U32(600000 + k) + U32(k + 1) + U32(7);
  return r;
}

const std::string kTag = Str16("qdx selfindex v1.20");

class CustomIndexListTest : public ::testing::Test, public AppFixture {
 protected:
  void Write(const std::string& bytes) { WriteFile(Program("L2Data/SelfIndex.zt"), bytes); }
  std::vector<unsigned> Codes() {
    std::vector<unsigned> codes;
    for (const CCustomIndex& i : list.Items()) codes.push_back(i.code);
    return codes;
  }
  CCustomIndexList list;
};

TEST_F(CustomIndexListTest, ReadsHandWrittenFileSortedAndUnique) {
  Write(kTag + U16(4) + Record(4003, "C", 1) + Record(4001, "A", 2) + Record(0x80000001u, "H", 0) +
        Record(4003, "dup", 0));
  list.LoadCustomIndices();
  EXPECT_EQ(Codes(), (std::vector<unsigned>{4001, 4003, 0x80000001u}));
  const CCustomIndex& a = list.Items()[0];
  EXPECT_EQ(a.name, "A");
  EXPECT_EQ(a.type, 3);
  ASSERT_EQ(a.components.size(), 2u);
  EXPECT_EQ(a.components[1].id, 600001u);
  EXPECT_EQ(a.components[1].weight, 2u);
  EXPECT_EQ(a.components[1].extra, 7u);
  EXPECT_EQ(list.Items()[1].name, "C");  // the first record of a code wins

  list.SaveCustomIndices();
  EXPECT_EQ(ReadFile(Program("L2Data/SelfIndex.zt")),
            kTag + U16(3) + Record(4001, "A", 2) + Record(4003, "C", 1) + Record(0x80000001u, "H", 0));
}

TEST_F(CustomIndexListTest, CutFileKeepsEveryWholeRecord) {
  const std::string whole = kTag + U16(2) + Record(4001, "A", 2) + Record(4002, "B", 1);
  const std::size_t firstEnd = kTag.size() + 2 + Record(4001, "A", 2).size();
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    Write(whole.substr(0, cut));
    list.LoadCustomIndices();
    EXPECT_EQ(list.GetCustomIndexCount(), cut >= firstEnd ? 1u : 0u) << cut;
  }
}

TEST_F(CustomIndexListTest, ForeignFileIsKeptAsideBeforeTheSave) {
  const std::string foreign = Str16("qdx selfindex v1.21") + U16(1) + Record(4009, "Z", 0);
  Write(foreign);
  list.LoadCustomIndices();
  EXPECT_EQ(list.GetCustomIndexCount(), 0);
  CCustomIndex mine;
  mine.code = 4005;
  mine.name = "新";
  ASSERT_EQ(list.AddCustomIndex(mine), 0);
  list.SaveCustomIndices();
  EXPECT_EQ(ReadFile(Program("L2Data/SelfIndex.zt.1.bak")), foreign);
  CCustomIndexList again;
  again.LoadCustomIndices();
  ASSERT_EQ(again.GetCustomIndexCount(), 1);
  EXPECT_EQ(again.Items()[0].code, 4005u);
}

TEST_F(CustomIndexListTest, AddRemoveAndKeys) {
  CCustomIndex index;
  for (unsigned code : {4002u, 4001u, 4003u}) {
    index.code = code;
    list.AddCustomIndex(index);
  }
  index.code = 4001;
  EXPECT_EQ(list.AddCustomIndex(index), -1);
  EXPECT_EQ(Codes(), (std::vector<unsigned>{4001, 4002, 4003}));
  EXPECT_EQ(list.IsCustomIndexKey(4002), 1);
  EXPECT_EQ(list.IsCustomIndexKey(4004), 0);
  EXPECT_EQ(list.RemoveCustomIndex(1).code, 4002u);
  EXPECT_THROW(list.RemoveCustomIndex(2), std::invalid_argument);
  EXPECT_THROW(list.RemoveCustomIndex(-1), std::invalid_argument);
  // The lock is free again: an exclusive taker gets it at once.
  EXPECT_EQ(list.Lock().LockExclusive(0), WAIT_OBJECT_0);
  list.Lock().UnlockExclusive();
}

TEST(CustomIndexSet, InsertKeepsUnsignedOrder) {
  CCustomIndexSet set;
  const unsigned codes[] = {5, 0xFFFFFFF0u, 1, 3, 0x80000000u, 4, 2};
  for (unsigned c : codes) {
    CCustomIndex i;
    i.code = c;
    set.Insert(i);
  }
  std::vector<unsigned> got;
  for (const auto& i : set.Items()) got.push_back(i.code);
  EXPECT_EQ(got, (std::vector<unsigned>{1, 2, 3, 4, 5, 0x80000000u, 0xFFFFFFF0u}));
}

}  // namespace
