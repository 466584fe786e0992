#pragma once

#include <cstdint>

class CBitStream;
class CGoods;

// The daily-data messages from a goods record's day fields (prices in thousandths, sent in units
// of the multiplier, 10 or 1). The message's date is the record's second reserved value.
void EncodeDailyDataShort(CBitStream& bits, const CGoods& goods, std::uint32_t unit);
void EncodeDailyData(CBitStream& bits, const CGoods& goods, std::uint32_t unit, bool skipTradingLine);
void EncodeFuturesDailyData(CBitStream& bits, const CGoods& goods, std::uint32_t unit);

void EncodeDate(CBitStream& bits, std::uint32_t yyyymmdd);
void EncodeSmallCount(CBitStream& bits, std::int32_t value);
