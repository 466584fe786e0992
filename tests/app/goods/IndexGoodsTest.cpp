#include <gtest/gtest.h>

#include "app/stores/IndexGoods.h"
#include "core/boards/BoardList.h"
#include "core/goods/ChangedGoods.h"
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

TEST(IndexGoods, ClearingEmptiesTheTableTheChangedListAndTheBoards) {
  CreateIndexGoods();
  AppendChangedGoods(GoodsFind(1));
  BoardList().BlockFindOrAdd(2001);
  ClearGoodsTable();
  ClearBoardList();
  EXPECT_EQ(GoodsTable().GetCount(), 0u);
  EXPECT_EQ(GoodsFind(1), nullptr);
  EXPECT_EQ(GoodsTable().GetFuturesUnderlying(), nullptr);
  EXPECT_TRUE(TakeChangedGoods().empty());
  EXPECT_EQ(BoardList().GetCount(), 0u);
  CreateIndexGoods();
  EXPECT_NE(GoodsFind(1399006), nullptr);
}

}  // namespace
