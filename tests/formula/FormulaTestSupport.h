#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"
#include "formula/IndLibrary.h"
#include "formula/StockInd.h"
#include "formula/condition/IndConditionGroup.h"
#include "formula/match/MatchPatternList.h"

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

// The library's formulas, groups, combined conditions and patterns are the test's while it lives
// (emptied), and the process's again after it.
class LibraryScope {
 public:
  LibraryScope() {
    CIndLibrary& lib = IndLibrary();
    m_formulas = lib.m_arrInd;
    m_groups = lib.m_arrGroup;
    m_conditionGroups = std::move(lib.m_arrConditionGroups);
    m_patterns = MatchPatternList().m_arrPatterns;
    lib.m_arrInd = CQRIndArray();
    lib.m_arrGroup.clear();
    lib.m_arrConditionGroups.clear();
    MatchPatternList().m_arrPatterns.clear();
  }
  ~LibraryScope() {
    CIndLibrary& lib = IndLibrary();
    lib.m_arrInd = m_formulas;
    lib.m_arrGroup = m_groups;
    lib.m_arrConditionGroups = std::move(m_conditionGroups);
    MatchPatternList().m_arrPatterns = m_patterns;
  }
  LibraryScope(const LibraryScope&) = delete;
  LibraryScope& operator=(const LibraryScope&) = delete;

 private:
  CQRIndArray m_formulas;
  std::vector<CQRIndGroup> m_groups;
  std::vector<std::unique_ptr<CIndConditionGroup>> m_conditionGroups;
  std::vector<CMatchPattern> m_patterns;
};

}  // namespace formulatest
