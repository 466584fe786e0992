#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/goods/OrderQueue.h"
#include "core/goods/QuoteSnapshot.h"
#include "core/goods/SecurityId.h"
#include "core/goods/TickRecords.h"

class CSimMarket;
struct CSimSecurity;

// The day's records of one security up to a time of day, read from the market's quotes step by
// step: a trade and a snapshot tick for every step that traded, the orders behind the trades,
// their part orders, the price table and the minute trend. Prices are the goods record's
// (wire price × the security's price scale). The tape can be moved on to a later time: the records
// of the steps between are appended, as a server streams them to its subscribers.
class CSimTape {
 public:
  CSimTape(const CSimMarket& market, SecurityId id, int hhmmss);

  // Adds the steps after the last one read up to hhmmss; an earlier time changes nothing.
  void AdvanceTo(int hhmmss);

  std::vector<CTradeRecord> trades;
  std::vector<CSnapshotTickRecord> ticks;
  std::vector<COrderRecord> orders;
  std::vector<CPartOrderRecord> partOrders;
  std::vector<CPriceLevelRecord> levels;  // descending price
  // One record per minute ended, then the minute in progress once it has traded.
  std::vector<CTrendRecord> trend;
  std::size_t EndedMinutes() const { return m_endedMinutes; }

 private:
  void ReadStep(int minute, int step, int time);
  void AddTradeRecords(const CTradeRecord& t, std::uint64_t stepHash);
  CTrendRecord MinuteRecord(int minute, std::int64_t& weighted, std::int64_t& weights) const;

  const CSimMarket& m_market;
  const CSimSecurity* m_security = nullptr;
  SecurityId m_id = 0;
  // The next step to read.
  int m_minute = 0, m_step = 0;
  std::size_t m_endedMinutes = 0;
  CQuoteSnapshot m_quote;
  std::uint32_t m_previousPrice = 0;
  std::int64_t m_minuteVolumeStart = 0, m_minuteAmountStart = 0;
  std::uint32_t m_minuteTradesStart = 0;
  std::int64_t m_weighted = 0, m_weights = 0;
  std::uint32_t m_orderNumber = 0;
  std::uint32_t m_quoteTrades = 0;
  std::map<std::uint32_t, CPriceLevelRecord> m_table;
};

// The order queues of the security's ten-level book at a time of day: each level's volume
// split into orders, level 0 of each side with its detail block. The full depth adds the next
// kSimDeepLevels prices of each side beyond the ten, known by their order counts and times only
// (queues sent without their orders), which change once a minute.
inline constexpr int kSimDeepLevels = 20;
COrderQueueBook SimOrderQueues(const CSimMarket& market, SecurityId id, int hhmmss, bool fullDepth = false);

// One past day's minutes of the security, generated like a trading day of its own: the day's
// reference, high and low prices, and a record per minute (thousandths).
struct CSimPastDay {
  std::uint32_t prices[3] = {};
  std::vector<CDayMinuteRecord> records;
};
CSimPastDay SimPastDayMinutes(const CSimMarket& market, SecurityId id, std::uint32_t date);
