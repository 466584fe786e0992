#include "net/series/BarRange.h"

#include <algorithm>

#include "core/goods/BarRecords.h"

int FindBarRange(const CKLineBar* bars, int count, int periodCode, std::uint32_t from, std::uint32_t to, int& first,
                 int& last) {
  first = last = 0;
  // Minute bars are timed yymmddHHMM: the end date is taken at the day's close before it is
  // compared with them.
  if (to != 0 && periodCode >= 6) to = to % 1000000 * 10000 + 1500;
  if (bars == nullptr || count <= 0 || (to != 0 && to < bars[0].time) || (from != 0 && from > bars[count - 1].time)) {
    return 0;
  }
  const CKLineBar* end = bars + count;
  auto byTime = [](const CKLineBar& bar, std::uint32_t t) { return bar.time < t; };
  first = from != 0 ? static_cast<int>(std::lower_bound(bars, end, from, byTime) - bars) : count - 1;
  if (to == 0) {
    last = count - 1;
  } else {
    const CKLineBar* after = std::upper_bound(bars, end, to, [](std::uint32_t t, const CKLineBar& bar) { return t < bar.time; });
    last = after == bars ? 0 : static_cast<int>(after - bars) - 1;
  }
  return 1;
}
