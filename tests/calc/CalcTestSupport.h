#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "calc/BarRecords.h"
#include "calc/model/QRIndBase.h"

namespace calctest {

inline const double NaN = std::numeric_limits<double>::quiet_NaN();

// 180-byte K-line bars built from columns.
struct Bars {
  std::vector<double> open, high, low, close, volume, amount;
  std::vector<uint32_t> time;
  std::vector<uint8_t> bytes;

  int Count() const { return static_cast<int>(close.size()); }
  void Pack() {
    bytes.assign(close.size() * sizeof(CKLineBar), 0);
    for (std::size_t i = 0; i < close.size(); ++i) {
      CKLineBar bar;
      bar.time = time[i];
      bar.open = open[i];
      bar.high = high[i];
      bar.low = low[i];
      bar.close = close[i];
      bar.amount = amount[i];
      bar.volume = volume[i];
      std::memcpy(bytes.data() + i * sizeof bar, &bar, sizeof bar);
    }
  }
};

// A deterministic random walk of n day bars.
inline Bars Walk(int n, uint32_t seed = 1) {
  Bars b;
  double price = 10;
  uint32_t s = seed * 2654435761u + 12345u;
  auto next = [&s] {
    s = s * 1664525u + 1013904223u;
    return static_cast<double>(s >> 8) / static_cast<double>(1u << 24);
  };
  for (int i = 0; i < n; ++i) {
    const double o = price;
    price = std::max(1.0, price * (1 + (next() - 0.5) * 0.08));
    const double c = price;
    b.open.push_back(o);
    b.close.push_back(c);
    b.high.push_back(std::max(o, c) * (1 + next() * 0.02));
    b.low.push_back(std::min(o, c) * (1 - next() * 0.02));
    b.volume.push_back(1000 + std::floor(next() * 9000));
    b.amount.push_back(b.volume.back() * c * 100);
    b.time.push_back(20200101u + static_cast<uint32_t>(i));
  }
  b.Pack();
  return b;
}

inline Bars FromCloses(const std::vector<double>& closes) {
  Bars b;
  for (std::size_t i = 0; i < closes.size(); ++i) {
    b.open.push_back(closes[i]);
    b.high.push_back(closes[i]);
    b.low.push_back(closes[i]);
    b.close.push_back(closes[i]);
    b.volume.push_back(100);
    b.amount.push_back(closes[i] * 100);
    b.time.push_back(20260101u + static_cast<uint32_t>(i));
  }
  b.Pack();
  return b;
}

// Compiles params and formula; returns the result of the first failing step, 0 when both pass.
inline int Prepare(CQRIndBase& ind, const std::string& params, const std::string& formula, std::string* message = nullptr,
                   int* start = nullptr, int* end = nullptr) {
  std::string m;
  int s = 0, e = 0;
  int r = ind.Str2Param(params, m, s, e);
  if (r == 0) r = ind.Str2Exp(formula, m, s, e);
  if (message) *message = m;
  if (start) *start = s;
  if (end) *end = e;
  return r;
}

inline void Bind(CQRIndBase& ind, const Bars& bars) {
  ind.m_nPeriod = 4;
  ind.m_nMultiplier = 1;
  ind.m_pBars = bars.bytes.data();
  ind.m_nBarCount = bars.Count();
  ind.m_nFirstBar = 0;
  ind.m_nEndBar = bars.Count();
  ind.Alloc(bars.Count());
}

// The values of line k after a full run (NaN where invalid).
inline std::vector<double> Line(const CQRIndBase& ind, int k) {
  const CQRExp& e = ind.m_arrExp[static_cast<std::size_t>(k)];
  return std::vector<double>(e.m_pValue, e.m_pValue + e.Size());
}

// Runs a one-line formula over the bars and returns its values.
inline std::vector<double> Eval(const std::string& formula, const Bars& bars, const std::string& params = "") {
  CQRIndBase ind;
  if (Prepare(ind, params, formula) != 0) return {};
  Bind(ind, bars);
  if (ind.Calc(0, bars.Count()) == 0) return {};
  return Line(ind, static_cast<int>(ind.m_arrExp.size()) - 1);
}

inline bool Same(double a, double b, double tol = 1e-9) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::fabs(a - b) <= tol * std::max(1.0, std::fabs(b));
}

// Each bar of got is the same as in want.
inline void ExpectSeries(const std::vector<double>& got, const std::vector<double>& want, const std::string& what,
                         double tol = 1e-9) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(Same(got[i], want[i], tol)) << what << " bar " << i << ": got " << got[i] << " want " << want[i];
}

}  // namespace calctest
