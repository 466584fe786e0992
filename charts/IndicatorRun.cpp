#include "charts/IndicatorRun.h"

#include <algorithm>
#include <vector>

#include "calc/model/QRIndBase.h"

int RunKeepingValues(CQRIndBase& ind, int first, int end, std::int32_t& valuesEnd) {
  const int lo = ind.m_nFirstBar;
  const bool keep = first > lo && valuesEnd >= first;
  struct Kept {
    CQRExp* exp;
    int from;
    std::vector<double> values;
  };
  std::vector<Kept> kept;
  if (keep) {
    for (auto* lines : {&ind.m_arrExp, &ind.m_arrDrawExp})
      for (CQRExp& exp : *lines) {
        if (!exp.m_bValid || exp.m_pValue == nullptr) continue;
        const int from = std::max(exp.m_nFirst, lo);
        if (from >= first || first > exp.Size()) continue;
        kept.push_back({&exp, from, std::vector<double>(exp.m_pValue + from, exp.m_pValue + first)});
      }
  }
  const int result = ind.Calc(first, end);
  if (result == 0) {
    valuesEnd = -1;
    return result;
  }
  for (Kept& k : kept) {
    if (k.exp->m_pValue == nullptr || !k.exp->m_bValid) continue;
    std::copy(k.values.begin(), k.values.end(), k.exp->m_pValue + k.from);
    k.exp->m_nFirst = k.from;
  }
  valuesEnd = end;
  return result;
}
