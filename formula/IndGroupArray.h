#pragma once

#include <vector>

#include "calc/model/Records.h"

// The library's formula groups in the engine's order of groups (class, then name), each once:
// ascending when the order flag is 1, descending when 0.
class CIndGroupArray : public std::vector<CQRIndGroup> {
 public:
  using std::vector<CQRIndGroup>::vector;
  CIndGroupArray& operator=(const std::vector<CQRIndGroup>& groups) {
    std::vector<CQRIndGroup>::operator=(groups);
    return *this;
  }

  // Index of the group equal to group, or -1.
  int Find(const CQRIndGroup& group) const;
  // Inserts in order; the index where it went, or -1 when an equal group is present.
  int InsertSorted(const CQRIndGroup& group);

  int m_nOrder = 1;
};
