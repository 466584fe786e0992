#pragma once

#include "core/goods/TickSizeStat.h"

class CBitStream;

// A size distribution in full, or as changes against the record the terminal holds.
void EncodeSizeDistribution(CBitStream& bits, const CSizeDistRecord& record);
void EncodeSizeDistributionDelta(CBitStream& bits, const CSizeDistRecord& record, const CSizeDistRecord& held);
