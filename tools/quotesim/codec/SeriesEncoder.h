#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/OrderQueue.h"
#include "core/goods/TickRecords.h"
#include "net/series/MinuteDecoders.h"

class CBitStream;

// Encoders of the per-stock series replies, the other side of the series decoders. Records
// carry the goods record's prices (wire price × scale); the encoders send price ÷ scale. A
// value that no row of a table can carry throws std::out_of_range.
namespace SeriesEncode {

void RecordCount(CBitStream& bits, std::uint32_t n);

// The record lists with their closing check byte.
void Trades(CBitStream& bits, const std::vector<CTradeRecord>& records, std::uint32_t scale);
void Orders(CBitStream& bits, const std::vector<COrderRecord>& records, std::uint32_t scale);
void SnapshotTicks(CBitStream& bits, const std::vector<CSnapshotTickRecord>& records, std::uint32_t scale, bool futures);
void PartOrders(CBitStream& bits, const std::vector<CPartOrderRecord>& records);
// Levels in any order; they are sent in rising price order.
void PriceLevels(CBitStream& bits, std::vector<CPriceLevelRecord> levels, std::uint32_t scale);

// The window framing of a tick reply (kinds 11, 13, 14), before the records: the server's total
// and the range, and whether the records are appended.
struct Window {
  bool full = true;
  std::uint32_t total = 0;
  bool hasRange = false;
  std::uint32_t start = 0, end = 0;
  bool append = true;
  std::uint32_t count = 0;
  bool lastMissing = false;  // kind 12 only
};
void WindowHead(CBitStream& bits, const Window& w, bool partOrders);

// Today's trend: clear = the reply carries the whole day. Records without size statistics.
struct TrendOptions {
  bool clear = true;
  bool futures = false;
  bool noAmountBase = false;
  bool hasExtra = false;
};
void Trend(CBitStream& bits, const std::vector<CTrendRecord>& records, std::uint32_t scale, const TrendOptions& o);
// A past day's minutes (prices of the day and records in thousandths, a multiple of m).
void DayMinutes(CBitStream& bits, const CDayMinutes& day, std::uint32_t m);

// An order-queue update that turns `from` into `to` (the sides whose time differs). A side is
// sent against its stored time (base) when `delta` is set, else in full (base 0). Only level 0
// of a side may carry a detail block.
void OrderQueueUpdate(CBitStream& bits, const COrderQueueBook& from, const COrderQueueBook& to, bool delta,
                      std::uint32_t m);

}  // namespace SeriesEncode
