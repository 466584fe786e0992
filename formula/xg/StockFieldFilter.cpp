/*
 * Tests goods records against board masks and field comparisons, cheapest first, and collects the
 * ids that pass. The Add methods and SetKindMask fill the criteria, Run applies Passes to the
 * table, and Clear resets the criteria for the next screen. Criteria of different kinds must all
 * be met, while several boards of one kind are alternatives.
 */
#include "formula/xg/StockFieldFilter.h"

#include <algorithm>

#include "core/goods/Goods.h"
#include "core/goods/GoodsTable.h"

namespace {

// Board number n (from 1) in a mask of four words: word 0 up to 32, 1 up to 64, 2 up to 96, 3 above.
void SetBoardBit(std::uint32_t (&mask)[4], int n) {
  if (n <= 0) return;
  // Number 33 goes to word 1, bit 0, and number 100 to word 3, bit 3. HasBoardBit must use the
  // same mapping.
  mask[std::min((n - 1) / 32, 3)] |= 1u << ((n - 1) % 32);
}

bool HasBoardBit(const std::uint32_t (&mask)[4], int n) {
  return n > 0 && (mask[std::min((n - 1) / 32, 3)] & (1u << ((n - 1) % 32))) != 0;
}

bool IsEmpty(const std::uint32_t (&mask)[4]) {
  return std::all_of(std::begin(mask), std::end(mask), [](std::uint32_t w) { return w == 0; });
}

bool AnyHolds(const CGoods& goods, const std::vector<CFieldTest>& tests) {
  return std::any_of(tests.begin(), tests.end(), [&goods](const CFieldTest& t) { return FieldTestHolds(goods, t); });
}

}  // namespace

void CStockFieldFilter::Clear() {
  m_main.clear();
  m_extra.clear();
  std::fill(std::begin(m_conceptMask), std::end(m_conceptMask), 0u);
  std::fill(std::begin(m_industryMask), std::end(m_industryMask), 0u);
  m_regionMask = 0;
  m_kindMask = 0;
}

void CStockFieldFilter::AddConcept(std::uint16_t code) { SetBoardBit(m_conceptMask, code % 1000); }

void CStockFieldFilter::AddIndustry(std::uint16_t code) { SetBoardBit(m_industryMask, code % 1000); }

void CStockFieldFilter::AddRegion(std::uint16_t code) {
  const int n = code % 100;
  if (n > 0) m_regionMask |= 1u << ((n - 1) % 32);
}

bool CStockFieldFilter::Passes(const CGoods& goods) const {
  const std::uint32_t category = goods.categoryFlags;
  // A kind mask of 0, as Clear leaves it, passes nothing, so SetKindMask has to follow Clear. A
  // record whose flags are exactly 0x20000000 is refused even when the mask has that bit.
  if ((category & m_kindMask) == 0 || category == 0x20000000u) return false;
  if (!IsEmpty(m_industryMask) && !HasBoardBit(m_industryMask, goods.industryCode % 1000)) return false;
  // Code 1205 is region 5, bit 4. Once a region is asked for, a record with remainder 0 fails.
  if (m_regionMask != 0) {
    const int n = goods.regionCode % 100;
    if (n <= 0 || (m_regionMask & (1u << ((n - 1) % 32))) == 0) return false;
  }
  if (!IsEmpty(m_conceptMask)) {
    bool member = false;
    // The record has a mask of its own with four words; one common bit is enough.
    for (int w = 0; w < 4; ++w) member = member || (m_conceptMask[w] & goods.conceptMask[w]) != 0;
    if (!member) return false;
  }
  // The emptiness check is needed because AnyHolds is false for an empty list.
  if (!m_extra.empty() && !AnyHolds(goods, m_extra)) return false;
  switch (m_nMode) {
    case 0:
      // With no main tests this mode passes the record, whereas mode 1 rejects it.
      return std::all_of(m_main.begin(), m_main.end(), [&goods](const CFieldTest& t) { return FieldTestHolds(goods, t); });
    case 1: return AnyHolds(goods, m_main);
    default: return true;
  }
}

void CStockFieldFilter::Run() {
  m_result.clear();
  CGoodsTable& table = GoodsTable();
  table.Lock().LockShared();
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    const CGoods* goods = table.GetAt(i);
    // Ids are stored rather than pointers, so the result does not depend on the lock once the pass
    // is over.
    if (goods != nullptr && Passes(*goods)) m_result.push_back(goods->GetId());
  }
  table.Lock().UnlockShared();
}
