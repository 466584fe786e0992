#pragma once

#include <vector>

#include "formula/StockInd.h"

// Formulas by value in the engine's order of formulas (class, then key name), ascending when
// the order flag is 1, descending when 0.
class CQRIndArray {
 public:
  // Index of the formula equal to ind, or -1.
  int Find(const CQRIndBase& ind) const;
  // Inserts in order; the index where it went, or -1 when an equal entry is present (it stays).
  int InsertSorted(const CStockInd& ind);
  // Throws std::out_of_range outside 0..count - 1.
  const CStockInd& GetAt(int index) const;
  CStockInd& GetAt(int index);
  void RemoveAt(int index, int count = 1);
  void SetSize(int count);
  int GetSize() const { return static_cast<int>(m_items.size()); }

  int m_nOrder = 1;

 private:
  // First index whose entry does not go before ind.
  int LowerBound(const CQRIndBase& ind) const;
  std::vector<CStockInd> m_items;
};
