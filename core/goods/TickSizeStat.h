#pragma once

#include <array>
#include <cstdint>

#include "core/streams/CompactNumber.h"

// Order-size statistics: 8 plain words, then 16 CompactNumber words in four groups of four size
// classes (class 3 the largest). Groups 0 and 1 split the day's volume by the size of the buying
// and of the selling orders, groups 2 and 3 the amount.
struct CTickSizeStat {
  enum Group { kBuyVolume = 0, kSellVolume = 1, kBuyAmount = 2, kSellAmount = 3 };

  std::array<std::uint32_t, 8> plain{};
  std::array<std::uint32_t, 16> classes{};  // CompactNumber words, group × 4 + class

  std::int64_t Get(int group, int sizeClass) const {
    return CompactNumber().SetWord(classes[group * 4 + sizeClass]).GetValue();
  }
  void Set(int group, int sizeClass, std::int64_t value) {
    classes[group * 4 + sizeClass] = CompactNumber(value).GetWord();
  }
  // Classes 2 and 3 of a group: the big orders.
  std::int64_t BigOrders(int group) const { return Get(group, 2) + Get(group, 3); }
};
static_assert(sizeof(CTickSizeStat) == 96);

inline void TickStatRecordInit(CTickSizeStat& stat) { stat = CTickSizeStat{}; }

// Trade and order size distribution: a header word, 25 trade counts, 25 packed trade volumes,
// 25 order counts, 25 packed order volumes and two totals.
struct CSizeDistRecord {
  std::uint32_t header = 0;
  std::array<std::uint32_t, 25> tradeCounts{};
  std::array<std::uint32_t, 25> tradeVolumes{};
  std::array<std::uint32_t, 25> orderCounts{};
  std::array<std::uint32_t, 25> orderVolumes{};
  std::array<std::uint32_t, 2> totals{};
};
static_assert(sizeof(CSizeDistRecord) == 412);

inline void SizeDistRecordInit(CSizeDistRecord& record) { record = CSizeDistRecord{}; }

// Copies the counts, the packed volumes and both totals; the header word stays.
inline void SizeDistRecordCopy(CSizeDistRecord& to, const CSizeDistRecord& from) {
  to.tradeCounts = from.tradeCounts;
  to.tradeVolumes = from.tradeVolumes;
  to.orderCounts = from.orderCounts;
  to.orderVolumes = from.orderVolumes;
  to.totals = from.totals;
}
