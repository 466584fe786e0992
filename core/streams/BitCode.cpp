#include "core/streams/BitCode.h"

#include <algorithm>

namespace {

bool Usable(const BitCodeEntry& row) {
  return row.length >= 1 && row.length <= 16 && static_cast<uint16_t>(row.code) < (uint32_t{1} << row.length);
}

}  // namespace

CBitCodeTable::CBitCodeTable(const BitCodeEntry* rows, int count)
    : rows_(rows), count_(rows == nullptr ? 0 : std::max(count, 0)) {
  for (int i = 0; i < count_; ++i) {
    if (Usable(rows_[i])) maxLength_ = std::max<int>(maxLength_, rows_[i].length);
  }
  lookup_.assign(std::size_t{1} << maxLength_, 0);
  for (int i = 0; i < count_; ++i) {
    const BitCodeEntry& row = rows_[i];
    if (!Usable(row)) continue;
    const int spare = maxLength_ - row.length;
    const std::size_t first = static_cast<std::size_t>(static_cast<uint16_t>(row.code)) << spare;
    const std::size_t last = first + (std::size_t{1} << spare);
    for (std::size_t k = first; k < last; ++k) {
      if (lookup_[k] == 0) lookup_[k] = static_cast<uint16_t>(i + 1);
    }
  }
}

const BitCodeEntry* CBitCodeTable::MatchShort(uint32_t peek, int width) const {
  for (int i = 0; i < count_; ++i) {
    const BitCodeEntry& row = rows_[i];
    if (!Usable(row) || row.length > width) continue;
    if ((peek >> (16 - row.length)) == static_cast<uint16_t>(row.code)) return &row;
  }
  return nullptr;
}
