#pragma once

#include <cstdint>
#include <string>

#include "panels/grid/BlockStockList.h"

// The quote grid of panel type 51: the list font of size 2 over a background picture of its own.
class CBlockSpecialGrid : public CBlockStockList {
 public:
  explicit CBlockSpecialGrid(IPanelPageNode* node);
  BOOL LoadSkin(BOOL reload) override;
};

// Bound i of the size distribution classes, in hundredths of the unit shown: 100, 150, 200, 300,
// 500, 700 times ten to the power i / 6.
std::uint32_t SpecialGridBound(std::int8_t i);
// The label of distribution class i, from bound i − 1 (0 for the first) to bound i: "1.0-1.5"
// below 10 units, "10-15" from there on.
void FormatRangeLabel(std::string& out, std::uint8_t i);
