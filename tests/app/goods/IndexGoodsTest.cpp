#include <gtest/gtest.h>

#include "app/stores/IndexGoods.h"
#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"

namespace {

TEST(IndexGoods, FiveNamedIndicesBeforeAnyFile) {
  CreateIndexGoods();
  const std::pair<unsigned, const char*> expected[] = {
      {1, "上证指数"}, {1399001, "深证成指"}, {300, "沪深300"}, {1399005, "中小板指"}, {1399006, "创业板指"}};
  for (const auto& [id, name] : expected) {
    CGoods* g = GoodsFind(id);
    ASSERT_NE(g, nullptr) << id;
    EXPECT_EQ(g->GetName(), name) << id;
    EXPECT_TRUE(g->IsIndex()) << id;
  }
  EXPECT_EQ(GoodsTable().GetFuturesUnderlying(), GoodsFind(300));
  EXPECT_EQ(GoodsFindByMarket(1, 399001), GoodsFind(1399001));
  EXPECT_EQ(GoodsFindByMarket(0, 1), GoodsFind(1));
}

TEST(QuoteCaches, RecordsPerPage) {
  const unsigned expected[] = {81, 81, 81, 81, 545, 430, 481, 511, 32};
  for (std::size_t i = 0; i < std::size(kQuoteCaches); ++i) EXPECT_EQ(kQuoteCaches[i].RecordsPerPage(), expected[i]) << i;
}

}  // namespace
