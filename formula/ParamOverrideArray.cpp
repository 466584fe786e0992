/*
 * Keeps the user's parameter values sorted by name and finds them by binary search. Before and
 * After turn with m_nOrder, so the search code is the same for both directions, but the order must
 * not be changed while the array holds items.
 */
#include "formula/ParamOverrideArray.h"

bool CParamOverrideArray::Before(const std::string& a, const CNamedValue& b) const {
  return m_nOrder == 1 ? CompareNameLess(a, b) : CompareNameGreater(a, b);
}

bool CParamOverrideArray::After(const std::string& a, const CNamedValue& b) const {
  return m_nOrder == 1 ? CompareNameGreater(a, b) : CompareNameLess(a, b);
}

int CParamOverrideArray::Find(const std::string& name) const {
  int lo = 0, hi = GetSize() - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const CNamedValue& v = m_items[static_cast<std::size_t>(mid)];
    if (CompareNameEqual(name, v)) return mid;
    if (After(name, v))
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}

// Tests both ends of the range each round, then halves it. Inserting D into A, C, E: D lies
// between A and E, the middle is C, so lo becomes 2; D is then before E and goes in at position 2.
int CParamOverrideArray::InsertSorted(const CNamedValue& element) {
  const std::string& name = element.name;
  auto insert = [&](int at) {
    m_items.insert(m_items.begin() + at, element);
    return at;
  };
  if (m_items.empty()) return insert(0);
  int lo = 0, hi = GetSize() - 1;
  while (lo <= hi) {
    if (CompareNameEqual(name, m_items[static_cast<std::size_t>(lo)])) return -1;
    if (Before(name, m_items[static_cast<std::size_t>(lo)])) return insert(lo);
    if (CompareNameEqual(name, m_items[static_cast<std::size_t>(hi)])) return -1;
    if (After(name, m_items[static_cast<std::size_t>(hi)])) return insert(hi + 1);
    const int mid = (lo + hi) / 2;
    if (CompareNameEqual(name, m_items[static_cast<std::size_t>(mid)])) return -1;
    if (After(name, m_items[static_cast<std::size_t>(mid)]))
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return insert(lo);
}

// Sets the value in two places: on the parameter for the indicator as it stands, and in the
// overrides so that the next Prepare applies it again.
bool SetParamOverride(std::vector<CQRParam>& params, CParamOverrideArray& overrides, int i, double value) {
  if (i < 0 || i >= static_cast<int>(params.size())) return false;
  CQRParam& param = params[static_cast<std::size_t>(i)];
  param.SetValue(value);
  const int k = overrides.Find(param.m_strName);
  if (k >= 0)
    overrides.SetValue(k, value);
  else
    overrides.InsertSorted(CNamedValue{param.m_strName, value});
  return true;
}
