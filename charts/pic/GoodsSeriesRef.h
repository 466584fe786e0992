#pragma once

#include <cstdint>

#include "core/goods/GoodsSeries.h"

// One overlaid stock of a chart: its id and one reference to its series of the chart's period.
struct CGoodsSeriesRef {
  std::int32_t stockId = 0;
  CGoodsSeries* series = nullptr;

  void Clear() {
    stockId = 0;
    series = nullptr;
  }
  void Release() {
    if (series != nullptr) series->Release();
    series = nullptr;
  }
};
