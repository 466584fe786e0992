#include "charts/lines/IndicatorRun.h"

#include <algorithm>
#include <vector>

#include "calc/model/QRIndBase.h"

int RunKeepingValues(CQRIndBase& ind, int first, int end, CIndRunState& state) {
  const int lo = ind.m_nFirstBar;
  const bool keep = first > lo && state.m_nValuesEnd >= first;
  // The engine marks every bar outside its run invalid, so the values before the new first bar
  // are copied out and put back.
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
        kept.push_back(Kept{&exp, from, std::vector<double>(exp.m_pValue + from, exp.m_pValue + first)});
      }
  }
  const int result = ind.Calc(first, end);
  if (result == 0) {
    state.Reset();
    return result;
  }
  for (Kept& k : kept) {
    if (k.exp->m_pValue == nullptr || !k.exp->m_bValid) continue;
    std::copy(k.values.begin(), k.values.end(), k.exp->m_pValue + k.from);
    k.exp->m_nFirst = k.from;
  }
  state.m_nValuesEnd = end;
  return result;
}
