#pragma once

#include <cstddef>
#include <cstdint>

// The bar records the engine computes over, one per data kind, packed as the charts and series
// lay them out: ticks (kind 13, 40 bytes), today's minutes (kind 2, 444 bytes), a past day's
// minutes (kind 5, 36 bytes) and K-line bars (kinds 3 and 4, 180 bytes). Every record starts with
// its u32 time. Fields are read by value (a reference to a packed field is not allowed).
#pragma pack(push, 1)

struct CTickBar {
  std::uint32_t time = 0;
  std::uint32_t stockFlag = 0;  // 1 for stocks, 0 for index futures
  double price = 0;
  double volume = 0;  // lots
  double amount = 0;
  double openInterest = 0;  // index futures only
};

// Four-element groups are the minute's Level-2 statistics of the four order-size classes.
struct CIntradayBar {
  std::uint32_t time = 0;  // yymmdd * 10000 + hhmm
  std::uint32_t word = 0;
  double price = 0;
  double average = 0;
  double volume = 0;  // lots
  double amount = 0;
  double openInterest = 0;  // index futures only
  double price2 = 0;
  double price3 = 0;
  double volume2 = 0;
  double volume3 = 0;
  std::uint32_t buyCounts[4] = {};
  std::uint32_t sellCounts[4] = {};
  double buyVolumes[4] = {};
  double sellVolumes[4] = {};
  double buyAmounts[4] = {};
  double sellAmounts[4] = {};
  std::uint32_t buyCounts2[4] = {};
  std::uint32_t sellCounts2[4] = {};
  double buyVolumes2[4] = {};
  double sellVolumes2[4] = {};
  double buyAmounts2[4] = {};
  double sellAmounts2[4] = {};
  double volumes[4] = {};
  double ratio = 0;
  std::uint16_t extra[2] = {};
};

struct CPastDayBar {
  std::uint32_t time = 0;  // yymmdd * 10000 + hhmm
  double price = 0;
  double average = 0;
  double volume = 0;  // lots
  double amount = 0;
};

struct CKLineBar {
  std::uint32_t time = 0;  // yyyymmdd for day bars, yymmddHHMM for minute bars
  std::int32_t trades = 0;
  double open = 0, high = 0, low = 0, close = 0;
  double amount = 0, volume = 0, openInterest = 0;
  std::int32_t classCounts[2] = {};
  double classValues[12] = {};  // four groups of three
  double volume2 = 0;
  std::uint16_t extra[2] = {};
};

#pragma pack(pop)

static_assert(sizeof(CTickBar) == 40);
static_assert(offsetof(CTickBar, price) == 8 && offsetof(CTickBar, volume) == 16);
static_assert(offsetof(CTickBar, amount) == 24 && offsetof(CTickBar, openInterest) == 32);

static_assert(sizeof(CIntradayBar) == 444);
static_assert(offsetof(CIntradayBar, price) == 8 && offsetof(CIntradayBar, average) == 16);
static_assert(offsetof(CIntradayBar, volume) == 24 && offsetof(CIntradayBar, amount) == 32);
static_assert(offsetof(CIntradayBar, openInterest) == 40 && offsetof(CIntradayBar, buyCounts) == 80);
static_assert(offsetof(CIntradayBar, buyVolumes) == 112 && offsetof(CIntradayBar, buyAmounts) == 176);
static_assert(offsetof(CIntradayBar, sellAmounts) == 208 && offsetof(CIntradayBar, buyCounts2) == 240);
static_assert(offsetof(CIntradayBar, buyVolumes2) == 272 && offsetof(CIntradayBar, buyAmounts2) == 336);
static_assert(offsetof(CIntradayBar, sellAmounts2) == 368 && offsetof(CIntradayBar, volumes) == 400);
static_assert(offsetof(CIntradayBar, ratio) == 432 && offsetof(CIntradayBar, extra) == 440);

static_assert(sizeof(CPastDayBar) == 36);
static_assert(offsetof(CPastDayBar, price) == 4 && offsetof(CPastDayBar, average) == 12);
static_assert(offsetof(CPastDayBar, volume) == 20 && offsetof(CPastDayBar, amount) == 28);

static_assert(sizeof(CKLineBar) == 180);
static_assert(offsetof(CKLineBar, trades) == 4 && offsetof(CKLineBar, open) == 8);
static_assert(offsetof(CKLineBar, high) == 16 && offsetof(CKLineBar, low) == 24);
static_assert(offsetof(CKLineBar, close) == 32 && offsetof(CKLineBar, amount) == 40);
static_assert(offsetof(CKLineBar, volume) == 48 && offsetof(CKLineBar, openInterest) == 56);
static_assert(offsetof(CKLineBar, classCounts) == 64 && offsetof(CKLineBar, classValues) == 72);
static_assert(offsetof(CKLineBar, volume2) == 168 && offsetof(CKLineBar, extra) == 176);
