// The table of recursive-average seeds that last-bar runs continue from.
#include "calc/model/SeedTable.h"

#include <gtest/gtest.h>

#include <vector>

// Seeds by run key: every stored key is found with its seeds (more than a slot holds inline), a
// stored key is replaced in place, and past the table's size it starts empty again.
TEST(CalcSeedTable, StoresFindsReplacesAndStartsAgainWhenFull) {
  calc::SeedTable table;
  EXPECT_EQ(table.Find(5), nullptr);
  std::vector<calc::SeedTable::Seed> seeds;
  for (int i = 0; i < 6; ++i) seeds.push_back({i, 100 + i, 0.5 * i});
  for (uint64_t key = 0; key < 1000; ++key) table.Store(key * 0x10000, key, {seeds.begin(), seeds.begin() + key % 7});
  for (uint64_t key = 0; key < 1000; ++key) {
    const calc::SeedTable::Entry* e = table.Find(key * 0x10000);
    ASSERT_NE(e, nullptr) << key;
    EXPECT_EQ(e->scalars, key);
    ASSERT_EQ(e->count, static_cast<int>(key % 7));
    for (int i = 0; i < e->count; ++i) EXPECT_EQ(e->At(i).bar, 100 + i);
  }
  EXPECT_EQ(table.Find(0x10000 * 1000), nullptr);
  table.Store(0x10000 * 3, 77, {});
  EXPECT_EQ(table.Find(0x10000 * 3)->count, 0);
  EXPECT_EQ(table.Find(0x10000 * 3)->scalars, 77u);

  for (uint64_t key = 1; key <= calc::SeedTable::kMaxSlots; ++key) table.Store(key, 1, seeds);
  EXPECT_EQ(table.Find(0x10000 * 999), nullptr);  // dropped when the table filled up
  EXPECT_NE(table.Find(calc::SeedTable::kMaxSlots), nullptr);
  table.Clear();
  EXPECT_EQ(table.Find(calc::SeedTable::kMaxSlots), nullptr);
}
