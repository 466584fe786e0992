#include "net/series/BarArray.h"

#include <algorithm>

std::size_t CBarArray::LowerBound(std::uint32_t time) const {
  return static_cast<std::size_t>(
      std::lower_bound(bars_.begin(), bars_.end(), time, [](const CBarRecord& b, std::uint32_t t) { return b.time < t; }) -
      bars_.begin());
}

int CBarArray::InsertSorted(const CBarRecord& bar) {
  // Bars mostly arrive in order: the end is tried first.
  std::size_t i = !bars_.empty() && bars_.back().time < bar.time ? bars_.size() : LowerBound(bar.time);
  if (i < bars_.size() && bars_[i].time == bar.time) return -1;
  bars_.insert(bars_.begin() + static_cast<std::ptrdiff_t>(i), bar);
  return static_cast<int>(i);
}

void CBarArray::Upsert(const CBarRecord& bar) {
  const int i = Find(bar.time);
  if (i >= 0) {
    bars_[static_cast<std::size_t>(i)] = bar;
  } else {
    InsertSorted(bar);
  }
}

int CBarArray::Find(std::uint32_t time) const {
  const std::size_t i = LowerBound(time);
  return i < bars_.size() && bars_[i].time == time ? static_cast<int>(i) : -1;
}

void CBarArray::EraseFrom(std::uint32_t time) {
  bars_.erase(bars_.begin() + static_cast<std::ptrdiff_t>(LowerBound(time)), bars_.end());
}
