#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/goods/TickSizeStat.h"

// The six views of the size statistics, in this order: all trades, buyer-initiated trades,
// seller-initiated trades, all orders, buy orders, sell orders.
inline constexpr int kSizeViews = 6;
inline constexpr int kSizeClasses = 25;

// What one view shows: the class counts and volumes (shares) of its half or of both halves,
// their totals, the largest class by count and by volume (the first of equal ones; -1 when every
// class is empty) and the largest single trade or order.
struct SizeDistStats {
  std::int64_t totalVolume = 0;
  std::uint32_t totalCount = 0;
  std::int64_t largestVolume = 0;
  std::int8_t largestVolumeClass = -1;
  std::uint32_t largestCount = 0;
  std::int8_t largestCountClass = -1;
  std::int64_t largestSingle = 0;
  std::array<std::int64_t, kSizeClasses> volumes{};
  std::array<std::uint32_t, kSizeClasses> counts{};
};

// A size distribution record holds two halves: for trades the buyer-initiated ones (外盘) and the
// seller-initiated ones (内盘), for orders the buy and the sell orders; the record's first count
// and volume arrays are half 1, the second ones half 2, and its two totals the largest single
// trade or order of each half.
std::uint32_t HalfCount(const CSizeDistRecord& record, int half, int sizeClass);
std::int64_t HalfVolume(const CSizeDistRecord& record, int half, int sizeClass);

// The six views: the trade record feeds views 0-2, the order record views 3-5.
void ComputeSizeDistStats(const CSizeDistRecord& trades, const CSizeDistRecord& orders,
                          std::array<SizeDistStats, kSizeViews>& out);

// The view's caption ("逐笔统计" ...) and whether it counts orders.
const char* SizeViewCaption(int view);
inline bool IsOrderView(int view) { return view >= 3; }

// The label of size class i in lots, as the table shows it: class 24 reads "0.7-1.0" (in 万).
std::string SizeClassLabel(int sizeClass);
