#include "level2/stats/SizeDistStats.h"

#include <algorithm>

#include "core/streams/CompactNumber.h"
#include "panels/grid/kinds/BlockPictureGrid.h"

std::uint32_t HalfCount(const CSizeDistRecord& record, int half, int sizeClass) {
  const auto i = static_cast<std::size_t>(sizeClass);
  return half == 1 ? record.tradeCounts[i] : record.orderCounts[i];
}

std::int64_t HalfVolume(const CSizeDistRecord& record, int half, int sizeClass) {
  const auto i = static_cast<std::size_t>(sizeClass);
  return CompactNumber().SetWord(half == 1 ? record.tradeVolumes[i] : record.orderVolumes[i]).GetValue();
}

namespace {

// View first + 1 reads half 1, first + 2 half 2, first both.
void ComputeSizeKind(const CSizeDistRecord& record, SizeDistStats* views) {
  for (int v = 0; v < 3; ++v) {
    SizeDistStats& s = views[v];
    s = SizeDistStats{};
    for (int i = 0; i < kSizeClasses; ++i) {
      std::int64_t volume = 0;
      std::uint32_t count = 0;
      for (int half = 1; half <= 2; ++half) {
        if (v != 0 && v != half) continue;
        volume += HalfVolume(record, half, i);
        count += HalfCount(record, half, i);
      }
      s.volumes[static_cast<std::size_t>(i)] = volume;
      s.counts[static_cast<std::size_t>(i)] = count;
      s.totalVolume += volume;
      s.totalCount += count;
      if (volume > s.largestVolume) {
        s.largestVolume = volume;
        s.largestVolumeClass = static_cast<std::int8_t>(i);
      }
      if (count > s.largestCount) {
        s.largestCount = count;
        s.largestCountClass = static_cast<std::int8_t>(i);
      }
    }
    const std::int64_t first = record.totals[0], second = record.totals[1];
    s.largestSingle = v == 1 ? first : v == 2 ? second : std::max(first, second);
  }
}

}  // namespace

void ComputeSizeDistStats(const CSizeDistRecord& trades, const CSizeDistRecord& orders,
                          std::array<SizeDistStats, kSizeViews>& out) {
  ComputeSizeKind(trades, &out[0]);
  ComputeSizeKind(orders, &out[3]);
}

const char* SizeViewCaption(int view) {
  static constexpr const char* kCaptions[kSizeViews] = {"逐笔统计", "外盘成交", "内盘成交", "委托统计", "委托买入", "委托卖出"};
  return kCaptions[std::clamp(view, 0, kSizeViews - 1)];
}

std::string SizeClassLabel(int sizeClass) {
  if (sizeClass == kSizeClasses - 1) return "0.7-1.0";
  std::string label;
  FormatRangeLabel(label, static_cast<std::uint8_t>(sizeClass));
  return label;
}
