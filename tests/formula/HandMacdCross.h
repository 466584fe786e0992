#pragma once

// MACD's DIF crossing its DEA upwards, written by hand: the yardstick of the screening tests,
// their benchmark and the screening road's probe. DIF = EMA(CLOSE, 12) − EMA(CLOSE, 26) and
// DEA = EMA(DIF, 9), each average started at the first bar and carried as Y = α·X + (1 − α)·Y' with
// α = 2 / (N + 1); a cross at bar i is DIF ≤ DEA at i − 1 and DIF > DEA at i. The averages are
// computed in the order the formula engine computes them, so the two agree to the last bit.

#include <cstdint>
#include <vector>

#include "calc/BarRecords.h"
#include "core/util/IdValueArray.h"
#include "formula/condition/IndCondition.h"
#include "formula/IndLibrary.h"

namespace handscreen {

// The system's MACD with "DIF 上穿 DEA" over day bars.
inline CIndCondition MacdCross() {
  CIndCondition c;
  IndLibrary().CopyFormula(0, "MACD", c.m_ind);
  c.m_nPeriod = 4;
  c.m_nMultiplier = 1;
  c.m_comparison.m_strLine = "DIF";
  c.m_comparison.m_nCode = 4;
  c.m_comparison.m_strValue1 = "DEA";
  return c;
}

inline void Ema(const std::vector<double>& x, int n, std::vector<double>& out) {
  out.resize(x.size());
  if (x.empty()) return;
  const double alpha = 2.0 / (n + 1);
  const double keep = 1 - alpha;
  double y = x[0];
  out[0] = y;
  for (std::size_t i = 1; i < x.size(); ++i) out[i] = y = alpha * x[i] + keep * y;
}

// The times of the bars first..last where DIF crosses DEA upwards.
inline std::vector<std::uint32_t> MacdCrossTimes(const CKLineBar* bars, int count, int first, int last) {
  std::vector<double> close(static_cast<std::size_t>(count)), fast, slow, dif(close.size()), dea;
  for (int i = 0; i < count; ++i) close[static_cast<std::size_t>(i)] = bars[i].close;
  Ema(close, 12, fast);
  Ema(close, 26, slow);
  for (std::size_t i = 0; i < close.size(); ++i) dif[i] = fast[i] - slow[i];
  Ema(dif, 9, dea);
  std::vector<std::uint32_t> times;
  for (int i = first < 1 ? 1 : first; i <= last && i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (dif[k - 1] <= dea[k - 1] && dif[k] > dea[k]) times.push_back(bars[i].time);
  }
  return times;
}

// The hits of those crosses for the stock: kind 0, both times the bar's, value 0.
inline void AddMacdCrossHits(CIdValueArray& hits, std::uint32_t id, const CKLineBar* bars, int count, int first,
                             int last) {
  for (const std::uint32_t t : MacdCrossTimes(bars, count, first, last)) {
    CIdValueRecord hit;
    hit.id = id;
    hit.key = hit.extra = t;
    hits.InsertSorted(hit);
  }
}

}  // namespace handscreen
