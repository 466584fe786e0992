#include "panels/rank/RankCell.h"

#include <algorithm>

#include "core/goods/Goods.h"

void CRankCell::FillFromBoard() {
  rowCount = static_cast<std::int16_t>(std::min<std::size_t>(board.members.size(), kMaxRows));
  for (int k = 0; k < rowCount; ++k) {
    const CGoods* goods = board.members[static_cast<std::size_t>(k)];
    stockIds[k] = static_cast<std::int32_t>(goods->GetId());
    values[k] = goods->GetFieldValue(board.sortField);
  }
}

bool CRankCell::UpdateValue(std::int32_t id, std::int64_t value) {
  for (int k = 0; k < rowCount; ++k) {
    if (stockIds[k] != id) continue;
    values[k] = value;
    return true;
  }
  return false;
}
