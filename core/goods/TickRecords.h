#pragma once

#include <cstdint>

#include "core/goods/TickSizeStat.h"

// The records of the tick, trade, order and price-level series. The packed ones are stored as
// they are in the quote caches and the series' record buffers.
#pragma pack(push, 1)

struct COrderRecord {
  std::uint32_t time;      // HHMMSS
  std::uint16_t sequence;  // within the second
  std::uint32_t price;     // 0 for order kinds other than 0 and 1
  std::uint32_t volume;
  std::uint8_t kind;  // 0..31
};

struct CTradeRecord {
  std::uint32_t time;
  std::uint32_t price;
  std::uint32_t volume;
  std::uint32_t tradeNumber;
  std::uint16_t sequence;
  std::int8_t side;
};

struct CSnapshotTickRecord {
  std::uint32_t time;
  std::uint32_t price;
  std::uint32_t volume;  // CompactNumber
  std::uint32_t trades;  // cumulative; index futures: the open interest's CompactNumber word
  std::int8_t side;
};

struct CPartOrderRecord {
  std::uint32_t first;
  std::uint32_t second;
  std::uint32_t volume;
  std::uint8_t flags;  // bit 2 tells the side
  std::uint8_t zero[3];
};

#pragma pack(pop)

static_assert(sizeof(COrderRecord) == 15);
static_assert(sizeof(CTradeRecord) == 19);
static_assert(sizeof(CSnapshotTickRecord) == 17);
static_assert(sizeof(CPartOrderRecord) == 16);

struct CPriceLevelRecord {
  std::uint32_t price = 0;
  std::uint32_t firstVolume = 0;  // CompactNumber
  std::uint32_t firstCount = 0;
  std::uint32_t secondVolume = 0;  // CompactNumber
  std::uint32_t secondCount = 0;
};

// One minute of a past day in the history data (266 bytes stored). A trend record is the same
// without open, high and low; its price is the close.
struct CHistoryMinuteRecord {
  std::uint16_t time = 0;  // HHMM
  std::uint32_t open = 0, high = 0, low = 0, close = 0;
  std::uint32_t volume = 0;  // CompactNumber
  std::uint32_t amount = 0;  // CompactNumber
  std::uint32_t trades = 0;  // index futures: the open interest's word
  std::uint32_t averagePrice = 0, secondPrice = 0, thirdPrice = 0;
  std::uint32_t packed1[2] = {};  // CompactNumber
  CTickSizeStat sizeStats[2];
  std::uint32_t packed2[4] = {};  // CompactNumber
  std::int32_t value = 0;
  std::uint16_t counts[2] = {};

  static constexpr std::uint32_t kStoredSize = 266;
  void Store(std::uint8_t* out) const;
  void Load(const std::uint8_t* in);
};

// One trading minute of today's trend (254 bytes stored).
struct CTrendRecord {
  std::uint16_t time = 0;  // HHMM
  std::uint32_t price = 0;
  std::uint32_t volume = 0;  // CompactNumber
  std::uint32_t amount = 0;  // CompactNumber
  std::uint32_t trades = 0;
  std::uint32_t averagePrice = 0, secondPrice = 0, thirdPrice = 0;
  std::uint32_t packed1[2] = {};
  CTickSizeStat sizeStats[2];
  std::uint32_t packed2[4] = {};
  std::int32_t value = 0;
  std::uint16_t counts[2] = {};

  static constexpr std::uint32_t kStoredSize = 254;
  void Store(std::uint8_t* out) const;
  void Load(const std::uint8_t* in);
};

// One minute of a day's minute chart.
struct CDayMinuteRecord {
  std::uint16_t time = 0;  // HHMM
  std::uint32_t price = 0;
  std::uint32_t secondPrice = 0;
  std::uint32_t volume = 0;  // CompactNumber
  std::uint32_t amount = 0;  // CompactNumber, signed
};
