#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/StockInd.h"

namespace formulatest {

// The goods table's record of the id, created once per process.
inline CGoods* Record(unsigned market, uint32_t code) {
  const SecurityId id = MakeSecurityId(market, code);
  if (CGoods* g = GoodsFind(id)) return g;
  auto g = std::make_unique<CGoods>();
  g->market = static_cast<uint8_t>(market);
  g->code = code;
  g->Classify();
  GoodsInsert(std::move(g));
  return GoodsFind(id);
}

// A formula of texts, not compiled.
inline CStockInd Formula(int16_t cls, const std::string& name, const std::string& params, const std::string& exp) {
  CStockInd ind;
  ind.m_group.m_nClass = cls;
  ind.m_group.m_strName = "测试";
  ind.m_strName = name;
  ind.m_strParam = params;
  ind.m_strExp = exp;
  ind.SetIndName();
  return ind;
}

}  // namespace formulatest
