// The custom index record: defaults, components, the stored form and weights.
#include "core/boards/CustomIndex.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/streams/Buffer.h"
#include "tests/core/boards/GoodsFixture.h"

namespace quotarium::test {
namespace {

TEST(CustomIndexTest, DefaultsAndComponents) {
  CCustomIndex index;
  EXPECT_EQ(index.code, 4001u);
  EXPECT_EQ(index.baseDate, 20000101u);
  EXPECT_EQ(index.baseValue, 1000000u);
  EXPECT_EQ(index.type, 0);
  EXPECT_TRUE(index.components.empty());
  EXPECT_EQ(GetCustomIndexTypeName(index.type), "总股本加权指数");
  EXPECT_EQ(GetCustomIndexTypeName(2), "等权指数");
  // An unknown type is named like type 0.
  EXPECT_EQ(GetCustomIndexTypeName(9), "总股本加权指数");
  EXPECT_EQ(index.SetComponent({600000, 3, 0}), 1);
  // The id is there already, so its weight and extra are replaced in place. The answer 0 means
  // that nothing was added.
  EXPECT_EQ(index.SetComponent({600000, 7, 8}), 0);
  ASSERT_EQ(index.components.size(), 1u);
  EXPECT_EQ(index.components[0].weight, 7u);
  EXPECT_EQ(index.components[0].extra, 8u);
  // Removing an id that is not a component changes nothing.
  index.RemoveComponent(1);
  index.RemoveComponent(600000);
  EXPECT_TRUE(index.components.empty());
}

TEST(CustomIndexTest, StoredFormRoundTrip) {
  CCustomIndex index;
  index.code = 4002;
  index.name = "AB";
  index.type = 3;
  index.SetComponent({600000, 1, 2});
  // The largest 32-bit weight shows that the value stays unsigned on the way through the buffer.
  index.SetComponent({1000001, 0xFFFFFFFF, 0});
  index.SetComponent({300, 5, 6});
  CBuffer b;
  index.Write(b);
  // code, name, base date, base value, type, count, then three 12-byte components.
  ASSERT_EQ(b.GetSize(), 4u + 4u + 4u + 4u + 2u + 2u + 36u);
  // 4002 is 0x0FA2, stored low byte first. The last two bytes begin the base date, 20000101 or
  // 0x01312D65.
  const std::uint8_t head[10] = {0xA2, 0x0F, 0x00, 0x00, 0x02, 0x00, 'A', 'B', 0x65, 0x2D};
  EXPECT_TRUE(std::equal(head, head + 10, b.GetData()));
  // The four fields before the type take 4 bytes each, which puts it at 16 and the count at 18.
  EXPECT_EQ(*b.GetData(16), 3);  // type
  EXPECT_EQ(*b.GetData(18), 3);  // count
  CCustomIndex back;
  back.Read(b);
  EXPECT_EQ(back.code, 4002u);
  EXPECT_EQ(back.name, "AB");
  EXPECT_EQ(back.baseDate, 20000101u);
  EXPECT_EQ(back.type, 3);
  ASSERT_EQ(back.components.size(), 3u);
  EXPECT_EQ(back.components[1].weight, 0xFFFFFFFFu);
  EXPECT_EQ(back.components[2].extra, 6u);
  // The pointer to the stock is not part of the stored form. It stays null after Read, until
  // GetGoods looks the stock up.
  EXPECT_EQ(back.components[0].goods, nullptr);
  EXPECT_EQ(back.GetAttachedGoods(), nullptr);
  // Type 3 uses the stored weight, as a positive number. Type 2 gives 1 whatever weight is stored.
  EXPECT_EQ(back.components[1].GetWeight(3), 4294967295.0);
  EXPECT_EQ(back.components[1].GetWeight(2), 1.0);
}

TEST(CustomIndexTest, AttachNamesTheBoardRecordAndWeighsByShares) {
  CGoods* stock = AddGoods(600010, kCatShA);
  stock->totalShares = CompactNumber(50000);
  stock->floatShares = CompactNumber(20000);
  CCustomIndex index;
  index.code = 4003;
  index.name = "我的指数甲";  // 10 GBK bytes: cut to 8
  index.SetComponent({600010, 1, 0});
  // A suspended index is not attached by GetGoods(0), but GetGoods(1) attaches it all the same.
  index.suspended = 1;
  index.GetGoods(0);
  EXPECT_EQ(index.GetAttachedGoods(), nullptr);
  index.GetGoods(1);
  ASSERT_NE(index.GetAttachedGoods(), nullptr);
  // The record's id is 2000000 plus the code: 4003 becomes 2004003.
  EXPECT_EQ(index.GetAttachedGoods()->GetId(), 2004003u);
  // The cut at 8 bytes falls between characters and leaves four whole ones. The index keeps its
  // full name, as the copy below shows.
  EXPECT_EQ(index.GetAttachedGoods()->GetName(), "我的指数");
  EXPECT_EQ(index.components[0].goods, stock);
  // Weights count shares in units of ten thousand: 50000 in total give 5 for type 0, and 20000 in
  // free float give 2 for type 1.
  EXPECT_DOUBLE_EQ(index.components[0].GetWeight(0), 5.0);
  EXPECT_DOUBLE_EQ(index.components[0].GetWeight(1), 2.0);
  CCustomIndex copy = index;
  // A copy carries the data but not the attachment, so it has no goods record until GetGoods is
  // called on it.
  EXPECT_EQ(copy.GetAttachedGoods(), nullptr);
  EXPECT_EQ(copy.name, index.name);
}

}  // namespace
}  // namespace quotarium::test
