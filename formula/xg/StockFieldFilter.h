#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/FieldTest.h"

class CGoods;

// Screens the goods table without the formula engine: by category, industry, region and concept
// board, and by comparisons of goods fields. One pass over the table under its shared lock.
class CStockFieldFilter {
 public:
  // Empties both test lists and every mask; the mode and the result stay.
  void Clear();
  void SetKindMask(std::uint32_t mask) { m_kindMask = mask; }
  // Board codes: n = code modulo 1000 (modulo 100 for a region) is the board's number, from 1.
  void AddConcept(std::uint16_t code);
  void AddIndustry(std::uint16_t code);
  void AddRegion(std::uint16_t code);
  void AddMainTest(const CFieldTest& test) { m_main.push_back(test); }
  void AddExtraTest(const CFieldTest& test) { m_extra.push_back(test); }
  // Recomputes the result in table order.
  void Run();
  // Whether one record passes.
  bool Passes(const CGoods& goods) const;

  const std::vector<std::uint32_t>& GetResult() const { return m_result; }

  // 0 every main test must hold, 1 at least one, other values apply none.
  std::uint8_t m_nMode = 0;

 private:
  std::vector<std::uint32_t> m_result;
  std::vector<CFieldTest> m_main;
  std::vector<CFieldTest> m_extra;  // when any, one of them must hold
  std::uint32_t m_conceptMask[4] = {};
  std::uint32_t m_regionMask = 0;
  std::uint32_t m_industryMask[4] = {};
  std::uint32_t m_kindMask = 0;
};
