#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"

namespace quotarium::test {

// A goods record with the name and pinyin abbreviations given (none built from the name).
inline std::unique_ptr<CGoods> MakeGoods(unsigned market, std::uint32_t code, const std::string& name,
                                         std::vector<std::string> pinyin = {}) {
  auto goods = std::make_unique<CGoods>();
  goods->market = static_cast<std::uint8_t>(market);
  goods->code = code;
  goods->SetName(name);
  goods->pinyin = std::move(pinyin);
  return goods;
}

inline void AddGoods(CGoodsTable& table, unsigned market, std::uint32_t code, const std::string& name,
                     std::vector<std::string> pinyin = {}) {
  table.Insert(MakeGoods(market, code, name, std::move(pinyin)));
}

}  // namespace quotarium::test
