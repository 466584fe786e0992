#pragma once

#include <cstdint>

// Copies of the lines "买B", "卖S" and "红蓝" of the last K-line chart's main indicator.
struct CBuySellLines {
  double* buy = nullptr;
  double* sell = nullptr;
  double* redBlue = nullptr;
  std::int32_t buyCount = 0;
  std::int32_t sellCount = 0;
  std::int32_t redBlueCount = 0;

  // Copies each array whose pointer is null from its source.
  void Assign(const double* b, int nb, const double* s, int ns, const double* rb, int nrb);
  void Clear();
};

CBuySellLines& BuySellLines();
