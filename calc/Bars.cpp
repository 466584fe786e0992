#include "calc/Bars.h"

#include <cstring>

namespace calc {
namespace {

constexpr BarLayout kTick{40, {8, 8, 8, 8, 16, 24}};
constexpr BarLayout kIntraday{444, {8, 8, 8, 8, 24, 32}};
constexpr BarLayout kPastDay{36, {4, 4, 4, 4, 20, 28}};
constexpr BarLayout kKLine{180, {8, 16, 24, 32, 48, 40}};

}  // namespace

const BarLayout& LayoutOf(int period) {
  switch (period) {
    case 13: return kTick;
    case 2: return kIntraday;
    case 5: return kPastDay;
    default: return kKLine;
  }
}

double BarValue(const void* bars, int index, int period, BarField field) {
  const BarLayout& layout = LayoutOf(period);
  const auto* p = static_cast<const uint8_t*>(bars) + static_cast<std::size_t>(index) * layout.size +
                  layout.offset[static_cast<int>(field)];
  double v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void GatherField(const void* bars, int period, BarField field, int lo, int hi, double* out) {
  const BarLayout& layout = LayoutOf(period);
  const auto* p = static_cast<const uint8_t*>(bars) + layout.offset[static_cast<int>(field)];
  const std::size_t stride = static_cast<std::size_t>(layout.size);
  for (int i = lo; i < hi; ++i) std::memcpy(out + i, p + stride * static_cast<std::size_t>(i), sizeof(double));
}

void GatherFields(const void* bars, int period, const BarField* fields, double* const* out, const int* start,
                  int count, int hi) {
  if (count == 1) {
    GatherField(bars, period, fields[0], start[0], hi, out[0]);
    return;
  }
  const BarLayout& layout = LayoutOf(period);
  int lo = hi;
  for (int k = 0; k < count; ++k) lo = start[k] < lo ? start[k] : lo;
  const auto* base = static_cast<const uint8_t*>(bars);
  for (int i = lo; i < hi; ++i) {
    const uint8_t* p = base + static_cast<std::size_t>(layout.size) * static_cast<std::size_t>(i);
    for (int k = 0; k < count; ++k)
      if (i >= start[k]) std::memcpy(out[k] + i, p + layout.offset[static_cast<int>(fields[k])], sizeof(double));
  }
}

// Day bars carry yyyymmdd; minute, intraday and past-day bars yymmddHHMM; ticks HHMMSS.
double BarDate(uint32_t time, int period) {
  if (period == 13) return 0;
  if (period == 4) return static_cast<double>(time) - 19000000.0;
  return 1000000.0 + static_cast<double>(time / 10000);
}

double BarClock(uint32_t time, int period) {
  if (period == 13) return time;
  if (period == 4) return 0;
  return static_cast<double>(time % 10000) * 100.0;
}

}  // namespace calc
