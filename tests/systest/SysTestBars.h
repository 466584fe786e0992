#pragma once

// Day bars written by hand for the trade simulation and the portfolio.
#include <cstdint>
#include <vector>

#include "calc/BarRecords.h"

namespace systesttest {

struct Hlc {
  double high, low, close;
};

// One bar a day from 2024-01-02 on (day numbers only: times 20240102, 20240103, ...).
inline std::vector<CKLineBar> Bars(const std::vector<Hlc>& hlc) {
  std::vector<CKLineBar> bars;
  std::uint32_t time = 20240102;
  for (const Hlc& b : hlc) {
    CKLineBar bar;
    bar.time = time++;
    bar.open = bar.close = b.close;
    bar.high = b.high;
    bar.low = b.low;
    bars.push_back(bar);
  }
  return bars;
}

// Bars that close, and stay, at the price.
inline std::vector<CKLineBar> Flat(int n, double price) {
  return Bars(std::vector<Hlc>(static_cast<std::size_t>(n), Hlc{price, price, price}));
}

inline std::vector<std::uint32_t> TimesOf(const std::vector<CKLineBar>& bars, const std::vector<int>& indexes) {
  std::vector<std::uint32_t> times;
  for (int i : indexes) times.push_back(bars[static_cast<std::size_t>(i)].time);
  return times;
}

}  // namespace systesttest
