#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/BarRecords.h"
#include "core/goods/SecurityId.h"
#include "core/goods/TickRecords.h"

class CBitStream;
class CGoods;

// The minutes of one day's minute chart: its day (yymmdd for the dated form), its three day
// prices and the records in time order.
struct CDayMinutes {
  std::uint32_t date = 0;
  std::uint32_t prices[3] = {};
  std::vector<CDayMinuteRecord> records;
};

// Bar resolutions of DecodeBars.
enum BarResolution : int { kBarsDay = 1, kBarsMinute1 = 2, kBarsMinute5 = 3, kBarsMinute30 = 4 };

// Decoders of the minute and bar streams: n records each coded against the previous one, then
// a check byte of the records' sums. A record whose time is held replaces it, others are
// inserted in time order. Results: the number of records, −5 on a check mismatch, −2 when the
// stream ran short, −1 without a goods record; what was decoded stays.
int DecodeTrend(CBitStream& bits, const CGoods* goods, std::vector<CTrendRecord>& records);
int DecodeHistoryMinutes(CBitStream& bits, const CGoods* goods, std::vector<CHistoryMinuteRecord>& records);
int DecodeDayMinutes(CBitStream& bits, CDayMinutes& day);
// Empties the day, reads its date and continues as DecodeDayMinutes.
int DecodeDatedDayMinutes(CBitStream& bits, CDayMinutes& day);
int DecodeBars(CBitStream& bits, const CGoods* goods, std::vector<CBarRecord>& bars, int resolution);

// The 8-bit check of one bar.
std::uint8_t BarRecordChecksum(const CBarRecord& bar);

// Old Hong Kong sessions (variant 1, dated up to 20110307) began at 10:00 and 14:30: removes the
// minutes before 10:00 and from 13:31 to 14:30.
void CleanHongKongMinutes(SecurityId id, std::uint32_t date, std::vector<CDayMinuteRecord>& records);
