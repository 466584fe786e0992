/*
 * Provides the containers for locally held bar data and a range copy over their records. The kind
 * given at construction fixes the request type and later decides how two times are compared for
 * belonging to one bar.
 */
#include "net/series/LocalSeries.h"

#include <algorithm>
#include <memory>

#include "core/goods/Goods.h"
#include "core/util/Period.h"

CGoodsSeriesLocal::CGoodsSeriesLocal(std::uint16_t seriesKind) {
  requestType = seriesKind == 102 ? 11721 : seriesKind == 103 ? 11719 : 0;
  if (seriesKind == 102) block.assign(9600, 0);
}

void CGoodsSeriesLocal::Clear() {
  rights.clear();
  bars.Bars().clear();
  records.clear();
  records2.clear();
  bars2.Bars().clear();
}

bool CGoodsSeriesLocal::IsSamePeriodOf(std::uint32_t a, std::uint32_t b) const {
  switch (kind) {
    case 101:
      return IsSamePeriodDate(a, b, period);
    case 103:
      // Kind 103 shares the date comparison of kind 101, with its period numbers shifted by 5.
      return IsSamePeriodDate(a, b, period + 5);
    case 102: {
      // Bar ends depend on the market's sessions; a series without an owner uses market 1.
      const unsigned market = owner != nullptr ? owner->market : 1;
      return AlignToBarEnd(a, period, market) == AlignToBarEnd(b, period, market);
    }
    default:
      return false;
  }
}

// The records must be in ascending date order for the binary searches. When capacity is too small,
// the earliest records of the range are the ones copied.
std::size_t CopyLocalRecords(const std::vector<CLocalBarRecord>& records, CLocalBarRecord* dst, std::size_t capacity,
                             std::uint32_t from, std::uint32_t to) {
  if (records.empty() || dst == nullptr || to < records.front().date || records.back().date < from) return 0;
  auto first = std::lower_bound(records.begin(), records.end(), from,
                                [](const CLocalBarRecord& r, std::uint32_t t) { return r.date < t; });
  auto end = std::upper_bound(records.begin(), records.end(), to,
                              [](std::uint32_t t, const CLocalBarRecord& r) { return t < r.date; });
  // Catches a range that falls between two records, or one whose from lies after its to.
  if (end <= first) return 0;
  const auto n = std::min(static_cast<std::size_t>(end - first), capacity);
  std::copy_n(first, n, dst);
  return n;
}
