/*
 * Reads single values or whole columns out of packed bar records, whose shape depends on the
 * period. LayoutOf maps a period to a record size and six field offsets, and the value and gather
 * functions step through the raw bytes with them. Fields outside those six go through ExtraOffset
 * and GatherExtra. BarDate and BarClock turn a record's time into numbers of one form for the
 * different periods.
 */
#include "calc/Bars.h"

#include <climits>
#include <cstddef>
#include <cstring>

#include "calc/BarRecords.h"
#include "calc/engine/Program.h"

namespace calc {
namespace {

constexpr double kInvalidValue = __builtin_nan("");

// For records with a single price: open, high, low and close all read that price.
#define CALC_PRICE4(R, F) offsetof(R, F), offsetof(R, F), offsetof(R, F), offsetof(R, F)
constexpr BarLayout kTick{sizeof(CTickBar),
                          {CALC_PRICE4(CTickBar, price), offsetof(CTickBar, volume), offsetof(CTickBar, amount)}};
constexpr BarLayout kIntraday{sizeof(CIntradayBar), {CALC_PRICE4(CIntradayBar, price), offsetof(CIntradayBar, volume),
                                                     offsetof(CIntradayBar, amount)}};
constexpr BarLayout kPastDay{sizeof(CPastDayBar), {CALC_PRICE4(CPastDayBar, price), offsetof(CPastDayBar, volume),
                                                   offsetof(CPastDayBar, amount)}};
// The offsets follow the order of BarField, which indexes them, not that of the record: volume
// comes before amount here, though the record stores amount first.
constexpr BarLayout kKLine{sizeof(CKLineBar),
                           {offsetof(CKLineBar, open), offsetof(CKLineBar, high), offsetof(CKLineBar, low),
                            offsetof(CKLineBar, close), offsetof(CKLineBar, volume), offsetof(CKLineBar, amount)}};
#undef CALC_PRICE4

}  // namespace

// Any period other than 13, 2 and 5 counts as K-line bars; ExtraOffset must make the same split.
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
  // Copied bytewise because packed doubles may be unaligned: the open of K-line bar 1 lies at byte
  // 188, no multiple of 8. The index is not checked.
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The output is indexed by bar number, not from lo, so it needs room for hi values; elements below
// lo stay untouched.
void GatherField(const void* bars, int period, BarField field, int lo, int hi, double* out) {
  const BarLayout& layout = LayoutOf(period);
  const auto* p = static_cast<const uint8_t*>(bars) + layout.offset[static_cast<int>(field)];
  const std::size_t stride = static_cast<std::size_t>(layout.size);
  for (int i = lo; i < hi; ++i) std::memcpy(out + i, p + stride * static_cast<std::size_t>(i), sizeof(double));
}

void GatherFields(const void* bars, int period, const BarField* fields, double* const* out, const int* start,
                  int count, int hi) {
  // One shared end for a batch of at most six fields; eight fields make a batch of six and one of
  // two.
  int end[6] = {hi, hi, hi, hi, hi, hi};
  for (int k = 0; k < count; k += 6)
    GatherFieldRanges(bars, period, fields + k, out + k, start + k, end, count - k < 6 ? count - k : 6);
}

void GatherFieldRanges(const void* bars, int period, const BarField* fields, double* const* out, const int* start,
                       const int* end, int count) {
  // A single field needs no range test per bar.
  if (count == 1) {
    GatherField(bars, period, fields[0], start[0], end[0], out[0]);
    return;
  }
  const BarLayout& layout = LayoutOf(period);
  // One walk covers the union of the ranges: for [10, 50) and [30, 100) it visits bars 10 to 99,
  // and bar 20 fills only the first field. With no fields, these starting values leave the loop
  // empty.
  int lo = INT_MAX, hi = 0;
  for (int k = 0; k < count; ++k) {
    lo = start[k] < lo ? start[k] : lo;
    hi = end[k] > hi ? end[k] : hi;
  }
  const auto* base = static_cast<const uint8_t*>(bars);
  for (int i = lo; i < hi; ++i) {
    const uint8_t* p = base + static_cast<std::size_t>(layout.size) * static_cast<std::size_t>(i);
    for (int k = 0; k < count; ++k)
      if (i >= start[k] && i < end[k])
        std::memcpy(out[k] + i, p + layout.offset[static_cast<int>(fields[k])], sizeof(double));
  }
}

namespace {

// Byte offset of an extra field in the period's record, -1 when it has none; trades are i32.
int ExtraOffset(int period, int field, bool& isInt) {
  isInt = false;
  const bool kline = period != 13 && period != 2 && period != 5;
  if (field == kFieldOpenInterest) {
    if (period == 13) return offsetof(CTickBar, openInterest);
    if (period == 2) return offsetof(CIntradayBar, openInterest);
    return kline ? static_cast<int>(offsetof(CKLineBar, openInterest)) : -1;
  }
  if (field == kFieldAverage) {
    if (period == 2) return offsetof(CIntradayBar, average);
    if (period == 5) return offsetof(CPastDayBar, average);
    return -1;
  }
  if (field == kFieldTrades) {
    isInt = true;
    return kline ? static_cast<int>(offsetof(CKLineBar, trades)) : -1;
  }
  // The fields from kFieldClass on number four classes in each of four groups: kFieldClass + 6 is
  // group 1, class 2.
  const int group = (field - kFieldClass) / 4, cls = (field - kFieldClass) % 4;
  // The first test is needed because division rounds towards zero, so a field just below
  // kFieldClass would also land in group 0.
  if (field < kFieldClass || group > 3) return -1;
  if (period == 2) {
    static constexpr int kGroups[] = {offsetof(CIntradayBar, buyVolumes), offsetof(CIntradayBar, sellVolumes),
                                      offsetof(CIntradayBar, buyAmounts), offsetof(CIntradayBar, sellAmounts)};
    return kGroups[group] + 8 * cls;
  }
  // K-line bars keep classes 1-3 of each group.
  if (!kline || cls == 0) return -1;
  // Three values a group, hence cls - 1: group 1, class 2 lies at 72 + 8 * 4 = 104.
  return static_cast<int>(offsetof(CKLineBar, classValues)) + 8 * (group * 3 + cls - 1);
}

}  // namespace

void GatherExtra(const void* bars, int period, int field, int lo, int hi, double* out) {
  bool isInt;
  const int offset = ExtraOffset(period, field, isInt);
  // A field the record lacks gives NaN for the whole range, not an error.
  if (offset < 0) {
    for (int i = lo; i < hi; ++i) out[i] = kInvalidValue;
    return;
  }
  const std::size_t stride = static_cast<std::size_t>(LayoutOf(period).size);
  const auto* p = static_cast<const uint8_t*>(bars) + offset;
  for (int i = lo; i < hi; ++i) {
    const uint8_t* r = p + stride * static_cast<std::size_t>(i);
    if (isInt) {
      int32_t v;
      std::memcpy(&v, r, sizeof v);
      // Every 32-bit integer converts to double exactly.
      out[i] = v;
    } else {
      std::memcpy(out + i, r, sizeof(double));
    }
  }
}

// Day bars carry yyyymmdd; minute, intraday and past-day bars yymmddHHMM; ticks HHMMSS.
double BarDate(uint32_t time, int period) {
  if (period == 13) return 0;
  // Both forms give years since 1900 followed by mmdd: 20240315 becomes 1240315 here, and
  // 2403151030 becomes 1000000 + 240315, the same number, below.
  if (period == 4) return static_cast<double>(time) - 19000000.0;
  return 1000000.0 + static_cast<double>(time / 10000);
}

double BarClock(uint32_t time, int period) {
  if (period == 13) return time;
  if (period == 4) return 0;
  // Scales hhmm to the HHMMSS form of ticks: 2403151030 gives 1030, then 103000.
  return static_cast<double>(time % 10000) * 100.0;
}

}  // namespace calc
