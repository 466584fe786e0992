#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/BarRecords.h"
#include "core/goods/Dividends.h"
#include "core/goods/GoodsSeries.h"

// The 40-byte local bar: date, open, high, low, close, amount, volume, trades.
using CLocalBarRecord = CDayRecord40;

// Containers of local bar data (kinds 101, 102 and 103) that never ask the server and keep no
// cache.
class CGoodsSeriesLocal : public CGoodsSeries {
 public:
  explicit CGoodsSeriesLocal(std::uint16_t seriesKind);

  void Clear() override;
  // Whether two times fall in one bar of the series' period.
  bool IsSamePeriodOf(std::uint32_t a, std::uint32_t b) const;

  std::vector<FhspRecord> rights;
  CKLineArray bars;
  std::vector<CLocalBarRecord> records;
  std::vector<CLocalBarRecord> records2;
  CKLineArray bars2;
  std::vector<std::uint8_t> block;  // kind 102: 9,600 zero bytes
};

// Records of a time range (first time ≥ from up to the last ≤ to) copied into dst, at most
// capacity of them: the number copied.
std::size_t CopyLocalRecords(const std::vector<CLocalBarRecord>& records, CLocalBarRecord* dst, std::size_t capacity,
                             std::uint32_t from, std::uint32_t to);
