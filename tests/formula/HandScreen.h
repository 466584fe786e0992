#pragma once

// Screening conditions written by hand, the yardstick of the screening tests, their benchmark and
// the screening road's probe: MACD's DIF crossing its DEA upwards, and the combination of that
// cross with DIF above 0 and EXPMA's EXP1 above its EXP2. DIF = EMA(CLOSE, 12) − EMA(CLOSE, 26),
// DEA = EMA(DIF, 9), EXP1 = EMA(CLOSE, 12), EXP2 = EMA(CLOSE, 50), each average started at the
// first bar and carried as Y = α·X + (1 − α)·Y' with α = 2 / (N + 1); a cross at bar i is
// DIF ≤ DEA at i − 1 and DIF > DEA at i. The averages are computed in the order the formula
// engine computes them, so the two agree to the last bit.

#include <cstdint>
#include <vector>

#include "calc/BarRecords.h"
#include "core/util/IdValueArray.h"
#include "formula/IndLibrary.h"
#include "formula/condition/IndConditionGroup.h"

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

// A condition of the system's formula with a comparison of a line with a value or another line.
inline CIndCondition Compare(const char* formula, const char* line, std::uint8_t code, const char* value) {
  CIndCondition c;
  IndLibrary().CopyFormula(0, formula, c.m_ind);
  c.m_nPeriod = 4;
  c.m_nMultiplier = 1;
  c.m_comparison.m_strLine = line;
  c.m_comparison.m_nCode = code;
  c.m_comparison.m_strValue1 = value;
  return c;
}

// All three: the cross, DIF 大于 0 and EXP1 大于 EXP2.
inline CIndConditionGroup Combination() {
  CIndConditionGroup group;
  group.m_strName = "金叉多头";
  group.m_arrConditions = {MacdCross(), Compare("MACD", "DIF", 0, "0"), Compare("EXPMA", "EXP1", 0, "EXP2")};
  return group;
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

// The lines of one stock's bars.
struct HandLines {
  std::vector<double> close, fast, slow, dif, dea, exp2;

  explicit HandLines(const CKLineBar* bars, int count) : close(static_cast<std::size_t>(count)) {
    for (int i = 0; i < count; ++i) close[static_cast<std::size_t>(i)] = bars[i].close;
    Ema(close, 12, fast);
    Ema(close, 26, slow);
    dif.resize(close.size());
    for (std::size_t i = 0; i < close.size(); ++i) dif[i] = fast[i] - slow[i];
    Ema(dif, 9, dea);
  }
  bool Cross(std::size_t i) const { return i >= 1 && dif[i - 1] <= dea[i - 1] && dif[i] > dea[i]; }
};

// The times of the bars first..last where DIF crosses DEA upwards, and with all holds where
// DIF is above 0 and EXP1 above EXP2 too.
inline std::vector<std::uint32_t> HandTimes(const CKLineBar* bars, int count, int first, int last, bool all = false) {
  HandLines lines(bars, count);
  if (all) Ema(lines.close, 50, lines.exp2);
  std::vector<std::uint32_t> times;
  for (int i = first < 1 ? 1 : first; i <= last && i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!lines.Cross(k)) continue;
    if (all && !(lines.dif[k] > 0 && lines.fast[k] > lines.exp2[k])) continue;
    times.push_back(bars[i].time);
  }
  return times;
}

// The hits of those bars for the stock: kind 0, both times the bar's, value 0.
inline void AddHandHits(CIdValueArray& hits, std::uint32_t id, const CKLineBar* bars, int count, int first, int last,
                        bool all = false) {
  for (const std::uint32_t t : HandTimes(bars, count, first, last, all)) {
    CIdValueRecord hit;
    hit.id = id;
    hit.key = hit.extra = t;
    hits.InsertSorted(hit);
  }
}

}  // namespace handscreen
