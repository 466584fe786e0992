#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Geometry.h"

class CGoods;
class CWnd;

// The main frame's floating value bar as a chart feeds it while its cursor moves.
class IChartValueBar {
 public:
  virtual ~IChartValueBar() = default;
  // Whether the chart is the one the bar follows now: only that chart feeds it.
  virtual bool FollowsChart(const CWnd* chart) const = 0;
  virtual std::string GetCaption() const = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual CSize GetSize() const = 0;
  // Hides the bar, gives it the size and shows it again.
  virtual void Resize(int width, int height) = 0;
  // The bar's data kind, stock, reference value and a copy of its record (size bytes).
  virtual void SetBar(int kind, CGoods* goods, double reference, const std::uint8_t* record, int size) = 0;
};
