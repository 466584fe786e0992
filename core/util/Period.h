#pragma once

#include <array>
#include <cstdint>
#include <string>

// Bar periods: a period code with a 16-bit multiplier (−1 = the user-defined number).

enum PeriodCode : std::int16_t {
  kPeriodMinute = 3,  // multiplier: minutes per bar
  kPeriodDay = 4,     // multiplier: 1 day, 2 week, 3 month, 4 quarter, 5 half-year, 6 year
  kPeriodTick = 13,
};

struct PeriodPair {
  std::int16_t code;
  std::int16_t multiplier;
};

// The thirteen periods of every period selector, in item order.
extern const std::array<PeriodPair, 13> PeriodTable;

// The row of PeriodTable for the pair, or −1.
int FindPeriodRow(int code, int multiplier);

std::string GetPeriodName(int code, int multiplier);

// The chart period last chosen by the user, program-wide: the kind (2 today's minutes, 3 minute
// bars, 4 day bars, 13 ticks) and its sub-period. Charts that follow it start from it, pages that
// open charts set it; start-up reads it from the profile (BlockPic sDataType, sPeriod), exit writes
// it back.
std::uint16_t& LastChartKind();
std::int16_t& LastChartPeriod();

// Kinds for IsSamePeriodDate.
enum PeriodDateKind { kSameWeek = 1, kSameMonth = 2, kSameQuarter = 3, kSameYear = 4 };

bool IsSamePeriodDate(std::uint32_t a, std::uint32_t b, int kind);
// Times are yyyymmdd for day-based codes and yymmddHHMM for minute bars.
bool IsSamePeriod(std::uint32_t a, std::uint32_t b, int code, int multiplier, unsigned market);

// The coarser bar of the target period that holds the value: 0, or −1 when the target is not
// coarser. Month ends are day 31 (an upper bound, not always a calendar date).
int GetPeriodRange(std::uint32_t value, int currentCode, int currentMultiplier, int targetCode,
                   int targetMultiplier, std::uint32_t& start, std::uint32_t& end);
