#pragma once

#include <cstdint>
#include <string>

// Security ids (market × 1,000,000 + code), their markets and units, and the intraday clock of
// each market. Free functions of an id, callable from any thread.

using SecurityId = std::uint32_t;

enum Market : std::uint8_t {
  kMarketShanghai = 0,
  kMarketShenzhen = 1,
  kMarketBoard = 2,
  kMarketHongKong = 3,
  kMarketFutures = 4,
  kMarketHongKong2 = 5,
};

constexpr SecurityId MakeSecurityId(unsigned market, std::uint32_t code) {
  return static_cast<SecurityId>(market * 1000000u + code);
}
constexpr unsigned MarketOf(SecurityId id) { return id / 1000000u; }
constexpr std::uint32_t CodeOf(SecurityId id) { return id % 1000000u; }

// Classification.
bool IsIndexId(SecurityId id);
bool IsBondId(SecurityId id);
bool IsWarrantId(SecurityId id);
bool IsThreeDecimalPrice(SecurityId id);
bool IsHongKongId(SecurityId id);
bool IsFuturesId(SecurityId id);
bool IsNotSectorBoardId(SecurityId id);

// Market words ("" for markets without them, market 5 included).
std::string GetMarketName(unsigned market);
std::string GetMarketFolder(unsigned market);
std::string GetMarketPrefix(unsigned market);
// "%06d", "BK%04d", "HK%04d" or "IF%04d" by market.
std::string FormatCodeText(unsigned market, std::uint32_t code);

// Units.
int GetPriceFormat(SecurityId id);
int GetPriceDivisor(SecurityId id);
int GetAmountUnit(SecurityId id);
int GetLotSize(SecurityId id);
std::int64_t SharesToLots(std::int64_t value, SecurityId id);
std::int64_t LotsToShares(std::int64_t value, SecurityId id);
int GetCloseTime(SecurityId id);
std::int8_t PriceDirection(std::uint32_t reference, std::uint32_t value);
constexpr bool IsCompactFieldId(int fieldId) { return fieldId >= 500 || fieldId <= -500; }

// Hong Kong session variant: one process-wide value set at start-up.
void SetHongKongVariant(int variant);
int GetHongKongVariant();
// The variant for the stored profile value: 0 follows the date (2 from 20120305, 1 from 20110307).
int ResolveHongKongVariant(int storedValue, std::uint32_t today);
// Start-up: the variant from "HKTimeVer" of section "System" (default 0) and today's date.
void InitHongKongVariant(std::uint32_t today);

// Clock. Times are HHMM unless stated; bar times yymmddHHMM.
int MinuteToTime(int minute, unsigned market);
int TimeToMinute(int hhmm, unsigned market);
std::uint32_t AlignToBarEnd(std::uint32_t time, int minutes, unsigned market);
int NextMinuteInSession(int hhmmss, unsigned market);
int GetMinutesPerDay(SecurityId id, std::uint32_t date);
