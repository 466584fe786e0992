#pragma once

#include <cstdint>
#include <vector>

#include "core/goods/OrderQueue.h"
#include "core/goods/SecurityId.h"
#include "core/goods/TickRecords.h"

class CSimMarket;

// The day's records of one security up to a time of day, read from the market's quotes step by
// step: a trade and a snapshot tick for every step that traded, the orders behind the trades,
// their part orders, the price table and the minute trend. Prices are the goods record's
// (wire price × the security's price scale).
struct CSimTape {
  CSimTape(const CSimMarket& market, SecurityId id, int hhmmss);

  std::vector<CTradeRecord> trades;
  std::vector<CSnapshotTickRecord> ticks;
  std::vector<COrderRecord> orders;
  std::vector<CPartOrderRecord> partOrders;
  std::vector<CPriceLevelRecord> levels;  // descending price
  std::vector<CTrendRecord> trend;        // one per minute ended
};

// The order queues of the security's ten-level book at a time of day: each level's volume
// split into orders, level 0 of each side with its detail block.
COrderQueueBook SimOrderQueues(const CSimMarket& market, SecurityId id, int hhmmss);

// One past day's minutes of the security, generated like a trading day of its own: the day's
// reference, high and low prices, and a record per minute (thousandths).
struct CSimPastDay {
  std::uint32_t prices[3] = {};
  std::vector<CDayMinuteRecord> records;
};
CSimPastDay SimPastDayMinutes(const CSimMarket& market, SecurityId id, std::uint32_t date);
