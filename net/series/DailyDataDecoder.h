#pragma once

#include <cstdint>

class CBitStream;
class CGoods;

// Daily data of a goods record: shares, reference and limit prices, 5-day values and, in the
// long form, the 10- and 20-day closes, the industry, the day counters and the trading line.
// Results: 0, −1 without a record, −2 when the stream ran short, −5 when the check byte does not
// match; the record is written only when the message checks.
int DecodeDailyDataShort(CBitStream& bits, CGoods* goods);
int DecodeDailyData(CBitStream& bits, CGoods* goods, bool skipTradingLine);
int DecodeFuturesDailyData(CBitStream& bits, CGoods* goods);

// A date sent as days after 1 January 1980, as yyyymmdd. A short stream throws.
std::uint32_t DecodeDate(CBitStream& bits);
// One SmallCount value. A short stream throws.
std::int32_t DecodeSmallCount(CBitStream& bits);
