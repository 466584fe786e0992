#pragma once

#include <cstdint>
#include <string>

class CGoods;
struct CKLineBar;

// One interval statistic over a stock's day bars: the span (yyyymmdd; 0 an open end) and the
// kind (0 turnover, 1 change, 2 amplitude, 3 volume, 4 amount, 5 average price, 6 largest rise,
// 7 largest fall).
class CIntervalStat {
 public:
  std::string GetName() const;
  // The name and the span: "阶段涨幅:统计时段 2025/01/02-2025/06/30".
  std::string GetCaption() const;
  // The statistic over the bars inside [from, to]; false (out untouched) when there is nothing to
  // compute it from.
  bool Compute(double& out, CGoods* goods, const CKLineBar* bars, int count, std::uint32_t from,
               std::uint32_t to) const;
  bool Compute(double& out, CGoods* goods, const CKLineBar* bars, int count) const {
    return Compute(out, goods, bars, count, m_nFromDate, m_nToDate);
  }
  std::string FormatValue(double value, const CGoods* goods) const;

  std::uint32_t m_nFromDate = 0;
  std::uint32_t m_nToDate = 0;
  std::int32_t m_nKind = 0;
};
