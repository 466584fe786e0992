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

// The chart's own information list, made by its host: hidden, it follows the chart's stock and
// asks for its category's items while the chart shows the marks. Its category says whether the
// chart marks anything.
class IChartInfoStrip : public IChartInfoList {
 public:
  // A new category empties the list.
  virtual void SetCategory(std::uint16_t category) = 0;
  virtual void FollowStock(int stockId) = 0;
  virtual void RequestData() = 0;
  virtual void CancelRequest() = 0;
};
