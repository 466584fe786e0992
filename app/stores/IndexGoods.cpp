/*
 * Sets up the built-in index records in the goods table and finds goods by market and code.
 */
#include "app/stores/IndexGoods.h"

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"

void CreateIndexGoods() {
  static const struct {
    std::uint32_t id;
    const char* name;
  } kIndices[] = {
      {1, "上证指数"}, {1399001, "深证成指"}, {300, "沪深300"}, {1399005, "中小板指"}, {1399006, "创业板指"},
  };
  GoodsTable().CreateBuiltInIndices();
  for (const auto& index : kIndices) {
    CGoods* goods = GoodsFindOrAdd(index.id);
    if (goods == nullptr) continue;
    // A record that already has a name keeps it.
    if (goods->GetNameBytes().empty()) goods->SetName(index.name);
    goods->Classify();
    goods->BuildPinyin();
  }
}

CGoods* GoodsFindByMarket(std::int8_t market, std::uint32_t code) {
  // Market 1 with code 399001 gives 1399001; the 64-bit sum lets a negative market subtract.
  return GoodsFind(static_cast<std::uint32_t>(code + static_cast<std::int64_t>(market) * 1000000));
}
