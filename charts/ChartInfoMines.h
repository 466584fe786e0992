#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/info/InfoItem.h"

// The information list that supplies a chart's information-mine marks: its category (101 today's
// intraday news, 102 day K-line news, 0 none: no marks and no requests) and its items, one mark
// per date.
class IChartInfoList {
 public:
  static constexpr std::uint16_t kCategoryIntraday = 101;
  static constexpr std::uint16_t kCategoryDayBars = 102;

  virtual ~IChartInfoList() = default;
  virtual std::uint16_t GetCategory() const = 0;
  virtual const std::vector<CInfoItem>& GetItems() const = 0;
};
