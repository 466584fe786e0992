/*
 * Reruns an indicator from a changed bar without losing older results: values at risk are copied
 * out, Calc runs, then they are written back and each kept line's first bar is set again.
 */
#include "charts/IndicatorRun.h"

#include <algorithm>
#include <vector>

#include "calc/model/QRIndBase.h"

int RunKeepingValues(CQRIndBase& ind, int first, int end, CIndRunState& state) {
  const int lo = ind.m_nFirstBar;
  // The old values must reach first without a gap: an end of 80 and a first of 100 keep nothing.
  const bool keep = first > lo && state.m_nValuesEnd >= first;
  // Values the engine is about to clear: those of its previous run before the new first bar.
  const bool copy = keep && state.m_nRunFirst < first;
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
        // Either nothing lies before first, or the line is too short to be copied up to it.
        if (from >= first || first > exp.Size()) continue;
        Kept k{&exp, from, {}};
        if (copy) {
          const int low = std::max(from, state.m_nRunFirst);
          k.values.assign(exp.m_pValue + low, exp.m_pValue + first);
          k.from = from;
        }
        kept.push_back(std::move(k));
      }
  }
  const int runFirst = state.m_nRunFirst;
  const int result = ind.Calc(first, end);
  if (result == 0) {
    state.Reset();
    return result;
  }
  for (Kept& k : kept) {
    // A line that Calc left without values has nothing to write into.
    if (k.exp->m_pValue == nullptr || !k.exp->m_bValid) continue;
    if (copy) std::copy(k.values.begin(), k.values.end(), k.exp->m_pValue + std::max(k.from, runFirst));
    k.exp->m_nFirst = k.from;
  }
  state.m_nValuesEnd = end;
  state.m_nRunFirst = first;
  return result;
}
