#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/BarRecords.h"

class CBitStream;

// The other side of the bar decoder: bars in time order (goods-record prices, multiples of the
// scale) of a resolution (1 day, 2 one minute, 3 five minutes, 4 thirty minutes), without size
// statistics, then the check byte. A value no table row can carry throws std::out_of_range.
void EncodeBars(CBitStream& bits, const std::vector<CBarRecord>& bars, std::uint32_t scale, int resolution);
