#pragma once

#include <string>
#include <vector>

#include "calc/model/Records.h"

class CBuffer;

// The function catalogue of the insert-function dialog, by function name, each name once:
// ascending when the order flag is 1, descending when 0.
class CFuncArray {
 public:
  // Index of the entry of entry's name, or -1.
  int Find(const CFunc& entry) const;
  // Inserts in order; the index where it went, or -1 when an entry of that name is present.
  int InsertSorted(const CFunc& entry);
  int GetSize() const { return static_cast<int>(m_items.size()); }
  const CFunc& GetAt(int i) const { return m_items.at(static_cast<std::size_t>(i)); }
  void RemoveAll() { m_items.clear(); }

  int m_nOrder = 1;

 private:
  std::vector<CFunc> m_items;
};

// Func.dat: a signed 16-bit count, then that many CFunc records. An entry whose name was read
// before is dropped; a file that runs short keeps the entries read before the cut; a missing
// file reads nothing.
void ReadFuncCatalogue(CBuffer& buffer, CFuncArray& out);
void LoadFuncCatalogue(const std::string& path, CFuncArray& out);
