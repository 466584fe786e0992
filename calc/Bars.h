#pragma once

#include <cstdint>

// The bar records the engine reads (calc/BarRecords.h), one layout per data kind:
//   kind 13  ticks, 40 bytes:      u32 time, u32 word, f64 price @8, volume @16, amount @24, f64 @32
//   kind 2   intraday, 444 bytes:  u32 time, u32 word, f64 price @8, average @16, volume @24, amount @32
//   kind 5   past day, 36 bytes:   u32 time, f64 price @4, average @12, volume @20, amount @28
//   other    K-line, 180 bytes:    u32 time, i32 trades, f64 open @8, high @16, low @24, close @32,
//                                  amount @40, volume @48, open interest @56, ...
// Records are packed, so fields are read with memcpy.
namespace calc {

enum class BarField : uint8_t { kOpen, kHigh, kLow, kClose, kVolume, kAmount };

struct BarLayout {
  int size;            // record size in bytes
  int offset[6];       // byte offset of each BarField
};

const BarLayout& LayoutOf(int period);

inline uint32_t BarTime(const void* bars, int index, int period) {
  uint32_t t;
  const auto* p = static_cast<const uint8_t*>(bars) + static_cast<std::size_t>(index) * LayoutOf(period).size;
  __builtin_memcpy(&t, p, 4);
  return t;
}

double BarValue(const void* bars, int index, int period, BarField field);

// Copies one field of bars [lo, hi) into out[lo, hi).
void GatherField(const void* bars, int period, BarField field, int lo, int hi, double* out);

// Several fields in one pass over the records: field k of bars [start[k], hi) into out[k].
void GatherFields(const void* bars, int period, const BarField* fields, double* const* out, const int* start,
                  int count, int hi);
// The same with an end per field: bars [start[k], end[k]).
void GatherFieldRanges(const void* bars, int period, const BarField* fields, double* const* out, const int* start,
                       const int* end, int count);

// Fields beyond the standard six (calc::BarExtraField): bars [lo, hi) of the field into out, or
// the invalid marker where the period's record has no such field.
void GatherExtra(const void* bars, int period, int field, int lo, int hi, double* out);

inline const uint8_t* BarRecord(const void* bars, int index, int period) {
  return static_cast<const uint8_t*>(bars) + static_cast<std::size_t>(index) * LayoutOf(period).size;
}

// The formula language's DATE (year - 1900, month, day as 1YYMMDD) and TIME (HHMMSS) of a bar time.
double BarDate(uint32_t time, int period);
double BarClock(uint32_t time, int period);

}  // namespace calc
