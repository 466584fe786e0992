#pragma once

#include <string>
#include <vector>

#include "calc/model/QRParam.h"
#include "core/util/SmallRecords.h"

// Parameter values chosen by the user, by parameter name, sorted by the names' bytes with no
// name twice (ascending when m_nOrder is 1, descending when 0).
class CParamOverrideArray {
 public:
  int Find(const std::string& name) const;
  // The position where the element went, or -1 when its name is present (that one stays).
  int InsertSorted(const CNamedValue& element);
  int GetSize() const { return static_cast<int>(m_items.size()); }
  const CNamedValue& operator[](int i) const { return m_items[static_cast<std::size_t>(i)]; }
  void SetValue(int i, double value) { m_items[static_cast<std::size_t>(i)].value = value; }
  void RemoveAll() { m_items.clear(); }

  int m_nOrder = 1;

 private:
  bool Before(const std::string& a, const CNamedValue& b) const;
  bool After(const std::string& a, const CNamedValue& b) const;
  std::vector<CNamedValue> m_items;
};

// Parameter i takes the value, and so does the override of its name (added when there is none);
// false for an index outside the parameters, which changes nothing.
bool SetParamOverride(std::vector<CQRParam>& params, CParamOverrideArray& overrides, int i, double value);
