#pragma once

#include "core/goods/TickSizeStat.h"

class CBitStream;

// A 25-bucket trade and order size distribution, in full (decoded into the record, which keeps
// what was decoded) or as changes against the record (which is replaced only when the message
// checks). 0, −5 when the check byte does not match, −2 when the stream ran short.
int DecodeSizeDistribution(CSizeDistRecord& record, CBitStream& bits);
int DecodeSizeDistributionDelta(CSizeDistRecord& record, CBitStream& bits);

// The byte sum the messages end with: the 408 bytes after the header word.
std::uint8_t SizeDistChecksum(const CSizeDistRecord& record);
